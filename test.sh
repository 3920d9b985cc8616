#!/usr/bin/env bash
# Installs what is missing, checks the format, builds with warnings as errors, and runs every test:
# the plain build, then clang-tidy over the sources (QUOR_TIDY=0 skips it), then the sanitizer build, then the
# threaded tests under the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
quor_install_packages

jobs=$(nproc)
scripts/check-format.sh
quor_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_WERROR=ON
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300

# The checks of .clang-tidy over the project's own sources, from the plain build's compilation
# database; any finding fails. About an hour and a half of CPU time (48 minutes on three cores, so
# some twelve to fifteen on eight); QUOR_TIDY=0 skips it for a quicker run while working.
if [ "${QUOR_TIDY:-1}" != "0" ]; then
  scripts/tidy-report.sh --check -j "$jobs" build
fi

if [ "${QUOR_SKIP_SANITIZE:-0}" != "1" ]; then
  quor_build build-asan -DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE=ON -DQUOR_BENCH=OFF -DQUOR_WERROR=ON
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 300
fi

# The tests that start threads (labelled threads, see cmake/QuorTargets.cmake) also run under the
# thread sanitizer.
if [ "${QUOR_SKIP_TSAN:-0}" != "1" ]; then
  # Only the test executables that hold such tests are built here.
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUOR_TSAN=ON -DQUOR_BENCH=OFF -DQUOR_WERROR=ON >/dev/null
  cmake --build build-tsan --parallel "$jobs" --target quor_thread_tests
  TSAN_OPTIONS=halt_on_error=1 \
    ctest --test-dir build-tsan --output-on-failure --parallel "$jobs" --timeout 300 -L '^threads$'
fi
