#!/usr/bin/env python3
"""Draws the plots of a catalogue report and writes its page.

    python3 tools/report/report.py REPORT_DIR

REPORT_DIR holds the report.json written by `match3-sim report`. The script writes beside it
curve.png (the win rate by level number with its 95 % interval, spikes and plateaus marked),
one level-N.png per played level (moves left on wins, scores against the three star scores,
what each target still needed on failures) and index.html, a page that works offline (no
scripts, no fonts or images from elsewhere) and reads on a phone (one column, tables that
scroll sideways). Without matplotlib the page is written without plots and says so.
"""
import html
import json
import os
import sys

try:
    import matplotlib
    matplotlib.use('Agg')
    import matplotlib.pyplot as plt
    HAVE_MATPLOTLIB = True
except ImportError:
    HAVE_MATPLOTLIB = False

# Colours that stay apart for most kinds of colour blindness (Okabe and Ito).
BLUE, ORANGE, RED, GREEN, GREY = '#0072B2', '#E69F00', '#D55E00', '#009E73', '#999999'
DPI = 80


def esc(text):
    return html.escape(str(text), quote=True)


def percent(fraction):
    return '%.0f %%' % (100.0 * fraction)


def level_key(level):
    return level['key']


def draw_curve(levels, path):
    played = [l for l in levels if not l['refused']]
    fig, ax = plt.subplots(figsize=(7.5, 3.6), dpi=DPI)
    xs = [l['number'] for l in played]
    ys = [100.0 * l['win_rate'] for l in played]
    low = [100.0 * (l['win_rate'] - l['win_interval'][0]) for l in played]
    high = [100.0 * (l['win_interval'][1] - l['win_rate']) for l in played]
    ax.errorbar(xs, ys, yerr=[low, high], color=BLUE, ecolor=GREY, marker='o', capsize=3, label='win rate')
    for flag, colour, marker in (('spike', RED, 'v'), ('plateau', ORANGE, 's')):
        fx = [l['number'] for l in played if l['curve_flag'] == flag]
        fy = [100.0 * l['win_rate'] for l in played if l['curve_flag'] == flag]
        if fx:
            ax.scatter(fx, fy, s=90, color=colour, marker=marker, zorder=3, label=flag)
    ax.set_xlabel('level')
    ax.set_ylabel('won (%)')
    ax.set_ylim(-5, 105)
    if xs:
        ax.set_xticks(xs)
    ax.grid(alpha=0.3)
    ax.legend(loc='best', fontsize='small')
    ax.set_title('Difficulty curve (95 % intervals)')
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


def left_unit(level):
    """What is left on a win counts: seconds on a timed level, moves otherwise."""
    return 'seconds' if level.get('time_limit', 0) > 0 else 'moves'


def draw_level(level, path):
    fig, (moves, scores, targets) = plt.subplots(3, 1, figsize=(6, 8), dpi=DPI)
    left = level['moves_left_on_wins']
    if left:
        top = max(left)
        moves.hist(left, bins=range(0, top + 2), color=GREEN, edgecolor='white', align='left')
    else:
        moves.text(0.5, 0.5, 'no win', ha='center', va='center', transform=moves.transAxes)
    moves.set_title('%s left on wins' % left_unit(level).capitalize())
    moves.set_xlabel('%s left' % left_unit(level))
    moves.set_ylabel('wins')

    all_scores = level['scores']
    if all_scores:
        scores.hist(all_scores, bins=20, color=BLUE, edgecolor='white')
    # The axis spans the scores played and the thresholds near them; thresholds far beyond
    # (more than half again the best score) are only named, so that they do not flatten the bars.
    best = max(all_scores or [0])
    near = [t for t in level['star_scores'] if t <= 1.5 * best]
    right = max([best] + near) * 1.1 or 1
    scores.set_xlim(0, right)
    beyond = []
    for k, threshold in enumerate(level['star_scores']):
        label = '%d star%s' % (k + 1, '' if k == 0 else 's')
        if threshold > right:
            beyond.append('%s at %d' % (label, threshold))
            continue
        scores.axvline(threshold, color=ORANGE, linestyle='--')
        scores.annotate(label, (threshold, 1), xycoords=('data', 'axes fraction'), rotation=90, va='top',
                        ha='right', fontsize='small')
    if beyond:
        scores.text(0.02, 0.95, 'beyond the axis: ' + ', '.join(beyond), ha='left', va='top', fontsize='small',
                    transform=scores.transAxes)
    scores.set_title('Final scores of all attempts against the star scores')
    scores.set_xlabel('score')
    scores.set_ylabel('attempts')

    failures = level['failed']
    names = [t['name'] for t in level['targets']]
    if failures and names:
        shares = [100.0 * t['unfinished_on_failures'] / failures for t in level['targets']]
        bars = targets.barh(names, shares, color=RED)
        for bar, t in zip(bars, level['targets']):
            left_over = t['remaining_on_failures']
            mean = sum(left_over) / len(left_over) if left_over else 0.0
            targets.text(bar.get_width(), bar.get_y() + bar.get_height() / 2, ' %.1f left on average' % mean,
                         va='center', fontsize='small')
        targets.set_xlim(0, 140)
    else:
        targets.text(0.5, 0.5, 'no failure' if not failures else 'no target', ha='center', va='center',
                     transform=targets.transAxes)
    targets.set_title('Targets unfinished on failures')
    targets.set_xlabel('failed attempts that left the target unfinished (%)')
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


