#!/usr/bin/env python3
"""Levels drawn as text pictures: the one encoding of level files that every level generator of
ours uses, and a command that turns a picture file into a level file.

    python3 tools/levels/levelpic.py LEVEL.pic [-o LEVEL.txt]

A picture file (see docs/level-format.md, "Writing a level") holds a few header lines and one
or more boards, each a map picture and a layout picture of up to 10 rows of 9 tokens:

    moves 18                      # or "time 90": the level is timed, 90 seconds
    target red 51                 # up to four targets: a name or a code, and a count
    scores 155000 260000 320000
    colors 3 3 3 3 3              # weights of colours 1 (green) .. 6 (orange); 0 leaves one out
    board                         # "board link 1" for a board linked to the next one
    map
    #  #  #  #  #  #  #  #  #
    ...
    layout
    c  c  c/3  h/2  c+j1 ...

Map tokens:   .  disabled      :  disabled, falling pieces pass over it
              #  enabled, pieces come from above;  L / D / R  from the left / below / right
              suffixes: +wN warp entrance N, -wN warp exit N, cN conveyor type N (1-12),
                        gN ground of shape N, vN expand direction N, x exit
Layout tokens: _  no piece      c  a random plain candy     cN  plain candy of colour N
              pN  piece code N            NAME  a piece by name (see PIECE_CODES)
              /N after the piece: its colour (h/3 is a red horizontal line piece)
              modifiers, each optionally after '+': jN jelly of N layers, iN ice cookie of N
                        layers, tile, bN floor code N, fN ice of N layers, tN ropes of N layers,
                        k (or k1) a chain, eN the piece's extra (layers, letter, parts, turns), gN group
Colours: 1 green, 2 blue, 3 red, 4 yellow, 5 purple, 6 orange.

Tutorial steps are header lines too, one per step in the order of the turns they are shown on
(the first on the first turn):

    tutorial move 7 3 7 4 hand 0 right "Swap two candies to make a line of three!"
    tutorial message 4 4 bottom "Clear the jelly:\\nmatch the candies on it."

"tutorial move R1 C1 R2 C2" is a guided move: only the squares (row, column) R1 C1 and R2 C2,
neighbours, take touches and the player must swap them. "tutorial message" is a message the
player taps away, with any number of highlighted squares (row, column pairs), none included.
After the squares come, in any order: "hand N DIR" the pointing hand on highlighted square N
(0 the first) with the gesture DIR (up, down, left or right); "top" (the default) or "bottom"
the place of the text panel. Last comes the text in double quotes (no double quote inside;
\\n breaks the line); a message needs one, a move may go without. A '#' in the text is text.
"""
import argparse
import json
import re
import sys

ROWS, COLS = 10, 9
NO_PIECE = 255

GRAVITY = {'#': 1, 'L': 2, 'D': 4, 'R': 8}

PIECE_CODES = {
    'c': 1, 'h': 2, 'v': 3, 'bomb': 4, 'jar': 5, 'cbox': 6, 'padlock': 7, 'timebomb': 8,
    'rainbow': 9, 'stone': 10, 's': 10, 'drop': 11, 'wbox': 12, 'fire': 13, 'keybag': 14,
    'compass': 15, 'crown': 16, 'letter': 17, 'crystal': 18, 'iron': 19, 'lava': 20,
    'mirror': 21, 'bear': 22, 'lamp': 23, 'button': 24, 'vault': 25, 'bigcup': 26,
    'shelf': 27, 'umbrella': 28, 'plane': 29,
}

