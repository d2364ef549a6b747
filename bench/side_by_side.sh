#!/usr/bin/env bash
# Station-file open and save beside the tools they are compared with, and the map's full
# redraw against a frame's time, in one run:
#   open: ns per line of File > Open's work (bench_instruments) against `gmt info` on as many
#         xyz lines, and mawk/awk summing a column of the same station text;
#   save: bytes per second of the station save (bench_export, wall time, its closing fsync
#         included) against `cat` copying a file of the same size on the same file system,
#         with and without a sync of the copy;
#   map:  ms for a full redraw of the map window (scene and paint, 1200 x 900) of 10^5, 10^6
#         and 10^7 positions (bench_views_ui, under xvfb-run when there is no display), beside
#         the 16.7 ms of one frame at 60 Hz, and what the 10^7 redraw added to the memory at
#         its peak against the positions' own bytes;
#   grid: s to grid 10^6 scattered points by triangulation onto 1000 x 1000 nodes
#         (bench_processing) against gdal_grid's linear interpolation of the same points.
# Usage: bench/side_by_side.sh BUILD_DIR [OTHER_BUILD_DIR]
# Each BUILD_DIR holds bin/bench_* (configure with -DTARVEX_BENCH=ON); a second one (say, a
# build of an older commit) is measured in the same run and its figures set beside the
# first's. A program or benchmark that a build lacks, or a peer that is not installed, is
# named in its row instead of stopping the run.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    sed -n '2,17p' "$0"
    exit 2
fi
builds=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/side_by_side.XXXXXX")
trap 'rm -rf "$work"' EXIT
lines=1000000

figure() {  # figure JSON NAME FIELD: empty when the run has no such benchmark or field
    python3 - "$1" "$2" "$3" <<'PY'
import json, sys
try:
    data = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    sys.exit(0)
for b in data.get("benchmarks", []):
    if b["name"].split("/real_time")[0] == sys.argv[2] and sys.argv[3] in b:
        print(b[sys.argv[3]])
        break
PY
}

# run_bench BUILD PROGRAM OUT BENCHMARK_FLAGS...: runs one benchmark program of a build into
# a JSON file (under $wrap, when set); a build without that program (an older commit, a build
# without the GUI) or without that benchmark leaves the file empty, and its rows then say so
# instead of stopping the comparison.
wrap=()
run_bench() {
    local build=$1 program=$2 out=$3
    shift 3
    : > "$out"
    [[ -x "$build/bin/$program" ]] || return 0
    "${wrap[@]}" "$build/bin/$program" "$@" --benchmark_format=json > "$out" 2> /dev/null || true
}

# row LABEL FORMAT VALUE...: one printed row; a missing value prints "(not in this build)".
row() {
    local label=$1 format=$2
    shift 2
    for v in "$@"; do
        if [[ -z "$v" ]]; then
            printf '%-50s (not in this build)\n' "$label"
            return
        fi
    done
    # shellcheck disable=SC2059
    printf "%-50s $format\n" "$label" "$@"
}

scaled() {  # scaled VALUE FACTOR: VALUE * FACTOR, or empty for an empty VALUE
    [[ -n "$1" ]] && python3 -c "print($1 * $2)"
    return 0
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
    run_bench "$b" bench_instruments "$work/open.json" --benchmark_filter='BM_OpenStationFile/1000000'
    row "$b" '%8.0f' "$(figure "$work/open.json" BM_OpenStationFile/1000000 ns_per_line)"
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
    run_bench "$b" bench_export "$work/save.json" --benchmark_filter=BM_SaveStation
    row "$b" '%8.0f' "$(scaled "$(figure "$work/save.json" BM_SaveStation/1000000 bytes_per_second)" 1e-6)"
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
    wrap=("${display[@]}")
    run_bench "$b" bench_views_ui "$work/map.json" --benchmark_filter=BM_MapViewFullRedraw \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
    wrap=()
    row "$b" '%8.1f %8.1f' \
        "$(figure "$work/map.json" BM_MapViewFullRedraw/100000_median real_time)" \
        "$(figure "$work/map.json" BM_MapViewFullRedraw/1000000_median real_time)"
    # An older build may lack the 10^7 case: its own row, so the others still show.
    row "$b: 10^7 (ms, extra memory per packed byte)" '%8.1f %8.2f' \
        "$(figure "$work/map.json" BM_MapViewFullRedraw/10000000_median real_time)" \
        "$(figure "$work/map.json" BM_MapViewFullRedraw/10000000_median extra_per_packed)"
done
printf '%-50s %8.1f\n' "one frame at 60 Hz" 16.7

echo "== gridding 10^6 scattered points by triangulation onto 1000 x 1000 nodes (s)"
for b in "${builds[@]}"; do
    run_bench "$b" bench_processing "$work/grid.json" --benchmark_filter=BM_GridScatteredPoints
    row "$b" '%8.2f' "$(figure "$work/grid.json" BM_GridScatteredPoints/1000000/iterations:1 real_time)"
done
if command -v gdal_grid > /dev/null; then
    awk 'BEGIN { print "x,y,z"; for (i = 0; i < 1000000; ++i) {
        a = i * 0.6180339887498949; b = i * 0.7548776662466927
        x = (a - int(a)) * 1000; y = (b - int(b)) * 1000
        printf "%.17g,%.17g,%.17g\n", x, y, 100 * sin(x / 50) * cos(y / 70) } }' > "$work/points.csv"
    cat > "$work/points.vrt" <<VRT
<OGRVRTDataSource><OGRVRTLayer name="points"><SrcDataSource>$work/points.csv</SrcDataSource>
<GeometryType>wkbPoint</GeometryType>
<GeometryField encoding="PointFromColumns" x="x" y="y" z="z"/></OGRVRTLayer></OGRVRTDataSource>
VRT
    t=$(seconds gdal_grid -q -a linear -txe 0 1000 -tye 0 1000 -outsize 1000 1000 -of GTiff \
        -l points "$work/points.vrt" "$work/points.tif")
    row "gdal_grid -a linear" '%8.2f' "$t"
else
    echo "gdal_grid                                          (not installed)"
fi
