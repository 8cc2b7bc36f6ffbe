#!/usr/bin/env python3
"""Writes the levels of the game's first catalogue that brought in the covers, floors, blockers,
collectables and big pieces, tests/fixtures/levels/starter/12.txt ... 23.txt, from the pictures
below. The tests that pin what a particular board does play these fixtures, so they stay
whatever the game's catalogue holds (that one is built from tools/levels/catalogue by
build_catalogue.py). No levels.txt is written: the fixtures are files, not a catalogue. A change
here changes what those tests see; run `python3 tools/levels/make_piece_levels.py` and check the
files (match3-levels check FILE...).

A picture has up to 10 rows of exactly 9 cells, one token per cell separated by spaces; missing
rows are disabled and empty.

Map tokens:    .  disabled      #  enabled, pieces come from above
               suffixes: x exit, gN ground of shape N (from this square right and down)
Layout tokens: _  no piece      c  random plain candy
               NAME[/colour][+modifier...]
               NAME: c (plain candy), h, v, bomb, plane, rainbow, timebomb, jar, cbox (colour
               box), padlock, stone, drop, wbox (wooden box), fire, keybag, compass, crown,
               letter, crystal, iron, lava, mirror, bear, lamp, button, vault, bigcup, shelf,
               umbrella
               colours: 1 green, 2 blue, 3 red, 4 yellow, 5 purple, 6 orange
               modifiers:
                 eN  extra (layers, letter, parts, turns)     gN  group (buttons)
                 jN  jelly of N layers   iN  ice cookie of N layers   tile  a tile floor
                 fN  ice of N layers     tN  ropes of N layers        k  a chain
"""
import os
import re

import levelpic
from levelpic import colors, dump_rows as dump

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', 'tests', 'fixtures', 'levels', 'starter')
FIRST = 12  # make_starter_levels.py writes 1 ... 11

# Target codes.
GREEN, BLUE, RED, YELLOW, PURPLE, ORANGE = 1, 2, 3, 4, 5, 6
LINES, BOMBS, RAINBOWS = 7, 8, 9
JARS, DROPS, WOODEN_BOXES, COLOR_BOXES, FIREPLACES, KEYS, COMPASSES, CROWNS = 10, 11, 13, 14, 15, 16, 17, 18
LETTERS, CRYSTALS, IRON_BOXES, LAVA, BEARS, LAMPS, BUTTONS = 19, 20, 21, 22, 23, 24, 25
GOLD, BIG_CUPS, BOOKS, UMBRELLAS, GROUNDS, TILES, JELLY, TIED, FROZEN = 26, 27, 28, 29, 30, 31, 32, 33, 34


def board(picture, layout):
    # Rows are written out in full, so that a lost token cannot shift a row unnoticed.
    for p in (picture, layout):
        if any(len(line.split()) != 9 for line in p.strip().splitlines()):
            raise levelpic.PictureError('rows need 9 tokens:\n' + p)
    return levelpic.board(picture, layout, link=0)


LEVELS = []


def level(moves, targets, scores, color_table, boards):
    LEVELS.append(levelpic.level(moves, targets, scores, color_table, boards))


def count(layout, pattern):
    """How many tokens of the layout match the regular expression."""
    return sum(1 for t in layout.split() if re.fullmatch(pattern, t))


SQUARE = '\n'.join(['#  #  #  #  #  #  #  #  #'] * 9)
FIVE = colors(3, 3, 3, 3, 3)
FOUR = colors(3, 3, 3, 3)

# 12. Ice and ropes: the middle of the board is frozen, its sides tied.
ICE = """
c  c     c     c     c     c     c     c  c
c  c     c     c     c     c     c     c  c
c  c+t1  c     c     c     c     c     c+t1  c
c  c+t1  c+f1  c+f2  c+f2  c+f2  c+f1  c+t1  c
c  c+t2  c+f1  c+f2  c+f2  c+f2  c+f1  c+t2  c
c  c+t1  c+f1  c+f1  c+f1  c+f1  c+f1  c+t1  c
c  c     c     c     c     c     c     c  c
c  c     c     c     c     c     c     c  c
c  c     c     c     c     c     c     c  c
"""
level(28, [(FROZEN, count(ICE, r'.*\+f\d.*')), (TIED, count(ICE, r'.*\+t\d.*'))],
      (50000, 80000, 100000), FIVE, [board(SQUARE, ICE)])

# 13. Jars and boxes: jars fall like candies, wooden and colour boxes hold the lower rows.
BOXES = """
c      c      c      c      c      c      c      c      c
c      jar    c      c      jar/2  c      c      jar    c
c      c      c      c      c      c      c      c      c
c      c      jar/3  c      c      c      jar/1  c      c
c      c      c      c      c      c      c      c      c
c      c      c      c      c      c      c      c      c
wbox+e1 c     c      cbox/1 c      cbox/3 c      c      wbox+e1
wbox+e2 wbox+e1 c    c      c      c      c      wbox+e1 wbox+e2
wbox+e2 wbox+e2 cbox/2 c    c      c      cbox/4 wbox+e2 wbox+e2
"""
level(28, [(JARS, count(BOXES, r'jar.*')), (WOODEN_BOXES, count(BOXES, r'wbox.*')),
           (COLOR_BOXES, count(BOXES, r'cbox.*'))],
      (50000, 80000, 100000), FIVE, [board(SQUARE, BOXES)])

