#!/usr/bin/env bash
# The compile check of CI that neither the test build nor the release build makes: one fuzz target built
# whole as the fuzz build does it, so that the fuzz build keeps linking. (g++, the release build's compiler,
# compiles every library, tool and benchmark source in the release build test.sh makes.)
set -euo pipefail
cd "$(dirname "$0")/.."
phase_prefix=ci
source scripts/phase.sh
CXX=clang++ cmake -S . -B build/fuzz-ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIVUVE_SANITIZE=ON -DRIVUVE_FUZZ=ON \
  -DRIVUVE_TESTS=OFF >/dev/null
cmake --build build/fuzz-ci --target registry_fuzz
phase "fuzz target"
