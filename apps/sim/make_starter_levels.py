#!/usr/bin/env python3
"""Writes the first levels the game shipped with, tests/fixtures/levels/starter/1.txt ... 11.txt,
from the pictures below. The tests that pin what a particular board does play these fixtures, so
they stay whatever the game's catalogue holds (that one is built from tools/levels/catalogue by
build_catalogue.py). No levels.txt is written: the fixtures are files, not a catalogue. A change
here changes what those tests see; run `python3 apps/sim/make_starter_levels.py` and check the
files (match3-levels check FILE...).

Moves and target counts were tuned so that the hint bot won 40-75 % of 200 attempts; the star
scores came from its winning scores (one star a little below the 10th percentile, two at the
median, three at the 90th percentile).

Each picture is 10 rows of 9 cells, one token per cell, separated by spaces.

Map tokens:    .  disabled           :  disabled, falling pieces pass over it
               #  enabled, pieces come from above (gravity 1)
               L / D / R  enabled, pieces come from the left / below / right (gravity 2 / 4 / 8)
               suffixes:  +wN warp entrance N,  -wN warp exit N,  cN conveyor type N (1-12)
Layout tokens: c  random plain candy      cN plain candy of colour N (1 green, 2 blue, 3 red,
               _  no piece                   4 yellow, 5 purple, 6 orange)
               pN piece code N, colour after '/': p2/3 is a red horizontal line piece
               suffix jN: a jelly floor of N layers (1-3)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'levels'))
import levelpic  # noqa: E402  (the shared level-file encoding)
from levelpic import colors, dump_rows as dump  # noqa: E402

OUT = os.path.join(HERE, '..', '..', 'tests', 'fixtures', 'levels', 'starter')

# Target codes.
GREEN, BLUE, RED, YELLOW, PURPLE, ORANGE = 1, 2, 3, 4, 5, 6
LINES, BOMBS, RAINBOWS, JELLY = 7, 8, 9, 32


def board(picture, layout=None, link=0):
    return levelpic.board(picture, layout, link, exact=True)


LEVELS = []


def level(moves, targets, scores, color_table, boards):
    LEVELS.append(levelpic.level(moves, targets, scores, color_table, boards))


SQUARE = '\n'.join(['#  #  #  #  #  #  #  #  #'] * 9 + ['.  .  .  .  .  .  .  .  .'])
FIVE = colors(3, 3, 3, 3, 3)

# 1. Plain colours on an open square: collect red candies.
level(18, [(RED, 51)], (155000, 260000, 320000), FIVE, [board(SQUARE)])

# 2. Two colours on a board with its corners cut.
CUT = """
.  .  #  #  #  #  #  .  .
.  #  #  #  #  #  #  #  .
#  #  #  #  #  #  #  #  #
#  #  #  #  #  #  #  #  #
#  #  #  #  #  #  #  #  #
#  #  #  #  #  #  #  #  #
#  #  #  #  #  #  #  #  #
.  #  #  #  #  #  #  #  .
.  .  #  #  #  #  #  .  .
.  .  .  .  .  .  .  .  .
"""
level(22, [(GREEN, 45), (YELLOW, 45)], (165000, 250000, 310000), FIVE, [board(CUT)])

# 3. Line pieces: four in a line makes one.
level(21, [(LINES, 6), (BLUE, 40)], (145000, 240000, 340000), FIVE, [board(SQUARE)])

# 4. Bombs: crossing lines make one.
level(20, [(BOMBS, 4)], (145000, 245000, 340000), FIVE, [board(SQUARE)])

# 5. An hourglass: two halves joined by a narrow waist; purple candies and line pieces.
HOURGLASS = """
#  #  #  #  #  #  #  #  #
#  #  #  #  #  #  #  #  #
.  #  #  #  #  #  #  #  .
.  .  #  #  #  #  #  .  .
.  .  .  #  #  #  .  .  .
.  .  #  #  #  #  #  .  .
.  #  #  #  #  #  #  #  .
#  #  #  #  #  #  #  #  #
#  #  #  #  #  #  #  #  #
.  .  .  .  .  .  .  .  .
"""
level(22, [(PURPLE, 35), (LINES, 3)], (105000, 180000, 225000), FIVE, [board(HOURGLASS)])

# 6. Warps and turning gravity: pieces leave the top part through warps into the bottom part;
# the bottom row is fed from the right along a channel.
WARPS = """
#     #     #     #     #     #     #     #     #
#     #     #     #     #     #     #     #     #
#     #     #     #     #     #     #     #     #
#+w1  #+w2  #+w3  #+w4  #+w5  #+w6  #+w7  #+w8  #+w9
.     .     .     .     .     .     .     .     .
#-w1  #-w2  #-w3  #-w4  #-w5  #-w6  #-w7  #-w8  #-w9
#     #     #     #     #     #     #     #     #
#     #     #     #     #     #     #     #     #
#     #     #     #     #     #     #     #     #
R     R     R     R     R     R     R     R     #
"""
level(22, [(ORANGE, 32), (RED, 32)], (110000, 180000, 245000), colors(3, 3, 3, 3, 0, 3), [board(WARPS)])

# 7. Conveyors: the two middle rows run in opposite directions at every turn.
BELTS = """
#     #     #     #     #     #     #     #     #
#     #     #     #     #     #     #     #     #
#     #     #     #     #     #     #     #     #
#c1   #c1   #c1   #c1   #c1   #c1   #c1   #c1   #c1
#c2   #c2   #c2   #c2   #c2   #c2   #c2   #c2   #c2
#     #     #     #     #     #     #     #     #
#     #     #     #     #     #     #     #     #
#     #     #     #     #     #     #     #     #
#     #     #     #     #     #     #     #     #
.     .     .     .     .     .     .     .     .
"""
level(16, [(GREEN, 75), (BLUE, 75)], (245000, 355000, 420000), FIVE, [board(BELTS)])

# 8. Two linked boards: clear the jelly of the first board to move on to the second.
JELLY_A = """
c  c    c    c    c  c    c    c    c
c  cj1  cj1  c    c  c    cj1  cj1  c
c  c    c    c    c  c    c    c    c
c  c    c    c    c  c    c    c    c
c  c    c    c    c  c    c    c    c
c  c    c    c    c  c    c    c    c
c  c    c    c    c  c    c    c    c
c  c    c    c    c  c    c    c    c
c  c    c    c    c  c    c    c    c
_  _    _    _    _  _    _    _    _
"""
JELLY_B = """
c    c    c    c    c    c    c    c    c
c    c    cj1  cj1  c    cj1  cj1  c    c
c    c    c    c    c    c    c    c    c
c    c    c    c    c    c    c    c    c
c    c    c    c    c    c    c    c    c
c    c    c    c    c    c    c    c    c
c    c    c    c    c    c    c    c    c
c    c    c    c    c    c    c    c    c
c    c    c    c    c    c    c    c    c
_    _    _    _    _    _    _    _    _
"""
level(18, [(JELLY, 8)], (95000, 160000, 215000), FIVE,
      [board(SQUARE, JELLY_A, link=1), board(SQUARE, JELLY_B)])

# 9. A rainbow: five in a line.
level(22, [(RAINBOWS, 1), (YELLOW, 45)], (175000, 265000, 330000), FIVE, [board(SQUARE)])

# 10. Six colours: fewer matches, three colour targets.
level(26, [(RED, 24), (GREEN, 24), (BLUE, 24)], (110000, 185000, 250000), colors(3, 3, 3, 3, 3, 3),
      [board(SQUARE)])

# 11. Special pieces on the board at the start: line pieces and bombs count for the targets.
PLACED = """
c  c  c     c  c  c  c     c  c
c  c  c     c  c  c  c     c  c
c  c  p2/1  c  c  c  p3/2  c  c
c  c  c     c  c  c  c     c  c
c  c  c     c  p4/3 c  c   c  c
c  c  c     c  c  c  c     c  c
c  c  p3/4  c  c  c  p2/5  c  c
c  c  c     c  c  c  c     c  c
c  c  c     c  c  c  c     c  c
_  _  _     _  _  _  _     _  _
"""
level(20, [(LINES, 10), (BOMBS, 3)], (185000, 290000, 385000), FIVE, [board(SQUARE, PLACED)])


def main(out_dir=OUT):
    os.makedirs(out_dir, exist_ok=True)
    for number, data in enumerate(LEVELS, start=1):
        with open(os.path.join(out_dir, '%d.txt' % number), 'w') as out:
            out.write(dump(data))


if __name__ == '__main__':
    main()