STYLE = """
body { font-family: system-ui, -apple-system, "Segoe UI", Roboto, sans-serif; margin: 0 auto;
       max-width: 48em; padding: 0 0.8em 2em; line-height: 1.4; color: #222; background: #fff; }
h1 { font-size: 1.5em; } h2 { font-size: 1.25em; margin-top: 2em; border-top: 1px solid #ccc;
     padding-top: 0.6em; } h3 { font-size: 1.05em; }
img { max-width: 100%; height: auto; display: block; }
.scroll { overflow-x: auto; -webkit-overflow-scrolling: touch; }
table { border-collapse: collapse; font-size: 0.9em; white-space: nowrap; }
th, td { border: 1px solid #ddd; padding: 0.25em 0.5em; text-align: right; }
th { background: #f4f4f4; } td.name { text-align: left; }
.warn { color: #a03000; } .refused { color: #b00020; }
code { font-size: 0.85em; word-break: break-all; white-space: pre-wrap; }
"""


def level_table(levels):
    rows = ['<tr><th>level</th><th>won</th><th>95 % interval</th><th>moves (seconds) left, median</th>'
            '<th>0 / 1 / 2 / 3 stars</th><th>mean score</th><th>cascades per move</th>'
            '<th>reshuffles</th><th>stuck</th><th>flag</th></tr>']
    for l in levels:
        name = '<a href="#%s">%d</a>' % (level_key(l), l['number'])
        if l['refused']:
            rows.append('<tr><td class="name">%s</td><td class="refused" colspan="9">refused</td></tr>' % name)
            continue
        stars = ' / '.join(str(n) for n in l['stars_on_wins'])
        rows.append('<tr><td class="name">%s</td><td>%s</td><td>%s – %s</td><td>%s</td><td>%s</td><td>%.0f</td>'
                    '<td>%.2f</td><td>%.2f</td><td>%d</td><td>%s</td></tr>'
                    % (name, percent(l['win_rate']), percent(l['win_interval'][0]), percent(l['win_interval'][1]),
                       '%.1f%s' % (l['moves_left_quartiles'][1], ' s' if left_unit(l) == 'seconds' else ''), stars, l['mean_score'], l['cascades_per_move'],
                       l['reshuffles_per_attempt'], l['stuck'] + l['broken'] + l['not_run'], esc(l['curve_flag'])))
    return '<div class="scroll"><table>%s</table></div>' % ''.join(rows)


def limit_text(level):
    if level.get('time_limit', 0) > 0:
        return 'Timed, %d seconds' % level['time_limit']
    return 'Moves %d' % level['move_count']


# Replays listed per level; the attempts file in attempts/ holds them all.
MAX_REPLAYS = 10


