"""The plot script on a small report: it draws the curve and one plot per played level, and the
page it writes names every level (a refused one with the checker's message), shows the warnings,
links only to files beside it and sets the phone viewport."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, 'report.py')
FIXTURE = os.path.join(HERE, '..', '..', 'tests', 'fixtures', 'sim', 'lab_report', 'report.json')

try:
    import matplotlib  # noqa: F401
    HAVE_MATPLOTLIB = True
except ImportError:
    HAVE_MATPLOTLIB = False


class ReportScriptTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='report-test-')
        shutil.copy(FIXTURE, os.path.join(self.folder, 'report.json'))

    def tearDown(self):
        shutil.rmtree(self.folder)

    def run_script(self, *args):
        return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True, timeout=120)

    @unittest.skipUnless(HAVE_MATPLOTLIB, 'matplotlib is not installed for this Python (Debian: python3-matplotlib)')
    def test_plots_and_page(self):
        done = self.run_script(self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        for name in ('curve.png', 'level-1.png', 'level-2.png', 'level-3.png'):
            with open(os.path.join(self.folder, name), 'rb') as f:
                self.assertEqual(f.read(8), b'\x89PNG\r\n\x1a\n', name)
        self.assertFalse(os.path.exists(os.path.join(self.folder, 'level-4.png')), 'a refused level has no plot')
        with open(os.path.join(self.folder, 'index.html'), encoding='utf-8') as f:
            page = f.read()
        self.assertIn('name="viewport" content="width=device-width', page)
        self.assertIn('overflow-x: auto', page)
        self.assertIn('Refused: tests/fixtures/sim/lab/4.txt:11:7: boards[0].map[3]', page)
        self.assertIn('much harder than both neighbours', page)
        self.assertIn('three stars on 100 % of wins', page)
        self.assertIn('the first star missed on', page)
        # Offline: nothing is loaded from elsewhere, and every image is a file beside the page.
        self.assertNotIn('<script', page)
        self.assertIsNone(re.search(r'(src|href)="(https?:)?//', page))
        for image in re.findall(r'<img src="([^"]+)"', page):
            self.assertTrue(os.path.exists(os.path.join(self.folder, image)), image)
        self.assertEqual(len(re.findall(r'<img src=', page)), 4)

    def test_damaged_report_is_a_clear_error(self):
        with open(os.path.join(self.folder, 'report.json'), 'w', encoding='utf-8') as f:
            f.write('{"levels": [')
        done = self.run_script(self.folder)
        self.assertEqual(done.returncode, 1)
        self.assertIn('cannot read the report', done.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.folder, 'index.html')))


if __name__ == '__main__':
    unittest.main()
