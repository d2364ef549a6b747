#!/usr/bin/env bash
# The program's work beside the tools it is compared with, in one run:
#   open: File > Open's work on a station file of 10^6 readings in a process of its own
#         (bench_instruments, the one benchmark) against mawk/awk summing a column of the very
#         same file, whole process against whole process (wall and CPU); and `gmt info` on as
#         many xyz lines;
#   save: bytes per second of the station save (bench_export, wall time, its closing fsync
#         included) against `cat` copying a file of the same size on the same file system,
#         with and without a sync of the copy;
#   unspool: bytes of station text per second from a maximal dump, by the decoder alone
#         (bench_instruments) and by the unspool program of the build (its own process, its
#         output synced), against `cat` copying a file of the output's size, without and
#         with a sync;
#   kvr:  the headless open of a KVR database of 10^6 records in a process of its own
#         (bench_kvr, the one benchmark) against `cat` copying the database, whole process
#         against whole process, back to back and each after a pause of $PAUSE seconds
#         (default 3); and the open's peak memory at 10^6 and 10^7 records (KVR_MILLIONS,
#         default "1 10") against the database's size;
#   surfer: bytes per second of the Surfer column export of 10^6 readings (bench_export,
#         synced like the save) against `cat` copying a file of the same size;
#   map:  ms for a full redraw of the map window (scene and paint, 1200 x 900) of 10^5, 10^6
#         and 10^7 positions (bench_views_ui, under xvfb-run when there is no display), beside
#         the 16.7 ms of one frame at 60 Hz (10^7 also with the positions in the compact form a
#         KVR database holds them in), and what the 10^7 redraw added to the memory at
#         its peak against the positions' own bytes; and the first paint of a window newly
#         opened on 10^6 and 10^7 positions;
#   grid: s to grid 10^6 scattered points by triangulation onto 1000 x 1000 nodes
#         (bench_processing) against gdal_grid's linear interpolation of the same points;
#   startup: s from the start of `tarvex --nologo` to its main window mapped (bench_startup,
#         in an Xvfb server of its own), against a bare wxWidgets frame program timed in the
#         same rounds; medians and minimums, the median of the rounds' ratios, and the load.
# Every figure is the median of $REPS runs (default 5; peers included); a "x peer" column
# gives the program's time as a multiple of the peer's in the same run. Whole processes run in
# interleaved rounds (program and peer in turn, each after a sync), with the minimum and the
# median and the load over the rounds. ROWS="open kvr ..."
# measures only the sections named (default: all).
# Usage: bench/side_by_side.sh BUILD_DIR [OTHER_BUILD_DIR]
# Each BUILD_DIR holds bin/bench_* (configure with -DTARVEX_BENCH=ON); a second one (say, a
# build of an older commit) is measured in the same run and its figures set beside the
# first's. A program or benchmark that a build lacks, a run that fails or outlasts
# $BENCH_TIMEOUT seconds (default 900), or a peer that is not installed, is named in its row
# instead of stopping the run.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    sed -n '2,42p' "$0"
    exit 2
fi
builds=("$@")
reps=${REPS:-5}
rows=${ROWS:-open save unspool kvr surfer map grid startup}
wanted() { [[ " $rows " == *" $1 "* ]]; }
work=$(mktemp -d "${TMPDIR:-/tmp}/side_by_side.XXXXXX")
trap 'rm -rf "$work"' EXIT
lines=1000000

# whole_processes [--rounds N] [--pause S] [--bytes B] -- LABEL COMMAND... [-- LABEL COMMAND...]:
# runs each command as a process of its own (standard output into a scratch file, made afresh
# each run), in $reps interleaved rounds, the order turned round every other round; each run
# starts after a sync (nothing left to write from the run before) and the pause, and the
# scratch file the run before left is removed first, outside the timing: truncating a 64 MB
# copy on opening it takes about 30 ms here, which fell on whichever command ran next. Prints per
# command its wall and CPU seconds (min, median) and peak memory (median), and the first
# command's wall time as a multiple of each other's (by median, by minimum), or with --bytes
# its peak memory as a multiple of B; then the load over the rounds. A command that fails is
# named instead. The peak is the process's own high-water mark, which starts from what the
# spawning interpreter held (about 15 MB): small figures are floors, not measurements.
cat > "$work/whole_processes.py" <<'PY'
import os, statistics, sys, time
args = sys.argv[1:]
opts = {"rounds": "5", "pause": "0", "bytes": "", "stdout": os.devnull}
while args and args[0] != "--":
    opts[args[0][2:]] = args[1]
    args = args[2:]
