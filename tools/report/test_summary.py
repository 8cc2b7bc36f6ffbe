"""The summary table of a catalogue report: a row a level with its band, and the levels that
break the plan (out of band, too few or too many stars, stuck, refused) listed after it."""
import copy
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import summary  # noqa: E402

FIXTURE = os.path.join(HERE, '..', '..', 'tests', 'fixtures', 'sim', 'lab_report', 'report.json')


def load():
    with open(FIXTURE) as f:
        return json.load(f)


class SummaryTest(unittest.TestCase):
    def test_rows_and_the_levels_off_the_plan(self):
        text, ok = summary.summary(load())
        self.assertFalse(ok)
        rows = [l for l in text.splitlines() if l.startswith('| ') and l[2].isdigit()]
        self.assertEqual([r.split('|')[1].strip() for r in rows], ['1', '2', '3', '4'])
        self.assertIn('| 1 | teach | 80-100 | 100.0 (75.8-100.0) | yes | 10 |', text)
        for problem in ('- 1: three stars on 100.0 % of wins', '- 2: win rate 0.0 % outside 80-100 %',
                        '- 3: one star on only 0.0 % of wins', '- 4: refused by the checker'):
            self.assertIn(problem, text)

    def test_a_level_that_keeps_to_its_band_and_star_rules_passes(self):
        report = load()
        level = copy.deepcopy(report['levels'][0])
        level.update(number=20, won=100, runs=400, win_rate=0.25 + 0.05, stars_on_wins=[0, 40, 30, 30])
        report['levels'] = [level]
        text, ok = summary.summary(report)
        self.assertTrue(ok, text)
        self.assertIn('| 20 | peak | 25-35 | 30.0', text)
        self.assertIn('100 / 30 / 30', text)
        level['time_limit'] = 95
        self.assertIn('| yes | 95 s |', summary.summary(report)[0])
        level['stuck'] = 2
        self.assertFalse(summary.summary(report)[1])

    def test_the_command_writes_the_file_and_refuses_a_damaged_report(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, 'summary.md')
            done = subprocess.run([sys.executable, os.path.join(HERE, 'summary.py'), FIXTURE, '-o', out],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 1)
            with open(out) as f:
                self.assertTrue(f.read().startswith('# Catalogue report'))
            bad = os.path.join(tmp, 'report.json')
            with open(bad, 'w') as f:
                f.write('{"levels": [{"number": 1}]}')
            done = subprocess.run([sys.executable, os.path.join(HERE, 'summary.py'), bad],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 2)
            self.assertIn('cannot read the report', done.stderr)


if __name__ == '__main__':
    unittest.main()