# Target codes, by the names a picture file may use.
TARGETS = {
    'green': 1, 'blue': 2, 'red': 3, 'yellow': 4, 'purple': 5, 'orange': 6,
    'lines': 7, 'bombs': 8, 'rainbows': 9, 'jars': 10, 'drops': 11, 'wooden_boxes': 13,
    'color_boxes': 14, 'fireplaces': 15, 'keys': 16, 'compasses': 17, 'crowns': 18,
    'drops_2': 12, 'letters': 19, 'crystals': 20, 'iron_boxes': 21, 'lava': 22, 'bears': 23, 'lamps': 24,
    'buttons': 25, 'gold': 26, 'big_cups': 27, 'books': 28, 'umbrellas': 29, 'grounds': 30,
    'tiles': 31, 'jelly': 32, 'tied': 33, 'frozen': 34,
}

_MAP_SUFFIX = re.compile(r'(\+w|-w|c|g|v|x)(\d*)')
_NAMES = '|'.join(sorted((re.escape(n) for n in PIECE_CODES), key=len, reverse=True))
_LAYOUT_HEAD = re.compile(r'(_|p\d+|c\d|%s)(?:/(\d))?' % _NAMES)
_LAYOUT_MOD = re.compile(r'\+?(tile|k\d?|[jiftbeg]\d+)')


class PictureError(ValueError):
    """A token or a line that cannot be read; `where` is a (line, column) when known."""

    def __init__(self, message, where=None):
        super().__init__(message)
        self.where = where


def map_word(token):
    """The cell word of one map token."""
    base, rest = token[0], token[1:]
    if base == '.':
        word = 0
    elif base == ':':
        word = 2
    elif base in GRAVITY:
        word = 1 | (GRAVITY[base] << 20)
    else:
        raise PictureError('unknown map token %r' % token)
    at = 0
    for m in _MAP_SUFFIX.finditer(rest):
        if m.start() != at:
            break
        at = m.end()
        kind, value = m.group(1), m.group(2)
        if kind == 'x':
            word |= 1 << 3
            continue
        if not value:
            raise PictureError('map suffix %r of %r needs a number' % (kind, token))
        shift = {'+w': 8, '-w': 14, 'c': 28, 'g': 24, 'v': 4}[kind]
        word |= int(value) << shift
    if at != len(rest):
        raise PictureError('unknown map suffix %r in %r' % (rest[at:], token))
    return word


def layout_words(token):
    """The layout word and the group (the second word of "layout2") of one layout token."""
    if token == '_':
        return NO_PIECE, 0
    head = _LAYOUT_HEAD.match(token)
    if not head:
        raise PictureError('unknown piece %r' % token)
    name, color = head.group(1), head.group(2)
    if name == '_':
        word = NO_PIECE                  # an empty square, perhaps with a floor or a cover
    elif name.startswith('p') and name[1:].isdigit():
        word = int(name[1:])
    elif name.startswith('c') and name[1:].isdigit():
        word = 1 | (int(name[1:]) << 8)
    else:
        word = PIECE_CODES[name]
    if color:
        word |= int(color) << 8
    group = 0
    at = head.end()
    while at < len(token):
        m = _LAYOUT_MOD.match(token, at)
        if not m:
            raise PictureError('unknown modifier %r in %r' % (token[at:], token))
        at = m.end()
        mod = m.group(1)
        if mod[0] == 'k':
            word |= 1 << 20                    # a chain ("k" or "k1")
        elif mod == 'tile':
            word |= 1 << 12
        else:
            kind, value = mod[0], int(mod[1:])
            if kind == 'j':
                word |= (1 + value) << 12      # floor codes 2-4: jelly of 1-3 layers
            elif kind == 'i':
                word |= (4 + value) << 12      # floor codes 5-7: ice cookie of 1-3 layers
            elif kind == 'b':
                word |= value << 12
            elif kind == 'f':
                word |= value << 16
            elif kind == 't':
                word |= value << 18
            elif kind == 'e':
                word |= value << 24
            elif kind == 'g':
                group = value
    return word, group


def layout_word(token):
    return layout_words(token)[0]