def level_section(level, plots):
    key = level_key(level)
    out = ['<h2 id="%s">Level %d</h2>' % (key, level['number']), '<p>%s</p>' % esc(level['file'])]
    if level['refused']:
        out.append('<p class="refused">Refused: %s</p>' % esc(level['refusal']))
        return '\n'.join(out)
    out.append('<p>%d attempts: %d won (%s, 95 %% interval %s – %s), %d failed, %d stuck or broken, %d not run. '
               '%s; star scores %s.</p>'
               % (level['runs'], level['won'], percent(level['win_rate']), percent(level['win_interval'][0]),
                  percent(level['win_interval'][1]), level['failed'], level['stuck'] + level['broken'],
                  level['not_run'], limit_text(level), ' / '.join(str(s) for s in level['star_scores'])))
    specials = ', '.join('%d %s' % (n, name) for name, n in level['specials'].items())
    out.append('<p>Specials formed: %s. Cascades per move %.2f, reshuffles per attempt %.2f.</p>'
               % (esc(specials), level['cascades_per_move'], level['reshuffles_per_attempt']))
    if level['warnings']:
        out.append('<ul>%s</ul>' % ''.join('<li class="warn">%s</li>' % esc(w) for w in level['warnings']))
    if plots:
        out.append('<img src="%s.png" alt="moves left, scores and targets left on failure for level %d" '
                   'width="480" height="640">' % (key, level['number']))
    if level['targets'] and level['failed']:
        rows = ''.join('<tr><td class="name">%s</td><td>%d of %d</td></tr>'
                       % (esc(t['name']), t['unfinished_on_failures'], level['failed']) for t in level['targets'])
        out.append('<div class="scroll"><table><tr><th>target</th><th>unfinished on failures</th></tr>%s</table>'
                   '</div>' % rows)
    if level.get('attempts_file'):
        out.append('<p>Every attempt, with the command that replays it: <a href="%s">%s</a>.</p>'
                   % (esc(level['attempts_file']), esc(level['attempts_file'])))
    stuck = level['stuck_attempts']
    if stuck:
        out.append('<h3>Stuck attempts</h3><ul>')
        for a in stuck[:MAX_REPLAYS]:
            out.append('<li>seed %d, %s: %s<br><code>%s</code></li>'
                       % (a['seed'], esc(a['outcome']), esc(a['why']), esc(a['replay'])))
        out.append('</ul>')
        if len(stuck) > MAX_REPLAYS:
            out.append('<p>%d more in attempts/.</p>' % (len(stuck) - MAX_REPLAYS))
    return '\n'.join(out)


def write_page(report, folder, plots):
    levels = report['levels']
    played = [l for l in levels if not l['refused']]
    warnings = [(l, w) for l in levels for w in l['warnings']]
    parts = ['<!DOCTYPE html>', '<html lang="en"><head><meta charset="utf-8">',
             '<meta name="viewport" content="width=device-width, initial-scale=1">',
             '<title>Level report</title><style>%s</style></head><body>' % STYLE,
             '<h1>Level report</h1>',
             '<p>%d levels played, %d refused; %d attempts each by the %s bot from seed %d. The files beside this '
             'page: report.json, levels.csv, attempts/ (one replayable line per attempt).</p>'
             % (len(played), len(levels) - len(played), report['runs'], esc(report['policy']), report['seed'])]
    if not plots:
        parts.append('<p class="warn">No plots: matplotlib is not installed for this Python '
                     '(Debian: python3-matplotlib).</p>')
    parts.append('<h2>Warnings</h2>')
    if warnings:
        parts.append('<ul>%s</ul>' % ''.join('<li class="warn"><a href="#%s">Level %d</a>: %s</li>'
                                             % (level_key(l), l['number'], esc(w)) for l, w in warnings))
    else:
        parts.append('<p>None.</p>')
    parts.append('<h2>Difficulty curve</h2>')
    if plots:
        parts.append('<img src="curve.png" alt="win rate by level number" width="600" height="288">')
    parts.append(level_table(levels))
    for level in levels:
        parts.append(level_section(level, plots))
    parts.append('</body></html>')
    with open(os.path.join(folder, 'index.html'), 'w', encoding='utf-8') as page:
        page.write('\n'.join(parts) + '\n')


def main(argv):
    if len(argv) != 2:
        sys.stderr.write('usage: report.py REPORT_DIR\n')
        return 2
    folder = argv[1]
    source = os.path.join(folder, 'report.json')
    try:
        with open(source, encoding='utf-8') as f:
            report = json.load(f)
            levels = report['levels']
        # Two folders may both hold a level 1: the place in the report tells the pages apart.
        numbers = [level['number'] for level in levels]
        for place, level in enumerate(levels):
            unique = numbers.count(level['number']) == 1
            level['key'] = 'level-%d' % level['number'] if unique else 'level-%d-%d' % (level['number'], place + 1)
    except (OSError, ValueError, KeyError, TypeError) as e:
        sys.stderr.write('report.py: %s: cannot read the report: %s\n' % (source, e))
        return 1
    if HAVE_MATPLOTLIB:
        draw_curve(levels, os.path.join(folder, 'curve.png'))
        for level in levels:
            if not level['refused']:
                draw_level(level, os.path.join(folder, level_key(level) + '.png'))
    else:
        sys.stderr.write('report.py: matplotlib is not installed for %s: the page has no plots\n' % sys.executable)
    write_page(report, folder, HAVE_MATPLOTLIB)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
