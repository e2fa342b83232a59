#!/bin/bash
# The folders under src/ include only themselves and the folders listed
# before them in src/README.md, so the include graph between folders follows
# that order and has no circle. Both forms of #include count: "folder/x.h"
# and <folder/x.h> where folder is one of the project's. core/, the relay's
# rules, includes nothing but itself and the C++ standard library: no
# library, system or C header (<x.h>, <dir/x>).
# Usage: include_layers.sh SOURCE_DIR   (the folder holding README.md)
set -u
src=${1:?usage: include_layers.sh SOURCE_DIR}
cd "$src" || exit 1

declare -A rank
n=0
while read -r folder; do
  n=$((n + 1))
  rank[$folder]=$n
done < <(sed -n 's|^- `\([a-z_/]*[a-z_]\)/`.*|\1|p; s|^- `main\.cpp`.*|.|p' README.md)
if ((n < 2)); then
  echo "src/README.md lists no folders"
  exit 1
fi

# A folder's rank is that of the nearest listed folder holding it.
rank_of() {
  local folder=$1
  while [[ -z ${rank[$folder]:-} && $folder == */* ]]; do folder=${folder%/*}; done
  echo "${rank[$folder]:-}"
}

status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
  from=$(dirname "${file#./}")
  from_rank=$(rank_of "$from")
  if [[ -z $from_rank ]]; then
    echo "$file: its folder $from is not listed in src/README.md"
    status=1
    continue
  fi
  while IFS= read -r target; do
    if [[ $from == core || $from == core/* ]] && [[ $target == '<'* ]] &&
      [[ $target == */* || $target == *.* ]]; then
      echo "$file includes $target>: core includes only the standard library"
      status=1
      continue
    fi
    # <...> names a system or library header unless it starts with one of
    # the project's folders.
    if [[ $target == '<'* ]]; then
      target=${target#<}
      [[ -n ${rank[${target%%/*}]:-} ]] || continue
    fi
    to=$(dirname "$target")
    [[ $to == . || $to == "$from" ]] && continue
    echo "$from $to" >>"$edges"
    to_rank=$(rank_of "$to")
    if [[ -z $to_rank ]]; then
      echo "$file includes $target: folder $to is not listed in src/README.md"
      status=1
    elif ((to_rank > from_rank)); then
      echo "$file includes $target: $to is listed after $from"
      status=1
    fi
  done < <(sed -n -e 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*|\1|p' \
    -e 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*\(<[^>]*\)>.*|\1|p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sort)

# The order rules out a circle; tsort says so independently of the list.
if ! sort -u "$edges" | tsort >/dev/null 2>&1; then
  echo "the include graph between folders has a circle:"
  sort -u "$edges" | tsort 2>&1 >/dev/null | head -20
  status=1
fi
if ((status == 0)); then
  echo "$(sort -u "$edges" | wc -l) folder includes, all downward in src/README.md's order"
fi
exit $status
