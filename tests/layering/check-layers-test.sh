#!/usr/bin/env bash
# The layering check refuses each kind of violation with a line naming it, and passes a clean tree.
# Each case builds a small tree of its own in a temporary folder and runs the check over it.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
passed=0

# A tree whose layers include only what they may.
clean_tree() {
  local tree=$1
  rm -rf "$tree"
  mkdir -p "$tree"/{engine/core,platform/ble,app/robot,tests/engine,tests/platform,include/engine,include/app}
  echo '#include "engine/core/A.h"' >"$tree/engine/core/B.cpp"
  printf '#include "engine/core/A.h"\n#include "platform/ble/C.h"\n' >"$tree/platform/ble/D.cpp"
  printf '#include "platform/ble/C.h"\n#include "app/robot/E.h"\n' >"$tree/app/robot/F.cpp"
  echo '#include "../binding/Fixture.h"' >"$tree/tests/engine/G.cpp"
  ln -s "$tree/engine" "$tree/include/engine/engine"
  ln -s "$tree/app" "$tree/include/app/app"
  echo "$tree/include/engine" >"$tree/quor_engine.txt"
  printf '%s\n' "$tree/include/engine" "$tree/include/app" >"$tree/quor_app.txt"
}

# expect NAME EXPECTED_STATUS EXPECTED_TEXT SETUP: runs SETUP on a clean tree, then the check.
expect() {
  local name=$1 status=$2 text=$3 setup=$4 tree="$work/tree"
  clean_tree "$tree"
  (cd "$tree" && eval "$setup")
  local out rc
  out=$("$check" "$tree" "$tree"/quor_*.txt 2>&1)
  rc=$?
  if [ "$rc" -ne "$status" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAILED: $name (status $rc, expected $status with \"$text\"):"
    echo "$out" | sed 's/^/  /'
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

expect "a clean tree passes" 0 "keep to their layers" ":"
expect "the engine may not include the app" 1 \
  "engine/core/B.cpp:2:#include \"app/robot/E.h\" includes app/, which the engine layer may not use" \
  'echo "#include \"app/robot/E.h\"" >>engine/core/B.cpp'
expect "the engine may not include the platform, with angle brackets either" 1 \
  "includes platform/, which the engine layer may not use" \
  'echo "  #  include <platform/ble/C.h>" >engine/core/H.h'
expect "the platform may not include the app" 1 \
  "platform/ble/D.cpp:3:#include \"app/robot/E.h\" includes app/, which the platform layer may not use" \
  'echo "#include \"app/robot/E.h\"" >>platform/ble/D.cpp'
expect "the engine's tests keep to the engine" 1 \
  "tests/engine/G.cpp:2:#include \"platform/ble/C.h\" includes platform/" \
  'echo "#include \"platform/ble/C.h\"" >>tests/engine/G.cpp'
expect "the platform's tests keep to the platform" 1 "which the platform layer may not use" \
  'echo "#include \"app/robot/E.h\"" >tests/platform/I.cpp'
expect "library code includes by no relative path" 1 "includes by a relative path" \
  'echo "#include \"../../app/robot/E.h\"" >>engine/core/B.cpp'
expect "the engine's include directories expose no app" 1 \
  "quor_engine's include directory $work/tree/include/app exposes app/" \
  'echo "$PWD/include/app" >>quor_engine.txt'
expect "the source root as an include directory exposes every layer" 1 "exposes platform/" \
  'echo "$PWD" >>quor_engine.txt'
expect "every violation is reported, with their count" 1 "layering: 2 violation(s)" \
  'echo "#include \"app/robot/E.h\"" >>engine/core/B.cpp; echo "#include \"app/robot/E.h\"" >>platform/ble/D.cpp'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
