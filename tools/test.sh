#!/usr/bin/env bash
# Builds and runs every test twice: a warnings-as-errors Release build with assertions kept,
# and a Debug build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh"
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DGAMMON_WERROR=ON
cmake --build "$root/build-test" --parallel "$jobs"
ctest --test-dir "$root/build-test" --output-on-failure --parallel "$jobs"

cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DGAMMON_SANITIZE=ON \
    -DGAMMON_WERROR=ON -DGAMMON_BUILD_BENCH=OFF
cmake --build "$root/build-sanitize" --parallel "$jobs"
# The leak inside the system's D-Bus library is suppressed (tools/lsan.supp); any other fails.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0" \
    ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel "$jobs"
