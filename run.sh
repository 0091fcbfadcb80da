#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the program with the arguments given.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build-release.sh
exec build/release/app/rivuve "$@"
