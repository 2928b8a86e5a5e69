#!/usr/bin/env python3
# Plays autoplay matches from level 1 over several seeds and prints how long they take
# and how much of the player's fight is spent with a loaded weapon in hand:
#
#   python3 tools/autoplay/report.py                    (seeds 1 to 8, 25 matches each)
#   python3 tools/autoplay/report.py --seeds 1-4 --matches 10 --jobs 2
#
# Each seed is one run of `silkbrawl --headless --autoplay` with a fresh save in a
# temporary folder, so the level rises with every win from level 1 as a new player's
# would. At most --jobs runs at a time (4 by default).
import argparse
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))


def seeds(text):
    out = []
    for part in text.split(','):
        a, _, b = part.partition('-')
        out.extend(range(int(a), int(b or a) + 1))
    return out


def percentile(values, share):
    # Nearest rank: the smallest value at or above `share` of the values.
    ordered = sorted(values)
    return ordered[max(0, math.ceil(share * len(ordered)) - 1)]


def play(binary, seed, matches, level):
    with tempfile.TemporaryDirectory(prefix='silkbrawl-autoplay-') as data:
        run = subprocess.run([binary, '--headless', '--autoplay', '--matches', str(matches), '--seed', str(seed),
                              '--level', str(level), '--data-dir', data],
                             capture_output=True, text=True)
    rows = []
    for line in run.stdout.splitlines():
        row = json.loads(line)
        if 'match' in row:
            row['seed'] = seed
            rows.append(row)
    if not rows:
        sys.exit(f'seed {seed}: no match was played ({run.stderr.strip()})')
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--binary', default=os.path.join(ROOT, 'build', 'app', 'silkbrawl'))
    ap.add_argument('--seeds', type=seeds, default=seeds('1-8'))
    ap.add_argument('--matches', type=int, default=25)
    ap.add_argument('--level', type=int, default=1)
    ap.add_argument('--jobs', type=int, default=4)
    ap.add_argument('--maps', action='store_true', help='also a line per arena')
    ap.add_argument('--slowest', type=int, default=0, help='also list the slowest N matches')
    args = ap.parse_args()

    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = list(pool.map(lambda s: play(args.binary, s, args.matches, args.level), args.seeds))
    rows = [r for run in runs for r in run]

    def summary(rs):
        secs = [r['seconds'] for r in rs]
        fight = sum(r['fightSeconds'] for r in rs)
        armed = sum(r['armedSeconds'] for r in rs)
        return {
            'matches': len(rs),
            'won': sum(r['result'] == 'win' for r in rs),
            'lost': sum(r['result'] == 'loss' for r in rs),
            'unfinished': sum(r['result'] == 'unfinished' for r in rs),
            'median': statistics.median(secs),
            'p90': percentile(secs, 0.9),
            'longest': max(secs),
            'armed': armed / fight if fight > 0 else 0.0,
        }

    def show(label, s):
        print(f"{label:<16} {s['matches']:>4} matches  won {s['won']:>3}  lost {s['lost']:>3}  "
              f"unfinished {s['unfinished']:>2}  median {s['median']:6.1f} s  p90 {s['p90']:6.1f} s  "
              f"longest {s['longest']:6.1f} s  armed {100 * s['armed']:5.1f} %")

    seed_text = ','.join(str(s) for s in args.seeds)
    print(f'autoplay from level {args.level}, seeds {seed_text}, {args.matches} matches each')
    show('all', summary(rows))
    if args.maps:
        for name in sorted({r['map'] for r in rows}):
            show(name, summary([r for r in rows if r['map'] == name]))
    for r in sorted(rows, key=lambda r: -r['seconds'])[:args.slowest]:
        print(f"  seed {r['seed']} match {r['match']:>2} {r['map']:<16} {r['result']:<10} {r['seconds']:6.1f} s  "
              f"level {r['levelBefore']}  armed {100 * r['armedSeconds'] / max(r['fightSeconds'], 1e-9):5.1f} %")


if __name__ == '__main__':
    main()
