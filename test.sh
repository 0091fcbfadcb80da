#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors) and runs every test. The release build is run.sh's and the benchmarks'.
set -euo pipefail
cd "$(dirname "$0")"

phase_prefix=test.sh
source scripts/phase.sh

scripts/deps.sh
phase install
build=build/test
# The sanitizer build is compiled by clang, which compiles it in half the time g++ takes (the tests' unoptimised
# sources in less than half); the release build stays g++'s, and CI checks that g++ takes every source it compiles.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DRIVUVE_SANITIZE=ON -DRIVUVE_TESTS=ON -DRIVUVE_WARNINGS_AS_ERRORS=ON
phase configure
cmake --build "$build"
phase build
cd "$build"
# Twice as many tests as processors: most of a test's time is spent waiting for its X server, child
# programs, sockets and timers, not computing.
ctest --output-on-failure -j "$(( $(nproc) * 2 ))"
phase ctest
