#!/usr/bin/env bash
# Kills the game with SIGKILL while it saves, N times, and checks the saves after every
# kill. JOBS lanes run side by side, each with its own data directory that one game
# after another goes on playing from: `silkbrawl --headless --autoplay` plays match
# after match (each win raises the level, the shuffle bags and the unlocked weapons are
# written as it goes), and is killed at a random moment 0.2 to 3 s after it starts.
# After each kill silkbrawl-save-check must find the store and the inventory file
# whole, nothing set aside as unreadable, and the level no lower than the last one the
# game reported before it died.
#
#   tools/crash/crash-test.sh BUILD_DIR N [JOBS]
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:?usage: crash-test.sh BUILD_DIR N [JOBS]}
trials=${2:?usage: crash-test.sh BUILD_DIR N [JOBS]}
jobs=${3:-4}
game="$build/app/silkbrawl"
check="$build/tools/crash/silkbrawl-save-check"
work=$(mktemp -d "${TMPDIR:-/tmp}/silkbrawl-crash-XXXXXX")
trap 'rm -rf "$work"' EXIT

lane() {
  local lane=$1 count=$2
  local data="$work/lane$lane" out="$work/out$lane" reported=1 kills=0 during=0
  mkdir -p "$data"
  for ((t = 0; t < count; t++)); do
    "$game" --headless --autoplay --matches 100000 --seed $((lane * 100000 + t)) --data-dir "$data" >"$out" 2>/dev/null &
    local pid=$!
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", 0.2 + 2.8 * r / 32767 }')"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    kills=$((kills + 1))
    # The last level the game reported, from the lines it finished writing.
    local last
    last=$(grep -a '}$' "$out" | grep -ao '"levelAfter":[0-9]*' | tail -1 | grep -o '[0-9]*$' || true)
    if [ -n "$last" ]; then
      during=$((during + 1))
      [ "$last" -gt "$reported" ] && reported=$last
    fi
    local verdict status=0
    verdict=$("$check" "$data") || status=$?
    if [ $status -eq 1 ]; then
      echo "lane $lane, kill $kills: $verdict"
      return 1
    fi
    if [ $status -eq 0 ]; then
      local level=${verdict#level }
      if [ "$level" -lt "$reported" ]; then
        echo "lane $lane, kill $kills: level $level is below the $reported reported before"
        return 1
      fi
    fi
  done
  echo "lane $lane: $kills kills, $during during play, saves whole, level $reported"
}
export -f lane
export work game check

per=$(( (trials + jobs - 1) / jobs ))
start=$SECONDS
if seq 0 $((jobs - 1)) | xargs -P "$jobs" -I{} bash -c 'lane "$@"' _ {} "$per"; then
  echo "crash-test: $((per * jobs)) kills in $((SECONDS - start)) s; no store or inventory lost or damaged"
else
  echo "crash-test: a save was lost or damaged (kept in $work)"
  trap - EXIT
  exit 1
fi