# 14. Padlocks and chains: each chain opens with the padlock of its colour; iron boxes want
# special pieces, stones never move, and mirrors turn into the colour that breaks them.
LOCKS = """
c  c       c       c       c       c       c       c       c
c  mirror  c       c       c       c       c       mirror  c
c  c       c       c       c       c       c       c       c
c  c+k     c+k     padlock/1+k  c+k  padlock/2+k  c+k  c+k  c
c  c       c       c       stone   c       c       c       c
c  iron    c       c       c       c       c       iron    c
c  c       c       c       c       c       c       c       c
c  c       iron    c       c       c       iron    c       c
c  c       c       c       c       c       c       c       c
"""
level(24, [(IRON_BOXES, count(LOCKS, r'iron.*')), (RED, 25)],
      (50000, 80000, 100000), FIVE, [board(SQUARE, LOCKS)])

# 15. Drops and a big cup: they leave the board through the exits of the bottom row.
EXITS = '\n'.join(['#  #  #  #  #  #  #  #  #'] * 8 + ['#x #x #x #x #x #x #x #x #x'])
DROPS_LAYOUT = """
c        c  drop+e1  c  c  c  drop+e1  c  c
c        c  c  c  c  c  c  c  c
c        c  c  bigcup  _  c  c  c  c
c        c  c  _  _  c  c  c  c
c        c  c  c  c  c  c  c  c
c        c  c  c  c  c  c  c  c
c        c  c  c  c  c  c  c  c
c        c  c  c  c  c  c  c  c
c        c  c  c  c  c  c  c  c
"""
level(32, [(DROPS, 3), (BIG_CUPS, 1)], (40000, 70000, 90000), FIVE, [board(EXITS, DROPS_LAYOUT)])

# 16. Buried ground: the ice cookies over two grounds hide them; tiles spread from the corners.
GROUND_MAP = """
#  #    #  #    #  #  #    #  #
#  #    #  #    #  #  #    #  #
#  #g3  #  #    #  #  #g3  #  #
#  #    #  #    #  #  #    #  #
#  #    #  #    #  #  #    #  #
#  #    #  #g6  #  #  #    #  #
#  #    #  #    #  #  #    #  #
#  #    #  #    #  #  #    #  #
#  #    #  #    #  #  #    #  #
"""
GROUND_LAYOUT = """
c+tile  c     c     c     c     c     c     c     c+tile
c       c     c     c     c     c     c     c     c
c       c+i1  c+i1  c     c     c     c+i1  c+i1  c
c       c+i1  c+i2  c     c     c     c+i2  c+i1  c
c       c     c     c     c     c     c     c     c
c       c     c     c+i1  c+i1  c+i1  c     c     c
c       c     c     c+i1  c+i2  c+i1  c     c     c
c       c     c     c+i1  c+i1  c+i1  c     c     c
c+tile  c     c     c     c     c     c     c     c+tile
"""
level(26, [(GROUNDS, 3), (TILES, 16)], (50000, 80000, 100000), FIVE, [board(GROUND_MAP, GROUND_LAYOUT)])

# 17. Crowns open every other turn, crystals need two hits, fireplaces one.
CROWNS_LAYOUT = """
c      c        c      c      c      c      c        c      c
c      crown    c      c      c      c      c        crown  c
c      c        c      c      c      c      c        c      c
c      c        crystal c     fire   c      crystal  c      c
c      c        c      c      c      c      c        c      c
c      fire     c      c      crown+e1 c    c        fire   c
c      c        c      c      c      c      c        c      c
c      c        crystal c     c      c      crystal  c      c
c      c        c      c      c      c      c        c      c
"""
level(24, [(CROWNS, count(CROWNS_LAYOUT, r'crown.*')), (CRYSTALS, count(CROWNS_LAYOUT, r'crystal')),
           (FIREPLACES, count(CROWNS_LAYOUT, r'fire'))],
      (50000, 80000, 100000), FIVE, [board(SQUARE, CROWNS_LAYOUT)])

# 18. A key bag that never empties and a vault of six gold bars.
VAULT_LAYOUT = """
c  c       c  c  c      c  c  c       c
c  c       c  c  c      c  c  c       c
c  keybag  c  c  c      c  c  keybag  c
c  c       c  c  c      c  c  c       c
c  c       c  vault  _  c  c  c       c
c  c       c  _  _      c  c  c       c
c  c       c  c  c      c  c  c       c
c  c       c  c  c      c  c  c       c
c  c       c  c  c      c  c  c       c
"""
level(18, [(KEYS, 8), (GOLD, 6)], (40000, 70000, 90000), FIVE, [board(SQUARE, VAULT_LAYOUT)])

