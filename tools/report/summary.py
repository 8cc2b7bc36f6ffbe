#!/usr/bin/env python3
"""The summary table of a catalogue report, in Markdown, with each level's difficulty band.

    python3 tools/report/summary.py REPORT.json [-o SUMMARY.md]

Reads the report.json that `match3-sim report` writes and prints one row a level: its role in
the difficulty plan and band (tools/levels/bands.py), the hint bot's win rate with its 95 %
interval, whether it sits in the band, the moves (or seconds), what was left of them on wins, the shares of wins
with one, two and three stars, and stuck attempts; then the levels that break a rule of the
plan. Exit status 0 when every level keeps to the plan, 1 when one does not, 2 when the report
cannot be read.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'levels'))
import bands  # noqa: E402


def shares(stars_on_wins, won):
    """Percent of wins with at least one star, exactly two, and three."""
    if not won:
        return None
    zero, one, two, three = (stars_on_wins + [0, 0, 0, 0])[:4]
    return (100.0 * (one + two + three) / won, 100.0 * two / won, 100.0 * three / won)


def problems_of(level):
    """What keeps a played level from its plan, as short phrases."""
    found = []
    n = level['number']
    rate = 100.0 * level['win_rate']
    lo, hi = bands.band(n)
    if not lo <= rate <= hi:
        found.append('win rate %.1f %% outside %.0f-%.0f %%' % (rate, lo, hi))
    s = shares(level['stars_on_wins'], level['won'])
    least, most = bands.THREE_STARS_RANGE
    if s and s[0] < bands.ONE_STAR_LEAST:
        found.append('one star on only %.1f %% of wins' % s[0])
    if s and not least <= s[2] <= most:
        found.append('three stars on %.1f %% of wins' % s[2])
    if level['stuck'] or level['broken']:
        found.append('%d stuck, %d broken' % (level['stuck'], level['broken']))
    return found


def summary(report):
    levels = sorted(report['levels'], key=lambda l: (l.get('number') or 0, l['file']))
    out = ['# Catalogue report', '',
           '%d levels, %d attempts each by the %s bot (seeds from %d); made by `make report`.' % (
               len(levels), report['runs'], report['policy'], report['seed']), '',
           '| level | role | band % | win % (95 % interval) | in band | moves or time | left on wins (median) '
           '| wins with 1+ / 2 / 3 stars % | stuck |',
           '|---:|---|---|---|---|---:|---:|---|---:|']
    broken = []
    for level in levels:
        n = level.get('number')
        if level.get('refused') or not n:
            out.append('| %s | refused | | | no | | | | |' % (n or level['file']))
            broken.append('%s: refused by the checker' % (n or level['file']))
            continue
        lo, hi = bands.band(n)
        rate = 100.0 * level['win_rate']
        low, high = (100.0 * x for x in level['win_interval'])
        s = shares(level['stars_on_wins'], level['won'])
        star_text = '%.0f / %.0f / %.0f' % s if s else '-'
        q = level.get('moves_left_quartiles') or []
        moves_left = '%g' % q[1] if len(q) == 3 and level['won'] else '-'
        problems = problems_of(level)
        limit = '%d s' % level['time_limit'] if level.get('time_limit') else '%d' % level['move_count']
        out.append('| %d | %s | %.0f-%.0f | %.1f (%.1f-%.1f) | %s | %s | %s | %s | %d |' % (
            n, bands.role_of(n), lo, hi, rate, low, high, 'yes' if lo <= rate <= hi else '**no**',
            limit, moves_left, star_text, level['stuck']))
        broken += ['%d: %s' % (n, p) for p in problems]
    out.append('')
    if broken:
        out.append('Levels off the plan:')
        out.append('')
        out += ['- ' + b for b in broken]
    else:
        out.append('Every level sits in its band, gives one star on at least %.0f %% of wins and '
                   'three stars on %.0f-%.0f %% of wins, and no attempt was stuck.'
                   % ((bands.ONE_STAR_LEAST,) + bands.THREE_STARS_RANGE))
    return '\n'.join(out) + '\n', not broken


def main(argv=None):
    parser = argparse.ArgumentParser(description='The summary table of a catalogue report.')
    parser.add_argument('report', help='report.json of `match3-sim report`')
    parser.add_argument('-o', '--output', help='the Markdown file to write (default: standard output)')
    args = parser.parse_args(argv)
    try:
        with open(args.report) as f:
            report = json.load(f)
        text, ok = summary(report)
    except (OSError, ValueError, KeyError, TypeError) as e:
        print('%s: cannot read the report: %s' % (args.report, e), file=sys.stderr)
        return 2
    if args.output:
        with open(args.output, 'w') as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
