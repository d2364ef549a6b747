#!/usr/bin/env bash
# Checks that the C++ sources keep the project's format (.clang-format at the root), so that a
# change never carries reformatting of lines it did not touch.
#   check_format.sh <root>          check; exit 1 naming each file that differs
#   check_format.sh <root> --fix    format those files in place (./dev format)
# The format is that of the clang-format of Debian 12 (version 14); another version formats
# some constructs differently, so with another one the check is skipped (exit 77), not failed.
set -uo pipefail
root=$1
mode=${2:-}
cd "$root" || exit 2

if ! command -v clang-format > /dev/null; then
  echo "clang-format is not installed: the format check is skipped"
  exit 77
fi
version=$(clang-format --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
if [[ "$version" != 14 ]]; then
  echo "clang-format $version is not the project's version 14: the format check is skipped"
  exit 77
fi

# The sources of the checkout, those git keeps and new ones not yet added (a new file is checked
# before its first commit, not after), or every source below src/, tests/ and bench/ outside a
# checkout. Files git ignores (build folders) are no sources; a kept file deleted in the work
# tree is not looked for.
if [[ "$(git rev-parse --show-toplevel 2> /dev/null)" == "$(pwd -P)" ]]; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- 'src/*.cpp' 'src/*.h' \
    'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' | sort -u | while IFS= read -r f; do
    [[ -f $f ]] && printf '%s\n' "$f"
  done)
else
  mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h' 2> /dev/null | sort)
fi
((${#files[@]})) || exit 0

if [[ "$mode" == --fix ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 clang-format -i
  exit 0
fi

mapfile -t differing < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if ((${#differing[@]})); then
  printf '%s: not in the project'"'"'s format\n' "${differing[@]}"
  echo "${#differing[@]} file(s) differ from .clang-format: run ./dev format and check in the result."
  exit 1
fi
echo "every source keeps the project's format (${#files[@]} files)"