# 19. Letters count down, bears lose their layers, compasses wait under ice.
LETTERS_LAYOUT = """
c          c        c       c          c        c        c       c          c
c          letter+e3 c      c          c        c        c       letter+e3  c
c          c        c       c          c        c        c       c          c
c          c        bear+e2 c          compass+f1 c      bear+e2 c          c
c          c        c       c          c        c        c       c          c
c          compass+f2 c     c          letter+e2 c       c       compass+f2 c
c          c        c       c          c        c        c       c          c
c          c        bear+e1 c          c        c        bear+e1 c          c
c          c        c       c          c        c        c       c          c
"""
level(24, [(LETTERS, count(LETTERS_LAYOUT, r'letter.*')), (BEARS, count(LETTERS_LAYOUT, r'bear.*')),
           (COMPASSES, count(LETTERS_LAYOUT, r'compass.*'))],
      (50000, 80000, 100000), FIVE, [board(SQUARE, LETTERS_LAYOUT)])

# 20. Lamps to light, all of them before they count; buttons to switch off, a group at a time.
LAMPS_LAYOUT = """
c  c     c             c             c             c     c  c     c
c  lamp  c             c             c             c     c  lamp  c
c  c     c             c             c             c     c  c     c
c  c     button+e1+g1  button+e2+g1  button+e1+g1  c     c  c     c
c  c     c             c             c             c     c  c     c
c  c     c             c             lamp          c     c  c     c
c  c     c             c             c             c     c  c     c
c  c     c  button+e2+g2  c  c  button+e2+g3  c  c
c  lamp  c             c             c             c     c  lamp  c
"""
level(22, [(LAMPS, count(LAMPS_LAYOUT, r'lamp')), (BUTTONS, count(LAMPS_LAYOUT, r'button.*'))],
      (40000, 70000, 90000), FIVE, [board(SQUARE, LAMPS_LAYOUT)])

# 21. Lava spreads in every turn that breaks none of it; jelly lies under the middle.
LAVA_LAYOUT = """
c  c     c     c     c     c     c     c     c
c  c     c     c     c     c     c     c     c
c  c     c+j1  c+j1  c+j1  c+j1  c+j1  c     c
c  c     c+j1  c+j2  c+j2  c+j2  c+j1  c     c
c  c     c+j1  c+j1  c+j1  c+j1  c+j1  c     c
c  c     c     c     c     c     c     c     c
c  c     c     c     c     c     c     c     c
lava  c  c     c     c     c     c     c  lava
lava  lava  c  c     c     c     c  lava  lava
"""
level(24, [(LAVA, count(LAVA_LAYOUT, r'lava')), (JELLY, count(LAVA_LAYOUT, r'.*\+j\d'))],
      (50000, 80000, 100000), FIVE, [board(SQUARE, LAVA_LAYOUT)])

# 22. A bookshelf gives a book per match beside it; the umbrella opens with five colours and
# clears the board.
SHELF_LAYOUT = """
c  c  c  c  c  c  c  c  c
c  shelf  _  c  c  c  umbrella  _  c
c  _  _  c  c  c  _  _  c
c  c  c  c  c  c  c  c  c
c  c  c  c  c  c  c  c  c
c  c  c  c  c  c  c  c  c
c  c  c  c  c  c  c  c  c
c  c  c  c  c  c  c  c  c
c  c  c  c  c  c  c  c  c
"""
level(22, [(BOOKS, 5), (UMBRELLAS, 1)], (40000, 70000, 90000), FIVE, [board(SQUARE, SHELF_LAYOUT)])

# 23. Special pieces placed at the start, a rainbow among them, and a time bomb to defuse.
SPECIALS_LAYOUT = """
c  c       c  c          c  c          c  c       c
c  h/1     c  c          c  c          c  v/2     c
c  c       c  c          c  c          c  c       c
c  c       c  plane/3    c  bomb/4     c  c       c
c  c       c  c          rainbow  c    c  c       c
c  c       c  timebomb/5+e12  c  plane/1  c  c  c
c  c       c  c          c  c          c  c       c
c  v/3     c  c          c  c          c  h/4     c
c  c       c  c          c  c          c  c       c
"""
level(20, [(LINES, 6), (BOMBS, 3), (PURPLE, 20)], (50000, 80000, 100000), FIVE,
      [board(SQUARE, SPECIALS_LAYOUT)])


def main(out_dir=OUT):
    os.makedirs(out_dir, exist_ok=True)
    for number, data in enumerate(LEVELS, start=FIRST):
        with open(os.path.join(out_dir, '%d.txt' % number), 'w') as out:
            out.write(dump(data))


if __name__ == '__main__':
    main()
