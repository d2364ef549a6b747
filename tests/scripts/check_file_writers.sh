#!/usr/bin/env bash
# Fails when a source file writes, renames, copies onto, resizes or removes a file by itself
# instead of through the saving path (AtomicFile / ConversionFiles in src/platform/
# atomic_file.* and src/platform/conversion_files.*), which alone guarantees that an existing
# file survives a wrong choice, a missing input, a full disk or a cancel.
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

# Other names of std::filesystem anywhere in the tree ("namespace stdfs = std::filesystem"),
# as "|name|name" for the patterns below.
fs_aliases=$(grep -rhoE --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.cc' \
  'namespace[[:space:]]+[[:alnum:]_]+[[:space:]]*=[[:space:]]*(::)?std::filesystem\b' "$root/src" |
  sed -E 's/namespace[[:space:]]+([[:alnum:]_]+).*/|\1/' | sort -u | tr -d '\n')

# One extended regular expression per way of opening for writing.
patterns=(
  # fopen/freopen/OpenUniqueFile with a mode that writes, appends or updates...
  '\b(fopen|freopen|fdopen|OpenUniqueFile)[[:space:]]*\(.*"[rwabxte+]*[wa+][rwabxte+]*"'
  # ...or with a mode that is not written out on the line, so it cannot be told
  '\b(fopen|freopen|fdopen|OpenUniqueFile)[[:space:]]*\([^"]*$'
  '\b(std::)?(w?ofstream|basic_ofstream|w?fstream|basic_fstream)\b'
  # a stream buffer on a file opens it in whatever mode it is given
  '\b(std::)?(w?filebuf|basic_filebuf)\b'
  '\b(open|openat|open64)[[:space:]]*\(.*O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)'
  '\bcreat[[:space:]]*\('
  '\bwxFile::(write|write_append|write_excl|read_write)\b'
  '\bwxF?FileOutputStream\b|\bwxTempF?File(Output)?\b|\bwxTextFile\b'
  '\bwxFFile\b.*"[rwabt+]*[wa+][rwabt+]*"'
  "\\b(copy_file|copy_symlink)[[:space:]]*\\(|\\b(filesystem|fs${fs_aliases})::copy[[:space:]]*\\("
  # Renames, removals and size changes replace or lose a file as surely as a write does.
  # A name called through '.' or '->' is some object's member, not the system's.
  '(^|[^.>[:alnum:]_])([[:alnum:]_]*::)*(rename|renameat2?|unlink|unlinkat|f?truncate(64)?)[[:space:]]*\('
  # remove() of one name (std::remove over a range of iterators takes several)
  '(^|[^.>[:alnum:]_])(std::|::)?remove[[:space:]]*\(([^,()]|\([^,()]*\))*\)'
  "\\b(filesystem|fs${fs_aliases})::(remove|remove_all)[[:space:]]*\\(|::(remove_all|resize_file)[[:space:]]*\\("
  # a writing call taken by its address, to be called through a pointer
  '&[[:space:]]*(::)?([[:alnum:]_]+::)*(rename|renameat2?|unlink|unlinkat|remove|remove_all|f?truncate(64)?|copy_file|resize_file|fopen|freopen|creat|system|popen)\b'
  # a shell or another program told to write: the command line says what, not the code
  '(^|[^.>[:alnum:]_])(std::|::)?(system|popen)[[:space:]]*\('
  # a file a started program gets as one of its streams, opened to write or with its flags
  # in a variable
  '\bposix_spawn_file_actions_addopen\b.*O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)'
  '\bposix_spawn_file_actions_addopen[[:space:]]*\(([^,]*,){3}[[:space:]]*[a-z_][[:alnum:]_]*[[:space:]]*,'
  # drawings written to a file
  '\bwx(SVGFileDC|PostScriptDC)\b'
  '\bwx(RenameFile|CopyFile|RemoveFile)\b|\bwxFile::Create\b|(\.|->|::)SaveFile[[:space:]]*\('
  # a wx file made closed, to be created or opened on a later line
  '\bwxF?File[[:space:]]+[[:alnum:]_]+[[:space:]]*(;|\{[[:space:]]*\})'
  '\bmk(o)?stemps?[[:space:]]*\('
)
joined=$(IFS='|'; echo "${patterns[*]}")

# open() whose flags are not written out as a read on the line (in a variable, or on the
# next line) cannot be told from a write: it counts as one. The system's open takes at least
# two arguments; "Type open(...)" declares a variable of that name.
open_call='(^|[^.>[:alnum:]_])(::)?(open|openat|open64)[[:space:]]*\(([^,()]|\([^()]*\))*(,|$)'
declares_open='[[:alnum:]_>][[:space:]]+open[[:space:]]*\('
returns_open='return[[:space:]]+(::)?open'

# One search over the whole tree (a process per file is slow on a busy machine); comment
# lines and #include lines say nothing about what the code does.
sources=(--include='*.cpp' --include='*.h' --include='*.hpp' --include='*.cc')
not_code='^[^:]+:[0-9]+:[[:space:]]*(//|\*|/\*|#[[:space:]]*include)'
hits=$({
  grep -rnE "${sources[@]}" "$joined" "$root/src"
  opens=$(grep -rnE "${sources[@]}" "$open_call" "$root/src" | grep -vE 'O_(RDONLY|PATH)')
  grep -vE "$declares_open" <<<"$opens"
  grep -E "$returns_open" <<<"$opens"
} | grep -vE "$not_code" | sort -t: -k1,1 -k2,2n -u)

failures=0
declare -A seen=()
declare -A reported=()
while IFS= read -r hit; do
  [[ -z $hit ]] && continue
  file=${hit%%:*}
  rest=${hit#*:}
  rel=${file#"$root"/}
  seen[$rel]=1
  [[ -n ${allowed[$rel]:-} ]] && continue
  echo "$rel:${rest%%:*}: writes, moves or removes a file outside the saving path:${rest#*:}"
  if [[ -z ${reported[$rel]:-} ]]; then
    reported[$rel]=1
    failures=$((failures + 1))
  fi
done <<<"$hits"

# Entries that no longer write are worth removing, but do not fail: writers are moved onto
# the saving path on several branches at once.
for path in "${!allowed[@]}"; do
  [[ -n ${seen[$path]:-} ]] || echo "note: $path is allowed to write by itself but no longer does; drop it from $allowed_list"
done

if ((failures)); then
  echo
  echo "$failures file(s) write by themselves. Write through AtomicFile or ConversionFiles"
  echo "(src/platform/atomic_file.h, src/platform/conversion_files.h), or, for a file the program"
  echo "keeps for itself, add the file to $allowed_list with a one-line reason."
  exit 1
fi
echo "every writer under $root/src goes through the saving path or is listed"
