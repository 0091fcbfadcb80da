#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the program with the arguments given.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIVUVE_SANITIZE=OFF -DRIVUVE_TESTS=OFF
cmake --build "$build"
exec "$build/app/rivuve" "$@"
