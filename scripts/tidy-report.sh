#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's own sources in a build's
# compilation database (engine, platform, app, apps, tests, bench) and prints each finding once (a
# header is read by many files), then the count by check. It changes no file.
# Usage: scripts/tidy-report.sh [--check] [-j JOBS] [BUILD_DIR [FILE_REGEX]]
#   --check   exit 1 when there is any finding or clang-tidy could not read a file (test.sh's gate);
#             without it the script exits 0 whatever it finds, so the findings serve as a work list.
#   -j JOBS   clang-tidy processes run at once (default 4, the shared machine's share).
#   FILE_REGEX narrows the run to the database's files whose path matches it.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
jobs=4
while [ $# -gt 0 ]; do
  case $1 in
    --check) check=1; shift ;;
    -j) jobs=$2; shift 2 ;;
    *) break ;;
  esac
done
build=${1:-build}
files=${2:-"^$PWD/(engine|platform|app|apps|tests|bench)/"}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy-report: no $build/compile_commands.json; configure $build first" >&2
  exit 1
fi
raw=$(mktemp)
errors=$(mktemp)
findings=$(mktemp)
trap 'rm -f "$raw" "$errors" "$findings"' EXIT
status=0
run-clang-tidy -p "$build" -j "$jobs" -quiet "$files" >"$raw" 2>"$errors" || status=$?
sed -i 's/\x1b\[[0-9;]*m//g' "$raw"
# Headers are reached through the include roots (build/include/<library>/): name them from the
# source root, as the sources are. A file clang-tidy cannot compile reports an error; it counts as
# a finding, so the gate cannot pass over a file it did not read.
grep -E '^/[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$raw" |
  sed -E "s#^$PWD/[^/]+/include/[^/]+/##; s#^$PWD/##" | sort -u >"$findings" || true
# run-clang-tidy prints each clang-tidy command line it ran before that file's findings.
read_files=$(grep -c -E '^[^ ]*clang-tidy[^ ]* .* -p=' "$raw" || true)
cat "$findings"
echo
echo "$(wc -l <"$findings") findings in $read_files files, by check:"
sed -E 's/.*\[([^]]+)\]$/\1/' "$findings" | sort | uniq -c | sort -rn
if [ "$check" = 1 ]; then
  if [ -s "$findings" ]; then
    echo "clang-tidy: fix the findings above, or answer each with a NOLINT and its reason" >&2
    exit 1
  fi
  if [ "$status" != 0 ] || [ "$read_files" = 0 ]; then
    # A crash of clang-tidy leaves no located finding, and a regex that matches no file reads nothing.
    grep -v -E '^[0-9]+ (warning|error)s? generated\.$|^Suppressed [0-9]+ warnings' "$errors" | tail -n 20 >&2 || true
    echo "clang-tidy: the run failed (status $status, $read_files files read)" >&2
    exit 1
  fi
fi
