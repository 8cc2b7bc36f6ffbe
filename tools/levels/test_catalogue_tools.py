"""Tests of the catalogue tools: the difficulty bands, the calibration and the catalogue build."""
import json
import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import bands  # noqa: E402
import build_catalogue  # noqa: E402
import calibrate  # noqa: E402

PICTURE = textwrap.dedent("""\
    # a small test level
    moves 20   # the knob
    target red 10
    scores 1000 2000 3000
    colors 3 3 3 3
    board
    map
    #  #  #
    #  #  #
    layout
    c  c  c
    """)


class Bands(unittest.TestCase):
    def test_roles_and_bands_of_a_ten(self):
        cases = [(1, 'teach', (80, 100)), (15, 'teach', (80, 100)), (16, 'climb', (45, 65)),
                 (20, 'peak', (25, 35)), (21, 'rest', (68.5, 84)), (24, 'climb', (43.5, 64)),
                 (111, 'rest', (55, 75)), (119, 'climb', (30, 55)), (120, 'peak', (15, 25))]
        for level, role, (lo, hi) in cases:
            with self.subTest(level=level):
                self.assertEqual(bands.role_of(level), role)
                got = bands.band(level)
                self.assertAlmostEqual(got[0], lo)
                self.assertAlmostEqual(got[1], hi)

    def test_every_aim_is_inside_its_band_and_bands_fall_from_ten_to_ten(self):
        for level in range(1, 121):
            lo, hi = bands.band(level)
            self.assertTrue(lo + 2.5 <= bands.target(level) <= hi - 2.5, level)
        for level in range(26, 121):
            self.assertLess(bands.band(level), bands.band(level - 10), level)
        # Within a ten the climb aims ever lower, and the peak lowest of all.
        aims = [bands.target(n) for n in range(54, 61)]
        self.assertEqual(aims, sorted(aims, reverse=True))

    def test_level_zero_is_refused(self):
        with self.assertRaises(ValueError):
            bands.band(0)


class PictureHeaders(unittest.TestCase):
    def test_set_header_keeps_comments_and_other_lines(self):
        out = calibrate.set_header(PICTURE, 'moves', [27])
        self.assertIn('moves 27  # the knob', out)
        self.assertEqual(out.replace('moves 27  # the knob', 'moves 20   # the knob'), PICTURE)
        self.assertEqual(calibrate.header_value(out, 'moves'), [27])

    def test_a_missing_header_line_goes_after_moves(self):
        out = calibrate.set_header(PICTURE, 'time', [90])
        lines = out.splitlines()
        self.assertEqual(lines[lines.index('moves 20   # the knob') + 1], 'time 90')
        self.assertEqual(calibrate.knob_of(out)[0], 'time')
        self.assertEqual(calibrate.knob_of(PICTURE)[0], 'moves')

    def test_board_lines_are_not_headers(self):
        text = PICTURE.replace('layout\nc  c  c', 'layout\nc  c  c\n// moves 99')
        self.assertEqual(calibrate.header_value(text, 'moves'), [20])


class StarScores(unittest.TestCase):
    def test_shares_of_wins(self):
        for wins in ([10000 + 37 * i for i in range(1000)], [50000] * 30 + [90000] * 70,
                     [120000 + (i * 7919) % 60000 for i in range(200)]):
            stars = calibrate.star_scores(wins)
            if stars is None:          # all wins on two scores cannot be split in 20-50 %
                self.assertEqual(len(set(wins)), 2)
                continue
            n = len(wins)
            self.assertTrue(stars[0] < stars[1] < stars[2], stars)
            self.assertGreaterEqual(sum(s >= stars[0] for s in wins) / n, 0.95)
            self.assertTrue(0.2 <= sum(s >= stars[2] for s in wins) / n <= 0.5, stars)

    def test_too_few_wins_say_nothing(self):
        self.assertIsNone(calibrate.star_scores([1000] * 19))


