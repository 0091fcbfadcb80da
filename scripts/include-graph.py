#!/usr/bin/env python3
# Prints which units of a folder include which other units of it (a unit is a header with the sources
# that share its name's stem), then every circle of units: the groups in which each unit reaches every
# other through includes. A cut of the folder into layered libraries has to break each circle first.
#   scripts/include-graph.py bars [--headers]
# --headers reads the headers alone: a circle there is a header that includes itself through others.
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)\.h"')


def read_graph(root, folder, headers_only):
    graph = collections.defaultdict(set)
    for path in sorted((root / folder).rglob('*')):
        if path.suffix not in ('.h', '.cpp') or (headers_only and path.suffix != '.h'):
            continue
        unit = path.stem
        graph[unit]
        for line in path.read_text(errors='replace').splitlines():
            match = INCLUDE.match(line)
            if match and match.group(1).startswith(folder + '/'):
                included = pathlib.PurePath(match.group(1)).name
                if included != unit:
                    graph[unit].add(included)
    return graph


def circles(graph):
    # Tarjan's strongly connected components, without recursion so that long chains do not overflow.
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    for start in graph:
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, edges = work[-1]
            for next_unit in edges:
                if next_unit not in graph:
                    continue
                if next_unit not in index:
                    index[next_unit] = low[next_unit] = len(index)
                    stack.append(next_unit)
                    on_stack.add(next_unit)
                    work.append((next_unit, iter(sorted(graph[next_unit]))))
                    break
                if next_unit in on_stack:
                    low[unit] = min(low[unit], index[next_unit])
            else:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[unit])
                if low[unit] == index[unit]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == unit:
                            break
                    if len(group) > 1:
                        found.append(sorted(group))
    return found


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    if len(args) != 1:
        sys.exit('usage: scripts/include-graph.py FOLDER [--headers]')
    folder = args[0].rstrip('/')
    root = pathlib.Path(__file__).resolve().parent.parent
    if not (root / folder).is_dir():
        sys.exit(f'include-graph: no folder {folder} in {root}')
    graph = read_graph(root, folder, '--headers' in sys.argv)
    for unit in sorted(graph):
        print(f'{unit} -> {" ".join(sorted(graph[unit]))}')
    for group in circles(graph):
        print(f'circle of {len(group)}: {" ".join(group)}')


main()
