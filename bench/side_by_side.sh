#!/usr/bin/env bash
# Station-file open and save beside the tools they are compared with, and the map's full
# redraw against a frame's time, in one run:
#   open: ns per line of File > Open's work (bench_instruments) against `gmt info` on as many
#         xyz lines, and mawk/awk summing a column of the same station text;
#   save: bytes per second of the station save (bench_export, wall time, its closing fsync
#         included) against `cat` copying a file of the same size on the same file system,
#         with and without a sync of the copy;
#   map:  ms for a full redraw of the map window (scene and paint, 1200 x 900) of 10^5 and
#         10^6 positions (bench_views_ui, under xvfb-run when there is no display), beside
#         the 16.7 ms of one frame at 60 Hz.
# Usage: bench/side_by_side.sh BUILD_DIR [OTHER_BUILD_DIR]
# Each BUILD_DIR holds bin/bench_instruments, bin/bench_export and bin/bench_views_ui
# (configure with -DTARVEX_BENCH=ON); a second one (say, a build of an older commit) is measured in the same
# run and its figures set beside the first's.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    sed -n '2,10p' "$0"
    exit 2
fi
builds=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/side_by_side.XXXXXX")
trap 'rm -rf "$work"' EXIT
lines=1000000

figure() {  # figure JSON NAME FIELD
    python3 - "$1" "$2" "$3" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
for b in data["benchmarks"]:
    if b["name"].split("/real_time")[0] == sys.argv[2]:
        print(b[sys.argv[3]])
        break
PY
}

seconds() {  # seconds COMMAND...: the best wall time of three runs
    local best=""
    for _ in 1 2 3; do
        local start end
        start=$(date +%s.%N)
        "$@" > /dev/null
        end=$(date +%s.%N)
        best=$(python3 -c "t=$end-$start; b='$best'; print(t if not b or t<float(b) else b)")
    done
    echo "$best"
}

# The peers' inputs: xyz lines for gmt info and the station text for awk, each $lines lines.
awk -v n=$lines 'BEGIN { for (i = 0; i < n; ++i)
    printf "%.3f %.3f %.3f\n", 500000 + i * 0.5, 6000000 + i % 1000, 48000 + i % 997 * 0.013 }' \
    > "$work/peer.xyz"
awk -v n=$lines 'BEGIN { for (i = 0; i < n; ++i)
    printf "0    %.3f  %.3f 10:00:00.00 06/15/03   0\r\n", 48000 + i % 997 * 0.013, 47000 + i % 991 * 0.011 }' \
    > "$work/peer.stn"

echo "== open (ns per line, 10^6 lines)"
for b in "${builds[@]}"; do
    "$b/bin/bench_instruments" --benchmark_filter='BM_OpenStationFile/1000000' \
        --benchmark_format=json > "$work/open.json" 2> /dev/null
    printf '%-50s %8.0f\n' "$b" "$(figure "$work/open.json" BM_OpenStationFile/1000000 ns_per_line)"
done
if command -v gmt > /dev/null; then
    t=$(seconds gmt info "$work/peer.xyz")
    printf '%-50s %8.0f\n' "gmt info" "$(python3 -c "print($t*1e9/$lines)")"
else
    echo "gmt info                                           (not installed)"
fi
for awkname in mawk awk; do
    if command -v $awkname > /dev/null; then
        t=$(seconds $awkname '{ s += $2 } END { print s }' "$work/peer.stn")
        printf '%-50s %8.0f\n' "$awkname summing a column" "$(python3 -c "print($t*1e9/$lines)")"
        break
    fi
done

echo "== save (MB per second)"
for b in "${builds[@]}"; do
    "$b/bin/bench_export" --benchmark_filter='BM_SaveStation' --benchmark_format=json \
        > "$work/save.json" 2> /dev/null
    rate=$(figure "$work/save.json" BM_SaveStation/1000000 bytes_per_second)
    printf '%-50s %8.0f\n' "$b" "$(python3 -c "print($rate/1e6)")"
done
head -c 60000000 /dev/zero | tr '\0' 'x' > "$work/peer.bytes"
t=$(seconds sh -c "cat '$work/peer.bytes' > '$work/peer.copy'")
printf '%-50s %8.0f\n' "cat" "$(python3 -c "print(60000000/$t/1e6)")"
# The save ends with an fsync of the finished file, so the fair peer syncs its copy too.
t=$(seconds sh -c "cat '$work/peer.bytes' > '$work/peer.copy' && sync '$work/peer.copy'")
printf '%-50s %8.0f\n' "cat, then sync of the copy" "$(python3 -c "print(60000000/$t/1e6)")"

echo "== map full redraw (ms: 10^5 positions, 10^6 positions)"
display=()
if [[ -z "${DISPLAY:-}" ]]; then display=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
for b in "${builds[@]}"; do
    [[ -x "$b/bin/bench_views_ui" ]] || { printf '%-50s (no bench_views_ui)\n' "$b"; continue; }
    "${display[@]}" "$b/bin/bench_views_ui" --benchmark_filter='BM_MapViewFullRedraw' \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_format=json > "$work/map.json" 2> /dev/null
    printf '%-50s %8.1f %8.1f\n' "$b" \
        "$(figure "$work/map.json" BM_MapViewFullRedraw/100000_median real_time)" \
        "$(figure "$work/map.json" BM_MapViewFullRedraw/1000000_median real_time)"
done
printf '%-50s %8.1f\n' "one frame at 60 Hz" 16.7
