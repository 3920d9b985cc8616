#!/usr/bin/env bash
# Fails when a source file differs from the house clang-format style (see .clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
find engine platform app apps tests bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
