#!/usr/bin/env bash
# Runs every fuzz target of tools/fuzz (built by `make fuzz`), each in its own process,
# FUZZ_JOBS at a time: for FUZZ_SECONDS seconds each, or for FUZZ_RUNS inputs each when
# that is set. The seed corpus comes from content/ and tools/fuzz/seeds/; what a run
# finds stays in <build>/fuzz-corpus and is where the next run starts. An input that
# crashes, hangs (FUZZ_TIMEOUT seconds) or takes more than FUZZ_RSS_MB of memory is kept
# in <build>/fuzz-artifacts/<target>/, and the run fails.
#
#   tools/fuzz/run.sh BUILD_DIR [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:?usage: run.sh BUILD_DIR [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(content scenario inventory controls window store_values store_file sound svg)
fi
seconds=${FUZZ_SECONDS:-60}
runs=${FUZZ_RUNS:-}
jobs=${FUZZ_JOBS:-4}
timeout=${FUZZ_TIMEOUT:-30}
rss=${FUZZ_RSS_MB:-2048}

seeds="$build/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/fuzz-corpus" "$build/fuzz-artifacts" "$build/fuzz-logs"

# A seed folder per target, from what the game ships and a few hand-made files.
seed() {
  local target=$1
  shift
  mkdir -p "$seeds/$target"
  local n=0
  for f in "$@"; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    cp "$f" "$seeds/$target/$n-$(basename "$f")"
  done
}
mapfile -t content_json < <(find content -name '*.json' -not -path 'content/scenarios/*' | sort)
seed content "${content_json[@]}"
seed scenario content/scenarios/*.json
seed inventory tools/fuzz/seeds/inventory/*
seed controls content/input/controls.txt
seed window tools/fuzz/seeds/window/*
seed store_values tools/fuzz/seeds/store_values/*
seed sound content/sounds/*.json
mapfile -t art < <(find content/art -name '*.svg' | sort)
seed svg "${art[@]}"
# A store as the game leaves it, in one file.
mkdir -p "$seeds/store_file"
sqlite3 "$seeds/store_file/store.db" \
  "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);
   INSERT INTO kv VALUES ('CurrentLevel', 'int', 7), ('Coin', 'string', '500'), ('Sound', 'float', 0.5),
                         ('MapLeft', 'string', '12_10_'), ('UnlockedHats', 'string', '2,5,');"

# A dictionary for the JSON readers: every key the content uses, and numbers at the
# edges of what the readers take.
dict="$seeds/json.dict"
{
  for t in '{' '}' '[' ']' ',' ':' 'true' 'false' 'null' '1e999' '-1e999' '1e300' '3.4e38' '-1' '0' '0.0001' \
    '2147483647' '2147483648' '-2147483649' '9223372036854775808' '18446744073709551616'; do
    printf '"%s"\n' "$t"
  done
  cat content/*.json content/*/*.json content/*/*/*.json 2>/dev/null | grep -ao '"[A-Za-z_$][A-Za-z0-9_]*" *:' |
    sed 's/ *:$//' | sort -u | sed 's/"/\\"/g; s/.*/"&:"/'
} >"$dict"

run_one() {
  local target=$1
  local exe="$build/tools/fuzz/fuzz-$target"
  local corpus="$build/fuzz-corpus/$target" artifacts="$build/fuzz-artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  local length=(-max_total_time="$seconds")
  if [ -n "$runs" ]; then length=(-runs="$runs"); fi
  case $target in content | scenario | sound | inventory) length+=(-dict="$dict") ;; esac
  local start=$SECONDS
  if "$exe" "${length[@]}" -timeout="$timeout" -rss_limit_mb="$rss" -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$corpus" "$seeds/$target" >"$build/fuzz-logs/$target.log" 2>&1; then
    local execs
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-logs/$target.log" | grep -o '[0-9]*$' || true)
    echo "fuzz $target: ok, ${execs:-?} inputs in $((SECONDS - start)) s"
  else
    echo "fuzz $target: FAILED after $((SECONDS - start)) s; see $build/fuzz-logs/$target.log and $artifacts"
    grep -m1 -E 'ERROR|fuzz: does not hold|Assertion|out-of-memory|timeout' "$build/fuzz-logs/$target.log" || true
    return 1
  fi
}
export -f run_one
export build seeds seconds runs timeout rss dict

if printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}; then
  echo "fuzz: every target ran without a fault"
else
  echo "fuzz: a target found a fault"
  exit 1
fi
