#!/usr/bin/env bash
# What a user waits for in the running program, beside the same work without the window, in
# one run (runs alternate, the medians are shown):
#   KVR open:     `tarvex --open` of a KVR database of 10^6 records (200 lines of 5,000), from
#                 the start of the open to the end of the map's first paint, against the
#                 document loader alone (bench_kvr);
#   station open: the same for a station file of 10^6 readings, against File > Open's scan
#                 and the document loader alone (bench_instruments);
#   open again:   each of the two files closed (File > Close) and opened again in the running
#                 program from the recent-file list (File > 1), against the same peers: the
#                 open without what the program's first window costs once (its layout, the
#                 wait cursor's and the fonts' loading, the display's picture memory);
#   fit:          Fit In Window (a full redraw of the map: scene and picture) of that
#                 10^6-position, 200-line database in the program, against the map window's
#                 full redraw of 10^6 and 10^7 positions in bench_views_ui;
#   10^7:         with KVR_MILLIONS="1 10", the KVR open and Fit In Window also of a database
#                 of 10^7 records (the 10^6 one flown ten times, bench/kvr_flown_again.py),
#                 against the document loader alone on the same file.
# The inputs are the very files the benchmarks generate (TARVEX_BENCH_KEEP_INPUTS keeps them).
# Usage: bench/in_program_open.sh BUILD_DIR [RUNS]   (RUNS defaults to 5)
# BUILD_DIR holds bin/tarvex and bin/bench_kvr, bench_instruments, bench_views_ui (configure
# with -DTARVEX_BENCH=ON). Runs under xvfb-run when there is no display.
#
# The program's hook: with TARVEX_TIME_TO_MAP=N set, the program times the file given with
# --open from the start of its open to the end of the map's first paint, then N Fit In Window
# commands each to the end of their paint (a map opens with Always Fit In Window on, which
# greys Fit In Window: the hook turns it off first, untimed), prints "open FILE: T ms" and "fit in window: T ms"
# on standard output; with TARVEX_TIME_REOPEN set it then times the reopen ("reopen FILE: T
# ms") and quits. Unset, the program behaves as always. It runs here with HOME
# and the config folder in a scratch folder, so the user's settings are neither read nor
# written.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    sed -n '2,31p' "$0"
    exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-5}
