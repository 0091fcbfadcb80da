#!/usr/bin/env bash
# Makes the release build users run, build/release, with every library, tool and benchmark: run.sh makes it
# so before it starts the program, and test.sh makes the same build and runs the program-level tests on it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIVUVE_SANITIZE=OFF -DRIVUVE_TESTS=OFF
cmake --build "$build"
