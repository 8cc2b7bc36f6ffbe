"""The difficulty plan of the catalogue: the band of hint-bot win rates each level must sit in,
and the rate the calibration aims at inside it.

Levels 1-15 teach and are won easily. After them the catalogue rises in waves of ten (levels
10t-9 .. 10t): three rest levels, six that climb, and a peak on the tenth; every band sits a
little lower than the one of the ten before, so that the last peak lands near 15 %.

    python3 tools/levels/bands.py [LAST]     prints the table of bands up to LAST (120)
"""
import sys

# The star rule of every level, in percent of its wins: one star on at least this many, three
# stars on a share within this range.
ONE_STAR_LEAST = 95.0
THREE_STARS_RANGE = (20.0, 50.0)

TEACHING_LAST = 15
TEACHING_BAND = (80.0, 100.0)
TEACHING_TARGET = 88.0


def ten_of(level):
    """The wave a level belongs to: 1 for levels 1-10, 2 for 11-20, ..."""
    return (level - 1) // 10 + 1


def role_of(level):
    """'teach', 'rest' (first three of a ten), 'climb' (the fourth to the ninth) or 'peak'."""
    if level <= TEACHING_LAST:
        return 'teach'
    place = (level - 1) % 10 + 1
    if place <= 3:
        return 'rest'
    if place <= 9:
        return 'climb'
    return 'peak'


def band(level):
    """(lowest, highest) hint-bot win rate in percent that the level may have."""
    if level < 1:
        raise ValueError('levels are numbered from 1')
    role = role_of(level)
    if role == 'teach':
        return TEACHING_BAND
    f = (ten_of(level) - 2) / 10.0
    if role == 'rest':
        return (70 - 15 * f, 85 - 10 * f)
    if role == 'climb':
        return (45 - 15 * f, 65 - 10 * f)
    return (25 - 10 * f, 35 - 10 * f)


def target(level):
    """The rate calibration aims at: the middle of a rest band, a climb from the top of its band
    to the bottom across the six middle levels of a ten, and a peak in the lower third of its band."""
    lo, hi = band(level)
    role = role_of(level)
    if role == 'teach':
        return TEACHING_TARGET
    if role == 'rest':
        return (lo + hi) / 2
    if role == 'climb':
        step = ((level - 1) % 10 + 1 - 4) / 5.0      # 0 on the fourth level of a ten, 1 on the ninth
        return hi - 4 - step * (hi - lo - 8)
    return lo + max(3.0, 0.3 * (hi - lo))


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    last = int(argv[0]) if argv else 120
    print('level  role   band %        target %')
    for n in range(1, last + 1):
        lo, hi = band(n)
        print('%5d  %-5s  %5.1f-%5.1f  %5.1f' % (n, role_of(n), lo, hi, target(n)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
