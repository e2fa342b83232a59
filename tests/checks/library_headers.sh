#!/bin/bash
# The argument library and the JSON library are large headers: each is
# included by one header of the program's own, so that only the files that
# use it compile it and a header included widely cannot bring it along.
# Usage: library_headers.sh SOURCE_DIR
set -u
src=${1:?usage: library_headers.sh SOURCE_DIR}
cd "$src" || exit 1
status=0
for library in CLI/CLI.hpp nlohmann/json.hpp; do
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*<${library//./\\.}>"
  mapfile -t files < <(grep -rlE "$pattern" --include='*.h' --include='*.cpp' . | sort)
  if ((${#files[@]} != 1)) || [[ ${files[0]} != *.h ]]; then
    echo "<$library> is included by ${files[*]:-no file}: give it one header of its own"
    status=1
  else
    echo "<$library> is included by ${files[0]#./} alone"
  fi
done
exit $status
