#!/usr/bin/env python3
"""Instruction counts of two sides of a timing program, which the machine's load does not change.

    bench/callgrind-ratio.py <side> <base> <program> [arguments...]

Runs the program under valgrind's callgrind (Debian package valgrind) and prints the instructions
each side's function ran over all its calls, its callees included (of the functions whose name
contains <side> or <base>, the one that ran most; only the calling thread's work), and the ratio
base / side: like
the programs' rate ratios, above 1 means the side ran fewer instructions than the base. The
programs keep each side's timed work in a function of its own, e.g.

    bench/callgrind-ratio.py 'applyPackages(' 'insertBareRows<true>' build-release/bench/bench_history 10000 500 sync 1
    bench/callgrind-ratio.py 'applyPackages<true>' 'applyPackages<false>' build-release/bench/bench_historybook 3000 50000 1
"""
import collections
import os
import re
import subprocess
import sys
import tempfile


def inclusive_costs(path):
    """Inclusive instruction count of every function of a callgrind file, by name."""
    names = {}
    own = collections.Counter()
    called = collections.defaultdict(collections.Counter)
    current = callee = None

    def name(text):
        match = re.match(r'\((\d+)\)(?:\s+(.*))?', text)
        if not match:
            return text
        if match.group(2):
            names[match.group(1)] = match.group(2)
        return names[match.group(1)]

    with open(path, errors='replace') as data:
        for line in data:
            line = line.rstrip('\n')
            if line.startswith('fn='):
                current = name(line[3:])
            elif line.startswith('cfn='):
                callee = name(line[4:])
            elif line.startswith('calls='):
                continue
            elif line[:1].isdigit() or line[:1] in '+-*':
                parts = line.split()
                if len(parts) < 2:
                    continue
                cost = int(parts[1])
                if callee is not None:
                    if callee != current:
                        called[current][callee] += cost
                    callee = None
                else:
                    own[current] += cost
    functions = set(own) | set(called)
    return {f: own[f] + sum(called[f].values()) for f in functions}


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    side, base, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, 'callgrind.out')
        run = subprocess.run(['valgrind', '--tool=callgrind', '--callgrind-out-file=' + out] + command,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            sys.stdout.write(run.stdout)
            sys.exit('callgrind-ratio: the program ended with status %d' % run.returncode)
        costs = inclusive_costs(out)
    counts = {}
    for label, pattern in (('side', side), ('base', base)):
        found = [f for f in costs if pattern in f]
        # a function called from another match is counted once, in its caller
        counts[label] = max((costs[f] for f in found), default=0)
        for f in found:
            print('%s: %15d instructions  %s' % (label, costs[f], f[:140]))
    if not counts['side'] or not counts['base']:
        sys.exit('callgrind-ratio: a side was not found')
    print('instructions base / side: %.2f' % (counts['base'] / counts['side']))


if __name__ == '__main__':
    main()