def rows_of(picture, filler, exact=False):
    """The tokens of a picture, padded to 10 rows of 9 with `filler`. With `exact`, the picture
    must have all 10 rows of 9, so that a lost token cannot shift a row unnoticed."""
    rows = [line.split() for line in picture.strip().splitlines()]
    if exact:
        if len(rows) != ROWS or any(len(r) != COLS for r in rows):
            raise PictureError('a picture needs 10 rows of 9 tokens:\n' + picture)
    elif len(rows) > ROWS or any(len(r) > COLS for r in rows):
        raise PictureError('a picture has at most 10 rows of 9 tokens:\n' + picture)
    rows += [[] for _ in range(ROWS - len(rows))]
    return [r + [filler] * (COLS - len(r)) for r in rows]


def grid(picture, convert, exact=True):
    filler = '.' if convert is map_word else '_'
    return [[convert(t) for t in row] for row in rows_of(picture, filler, exact)]


def fill_layout(map_picture):
    """A layout of random candies on every enabled cell of a map picture."""
    rows = [line.split() for line in map_picture.strip().splitlines()]
    return '\n'.join(' '.join('_' if t[0] in '.:' else 'c' for t in row) for row in rows)


def board(map_picture, layout_picture=None, link=None, exact=False):
    """One board: its map, its layout (random candies where none is given), its groups as
    "layout2" when any piece has one, and its link when given."""
    cells = grid(map_picture, map_word, exact)
    words, layout2 = [], []
    layout_rows = rows_of(layout_picture or fill_layout(map_picture), '_', exact)
    for r, row in enumerate(layout_rows):
        line = []
        for c, token in enumerate(row):
            word, group = layout_words(token)
            line.append(word)
            if group:
                layout2 += [r, c, group]
        words.append(line)
    entry = {'map': cells, 'layout': words}
    if layout2:
        entry['layout2'] = layout2
    if link is not None:
        entry['link'] = link
    return entry


# The one-picture shorthand of small test boards: the picture sits at the top-left corner,
# every square outside it is missing, and each token gives both the square and its piece.
# .  missing     _  empty (suffixes allowed)     G B R Y P O  plain candy of colour 1-6
# c  random candy     S  stone
# piece suffixes: h / v line piece, b bomb (of the colour), * one ice layer, & a chain,
#                 j jelly, i an ice cookie
# square suffixes: g a ground under this square and the one to its right, < > ^ the pieces
#                 fall to the left, to the right, upwards, iN / oN warp entrance / exit N
_SHORT_COLOURS = {'G': 1, 'B': 2, 'R': 3, 'Y': 4, 'P': 5, 'O': 6}
_SHORT_ARROWS = {'<': 8, '>': 2, '^': 4}  # the side the pieces come from, by their fall
ENABLED_FROM_ABOVE = 1 | (1 << 20)


def _short_cell(rest):
    word = ENABLED_FROM_ABOVE
    for arrow, gravity in _SHORT_ARROWS.items():
        if arrow in rest:
            word = 1 | (gravity << 20)
    for kind, number in re.findall(r'([io])(\d)', rest):
        word |= int(number) << (8 if kind == 'i' else 14)
    if 'g' in rest:
        word |= 2 << 24  # ground shape 2: one row, two columns
    return word


def short_square(token):
    """The cell word and the piece word of one shorthand token."""
    if token == '.':
        return 0, NO_PIECE
    head, rest = token[0], token[1:]
    if head == '_':
        return _short_cell(rest), NO_PIECE
    if head == 'S':
        word = PIECE_CODES['stone']
    elif head == 'c':
        word = 1
    elif head in _SHORT_COLOURS:
        code = 2 if 'h' in rest else 3 if 'v' in rest else 4 if 'b' in rest else 1
        word = code | (_SHORT_COLOURS[head] << 8)
    else:
        raise PictureError('unknown shorthand token %r' % token)
    if 'j' in rest:
        word |= 2 << 12
    if re.search(r'i(?!\d)', rest):
        word |= 5 << 12  # an ice cookie (an "i" with a number is a warp entrance)
    if '*' in rest:
        word |= 1 << 16
    if '&' in rest:
        word |= 1 << 20
    return _short_cell(rest), word


