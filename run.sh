#!/usr/bin/env bash
# Installs what is missing, builds, and runs the app; arguments go to the app (for example --frames 600).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
quor_install_packages
quor_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec ./build/apps/quor/quor "$@"
