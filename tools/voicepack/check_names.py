#!/usr/bin/env python3
"""Checks that the voice pack's phrase table covers a list of sound names.

    check_names.py PHRASES [NAMES]   names one a line from the file NAMES, or from stdin
    check_names.py --list PHRASES    prints the names the phrase table makes, one a line

Names are compared exactly as written, backslashes included. Every name in the list that the
table lacks is printed and the exit status is 1; names the table has beyond the list (airlines,
aircraft) are fine.
"""
import sys


def table_names(path):
    names = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            names.append(line.split("\t", 1)[0])
    return names


def wanted_names(stream):
    return [line.rstrip("\r\n") for line in stream if line.strip()]


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        print("\n".join(table_names(argv[2])))
        return 0
    if len(argv) not in (2, 3) or argv[1].startswith("-"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    have = set(table_names(argv[1]))
    if len(argv) == 3:
        with open(argv[2], encoding="utf-8") as names:
            wanted = wanted_names(names)
    else:
        wanted = wanted_names(sys.stdin)
    missing = [name for name in wanted if name not in have]
    for name in missing:
        print(f"missing from {argv[1]}: {name}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
