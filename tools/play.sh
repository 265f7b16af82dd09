#!/usr/bin/env bash
# Builds the game in Release and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DGAMMON_BUILD_TESTS=OFF -DGAMMON_BUILD_BENCH=OFF
cmake --build "$root/build" --parallel --target gammon
exec "$root/build/app/gammon" "$@"
