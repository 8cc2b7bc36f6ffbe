"""Tests of the text-picture level encoding and its command (run by the test suite)."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelpic  # noqa: E402

ROOT = os.path.join(HERE, '..', '..')


class TokenWords(unittest.TestCase):
    def test_map_tokens(self):
        cases = [
            ('.', 0), (':', 2), ('#', 1 | 1 << 20), ('L', 1 | 2 << 20), ('D', 1 | 4 << 20),
            ('R', 1 | 8 << 20), ('#+w3', 1 | 1 << 20 | 3 << 8), ('#-w2', 1 | 1 << 20 | 2 << 14),
            ('#c12', 1 | 1 << 20 | 12 << 28), ('#g4', 1 | 1 << 20 | 4 << 24),
            ('#x', 1 | 1 << 20 | 1 << 3), ('#v2', 1 | 1 << 20 | 2 << 4),
            (':+w1-w2', 2 | 1 << 8 | 2 << 14),
        ]
        for token, word in cases:
            with self.subTest(token=token):
                self.assertEqual(levelpic.map_word(token), word)

    def test_layout_tokens(self):
        cases = [
            ('_', (255, 0)), ('c', (1, 0)), ('c3', (1 | 3 << 8, 0)), ('c/3', (1 | 3 << 8, 0)),
            ('h/2', (2 | 2 << 8, 0)), ('p29/4', (29 | 4 << 8, 0)), ('s', (10, 0)),
            ('cbox/3', (6 | 3 << 8, 0)), ('cj1', (1 | 2 << 12, 0)), ('c+j3', (1 | 4 << 12, 0)),
            ('c/1+i2', (1 | 1 << 8 | 6 << 12, 0)), ('c/2+tile', (1 | 2 << 8 | 1 << 12, 0)),
            ('c1b2f1t1k', (1 | 1 << 8 | 2 << 12 | 1 << 16 | 1 << 18 | 1 << 20, 0)),
            ('_b1', (255 | 1 << 12, 0)), ('timebomb/1+e5', (8 | 1 << 8 | 5 << 24, 0)),
            ('button+e2+g3', (24 | 2 << 24, 3)),
        ]
        for token, words in cases:
            with self.subTest(token=token):
                self.assertEqual(levelpic.layout_words(token), words)

    def test_unknown_tokens_are_refused(self):
        for token in ['?', '#q', '#+w', 'cake', 'c/1+z2', 'p']:
            with self.subTest(token=token):
                with self.assertRaises(levelpic.PictureError):
                    if token.startswith('#') or token == '?':
                        levelpic.map_word(token)
                    else:
                        levelpic.layout_words(token)


class TutorialSteps(unittest.TestCase):
    def test_steps_encode_kind_place_squares_text_and_hand(self):
        cases = [
            ('tutorial move 7 3 7 4 hand 0 right "Swap them!"',
             {'num': [1, 1, 7, 3, 7, 4], 'key': 'Swap them!', 'hand_cell': 0, 'hand_dir': 3}),
            ('tutorial move 2 5 3 5 bottom hand 1 up "Up!"',
             {'num': [1, 2, 2, 5, 3, 5], 'key': 'Up!', 'hand_cell': 1, 'hand_dir': 2}),
            ('tutorial move 0 0 0 1', {'num': [1, 1, 0, 0, 0, 1]}),
            ('tutorial message "Tap to go on."', {'num': [0, 1], 'key': 'Tap to go on.'}),
            ('tutorial message 4 4 4 5 hand 1 down top "Jelly #1:\\nclear it."  # a comment',
             {'num': [0, 1, 4, 4, 4, 5], 'key': 'Jelly #1:\\nclear it.', 'hand_cell': 1, 'hand_dir': 1}),
            ('tutorial message bottom hand 0 left 9 8 ""', None),  # squares come first
        ]
        for line, step in cases:
            with self.subTest(line=line):
                if step is None:
                    with self.assertRaises(levelpic.PictureError):
                        levelpic.parse_tutorial_line(line)
                else:
                    self.assertEqual(levelpic.parse_tutorial_line(line), step)

    def test_steps_the_game_would_refuse_or_could_not_play_are_refused(self):
        cases = [
            ('tutorial move 7 3 7 5 "x"', 'not neighbours'),
            ('tutorial move 7 3 8 4 "x"', 'not neighbours'),
            ('tutorial move 7 3 "x"', 'two squares'),
            ('tutorial move 7 3 7 4 8 4 "x"', 'two squares'),
            ('tutorial move 7 3 7 "x"', 'pairs'),
            ('tutorial move 10 3 9 3 "x"', 'off the board'),
            ('tutorial message 0 9 "x"', 'off the board'),
            ('tutorial message 1 1', 'needs its text'),
            ('tutorial message 1 1 ""', 'needs its text'),
            ('tutorial move 1 1 1 2 hand 2 up "x"', 'has 2'),
            ('tutorial move 1 1 1 2 hand 0 sideways "x"', 'sideways'),
            ('tutorial move 1 1 1 2 middle "x"', 'middle'),
            ('tutorial wiggle 1 1 1 2 "x"', 'wiggle'),
            ('tutorial message "one" "two"', 'quoted'),
            ('tutorial message "unclosed', 'quoted'),
            ('tutorial', 'expected'),
        ]
        for line, why in cases:
            with self.subTest(line=line):
                with self.assertRaises(levelpic.PictureError) as caught:
                    levelpic.parse_tutorial_line(line)
                self.assertIn(why, str(caught.exception))

    def test_a_picture_keeps_its_steps_in_order_wherever_they_stand(self):
        text = ('moves 5\nscores 1 2 3\ncolors 1 1 1\n'
                'tutorial move 0 0 0 1 hand 0 right "First"\n'
                'board\nmap\n#  #  #\nlayout\nc1 c2 c1\n'
                'tutorial message "Second"\n')
        data = levelpic.parse_picture_file(text)
        self.assertEqual(data['tutorials'], [
            {'num': [1, 1, 0, 0, 0, 1], 'key': 'First', 'hand_cell': 0, 'hand_dir': 3},
            {'num': [0, 1], 'key': 'Second'}])
        # The layout row after the step was not taken for a layout row.
        self.assertEqual(data['boards'][0]['layout'][1], [255] * 9)
        # The written file is JSON with one step a line and a backslash-n kept for the reader.
        data['tutorials'][1]['key'] = 'a\\nb'
        written = levelpic.dump_rows(data)
        self.assertEqual(json.loads(written)['tutorials'], data['tutorials'])
        self.assertIn('\n    {"num": [0, 1], "key": "a\\\\nb"}\n  ]', written)

    def test_a_bad_step_names_its_line_and_both_spellings_are_refused(self):
        head = 'moves 5\nscores 1 2 3\ncolors 1 1 1\n'
        cases = [
            (head + '  tutorial move 0 0 1 1 "x"\nboard\nmap\n#\n', (4, 3), 'neighbours'),
            (head + 'json tutorials [{"num": [0, 1]}]\ntutorial message "x"\nboard\nmap\n#\n',
             (1, 1), 'both'),
        ]
        for text, where, why in cases:
            with self.subTest(text=text):
                with self.assertRaises(levelpic.PictureError) as caught:
                    levelpic.parse_picture_file(text)
                self.assertEqual(caught.exception.where, where)
                self.assertIn(why, str(caught.exception))


class PictureFile(unittest.TestCase):
    def run_tool(self, *args, stdin=None):
        return subprocess.run([sys.executable, os.path.join(HERE, 'levelpic.py'), *args],
                              input=stdin, capture_output=True, text=True)

    def test_the_example_is_the_first_level_1(self):
        # The level 1 the game first shipped with, kept as a test fixture.
        result = self.run_tool(os.path.join(HERE, 'examples', 'level1.pic'))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(ROOT, 'tests', 'fixtures', 'levels', 'starter', '1.txt')) as f:
            self.assertEqual(result.stdout, f.read())

    def test_two_boards_with_groups_links_and_floors(self):
        result = self.run_tool(os.path.join(HERE, 'examples', 'two_boards.pic'))
        self.assertEqual(result.returncode, 0, result.stderr)
        data = json.loads(result.stdout)
        self.assertEqual([b['link'] for b in data['boards']], [1, 0])
        self.assertEqual(data['targets'][:2], [{'target': 32, 'count': 4}, {'target': 7, 'count': 2}])
        self.assertEqual(data['colors'], [1, 3, 2, 3, 3, 3, 4, 3, 6, 3])
        self.assertEqual(data['boards'][0]['layout'][1][1], 1 | 2 << 12)
        self.assertEqual(data['boards'][1]['map'][2][0], 1 | 1 << 20 | 1 << 8)
        # Rows the picture leaves out are disabled and empty.
        self.assertEqual(data['boards'][0]['map'][9], [0] * 9)
        self.assertEqual(data['boards'][0]['layout'][9], [255] * 9)

    def test_a_time_line_makes_a_timed_level(self):
        board = 'scores 1 2 3\ncolors 1 1 1\nboard\nmap\n#  #  #\n'
        cases = [
            ('time 90\n', {'time': 90}, 'movecount'),
            ('moves 12\n', {'movecount': 12}, 'time'),
            # Both are written as given: the checker warns that the moves are not used.
            ('moves 12\ntime 45\n', {'movecount': 12, 'time': 45}, None),
        ]
        for head, present, absent in cases:
            with self.subTest(head=head):
                result = self.run_tool('-', stdin=head + board)
                self.assertEqual(result.returncode, 0, result.stderr)
                data = json.loads(result.stdout)
                for key, value in present.items():
                    self.assertEqual(data[key], value)
                if absent:
                    self.assertNotIn(absent, data)
                # The limit comes first in the file, as in every level of the catalogue.
                self.assertEqual(list(data)[:len(present)], list(present))
        for head, where in [('time 0\n', '1:1: time 0 is out of range'), ('time 3601\n', '1:1: time 3601'),
                            ('time soon\n', '1:1:'), ('', '1:1: missing "moves" (or "time")')]:
            with self.subTest(head=head):
                result = self.run_tool('-', stdin=head + board)
                self.assertEqual(result.returncode, 1)
                self.assertIn('<stdin>:' + where, result.stderr)

    def test_problems_name_their_line_and_column(self):
        cases = [
            ('moves 5\nscores 1 2 3\ncolors 1 1 1\nboard\nmap\n#  #  ?\n', '6:7:'),
            ('moves five\n', '1:1:'),
            ('moves 5\nscores 1 2 3\ncolors 1 1 1\nboard\nmap\n#\nlayout\nc  cake\n', '8:4:'),
            ('moves 5\nscores 1 2 3\ncolors 1 1 1\n', '1:1: no "board"'),
            ('moves 5\nscores 1 2\n', '2:1:'),
            ('moves 5\nscores 1 2 3\ncolors 1 1 1\nboard\nmap\n' + '# ' * 10 + '\n', '6:1:'),
        ]
        for text, where in cases:
            with self.subTest(text=text):
                result = self.run_tool('-', stdin=text)
                self.assertEqual(result.returncode, 1)
                self.assertIn('<stdin>:' + where, result.stderr)

    def test_an_unreadable_file_exits_2(self):
        result = self.run_tool(os.path.join(tempfile.gettempdir(), 'no-such-level.pic'))
        self.assertEqual(result.returncode, 2)


class StarterGenerators(unittest.TestCase):
    """The two generators of the first catalogue still write the starter fixtures, byte for byte:
    a change of the encoding that moves one of them shows here, not as a surprise in a test that
    plays the fixture."""

    def test_they_write_the_starter_fixtures(self):
        import importlib.util
        starter = os.path.join(ROOT, 'tests', 'fixtures', 'levels', 'starter')
        scripts = [os.path.join(ROOT, 'apps', 'sim', 'make_starter_levels.py'),
                   os.path.join(HERE, 'make_piece_levels.py')]
        # Loaded as modules, they leave no compiled files beside them.
        sys.dont_write_bytecode = True
        with tempfile.TemporaryDirectory() as out:
            for script in scripts:
                spec = importlib.util.spec_from_file_location(os.path.basename(script)[:-3], script)
                module = importlib.util.module_from_spec(spec)
                spec.loader.exec_module(module)
                module.main(out)
            self.assertEqual(sorted(os.listdir(out)), sorted(os.listdir(starter)))
            for name in os.listdir(starter):
                with self.subTest(level=name):
                    with open(os.path.join(out, name)) as written, open(os.path.join(starter, name)) as kept:
                        self.assertEqual(written.read(), kept.read())


if __name__ == '__main__':
    unittest.main()
