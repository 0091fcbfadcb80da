#!/usr/bin/env python3
"""Compiles every library, tool and benchmark source with a build tree's compiler for its errors only.

The test build is clang's and the release build g++'s, and each refuses some code the other takes; checking
the sources with the other compiler costs a fraction of building them. The build tree is configured with
that compiler and without the tests (its compile commands are the ones checked; sources the build generates,
such as the compiled resources, are left out as they do not exist before it runs).
The programs of one source each (the benchmarks, most tools, the program's main) cannot share a unity batch of
the build, being targets of their own; the check compiles them together in batches of its own, as it spends its
time parsing the headers they share. A batch renames each program's main, and a name in a program's anonymous
namespace must be its own among them, as in a library. A batch that fails is checked again one program at a
time, so that a fault is reported with the program that has it.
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


def split(entry):
    """The checking arguments of an entry in two: its definitions and include folders, which a batch joins,
    and the rest (the source itself left out), which the programs of a batch share."""
    arguments = syntax_only(entry)
    seen = []
    rest = []
    index = 0
    while index < len(arguments):
        argument = arguments[index]
        if argument == "-isystem":
            seen.append(tuple(arguments[index:index + 2]))
            index += 1
        elif argument.startswith(("-D", "-I")):
            seen.append((argument,))
        elif argument != entry["file"]:
            rest.append(argument)
        index += 1
    return seen, tuple(rest)


def defined_name(option):
    return option[0][2:].split("=", 1)[0] if option[0].startswith("-D") else None


def program_batches(entries, folder):
    """The entries of one-source programs in batches: (name, arguments, directory, entries) each. Programs
    whose definitions give one name two values go to different batches."""
    batches = []
    for entry in entries:
        seen, rest = split(entry)
        for batch in batches:
            if batch["rest"] != rest:
                continue
            if any(defined_name(option) and option not in batch["seen"] and defined_name(option) in batch["names"]
                   for option in seen):
                continue
            break
        else:
            batch = {"rest": rest, "seen": [], "names": set(), "entries": []}
            batches.append(batch)
        batch["seen"] += [option for option in seen if option not in batch["seen"]]
        batch["names"] |= {defined_name(option) for option in seen if defined_name(option)}
        batch["entries"].append(entry)
    result = []
    os.makedirs(folder, exist_ok=True)
    for number, batch in enumerate(batches):
        if len(batch["entries"]) == 1:
            entry = batch["entries"][0]
            result.append((entry["file"], syntax_only(entry), entry["directory"], batch["entries"]))
            continue
        path = os.path.join(folder, f"programs_{number}.cpp")
        with open(path, "w", encoding="utf-8") as file:
            file.write("// One-source programs checked together by scripts/syntax-check.py.\n")
            for index, entry in enumerate(batch["entries"]):
                file.write(f'#define main syntax_check_main_{index}\n#include "{entry["file"]}"\n#undef main\n')
        arguments = [batch["rest"][0]] + [part for option in batch["seen"] for part in option] + \
            list(batch["rest"][1:]) + [path]
        result.append((path, arguments, batch["entries"][0]["directory"], batch["entries"]))
    return result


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
    batched = [entry for entry in entries if "/Unity/" in entry["file"]]
    programs = [entry for entry in entries if "/Unity/" not in entry["file"]]
    work = [(entry["file"], syntax_only(entry), entry["directory"], [entry]) for entry in batched]
    work += program_batches(programs, os.path.join(build, "syntax-check"))

    def compile_alone(entry):
        result = subprocess.run(syntax_only(entry), cwd=entry["directory"], capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr

    # The faults of a batch's programs, each with its output: those that fail alone, or the batch itself when
    # every one of them compiles alone.
    def run(item):
        name, arguments, directory, members = item
        result = subprocess.run(arguments, cwd=directory, capture_output=True, text=True)
        if result.returncode == 0:
            return len(members), []
        if len(members) == 1:
            return 1, [(f"{name} does not compile", result.stdout + result.stderr)]
        faults = []
        for entry in members:
            status, output = compile_alone(entry)
            if status != 0:
                faults.append((f"{entry['file']} does not compile", output))
        if not faults:
            files = ", ".join(entry["file"] for entry in members)
            faults.append((f"the programs {files} compile alone but not together in {name} (a name of one's "
                           "anonymous namespace must not be another's)", result.stdout + result.stderr))
        return len(members), faults

    sources = 0
    failed = 0
    with ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        for count, faults in pool.map(run, work):
            sources += count
            failed += len(faults)
            for what, output in faults:
                print(f"syntax-check: {what}:\n{output}", file=sys.stderr)
    print(f"syntax-check: {sources - failed} of {sources} sources compile")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
