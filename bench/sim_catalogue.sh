#!/bin/sh
# Moves per second of the simulator on every level of a folder (LEVELS, by default the 23 first
# levels kept as fixtures, so that builds far apart compare the same boards), one core: runs
# `match3-sim bench` per level pinned to one CPU and prints each level's figure and the mean.
#   bench/sim_catalogue.sh [SIM_BINARY] [MOVES] [CPU]
set -eu
sim=${1:-build/bin/match3-sim}
moves=${2:-500}
cpu=${3:-0}
here=$(cd "$(dirname "$0")/.." && pwd)
total=0
count=0
levels=${LEVELS:-$here/tests/fixtures/levels/starter}
level_count=$(ls "$levels" | grep -c '^[0-9][0-9]*\.txt$')
for level in $(seq 1 "$level_count"); do
  mps=$(taskset -c "$cpu" "$sim" bench "$levels/$level.txt" --moves "$moves" --seed 1 |
        sed -n 's/^moves per second: //p')
  echo "level $level: $mps moves/s"
  total=$(echo "$total + $mps" | bc -l)
  count=$((count + 1))
done
echo "mean: $(echo "scale=1; $total / $count" | bc -l) moves/s per core over $count levels"
