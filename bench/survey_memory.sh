#!/usr/bin/env bash
# The record containers' figures for one or more builds, in one run:
#   unmapped files: a scan and the reading filters over 2,000,000 readings x 3 channels whose
#                   temporary files could not be mapped, in ms, against the same in memory;
#   memory after open: what an open of 4,000,000 readings x 3 channels adds to the resident
#                   memory, against the bytes of its packed records.
# Usage: bench/survey_memory.sh BUILD_DIR [OTHER_BUILD_DIR]
# Each BUILD_DIR holds bin/bench_model and bin/bench_model_document (configure with
# -DTARVEX_BENCH=ON); a second one (say, a build of an older commit) is measured in the same run.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    sed -n '2,9p' "$0"
    exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/survey_memory.XXXXXX")
trap 'rm -rf "$work"' EXIT

table() {  # table JSON: name, ms in memory, ms in files, ratio
    python3 - "$1" <<'PY'
import json, sys
rows = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    name, arg = b["name"].split("/")[:2]
    rows.setdefault(name, {})[arg] = b["real_time"]
for name, t in rows.items():
    print(f"  {name:34} {t['0']:9.0f} {t['1']:9.0f} {t['1'] / t['0']:7.1f}x")
PY
}

for b in "$@"; do
    echo "== $b"
    echo "  unmapped files                     memory     files   ratio"
    "$b/bin/bench_model" --benchmark_filter='ScanReadingsAndValues|Unmapped' \
        --benchmark_format=json > "$work/files.json" 2> /dev/null
    table "$work/files.json"
    "$b/bin/bench_model_document" --benchmark_filter='MemoryAfterOpen/4000000' \
        --benchmark_format=json > "$work/memory.json" 2> /dev/null
    python3 - "$work/memory.json" <<'PY'
import json, sys
b = json.load(open(sys.argv[1]))["benchmarks"][0]
print(f"  memory after open: {b['resident_MB']:.0f} MB resident, peak {b['peak_MB']:.0f} MB, "
      f"packed {b['packed_MB']:.0f} MB: {b['resident_per_packed']:.2f}x packed")
PY
done
