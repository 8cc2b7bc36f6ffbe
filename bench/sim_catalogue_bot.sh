#!/bin/sh
# Wall time of hint-bot attempts on every level of a folder (LEVELS, by default the 23 first levels
# kept as fixtures): `match3-sim bot` with RUNS attempts
# and JOBS workers per level, one level after the other; prints each level's time and the total.
#   bench/sim_catalogue_bot.sh [SIM_BINARY] [RUNS] [JOBS]
set -eu
sim=${1:-build/bin/match3-sim}
runs=${2:-1000}
jobs=${3:-$(nproc)}
here=$(cd "$(dirname "$0")/.." && pwd)
start=$(date +%s.%N)
levels=${LEVELS:-$here/tests/fixtures/levels/starter}
level_count=$(ls "$levels" | grep -c '^[0-9][0-9]*\.txt$')
for level in $(seq 1 "$level_count"); do
  seconds=$("$sim" bot "$levels/$level.txt" --runs "$runs" --jobs "$jobs" --policy hint |
            sed -n 's/^time: \([0-9.]*\) s wall.*/\1/p')
  echo "level $level: $seconds s"
done
end=$(date +%s.%N)
echo "total: $(echo "$end - $start" | bc -l | cut -c1-6) s for $runs attempts on each of $level_count levels in $jobs workers"