def short_board(picture):
    rows = [line.split() for line in picture.strip().splitlines()]
    cells = [[0] * COLS for _ in range(ROWS)]
    pieces = [[NO_PIECE] * COLS for _ in range(ROWS)]
    for r, row in enumerate(rows):
        for c, token in enumerate(row):
            cells[r][c], pieces[r][c] = short_square(token)
    return {'map': cells, 'layout': pieces}


def colors(*weights):
    """A colour table: colours 1.. with the given weights; a weight of 0 leaves a colour out."""
    table = []
    for color, weight in enumerate(weights, start=1):
        if weight > 0:
            table += [color, weight]
    return table


def target_slots(targets):
    """The four target slots of a level from (code, count) pairs."""
    slots = [{'target': t, 'count': n} for t, n in targets]
    if len(slots) > 4:
        raise PictureError('a level has at most four targets')
    return slots + [{'target': 0, 'count': 0}] * (4 - len(slots))


def level(moves, targets, scores, color_table, boards, time=None, **extra):
    """A level file's object. `moves` None leaves "movecount" out; `time` (seconds) makes the
    level timed."""
    data = {} if moves is None else {'movecount': moves}
    if time is not None:
        data['time'] = time
    data.update({'targets': target_slots(targets), 'scores': list(scores),
                 'colors': list(color_table), 'boards': boards})
    data.update(extra)
    return data


def dump_compact(data):
    """The whole level on one line (test fixtures)."""
    return json.dumps(data, separators=(',', ':')) + '\n'


def dump_rows(data):
    """JSON with one grid row per line, so that a level reads like its picture."""
    def rows(g):
        return '[\n' + ',\n'.join('        ' + json.dumps(r) for r in g) + '\n      ]'
    boards = []
    for b in data['boards']:
        text = '    {\n      "map": %s,\n      "layout": %s,\n' % (rows(b['map']), rows(b['layout']))
        if 'layout2' in b:
            text += '      "layout2": %s,\n' % json.dumps(b['layout2'])
        boards.append(text + '      "link": %d\n    }' % b.get('link', 0))
    keys = [k for k in ('movecount', 'time') if k in data] + ['targets', 'scores', 'colors']
    keys += [k for k in data if k not in keys and k != 'boards']
    def value(k):
        if k == 'tutorials' and data[k]:   # one step a line
            return '[\n' + ',\n'.join('    ' + json.dumps(s) for s in data[k]) + '\n  ]'
        return json.dumps(data[k])
    head = ',\n'.join('  %s: %s' % (json.dumps(k), value(k)) for k in keys)
    return '{\n' + head + ',\n  "boards": [\n' + ',\n'.join(boards) + '\n  ]\n}\n'


# ---- Tutorial steps.

TUTORIAL_KINDS = {'message': 0, 'move': 1}
TEXT_PLACES = {'top': 1, 'bottom': 2}       # 1 is the panel's usual place, near the top
HAND_GESTURES = {'down': 1, 'up': 2, 'right': 3, 'left': 4}


