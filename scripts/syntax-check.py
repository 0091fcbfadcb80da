#!/usr/bin/env python3
"""Compiles every library, tool and benchmark source with a build tree's compiler for its errors only.

The test build is clang's and the release build g++'s, and each refuses some code the other takes; checking
the sources with the other compiler costs a fraction of building them. The build tree is configured with
that compiler and without the tests (its compile commands are the ones checked; sources the build generates,
such as the compiled resources, are left out as they do not exist before it runs).
    scripts/syntax-check.py <build tree>
"""
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Options that name an output, each with the argument that follows it, and those that stand alone.
OUTPUT_OPTIONS = {"-o", "-MT", "-MF", "-MQ"}
STANDALONE_OUTPUT_OPTIONS = {"-MD", "-MMD", "-c"}


def syntax_only(entry):
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    # A launcher (ccache) in front of the compiler has nothing to cache here.
    while arguments and os.path.basename(arguments[0]) == "ccache":
        arguments = arguments[1:]
    kept = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
        elif argument in OUTPUT_OPTIONS:
            skip = True
        elif argument not in STANDALONE_OUTPUT_OPTIONS:
            kept.append(argument)
    return kept + ["-fsyntax-only"]


def checked(entry, source, build):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(build + os.sep):
        return "/Unity/" in path
    # The test sources are compiled by the test build alone.
    return path.startswith(source + os.sep) and not path.startswith(os.path.join(source, "tests") + os.sep)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    build = os.path.realpath(sys.argv[1])
    source = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        entries = [entry for entry in json.load(file) if checked(entry, source, build)]

    def run(entry):
        result = subprocess.run(syntax_only(entry), cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], result.returncode, result.stdout + result.stderr

    failed = 0
    with ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        for name, status, output in pool.map(run, entries):
            if status != 0:
                failed += 1
                print(f"syntax-check: {name} does not compile:\n{output}", file=sys.stderr)
    print(f"syntax-check: {len(entries) - failed} of {len(entries)} sources compile")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
