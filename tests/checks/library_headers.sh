#!/bin/bash
# The argument library and the JSON library are large headers: each is
# included by one header of the program's own, so that only the files that
# use it compile it and a header included widely cannot bring it along.
# Every file that reaches the library through its includes lies in a folder
# that speaks the library: the command line for the arguments; the formats
# and the command line for JSON.
# Usage: library_headers.sh SOURCE_DIR
set -u
src=${1:?usage: library_headers.sh SOURCE_DIR}
cd "$src" || exit 1
status=0
check() {
  local library=$1 folders=$2
  local pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*<${library//./\\.}>"
  local files
  mapfile -t files < <(grep -rlE "$pattern" --include='*.h' --include='*.cpp' . | sort)
  if ((${#files[@]} != 1)) || [[ ${files[0]} != *.h ]]; then
    echo "<$library> is included by ${files[*]:-no file}: give it one header of its own"
    status=1
    return
  fi
  local header=${files[0]#./}
  # The files including the header, those including them, and so on.
  local -A reached=()
  local frontier=("$header") next file
  while ((${#frontier[@]} > 0)); do
    next=()
    for file in "${frontier[@]}"; do
      while IFS= read -r includer; do
        includer=${includer#./}
        [[ -n ${reached[$includer]:-} ]] && continue
        reached[$includer]=1
        [[ $includer == *.h ]] && next+=("$includer")
      done < <(grep -rlE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"${file//./\\.}\"" \
        --include='*.h' --include='*.cpp' .)
    done
    frontier=("${next[@]}")
  done
  local outside=0
  for file in "${!reached[@]}"; do
    if [[ " $folders " != *" ${file%%/*} "* ]]; then
      echo "$file reaches <$library> through $header, outside ${folders// /, }"
      outside=1
    fi
  done
  if ((outside)); then
    status=1
  else
    echo "<$library> is included by $header alone, reached by ${#reached[@]} files in ${folders// /, }"
  fi
}
check CLI/CLI.hpp "cli"
check nlohmann/json.hpp "formats cli"
exit $status
