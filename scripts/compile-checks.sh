#!/usr/bin/env bash
# The compile checks of CI that the test build does not make: every library, tool and benchmark source
# compiled by g++ for its errors, and one fuzz target built whole as the fuzz build does it.
set -euo pipefail
cd "$(dirname "$0")/.."
phase_prefix=ci
source scripts/phase.sh
# The release build compiles with g++, which refuses some code the test build's clang takes. Every library,
# tool and benchmark source is compiled with g++ for its errors alone, which costs a fraction of building
# them. The check compiles each library as one batch: generating no code, it spends its time parsing
# headers, which a batch parses once (a fifth less time than batches of the build's size).
CXX=g++ cmake -S . -B build/gcc-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIVUVE_TESTS=OFF \
  -DRIVUVE_WARNINGS_AS_ERRORS=ON -DRIVUVE_LIBRARY_BATCH=0 >/dev/null
scripts/syntax-check.py build/gcc-check
phase "g++ check"
# One small fuzz target is built whole as the fuzz build does it, so that the fuzz build keeps linking.
CXX=clang++ cmake -S . -B build/fuzz-ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIVUVE_SANITIZE=ON -DRIVUVE_FUZZ=ON \
  -DRIVUVE_TESTS=OFF >/dev/null
cmake --build build/fuzz-ci --target registry_fuzz
phase "fuzz target"