fits=5
work=$(mktemp -d "${TMPDIR:-/tmp}/in_program_open.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.config" "$work/inputs"

display=()
if [[ -z "${DISPLAY:-}" ]]; then display=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"); fi

# Each benchmark writes its input anew. The system writes such a file to disk half a minute
# later, which would land in the middle of whichever open is timed then: every timed step
# starts with nothing left to write.
settle() { sync; }

bench_ms() {  # bench_ms PROGRAM FILTER: real ms of the first matching benchmark
    settle
    TMPDIR="$work/inputs" TARVEX_BENCH_KEEP_INPUTS="$work/inputs" \
        "${display[@]}" "$build/bin/$1" --benchmark_filter="$2" --benchmark_format=json \
        2> /dev/null | python3 -c '
import json, sys
b = json.load(sys.stdin)["benchmarks"][0]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
print(b["real_time"] * scale)'
}

in_program() {  # in_program FILE FITS: the program's "what: T ms" lines
    local out status=0
    settle
    out=$(HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" TARVEX_TIME_TO_MAP="$2" \
        TARVEX_TIME_REOPEN=1 \
        timeout 600 "${display[@]}" "$build/bin/tarvex" --nologo --open "$1" 2> /dev/null) ||
        status=$?
    # A run that did not end cleanly is said, not folded quietly into the figures.
    if ((status != 0)); then echo "tarvex --open $1 ended with status $status" >&2; fi
    grep -E '^(open .*|reopen .*|fit in window): [0-9.]+ ms$' <<< "$out" || true
}

kvr="$work/inputs/million_records.kvr"
kvr10="$work/inputs/records_10M.kvr"
stn="$work/inputs/station_1000000.stn"
: > "$work/figures"
for ((r = 1; r <= runs; ++r)); do
    echo "kvr_headless $(bench_ms bench_kvr BM_OpenMillionRecordDatabase)" >> "$work/figures"
    in_program "$kvr" "$fits" | sed -E 's/^open .*: ([0-9.]+) ms$/kvr_program \1/;
        s/^reopen .*: ([0-9.]+) ms$/kvr_reopen \1/;
        s/^fit in window: ([0-9.]+) ms$/fit_program \1/' >> "$work/figures"
    if [[ " ${KVR_MILLIONS:-1} " == *" 10 "* && -e "$kvr" ]]; then
        [[ -e "$kvr10" ]] || python3 "$(dirname "$0")/kvr_flown_again.py" "$kvr" "$kvr10" 10
        echo "kvr10_headless $(TARVEX_BENCH_KVR_FILE="$kvr10" bench_ms bench_kvr BM_OpenGivenKvrDatabase)" >> "$work/figures"
        in_program "$kvr10" "$fits" | sed -E 's/^open .*: ([0-9.]+) ms$/kvr10_program \1/;
            s/^reopen .*: ([0-9.]+) ms$/kvr10_reopen \1/;
            s/^fit in window: ([0-9.]+) ms$/fit10_program \1/' >> "$work/figures"
    fi
    echo "stn_headless $(bench_ms bench_instruments 'BM_OpenStationFileThroughLoader/1000000$')" >> "$work/figures"
    in_program "$stn" 0 | sed -E 's/^open .*: ([0-9.]+) ms$/stn_program \1/;
        s/^reopen .*: ([0-9.]+) ms$/stn_reopen \1/' >> "$work/figures"
    echo "redraw_1e6 $(bench_ms bench_views_ui 'BM_MapViewFullRedraw/1000000$')" >> "$work/figures"
    echo "  run $r of $runs done" >&2
done
echo "redraw_1e7 $(bench_ms bench_views_ui 'BM_MapViewFullRedraw/10000000$')" >> "$work/figures"

python3 - "$work/figures" "$runs" "$fits" <<'PY'
import statistics, sys
values = {}
for line in open(sys.argv[1]):
    parts = line.split()
    if len(parts) == 2 and parts[1]:
        values.setdefault(parts[0], []).append(float(parts[1]))
def med(key):
    v = values.get(key)
    return statistics.median(v) if v else float("nan")
def row(label, program, peer, goal=None):
    p, h = med(program), med(peer)
    text = f"{label:44} {p:9.1f} {h:9.1f} {p / h:7.2f}x"
    if goal is not None:
        text += "   goal <= %.1fx: %s" % (goal, "met" if p / h <= goal else "missed")
    print(text)
print(f"medians of {sys.argv[2]} runs ({sys.argv[3]} fits a run), ms   program  headless   ratio")
row("open of a KVR database of 10^6 records", "kvr_program", "kvr_headless", 1.2)
row("  opened again in the running program", "kvr_reopen", "kvr_headless", 1.2)
row("open of a station file of 10^6 readings", "stn_program", "stn_headless", 1.2)
row("  opened again in the running program", "stn_reopen", "stn_headless", 1.2)
row("Fit In Window, 10^6 positions, 200 lines", "fit_program", "redraw_1e6")
if "kvr10_program" in values:
    row("open of a KVR database of 10^7 records", "kvr10_program", "kvr10_headless")
    row("  opened again in the running program", "kvr10_reopen", "kvr10_headless")
    row("Fit In Window, 10^7 positions, 2000 lines", "fit10_program", "redraw_1e7")
print(f"{'full redraw of 10^7 positions (bench_views_ui)':44} {med('redraw_1e7'):9.1f}"
      "   goal < 50 ms")
for key in sorted(values):
    print(f"  {key}: " + " ".join(f"{v:.0f}" for v in values[key]))
PY
