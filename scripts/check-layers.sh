#!/usr/bin/env bash
# Fails when code reaches into a layer it may not use (see DESIGN.md, "Layers"):
#   engine/ includes nothing of platform/ or app/, platform/ nothing of app/, and the tests of a
#   layer (tests/engine, tests/platform) keep to the same rule; library code includes by paths from
#   the source root, never by "../", so no relative path climbs into another layer.
# With include lists (files named <library>.txt, one include directory a line, as the build writes
# them), it also fails when a library's include directories expose a layer it may not use.
# Usage: check-layers.sh [SOURCE_ROOT [INCLUDE_LIST...]]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
shift || true
failures=0

# The top folders each layer may include from.
declare -A allowed=(
  [engine]="engine"
  [platform]="engine platform"
  [app]="engine platform app"
)
layers="engine platform app"

fail() {
  echo "layering: $*" >&2
  failures=$((failures + 1))
}

# Reports every include in `folder` of a layer folder outside those `layer` may use.
check_includes() {
  local folder=$1 layer=$2
  [ -d "$root/$folder" ] || return 0
  for other in $layers; do
    if [[ " ${allowed[$layer]} " == *" $other "* ]]; then continue; fi
    local hits
    hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]$other/" \
      "$root/$folder" || true)
    while IFS= read -r hit; do
      if [ -n "$hit" ]; then fail "${hit#"$root"/} includes $other/, which the $layer layer may not use"; fi
    done <<<"$hits"
  done
}

for layer in $layers; do
  check_includes "$layer" "$layer"
  check_includes "tests/$layer" "$layer"
  hits=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*\.\./' \
    "$root/$layer" 2>/dev/null || true)
  while IFS= read -r hit; do
    if [ -n "$hit" ]; then fail "${hit#"$root"/} includes by a relative path; include from the source root"; fi
  done <<<"$hits"
done

# Include directories: a directory exposes a layer when it holds that layer's folder (or a link to it).
for list in "$@"; do
  library=$(basename "$list" .txt)
  layer=${library#quor_}
  if [ -z "${allowed[$layer]+set}" ]; then
    fail "$list names no layer (expected quor_engine.txt, quor_platform.txt or quor_app.txt)"
    continue
  fi
  while IFS= read -r dir; do
    [ -n "$dir" ] && [ -d "$dir" ] || continue
    for other in $layers; do
      [ -e "$dir/$other" ] || continue
      [ "$(realpath "$dir/$other")" = "$(realpath "$root/$other")" ] || continue
      if [[ " ${allowed[$layer]} " != *" $other "* ]]; then
        fail "$library's include directory $dir exposes $other/, which the $layer layer may not use"
      fi
    done
  done <"$list"
done

if [ "$failures" -gt 0 ]; then
  echo "layering: $failures violation(s)" >&2
  exit 1
fi
echo "layering: engine, platform and app keep to their layers"
