#!/usr/bin/env python3
"""Calibrates catalogue levels against their difficulty band (tools/levels/bands.py).

    python3 tools/levels/calibrate.py PICTURE... [--sim build/bin/match3-sim] [--jobs 6]
                                      [--runs 1000] [--probe-runs 300] [--level N] [--write]

For each picture (tools/levels/catalogue/N.pic: the level number is the file's name unless
--level gives it) the hint bot plays the level as the designer's report does (attempts with the
seeds 1..runs) while the number of moves, or the seconds of a timed level, is searched for the
win rate nearest the band's target. An attempt that wins with n moves plays the same moves with
more, so one run with the most moves gives the win rate of every count from the moves each win
used; a second run confirms it. Seconds are searched by bisection. The star scores are then
set from the winning attempts: one star on at least 95 % of wins and three stars on about 35 %
of them. The figures are printed; --write puts the moves (or time) and the scores into the
picture, leaving every other line as it was. Exit status 0 when every level sits in its band without a stuck attempt, 1 otherwise, 2 on a
usage error or a picture that cannot be read.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import bands  # noqa: E402
import levelpic  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
MOVES_RANGE = range(5, 100)           # the run with the most moves predicts all of them
TIME_RANGE = range(15, 901)             # seconds
ONE_STAR_SHARE = 0.97                   # aimed at; the rule is at least 95 % of wins
THREE_STAR_SHARE = 0.35                 # aimed at; the rule is 20-50 % of wins


def header_lines(lines):
    """(index, words) of each header line of a picture's lines: those before the first board,
    without their comments; blank lines are skipped."""
    for i, raw in enumerate(lines):
        words = raw.split('#', 1)[0].split()
        if not words:
            continue
        if words[0] == 'board':
            return
        yield i, words


def header_value(text, key):
    """The numbers of the header line KEY (before the first board), or None."""
    for _, words in header_lines(text.splitlines()):
        if words[0] == key:
            return [int(w) for w in words[1:]]
    return None


def set_header(text, key, values, after='moves'):
    """TEXT with the header line KEY set to VALUES; a missing line goes after the line AFTER."""
    lines = text.split('\n')
    line = '%s %s' % (key, ' '.join(str(v) for v in values))
    where = None
    for i, words in header_lines(lines):
        if words[0] == key:
            comment = lines[i][len(lines[i].split('#', 1)[0]):]
            lines[i] = line + ('  ' + comment if comment else '')
            return '\n'.join(lines)
        if words[0] == after:
            where = i + 1
    if where is None:
        raise levelpic.PictureError('no "%s" line to put "%s" after' % (after, key))
    lines.insert(where, line)
    return '\n'.join(lines)


def knob_of(text):
    """('time', values) for a timed level, ('moves', values) otherwise."""
    if header_value(text, 'time'):
        return 'time', list(TIME_RANGE)
    return 'moves', list(MOVES_RANGE)


def star_scores(win_scores):
    """Three ascending star scores from the scores of the winning attempts, or None when there
    are too few wins to say. One star goes to at least 95 % of wins, three to about 35 %."""
    scores = sorted(win_scores)
    n = len(scores)
    if n < 20:
        return None

    def share_at_least(s):
        return sum(1 for x in scores if x >= s) / n

    unit = 1000 if scores[n // 2] >= 20000 else 100
    one = scores[int((1 - ONE_STAR_SHARE) * n)] // unit * unit
    one = max(one, unit)
    three = scores[min(n - 1, int((1 - THREE_STAR_SHARE) * n))] // unit * unit
    # Rounding may move the three-star share; step to the nearest share inside the rule's range.
    least, most = (share / 100 for share in bands.THREE_STARS_RANGE)
    while share_at_least(three) > most:
        three += unit
    while share_at_least(three) < least and three > one + 2 * unit:
        three -= unit
    two = scores[int(0.35 * n)] // unit * unit
    two = min(max(two, one + unit), three - unit)
    if not one < two < three or not least <= share_at_least(three) <= most:
        return None
    return [one, two, three]


class Bot:
    """Runs the simulator's hint bot on a level text and remembers what it measured."""

    def __init__(self, sim, jobs, check):
        self.sim, self.jobs, self.check = sim, jobs, check
        self.seen = {}

    def play(self, text, runs):
        key = (text, runs)
        if key in self.seen:
            return self.seen[key]
        data = levelpic.parse_picture_file(text)
        with tempfile.TemporaryDirectory(prefix='calibrate-') as tmp:
            level = os.path.join(tmp, 'level.txt')
            attempts = os.path.join(tmp, 'attempts.jsonl')
            with open(level, 'w') as f:
                f.write(levelpic.dump_rows(data))
            cmd = [self.sim, 'bot', level, '--runs', str(runs), '--seed', '1', '--jobs',
                   str(self.jobs), '--policy', 'hint', '--json', '--attempts', attempts]
            if self.check:
                cmd.append('--check')
            done = subprocess.run(cmd, capture_output=True, text=True)
            if done.returncode not in (0, 1):
                raise RuntimeError('%s failed (%d): %s' % (' '.join(cmd), done.returncode,
                                                           done.stderr.strip()[-400:]))
            summary = json.loads(done.stdout.strip().splitlines()[-1])
            wins = []
            with open(attempts) as f:
                for line in f:
                    a = json.loads(line)
                    if a.get('outcome') == 'won':
                        wins.append((a['score'], a.get('moves_used', 0)))
        result = {'rate': 100.0 * summary['won'] / max(1, summary['runs']),
                  'stuck': summary.get('stuck', 0) + summary.get('broken', 0),
                  'wins': [score for score, _ in wins], 'moves_used': [used for _, used in wins],
                  'runs': summary['runs']}
        self.seen[key] = result
        return result


