#!/usr/bin/env python3
"""Builds the game's level catalogue from its pictures.

    python3 tools/levels/build_catalogue.py [--pictures tools/levels/catalogue]
                                            [--out assets/level] [--check]

Every picture N.pic of the pictures folder (numbered 1..N without a gap) is encoded to N.txt in
the output folder, and levels.txt lists N levels. Level files beyond N left from a longer
catalogue are removed. With --check nothing is written: the exit status is 1 when a level file
differs from what its picture encodes (or is missing or left over), so a test can show that the
committed catalogue is the one its pictures describe.
"""
import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelpic  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))


def numbered(folder, suffix):
    """{number: path} of the files N<suffix> in FOLDER."""
    found = {}
    for name in os.listdir(folder):
        m = re.fullmatch(r'([1-9]\d*)' + re.escape(suffix), name)
        if m:
            found[int(m.group(1))] = os.path.join(folder, name)
    return found


def catalogue_text(count):
    return json.dumps({'levels': [{'id': n} for n in range(1, count + 1)]}) + '\n'


def expected_files(pictures):
    """{file name: text} of the whole catalogue; PictureError carries the picture's place."""
    found = numbered(pictures, '.pic')
    if not found:
        raise levelpic.PictureError('no N.pic pictures in %s' % pictures)
    count = max(found)
    missing = [n for n in range(1, count + 1) if n not in found]
    if missing:
        raise levelpic.PictureError('the pictures skip level %d' % missing[0])
    files = {'levels.txt': catalogue_text(count)}
    for n in range(1, count + 1):
        with open(found[n]) as f:
            text = f.read()
        try:
            files['%d.txt' % n] = levelpic.dump_rows(levelpic.parse_picture_file(text))
        except levelpic.PictureError as e:
            line, col = e.where or (1, 1)
            raise levelpic.PictureError('%s:%d:%d: %s' % (found[n], line, col, e)) from None
    return files


def main(argv=None):
    parser = argparse.ArgumentParser(description='Builds the level catalogue from its pictures.')
    parser.add_argument('--pictures', default=os.path.join(ROOT, 'tools', 'levels', 'catalogue'))
    parser.add_argument('--out', default=os.path.join(ROOT, 'assets', 'level'))
    parser.add_argument('--check', action='store_true', help='compare only; write nothing')
    args = parser.parse_args(argv)
    try:
        files = expected_files(args.pictures)
    except (OSError, levelpic.PictureError) as e:
        print(str(e), file=sys.stderr)
        return 2
    stale = [p for n, p in numbered(args.out, '.txt').items() if '%d.txt' % n not in files] \
        if os.path.isdir(args.out) else []
    differ = []
    for name, text in files.items():
        path = os.path.join(args.out, name)
        try:
            with open(path) as f:
                same = f.read() == text
        except FileNotFoundError:
            same = False
        if not same:
            differ.append(path)
            if not args.check:
                os.makedirs(args.out, exist_ok=True)
                with open(path, 'w') as f:
                    f.write(text)
    if args.check:
        for path in sorted(differ) + sorted(stale):
            print('%s: %s' % (path, 'left over' if path in stale else 'differs from its picture'))
        return 1 if differ or stale else 0
    for path in stale:
        os.remove(path)
    print('%d levels in %s (%d written, %d removed)' % (len(files) - 1, args.out, len(differ), len(stale)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
