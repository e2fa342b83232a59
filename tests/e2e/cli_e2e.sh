#!/usr/bin/env bash
# The real binary as a command-line tool: exit statuses, standard output and
# error, and the files it writes (whole or not at all).
#   cli_e2e.sh path/to/tvxtest
set -u
bin=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/tvx-cli-e2e.XXXXXX")
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS COMMAND...: runs the command, keeps its output in $dir/out
# and $dir/err, and checks the exit status.
expect() {
  local want=$1; shift
  "$@" >"$dir/out" 2>"$dir/err" </dev/null
  local got=$?
  [ "$got" -eq "$want" ] || fail "status $got, wanted $want: $* ($(head -c 300 "$dir/err"))"
}

m1=(--rated 5 --reach 5 --theta-z1 75 --current 5 --step 15)

expect 0 "$bin" --version
grep -qx "tvxtest [0-9.]*" "$dir/out" || fail "--version printed: $(cat "$dir/out")"

expect 0 "$bin" --help
grep -q "tvxtest plot M4 " "$dir/out" || fail "--help shows no plot example"

# A table file: the title line with today's date, CR LF line ends, a row of
# the worked example and the closing form-feed line.
before=$(date +%m-%d-%Y)
expect 0 "$bin" table M1 "${m1[@]}" -o "$dir/m1.txt"
after=$(date +%m-%d-%Y)
[ -s "$dir/out" ] && fail "table -o wrote to standard output"
first=$(head -n 1 "$dir/m1.txt")
title="              **  TVX M1 phase units  **              "
[ "$first" = "$title$before"$'\r' ] || [ "$first" = "$title$after"$'\r' ] ||
  fail "first line: $(printf '%q' "$first")"
grep -q $'^               +75.0        50.00        47.22 -  52.19\r$' "$dir/m1.txt" ||
  fail "no row +75.0 with 50.00 (47.22 - 52.19)"
[ "$(tail -c 3 "$dir/m1.txt" | od -An -tx1 | tr -d ' \n')" = "0c0d0a" ] ||
  fail "the table does not end with the form-feed line"
[ "$(grep -c $'\r$' "$dir/m1.txt")" -eq "$(wc -l <"$dir/m1.txt")" ] || fail "a line without CR LF"

# The same table on standard output is the same bytes (up to the date).
expect 0 "$bin" table m1 "${m1[@]}"
cmp -s "$dir/out" "$dir/m1.txt" || [ "$before" != "$after" ] || fail "stdout differs from -o"

# A refusal: one line naming option, value and what is allowed; status 2;
# no file, and an existing file untouched.
expect 2 "$bin" table MT/M3 --rated 5 --reach 5 --theta-z1 75 --tau 100 --step 10 -o "$dir/mt.txt"
[ "$(cat "$dir/err")" = "tvxtest: --tau 100 is not allowed for MT/M3: use 90, 105 or 120" ] ||
  fail "refusal message: $(cat "$dir/err")"
[ -e "$dir/mt.txt" ] && fail "a refused table left a file"
cp "$dir/m1.txt" "$dir/keep.txt"
expect 2 "$bin" table M1 "${m1[@]}" --k0 2 -o "$dir/keep.txt"
cmp -s "$dir/keep.txt" "$dir/m1.txt" || fail "a refused table changed an existing file"

expect 2 "$bin" frobnicate
expect 2 "$bin" table M1 --rated 5

# An output that cannot be written: status 1, nothing left behind.
mkdir "$dir/blocked" "$dir/blocked/t.txt"
expect 1 "$bin" table M1 "${m1[@]}" -o "$dir/blocked/t.txt"
[ "$(ls -A "$dir/blocked")" = "t.txt" ] || fail "a failed write left: $(ls -A "$dir/blocked")"

# The current range of the worked example.
expect 0 "$bin" range M1 --rated 5 --reach 1.5 --theta-z1 85 --current 10
grep -qx "Acceptable test current (IT) range: 4.9 to 10.0 amps" "$dir/out" || fail "range: $(cat "$dir/out")"
grep -qx "Reach pull-back: 0.98 %" "$dir/out" || fail "pull-back: $(cat "$dir/out")"

# A current that is not acceptable: the report, the reason on standard
# error, status 1.
expect 1 "$bin" range M1 --rated 5 --reach 0.01 --theta-z1 90 --current 9.9
grep -qx "Test current: 9.9 amps, not acceptable" "$dir/out" || fail "range: $(cat "$dir/out")"
grep -q "^tvxtest: --current 9.9 pulls the reach back by 100 % or more: " "$dir/err" ||
  fail "range reason: $(cat "$dir/err")"

# An empty value is refused, not read as 0 (a script's unset variable).
expect 2 "$bin" table M4 --rated 5 --direction forward --reach 5 --offset "" --theta-z1 75 \
  --tau 90 --step 15 -o "$dir/m4.txt"
[ -e "$dir/m4.txt" ] && fail "an empty --offset wrote a table"

# Help that cannot be written (a full device made in the scratch directory)
# fails with status 1.
if mknod "$dir/full" c 1 7 2>/dev/null; then
  for help in --help --version "table --help"; do
    # shellcheck disable=SC2086
    "$bin" $help >"$dir/full" 2>"$dir/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$help into a full device: status $status"
    grep -q "cannot write the standard output" "$dir/err" || fail "$help: $(cat "$dir/err")"
  done
  rm -f "$dir/full"
fi
for help in --help "table --help" "range --help" "plot --help"; do
  # shellcheck disable=SC2086
  "$bin" $help | awk -v h="$help" 'length($0) > 80 { print "FAIL: " h ": " length($0) " columns"; bad = 1 } END { exit bad }' ||
    failures=$((failures + 1))
done

# Plots: a PNG of the mode's size and an SVG that is XML.
m4=(--rated 5 --direction forward --reach 5 --offset 0.2 --theta-z1 75 --tau 90 --step 15)
expect 0 "$bin" plot M4 "${m4[@]}" -o "$dir/m4.png"
[ "$(head -c 8 "$dir/m4.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "not a PNG"
[ "$(od -An -tu1 -j16 -N8 "$dir/m4.png" | tr -s ' ')" = " 0 0 2 128 0 0 1 224" ] ||
  fail "the PNG is not 640 x 480"
expect 0 "$bin" plot M4 "${m4[@]}" -o "$dir/m4.svg" --mode 9
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$dir/m4.svg" ||
  fail "the SVG is not XML"
[ "$(grep -c 'class="balance-point"' "$dir/m4.svg")" -eq 24 ] || fail "the SVG has not 24 points"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "command line: all checks passed"