def calibrate(text, level, bot, runs, probe_runs):
    """The calibrated picture text and a dictionary of what was found."""
    lo, hi = bands.band(level)
    aim = bands.target(level)
    knob, values = knob_of(text)
    current = header_value(text, knob)[0]

    def with_value(v):
        return set_header(text, knob, [v])

    # The win rate grows with the moves (or seconds): an attempt that wins with n moves plays the
    # same moves and wins with n + 1. With moves, one run with the most moves tells how many moves
    # each winning attempt used, and so the win rate of every smaller count.
    first, last = 0, len(values) - 1
    if knob == 'moves':
        most = bot.play(with_value(values[-1]), runs)
        used = sorted(most['moves_used'])
        predicted = [100.0 * sum(1 for u in used if u <= v) / most['runs'] for v in values]
        in_band = [i for i, rate in enumerate(predicted) if lo <= rate <= hi]
        pool = in_band or range(len(values))
        first = last = min(pool, key=lambda i: abs(predicted[i] - aim))
    while first < last:
        mid = (first + last) // 2
        if bot.play(with_value(values[mid]), probe_runs)['rate'] >= aim:
            last = mid
        else:
            first = mid + 1
    # Then look at the neighbours with every attempt and keep the rate nearest the aim.
    best = None
    around = range(max(0, first - 2), min(len(values), first + 3))
    if knob == 'moves':
        around = [first] + [i for i in around if i != first]
    for i in around:
        r = bot.play(with_value(values[i]), runs)
        inside = lo <= r['rate'] <= hi
        score = (not inside, abs(r['rate'] - aim))
        if best is None or score < best[0]:
            best = (score, values[i], r)
        if knob == 'moves' and i == first and inside and abs(r['rate'] - predicted[i]) < 1e-9:
            break                       # the prediction held: no need to look further
    _, value, r = best
    out = with_value(value)
    stars = star_scores(r['wins'])
    if stars:
        out = set_header(out, 'scores', stars)
    found = {'level': level, 'knob': knob, 'was': current, 'value': value, 'rate': r['rate'],
             'band': (lo, hi), 'aim': aim, 'stuck': r['stuck'], 'wins': len(r['wins']),
             'scores': stars or header_value(text, 'scores'), 'stars_set': bool(stars)}
    scores = found['scores']
    if r['wins'] and scores:
        n = len(r['wins'])
        found['one_star'] = 100.0 * sum(1 for s in r['wins'] if s >= scores[0]) / n
        found['three_stars'] = 100.0 * sum(1 for s in r['wins'] if s >= scores[2]) / n
    least, most = bands.THREE_STARS_RANGE
    found['ok'] = lo <= r['rate'] <= hi and r['stuck'] == 0 \
        and found.get('one_star', 0) >= bands.ONE_STAR_LEAST and least <= found.get('three_stars', 0) <= most
    return out, found


def describe(path, f):
    line = '%s: level %d, %s %d -> %d: win %.1f %% (band %.1f-%.1f, aim %.1f), stuck %d' % (
        path, f['level'], f['knob'], f['was'], f['value'], f['rate'], f['band'][0], f['band'][1],
        f['aim'], f['stuck'])
    if 'one_star' in f:
        line += '; scores %s: one star on %.1f %% of wins, three on %.1f %%' % (
            ' '.join(str(s) for s in f['scores']), f['one_star'], f['three_stars'])
    if not f['stars_set']:
        line += '; too few wins to set the star scores'
    return line + ('' if f['ok'] else '  <-- OUT OF BAND')


def level_number(path):
    m = re.fullmatch(r'(\d+)\.pic', os.path.basename(path))
    return int(m.group(1)) if m else None


def main(argv=None):
    parser = argparse.ArgumentParser(description='Calibrates levels against their difficulty band.')
    parser.add_argument('pictures', nargs='+', help='picture files, named N.pic')
    parser.add_argument('--sim', default=os.path.join(ROOT, 'build', 'bin', 'match3-sim'))
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 1)
    parser.add_argument('--runs', type=int, default=1000, help='attempts of the final measure')
    parser.add_argument('--probe-runs', type=int, default=300, help='attempts of each search step')
    parser.add_argument('--level', type=int, help='the level number (one picture only)')
    parser.add_argument('--check', action='store_true', help="the bot checks the board's invariants")
    parser.add_argument('--write', action='store_true', help='write the results into the pictures')
    args = parser.parse_args(argv)
    if args.level is not None and len(args.pictures) != 1:
        parser.error('--level takes one picture')
    if not os.access(args.sim, os.X_OK):
        parser.error('no simulator at %s (build it, or give --sim)' % args.sim)
    bot = Bot(args.sim, args.jobs, args.check)
    status = 0
    for path in args.pictures:
        level = args.level if args.level is not None else level_number(path)
        if level is None or level < 1:
            print('%s: the file name gives no level number; use --level' % path, file=sys.stderr)
            return 2
        try:
            with open(path) as f:
                text = f.read()
            out, found = calibrate(text, level, bot, args.runs, args.probe_runs)
        except OSError as e:
            print('%s: %s' % (path, e.strerror), file=sys.stderr)
            return 2
        except levelpic.PictureError as e:
            line, col = e.where or (1, 1)
            print('%s:%d:%d: %s' % (path, line, col, e), file=sys.stderr)
            return 2
        print(describe(path, found), flush=True)
        if not found['ok']:
            status = 1
        if args.write and out != text:
            with open(path, 'w') as f:
                f.write(out)
    return status


if __name__ == '__main__':
    sys.exit(main())
