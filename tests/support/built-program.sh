#!/bin/sh
# Runs a program or tool binary of the build for a test entry, as tests/support/BuiltProgram.h names it for
# the tests that start one: BUILD's, or, when RIVUVE_PROGRAM_BUILD names another build folder, that build's.
#   built-program.sh BUILD PROGRAM [ARGUMENT...]    (PROGRAM: the binary's full name under BUILD)
build=$1
program=$2
shift 2
exec "${RIVUVE_PROGRAM_BUILD:-$build}/${program#"$build"/}" "$@"