def tutorial_step(kind, squares, text=None, hand=None, place='top'):
    """One step of the "tutorials" array. `squares` are (row, column) pairs, `hand` a
    (highlighted square index, gesture name) pair or None, `place` "top" or "bottom"."""
    if kind not in TUTORIAL_KINDS:
        raise PictureError('a tutorial step is a "move" or a "message", not %r' % kind)
    for r, c in squares:
        if not (0 <= r < ROWS and 0 <= c < COLS):
            raise PictureError('square %d %d is off the board of 10 rows of 9' % (r, c))
    if kind == 'move':
        if len(squares) != 2:
            raise PictureError('a guided move names two squares: R1 C1 R2 C2')
        (r1, c1), (r2, c2) = squares
        if abs(r1 - r2) + abs(c1 - c2) != 1:
            raise PictureError('squares %d %d and %d %d are not neighbours, so they cannot be swapped'
                               % (r1, c1, r2, c2))
    elif not text:
        raise PictureError('a message step needs its text in double quotes')
    if place not in TEXT_PLACES:
        raise PictureError('the text goes at the "top" or the "bottom", not %r' % place)
    step = {'num': [TUTORIAL_KINDS[kind], TEXT_PLACES[place]] + [n for sq in squares for n in sq]}
    if text:
        step['key'] = text
    if hand is not None:
        index, gesture = hand
        if not 0 <= index < len(squares):
            raise PictureError('the hand is on highlighted square %d, but the step has %d'
                               % (index, len(squares)))
        if gesture not in HAND_GESTURES:
            raise PictureError('the hand points up, down, left or right, not %r' % gesture)
        step['hand_cell'] = index
        step['hand_dir'] = HAND_GESTURES[gesture]
    return step


_TUTORIAL_TEXT = re.compile(r'"([^"]*)"\s*(#.*)?$')


def parse_tutorial_line(raw):
    """The step of one "tutorial" line (the whole line, comment included)."""
    quote = raw.find('"')
    head, text = raw, None
    if quote >= 0:
        m = _TUTORIAL_TEXT.match(raw, quote)
        if not m:
            raise PictureError('the text of a tutorial step is one "quoted" text at the end of the line')
        head, text = raw[:quote], m.group(1)
    words = head.split('#', 1)[0].split()[1:]
    if not words:
        raise PictureError('expected "tutorial move ..." or "tutorial message ..."')
    kind, rest = words[0], words[1:]
    numbers = []
    while rest and re.fullmatch(r'-?\d+', rest[0]):
        numbers.append(int(rest.pop(0)))
    if len(numbers) % 2:
        raise PictureError('squares are row and column pairs; %d numbers given' % len(numbers))
    hand, place = None, 'top'
    while rest:
        word = rest.pop(0)
        if word == 'hand' and len(rest) >= 2 and rest[0].isdigit():
            hand = (int(rest[0]), rest[1])
            del rest[:2]
        elif word in TEXT_PLACES:
            place = word
        else:
            raise PictureError('unknown word %r in a tutorial step (expected squares, "hand N DIR", '
                               '"top", "bottom" and a "quoted" text)' % word)
    return tutorial_step(kind, list(zip(numbers[::2], numbers[1::2])), text, hand, place)


# ---- The picture file.

def _number(word, line_no, col):
    try:
        return int(word)
    except ValueError:
        raise PictureError('%r is not a whole number' % word, (line_no, col)) from None


