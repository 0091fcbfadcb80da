#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors) and runs every test; makes the release build users run, as run.sh makes it, and runs
# the tests that start the program or a tool (ctest's label "program") again on its binaries.
set -euo pipefail
cd "$(dirname "$0")"

phase_prefix=test.sh
source scripts/phase.sh

scripts/deps.sh
phase install
build=build/test
# The sanitizer build is compiled by clang, which compiles it in half the time g++ takes (the tests' unoptimised
# sources in less than half); the release build stays g++'s, and compiles every library, tool and benchmark.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DRIVUVE_SANITIZE=ON -DRIVUVE_TESTS=ON -DRIVUVE_WARNINGS_AS_ERRORS=ON
phase configure

# The release build runs beside the test build and the tests at the idle priority: it takes the processor
# time they leave (links that wait for each other, tests that wait for their X servers and child programs)
# and the rest once they are done. In a session of its own, so that a run that stops ends all of it. Once it
# has ended there is nothing to kill, and under set -e the kill's failure would be the script's exit status.
release_log=$(mktemp)
setsid chrt --idle 0 scripts/build-release.sh > "$release_log" 2>&1 &
release_build=$!
trap 'kill -- -$release_build 2>/dev/null || true; rm -f "$release_log"' EXIT

cmake --build "$build"
phase build
# Twice as many tests as processors: most of a test's time is spent waiting for its X server, child
# programs, sockets and timers, not computing.
jobs=$(( $(nproc) * 2 ))
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=1
phase ctest

release_status=0
wait "$release_build" || release_status=$?
cat "$release_log"
phase "release build (its wall time after the tests, its CPU time whole)"
if [ "$release_status" -ne 0 ]; then
  echo "test.sh: the release build failed" >&2
  exit 1
fi
# g++'s warnings are errors here as clang's are in the test build; run.sh keeps them warnings, so that
# another compiler's new warning does not stop a user's build. A build that compiled nothing prints none.
if grep -q ': warning: ' "$release_log"; then
  echo "test.sh: g++ warned in the release build (warnings are errors in the tests)" >&2
  status=1
fi
# The release program takes a fraction of what the sanitized one takes (a journey's program, X server and
# the tools that drive it about a third of a processor): twice as many entries at once.
(cd "$build" && RIVUVE_PROGRAM_BUILD="$(cd ../release && pwd)" ctest -L program --output-on-failure \
  -j "$(( jobs * 2 ))") || status=1
phase "ctest on the release build"
exit "$status"