# A stand-in simulator: with M moves an attempt of seed s wins when s <= 30 * (M - 10) (so the
# win rate climbs by 3 % a move), using the fewest moves that win it and scoring 1000 * s.
FAKE_SIM = textwrap.dedent("""\
    #!%s
    import json, sys
    args = sys.argv[1:]
    level = json.load(open(args[1]))
    runs = int(args[args.index('--runs') + 1])
    with open(__file__ + '.calls', 'a') as calls:
        calls.write('%%d\\n' %% runs)
    moves = level['movecount']
    won = 0
    with open(args[args.index('--attempts') + 1], 'w') as out:
        for seed in range(1, runs + 1):
            wins_with = lambda m: seed <= 30 * (m - 10) * runs // 1000
            win = wins_with(moves)
            won += win
            used = min(m for m in range(moves + 1) if wins_with(m)) if win else moves
            out.write(json.dumps({'seed': seed, 'outcome': 'won' if win else 'failed',
                                  'score': 1000 * seed, 'moves_used': used}) + '\\n')
    print(json.dumps({'runs': runs, 'won': won, 'stuck': 0, 'broken': 0}))
    """) % sys.executable


class Calibration(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sim = os.path.join(self.tmp.name, 'sim')
        with open(self.sim, 'w') as f:
            f.write(FAKE_SIM)
        os.chmod(self.sim, os.stat(self.sim).st_mode | stat.S_IEXEC)

    def tearDown(self):
        self.tmp.cleanup()

    def run_tool(self, level, *extra):
        path = os.path.join(self.tmp.name, '%d.pic' % level)
        with open(path, 'w') as f:
            f.write(PICTURE)
        done = subprocess.run([sys.executable, os.path.join(HERE, 'calibrate.py'), path, '--sim',
                               self.sim, '--jobs', '1'] + list(extra), capture_output=True, text=True)
        with open(path) as f:
            return done, f.read()

    def test_moves_land_on_the_aim_and_the_scores_follow_the_wins(self):
        # Level 20 is a peak of 25-35 %: 28 % is the aim, reached with 20 moves (30 %) or 19 (27 %).
        done, text = self.run_tool(20, '--write')
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(calibrate.header_value(text, 'moves'), [19])
        one, two, three = calibrate.header_value(text, 'scores')
        wins = range(1000, 271000, 1000)            # 270 wins scoring 1000 * seed
        self.assertGreaterEqual(sum(s >= one for s in wins) / 270, 0.95)
        self.assertTrue(0.2 <= sum(s >= three for s in wins) / 270 <= 0.5)
        self.assertIn('win 27.0 %', done.stdout)
        # One run with the most moves predicts every count, and one run confirms the choice.
        with open(self.sim + '.calls') as f:
            self.assertEqual(f.read().split(), ['1000', '1000'])

    def test_without_write_the_picture_stays_and_a_band_out_of_reach_fails(self):
        done, text = self.run_tool(20)
        self.assertEqual(text, PICTURE)
        # A teaching level aims at 88 %: 39 moves give 87 %, nearer than 40 with 90 %.
        done, text = self.run_tool(3, '--write')
        self.assertEqual(calibrate.header_value(text, 'moves'), [39])
        self.assertEqual(done.returncode, 0, done.stdout)

    def test_a_picture_without_a_number_is_a_usage_error(self):
        path = os.path.join(self.tmp.name, 'level.pic')
        with open(path, 'w') as f:
            f.write(PICTURE)
        done = subprocess.run([sys.executable, os.path.join(HERE, 'calibrate.py'), path, '--sim',
                               self.sim], capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn('--level', done.stderr)


class CatalogueBuild(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.pics = os.path.join(self.tmp.name, 'pics')
        self.out = os.path.join(self.tmp.name, 'level')
        os.makedirs(self.pics)
        for n in (1, 2):
            with open(os.path.join(self.pics, '%d.pic' % n), 'w') as f:
                f.write(PICTURE)

    def tearDown(self):
        self.tmp.cleanup()

    def build(self, *extra):
        return build_catalogue.main(['--pictures', self.pics, '--out', self.out] + list(extra))

    def test_build_writes_every_level_and_the_catalogue_then_check_agrees(self):
        os.makedirs(self.out)
        with open(os.path.join(self.out, '3.txt'), 'w') as f:
            f.write('{}')                       # a level of a longer catalogue before
        self.assertEqual(self.build('--check'), 1)
        self.assertEqual(self.build(), 0)
        self.assertEqual(sorted(os.listdir(self.out)), ['1.txt', '2.txt', 'levels.txt'])
        with open(os.path.join(self.out, 'levels.txt')) as f:
            self.assertEqual(len(json.load(f)['levels']), 2)
        self.assertEqual(self.build('--check'), 0)
        with open(os.path.join(self.out, '2.txt'), 'a') as f:
            f.write(' ')
        self.assertEqual(self.build('--check'), 1)

    def test_a_gap_or_a_bad_picture_is_refused_and_nothing_is_written(self):
        os.rename(os.path.join(self.pics, '2.pic'), os.path.join(self.pics, '3.pic'))
        self.assertEqual(self.build(), 2)
        os.rename(os.path.join(self.pics, '3.pic'), os.path.join(self.pics, '2.pic'))
        with open(os.path.join(self.pics, '2.pic'), 'w') as f:
            f.write(PICTURE.replace('colors 3 3 3 3', 'colours 3 3 3 3'))
        self.assertEqual(self.build(), 2)
        self.assertFalse(os.path.exists(self.out))


# Piece codes of a layout word and the kinds they place; the pieces other pieces release.
PLACED = {**{c: c + 1 for c in range(5, 25)}, 1: 1, 2: 2, 3: 3, 4: 4, 29: 5, 25: 29, 26: 30, 27: 31, 28: 32}
RELEASED = {15: 26, 29: 27, 31: 28}      # a key bag its keys, a vault gold bars, a bookshelf books
FORMED = {2, 3, 4, 5, 10}                # line pieces, bombs, planes, rainbows: made by matches


def catalogue_contents(folder):
    """The piece kinds the catalogue's levels place or release, and the board features they use."""
    with open(os.path.join(folder, 'levels.txt')) as f:
        count = len(json.load(f)['levels'])
    kinds, features = set(), set()
    for n in range(1, count + 1):
        with open(os.path.join(folder, '%d.txt' % n)) as f:
            level = json.load(f)
        if level.get('time', 0) > 0:
            features.add('timed')
        if len(level['boards']) > 1:
            features.add('boards in a row')
        for board in level['boards']:
            for word in (w for row in board['map'] for w in row):
                if not word & 1:
                    features |= {'pass-through'} if word & 2 else set()
                    continue
                features |= {'warp'} if (word >> 8) & 63 else set()
                features |= {'turned gravity'} if (word >> 20) & 15 not in (0, 1) else set()
                features |= {'conveyor'} if (word >> 28) & 15 else set()
                features |= {'exit'} if word & 8 else set()
                kinds |= {33} if (word >> 24) & 15 else set()
            for word in (w for row in board['layout'] for w in row):
                kind = PLACED.get(word & 255, 1 if 30 <= word & 255 < 255 else None)
                kinds |= {kind, RELEASED.get(kind)} - {None}
                floor = (word >> 12) & 15
                kinds |= {34} if floor == 1 else {35} if 2 <= floor <= 4 else {36} if 5 <= floor <= 7 else set()
                kinds |= {37} if (word >> 16) & 3 else set()
                kinds |= {38} if (word >> 18) & 3 else set()
                kinds |= {39} if (word >> 20) & 1 else set()
    return kinds, features


class ShippedCatalogue(unittest.TestCase):
    def test_the_catalogue_uses_every_kind_and_every_board_feature(self):
        kinds, features = catalogue_contents(os.path.join(HERE, '..', '..', 'assets', 'level'))
        self.assertEqual(sorted(set(range(1, 40)) - FORMED - kinds), [], 'kinds no level places or releases')
        self.assertEqual(sorted({'timed', 'boards in a row', 'pass-through', 'warp', 'turned gravity',
                                 'conveyor', 'exit'} - features), [])


if __name__ == '__main__':
    unittest.main()