cmds = []
for a in args:
    if a == "--":
        cmds.append([])
    else:
        cmds[-1].append(a)
runs = {i: [] for i in range(len(cmds))}
failed = set()
loads = []
for r in range(int(opts["rounds"])):
    order = list(range(len(cmds)))
    if r % 2:
        order.reverse()
    for i in order:
        if i in failed:
            continue
        if opts["stdout"] != os.devnull and os.path.exists(opts["stdout"]):
            os.unlink(opts["stdout"])
        os.sync()
        time.sleep(float(opts["pause"]))
        actions = [(os.POSIX_SPAWN_OPEN, 1, opts["stdout"], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
                   (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
        start = time.monotonic()
        try:
            pid = os.posix_spawnp(cmds[i][1], cmds[i][1:], os.environ, file_actions=actions)
            _, status, usage = os.wait4(pid, 0)
        except OSError:
            status = 1
        wall = time.monotonic() - start
        if status != 0:
            failed.add(i)
            continue
        runs[i].append((wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024.0))
    loads.append(os.getloadavg()[0])
def median(i, k): return statistics.median(x[k] for x in runs[i])
def least(i, k): return min(x[k] for x in runs[i])
for i, cmd in enumerate(cmds):
    if i in failed or not runs[i]:
        print(f"{cmd[0]:<44} (failed or not in this build)")
        continue
    line = (f"{cmd[0]:<44} wall {least(i, 0):7.3f} {median(i, 0):7.3f} s  "
            f"cpu {least(i, 1):7.3f} {median(i, 1):7.3f} s  peak {median(i, 2) / 1e6:6.0f} MB")
    if i == 0 and opts["bytes"]:
        line += f"  {median(i, 2) / float(opts['bytes']):5.2f}x the file ({float(opts['bytes']) / 1e6:.0f} MB)"
    print(line)
for i in range(1, len(cmds)):
    if runs[0] and runs[i] and 0 not in failed and i not in failed:
        print(f"{'  ' + cmds[0][0] + ' x ' + cmds[i][0]:<44} "
              f"{median(0, 0) / median(i, 0):5.2f}x by median, {least(0, 0) / least(i, 0):5.2f}x by min "
              f"(cpu {median(0, 1) / median(i, 1):5.2f}x)")
print(f"{'  load over the rounds':<44} {min(loads):.1f}-{max(loads):.1f}")
PY
whole_processes() { python3 "$work/whole_processes.py" --rounds "$reps" "$@"; }

# figure JSON NAME FIELD: the field of the median of a benchmark's repetitions (or of its
# only run); empty when the run has no such benchmark or field.
figure() {
    python3 - "$1" "$2" "$3" <<'PY'
import json, sys
try:
    data = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    sys.exit(0)
name, field = sys.argv[2], sys.argv[3]
runs = [b for b in data.get("benchmarks", [])
        if b.get("run_name", b["name"]).split("/real_time")[0] == name and not b.get("error_occurred")]
medians = [b for b in runs if b.get("aggregate_name") == "median"]
for b in medians or [b for b in runs if b.get("run_type") != "aggregate"]:
    if field in b:
        print(b[field])
        break
PY
}

# run_bench BUILD PROGRAM OUT BENCHMARK_FLAGS...: runs one benchmark program of a build
# $reps times into a JSON file (under $wrap, when set). The JSON goes to its own file, so
# whatever a program prints cannot spoil it. A build without that program (an older commit,
# a build without the GUI) or without that benchmark, or a run that fails or hangs, leaves
# no figure, and its rows then say so instead of stopping the comparison.
wrap=()
run_bench() {
    local build=$1 program=$2 out=$3
    shift 3
    : > "$out"
    [[ -x "$build/bin/$program" ]] || return 0
    timeout "${BENCH_TIMEOUT:-900}" "${wrap[@]}" "$build/bin/$program" "$@" \
        --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
        --benchmark_out="$out" --benchmark_out_format=json > /dev/null 2>&1 || true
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

calc() {  # calc EXPRESSION...: python's value of the expression, or empty when a term is empty
    for term in "$@"; do [[ -n "$term" ]] || return 0; done
    python3 -c "print($*)"
}

scaled() {  # scaled VALUE FACTOR: VALUE * FACTOR, or empty for an empty VALUE
    [[ -n "$1" ]] && calc "$1 * $2"
    return 0
}

seconds() {  # seconds COMMAND...: the median wall time of $reps runs
    local times=()
    for _ in $(seq "$reps"); do
        local start end
        start=$(date +%s.%N)
        "$@" > /dev/null
        end=$(date +%s.%N)
        times+=("$end-$start")
    done
    python3 -c "import statistics; print(statistics.median([${times[*]/%/,}]))"
}

# bytes_file SIZE: a file of SIZE bytes to copy (made once per size).
bytes_file() {
    local f="$work/peer.$1"
    [[ -e "$f" ]] || head -c "$1" /dev/zero | tr '\0' 'x' > "$f"
    echo "$f"
}
# copy_seconds SIZE [sync]: the median wall time of $reps runs of cat copying a file of SIZE
# bytes on this file system into a new file, then (with "sync") syncing the copy. The program
# writes a new file each time (a temporary file renamed over the target), so the peer's copy
# is made afresh each run as well; the last run's copy goes before the clock starts.
copy_seconds() {
    local f copy="$work/peer.copy" times=()
    f=$(bytes_file "$1")
    local then=""
    [[ "${2:-}" == sync ]] && then="&& sync '$copy'"
    for _ in $(seq "$reps"); do
        rm -f "$copy"
        local start end
        start=$(date +%s.%N)
        sh -c "cat '$f' > '$copy' $then"
        end=$(date +%s.%N)
        times+=("$end-$start")
    done
    rm -f "$copy"
    python3 -c "import statistics; print(statistics.median([${times[*]/%/,}]))"
}
cat_seconds() { copy_seconds "$1"; }            # cat_seconds SIZE
cat_sync_seconds() { copy_seconds "$1" sync; }  # cat_sync_seconds SIZE: the copy synced

# The peers' inputs: xyz lines for gmt info and the station text for awk, each $lines lines.
awk -v n=$lines 'BEGIN { for (i = 0; i < n; ++i)
    printf "%.3f %.3f %.3f\n", 500000 + i * 0.5, 6000000 + i % 1000, 48000 + i % 997 * 0.013 }' \
    > "$work/peer.xyz"
awk -v n=$lines 'BEGIN { for (i = 0; i < n; ++i)
    printf "0    %.3f  %.3f 10:00:00.00 06/15/03   0\r\n", 48000 + i % 997 * 0.013, 47000 + i % 991 * 0.011 }' \
    > "$work/peer.stn"

# Each build's figure with its multiple of the peer's time (or of its rate, inverted).
peer_awk=""
for awkname in mawk awk; do
    if command -v $awkname > /dev/null; then
        peer_awk=$awkname
        break
    fi
done
if wanted open; then
echo "== open of a station file of 10^6 readings, whole process against ${peer_awk:-awk} on the same file"
# The very file the benchmark opens, kept; each process does nothing but its own reading of it.
mkdir -p "$work/kept"
for b in "${builds[@]}"; do
    rm -f "$work/kept/station_1000000.stn"
    [[ -x "$b/bin/bench_instruments" ]] && TARVEX_BENCH_KEEP_INPUTS="$work/kept" \
        "$b/bin/bench_instruments" --benchmark_filter='BM_OpenStationFile/1000000' > /dev/null 2>&1 || true
    station="$work/kept/station_1000000.stn"
    if [[ ! -e "$station" ]]; then
        row "$b" '' ""
        continue
    fi
    peers=()
    if [[ -n "$peer_awk" ]]; then peers=(-- "$peer_awk" "$peer_awk" '{ s += $2 } END { print s }' "$station"); fi
    whole_processes -- "$b" env TARVEX_BENCH_STATION_FILE="$station" "$b/bin/bench_instruments" \
        --benchmark_filter=BM_OpenGivenStationFile "${peers[@]}"
done
[[ -n "$peer_awk" ]] || echo "mawk or awk summing a column                       (not installed)"
if command -v gmt > /dev/null; then
    t=$(seconds gmt info "$work/peer.xyz")
    printf '%-50s %8.0f\n' "gmt info (ns per line)" "$(calc "$t * 1e9 / $lines")"
else
    echo "gmt info                                           (not installed)"
fi
fi

# rate_row JSON BENCHMARK LABEL SIZE_FALLBACK: a build's MB per second (of wall time) with
# its wall time as a multiple of cat's, and of cat-then-sync's, copying a file of the same
# size: the bytes the benchmark wrote (its rate times the time the rate was taken over, wall
# or CPU), else SIZE_FALLBACK.
rate_row() {
    local json=$1 name=$2 label=$3 size=$4
    local ms bytes
    ms=$(figure "$json" "$name" real_time)
    bytes=$(python3 - "$json" "$name" <<'PY'
import json, sys
try:
    data = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    sys.exit(0)
for b in data.get("benchmarks", []):
    run = b.get("run_name", b["name"])
    if run.split("/real_time")[0] == sys.argv[2] and "bytes_per_second" in b \
            and b.get("aggregate_name", "median") == "median":
        seconds = b["real_time" if "/real_time" in run else "cpu_time"]
        seconds /= {"ns": 1e9, "us": 1e6, "ms": 1e3, "s": 1}[b.get("time_unit", "ns")]
        print(int(b["bytes_per_second"] * seconds))
        break
PY
)
    if [[ -z "$ms" ]]; then
        row "$label" '' ""
        return
    fi
    size=${bytes:-$size}
    local plain synced
    plain=$(cat_seconds "$size")
    synced=$(cat_sync_seconds "$size")
    row "$label" '%8.0f %8.2fx cat %8.2fx cat+sync (%.0f MB)' "$(calc "$size / $ms / 1e3")" \
        "$(calc "$ms / 1e3 / $plain")" "$(calc "$ms / 1e3 / $synced")" "$(calc "$size / 1e6")"
}

if wanted save; then
echo "== save of a station file (MB per second; x cat, x cat then sync of the copy)"
for b in "${builds[@]}"; do
    run_bench "$b" bench_export "$work/save.json" --benchmark_filter=BM_SaveStation
    rate_row "$work/save.json" BM_SaveStation/1000000 "$b" 60000000
done
# The save ends with an fsync of the finished file, so the fair peer syncs its copy too.
t=$(cat_seconds 60000000)
printf '%-50s %8.0f\n' "cat" "$(calc "60000000 / $t / 1e6")"
t=$(cat_sync_seconds 60000000)
printf '%-50s %8.0f\n' "cat, then sync of the copy" "$(calc "60000000 / $t / 1e6")"
fi

if wanted unspool; then
echo "== unspool of a maximal dump (MB of station text per second; x cat, x cat then sync)"
for b in "${builds[@]}"; do
    run_bench "$b" bench_instruments "$work/unspool.json" \
        --benchmark_filter='BM_DecodeMaximalDump|BM_UnspoolMaximalDump'
    rate_row "$work/unspool.json" BM_DecodeMaximalDump/iterations:1 "$b: decoder" 285000000
    rate_row "$work/unspool.json" BM_UnspoolMaximalDump/iterations:1 "$b: unspool program" 285000000
done
fi

if wanted kvr; then
pause=${PAUSE:-3}
echo "== headless open of a KVR database of 10^6 records, whole process against cat copying it"
mkdir -p "$work/kept"
# make_database MILLIONS: the benchmark's database of 10^6 records (kept), or that many copies
# of its lines, renumbered, one after the other: the same survey flown again and again.
make_database() {
    local million="$work/kept/million_records.kvr" out="$work/kept/records_$1M.kvr"
    [[ -e "$million" ]] || return 1
    [[ "$1" == 1 ]] && { echo "$million"; return 0; }
    [[ -e "$out" ]] || python3 "$(dirname "$0")/kvr_flown_again.py" "$million" "$out" "$1"
    echo "$out"
}
for b in "${builds[@]}"; do
    rm -f "$work/kept/"*.kvr
    [[ -x "$b/bin/bench_kvr" ]] && TARVEX_BENCH_KEEP_INPUTS="$work/kept" \
        "$b/bin/bench_kvr" --benchmark_filter=BM_OpenMillionRecordDatabase/ > /dev/null 2>&1 || true
    if ! database=$(make_database 1); then
        row "$b" '' ""
        continue
    fi
    open_kvr=(env TARVEX_BENCH_KVR_FILE="$database" "$b/bin/bench_kvr" --benchmark_filter=BM_OpenGivenKvrDatabase)
    copy=(cat cat "$database")
    echo "-- back to back"
    whole_processes --stdout "$work/peer.copy" -- "$b" "${open_kvr[@]}" -- "${copy[@]}"
    echo "-- each after a pause of $pause s"
    whole_processes --stdout "$work/peer.copy" --pause "$pause" -- "$b" "${open_kvr[@]}" -- "${copy[@]}"
    rm -f "$work/peer.copy"
    echo "-- peak memory of the headless open against the database's size"
    for m in ${KVR_MILLIONS:-1 10}; do
        database=$(make_database "$m")
        whole_processes --bytes "$(stat -c %s "$database")" -- "$b: 10^$(( ${#m} + 5 )) records" \
            env TARVEX_BENCH_KVR_FILE="$database" "$b/bin/bench_kvr" \
            --benchmark_filter=BM_OpenGivenKvrDatabase
        [[ "$m" == 1 ]] || rm -f "$database"
    done
done
fi

if wanted surfer; then
echo "== Surfer column export of 10^6 readings (MB per second; x cat, x cat then sync)"
for b in "${builds[@]}"; do
    run_bench "$b" bench_export "$work/surfer.json" --benchmark_filter=BM_ExportSurferWithGradientAndDiurnal
    rate_row "$work/surfer.json" BM_ExportSurferWithGradientAndDiurnal/1000000 "$b" 127000000
done
fi

if wanted map; then
echo "== map full redraw (ms: 10^5 positions, 10^6 positions)"
display=()
if [[ -z "${DISPLAY:-}" ]]; then display=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"); fi
for b in "${builds[@]}"; do
    wrap=("${display[@]}")
    run_bench "$b" bench_views_ui "$work/map.json" --benchmark_filter='BM_MapView(FullRedraw|FirstPaint)'
    wrap=()
    row "$b" '%8.1f %8.1f' \
        "$(figure "$work/map.json" BM_MapViewFullRedraw/100000 real_time)" \
        "$(figure "$work/map.json" BM_MapViewFullRedraw/1000000 real_time)"
    # An older build may lack the 10^7 case: its own row, so the others still show.
    row "$b: 10^7 (ms, extra memory per packed byte)" '%8.1f %8.2f' \
        "$(figure "$work/map.json" BM_MapViewFullRedraw/10000000 real_time)" \
        "$(figure "$work/map.json" BM_MapViewFullRedraw/10000000 extra_per_packed)"
    row "$b: 10^7 held as a KVR database holds them (ms)" '%8.1f' \
        "$(figure "$work/map.json" BM_MapViewFullRedrawCompact/10000000 real_time)"
    row "$b: first paint of a new window, 10^6, 10^7 (ms)" '%8.1f %8.1f' \
        "$(figure "$work/map.json" BM_MapViewFirstPaint/1000000 real_time)" \
        "$(figure "$work/map.json" BM_MapViewFirstPaint/10000000 real_time)"
done
printf '%-50s %8.1f\n' "one frame at 60 Hz" 16.7
fi

if wanted grid; then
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
fi

if wanted startup; then
echo "== start to the mapped main window (s: median, min; x a bare wxWidgets frame, same rounds)"
for b in "${builds[@]}"; do
    run_bench "$b" bench_startup "$work/startup.json"
    f() { figure "$work/startup.json" BM_StartUpToMappedWindow/iterations:15/manual_time "$1"; }
    row "$b" '%8.3f %8.3f %8.2fx (frame %.3f, min %.3f; load %.1f)' "$(f program_s)" \
        "$(f program_min_s)" "$(f ratio)" "$(f peer_s)" "$(f peer_min_s)" "$(f load)"
done
fi
