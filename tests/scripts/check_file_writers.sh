#!/usr/bin/env bash
# Fails when a source file opens a file for writing by itself instead of through the saving
# path (AtomicFile / ConversionFiles in src/platform/atomic_file.* and src/import/
# conversion_files.*), which alone guarantees that an existing file survives a wrong choice,
# a missing input, a full disk or a cancel.
#
#   check_file_writers.sh <source root> <allowed list>
#
# The allowed list names files (relative to the root) that may write by themselves, one per
# line as "path | reason"; '#' starts a comment. Every file under <root>/src is searched.
set -uo pipefail

root=${1:?source root}
allowed_list=${2:?allowed list}

trim() {
  local text=$1
  text=${text#"${text%%[![:space:]]*}"}
  echo "${text%"${text##*[![:space:]]}"}"
}

declare -A allowed=()
while IFS= read -r line; do
  line=${line%%#*}
  path=$(trim "${line%%|*}")
  [[ -z $path ]] && continue
  if [[ $line != *"|"* || -z $(trim "${line#*|}") ]]; then
    echo "$allowed_list: \"$path\" has no reason after '|'" >&2
    exit 2
  fi
  allowed[$path]=1
done <"$allowed_list"

# One extended regular expression per way of opening for writing.
patterns=(
  # fopen/freopen/OpenUniqueFile with a mode that writes, appends or updates...
  '\b(fopen|freopen|fdopen|OpenUniqueFile)[[:space:]]*\(.*"[rwabxte+]*[wa+][rwabxte+]*"'
  # ...or with a mode that is not written out on the line, so it cannot be told
  '\b(fopen|freopen|fdopen|OpenUniqueFile)[[:space:]]*\([^"]*$'
  '\b(std::)?(w?ofstream|basic_ofstream|w?fstream|basic_fstream)\b'
  '\b(open|openat|open64)[[:space:]]*\(.*O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)'
  '\bcreat[[:space:]]*\('
  '\bwxFile::(write|write_append|write_excl|read_write)\b'
  '\bwxF?FileOutputStream\b|\bwxTempF?File(Output)?\b|\bwxTextFile\b'
  '\bwxFFile\b.*"[rwabt+]*[wa+][rwabt+]*"'
  '\b(copy_file|copy_symlink)[[:space:]]*\(|filesystem::copy[[:space:]]*\('
  '\b(filesystem::|std::|::)rename[[:space:]]*\('
)
joined=$(IFS='|'; echo "${patterns[*]}")

failures=0
seen_allowed=()
while IFS= read -r -d '' file; do
  rel=${file#"$root"/}
  # Comment lines and #include lines say nothing about what the code does.
  hits=$(grep -nE "$joined" "$file" | grep -vE '^[0-9]+:[[:space:]]*(//|\*|/\*|#[[:space:]]*include)')
  [[ -z $hits ]] && continue
  if [[ -n ${allowed[$rel]:-} ]]; then
    seen_allowed+=("$rel")
    continue
  fi
  while IFS= read -r hit; do
    echo "$rel:${hit%%:*}: opens a file for writing outside the saving path:${hit#*:}"
  done <<<"$hits"
  failures=$((failures + 1))
done < <(find "$root/src" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print0 | sort -z)

# Entries that no longer write are worth removing, but do not fail: writers are moved onto
# the saving path on several branches at once.
for path in "${!allowed[@]}"; do
  found=0
  for s in "${seen_allowed[@]}"; do [[ $s == "$path" ]] && found=1; done
  ((found)) || echo "note: $path is allowed to write by itself but no longer does; drop it from $allowed_list"
done

if ((failures)); then
  echo
  echo "$failures file(s) write by themselves. Write through AtomicFile or ConversionFiles"
  echo "(src/platform/atomic_file.h, src/import/conversion_files.h), or, for a file the program"
  echo "keeps for itself, add the file to $allowed_list with a one-line reason."
  exit 1
fi
echo "every writer under $root/src goes through the saving path or is listed"