def parse_picture_file(text):
    """The level of a picture file; PictureError with its (line, column) otherwise."""
    moves, time, scores, table, targets, extra, tutorials = None, None, None, None, [], {}, []
    boards = []          # [link, map lines, layout lines, first line number]
    section = None
    for line_no, raw in enumerate(text.splitlines(), start=1):
        line = raw.split('#', 1)[0] if section is None else raw
        if section is not None and raw.lstrip().startswith('//'):
            continue
        words = line.split()
        col = len(line) - len(line.lstrip()) + 1
        if not words:
            continue
        key = words[0]
        if key == 'tutorial':
            # A header line wherever it stands: no map or layout token reads "tutorial".
            try:
                tutorials.append(parse_tutorial_line(raw))
            except PictureError as e:
                raise PictureError(str(e), (line_no, col)) from None
            continue
        if key in ('map', 'layout') and len(words) == 1:
            if not boards:
                raise PictureError('"%s" before any "board"' % key, (line_no, col))
            section = key
            continue
        if key == 'board':
            link = None
            if len(words) == 3 and words[1] == 'link':
                link = _number(words[2], line_no, col)
            elif len(words) != 1:
                raise PictureError('expected "board" or "board link N"', (line_no, col))
            boards.append([link, [], [], line_no])
            section = None
            continue
        if section is not None:
            boards[-1][1 if section == 'map' else 2].append((line_no, raw))
            continue
        if key == 'moves' and len(words) == 2:
            moves = _number(words[1], line_no, col)
        elif key == 'time' and len(words) == 2:
            time = _number(words[1], line_no, col)
            if not 1 <= time <= 3600:
                raise PictureError('time %d is out of range 1..3600 seconds' % time, (line_no, col))
        elif key == 'target' and len(words) == 3:
            name = words[1]
            code = TARGETS.get(name)
            if code is None:
                code = _number(name, line_no, col)
            targets.append((code, _number(words[2], line_no, col)))
        elif key == 'scores' and len(words) == 4:
            scores = [_number(w, line_no, col) for w in words[1:]]
        elif key == 'colors' and 2 <= len(words) <= 7:
            table = colors(*[_number(w, line_no, col) for w in words[1:]])
        elif key == 'json' and len(words) >= 3:
            try:
                extra[words[1]] = json.loads(line.split(None, 2)[2])
            except json.JSONDecodeError as e:
                raise PictureError('bad JSON value: %s' % e, (line_no, col)) from None
        else:
            raise PictureError('unknown or malformed line %r' % line.strip(), (line_no, col))
    if moves is None and time is None:
        raise PictureError('missing "moves" (or "time") line', (1, 1))
    for name, value in (('scores', scores), ('colors', table)):
        if value is None:
            raise PictureError('missing "%s" line' % name, (1, 1))
    if not boards:
        raise PictureError('no "board"', (1, 1))
    built = []
    for link, map_lines, layout_lines, first in boards:
        if not map_lines:
            raise PictureError('a board without a "map" picture', (first, 1))
        for lines, convert in ((map_lines, map_word), (layout_lines, layout_word)):
            for r, (line_no, raw) in enumerate(lines):
                if r >= ROWS or len(raw.split()) > COLS:
                    raise PictureError('a picture has at most 10 rows of 9 tokens', (line_no, 1))
                for m in re.finditer(r'\S+', raw):
                    try:
                        convert(m.group(0))
                    except PictureError as e:
                        raise PictureError(str(e), (line_no, m.start() + 1)) from None
        map_picture = '\n'.join(raw for _, raw in map_lines)
        layout_picture = '\n'.join(raw for _, raw in layout_lines) or None
        built.append(board(map_picture, layout_picture, link if link is not None else 0))
    if tutorials:
        if 'tutorials' in extra:
            raise PictureError('tutorial steps given both as "tutorial" lines and as "json tutorials"',
                               (1, 1))
        extra['tutorials'] = tutorials
    try:
        return level(moves, targets, scores, table, built, time=time, **extra)
    except PictureError as e:
        raise PictureError(str(e), (1, 1)) from None


def main(argv=None):
    parser = argparse.ArgumentParser(description='Turns a level picture file into a level file.')
    parser.add_argument('picture', help='the picture file ("-" reads standard input)')
    parser.add_argument('-o', '--output', help='the level file to write (default: standard output)')
    args = parser.parse_args(argv)
    name = '<stdin>' if args.picture == '-' else args.picture
    try:
        text = sys.stdin.read() if args.picture == '-' else open(args.picture).read()
    except OSError as e:
        print('%s: %s' % (name, e.strerror), file=sys.stderr)
        return 2
    try:
        data = parse_picture_file(text)
    except PictureError as e:
        line, col = e.where or (1, 1)
        print('%s:%d:%d: %s' % (name, line, col, e), file=sys.stderr)
        return 1
    out = dump_rows(data)
    if args.output:
        with open(args.output, 'w') as f:
            f.write(out)
    else:
        sys.stdout.write(out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
