#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every file of a build's compilation database
# and prints each finding once (a header is read by many files), then the count by check. It
# changes no file and exits 0 whatever it finds: the findings are a work list, not a gate yet.
# Usage: scripts/tidy-report.sh [BUILD_DIR [FILE_REGEX]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
raw=$(mktemp)
findings=$(mktemp)
trap 'rm -f "$raw" "$findings"' EXIT
run-clang-tidy -p "$build" -j 4 -quiet ${2:+"$2"} 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' >"$raw" || true
# Headers are reached through the include roots (build/include/<library>/): name them from the
# source root, as the sources are.
grep -E '^/[^ ]+:[0-9]+:[0-9]+: warning: ' "$raw" |
  sed -E "s#^$PWD/[^/]+/include/[^/]+/##; s#^$PWD/##" | sort -u >"$findings" || true
cat "$findings"
echo
echo "$(wc -l <"$findings") findings by check:"
sed -E 's/.*\[([^]]+)\]$/\1/' "$findings" | sort | uniq -c | sort -rn
