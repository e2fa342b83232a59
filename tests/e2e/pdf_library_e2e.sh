#!/usr/bin/env bash
# The drawing library is loaded only when a PDF is drawn: the binary names
# neither it nor the print service's client nor the TOML reader's library,
# the commands without a PDF do not load it, the PDF commands do, and on a
# system without it a PDF command says so, ends with status 1 and writes
# nothing while every other output still works.
#   pdf_library_e2e.sh path/to/tvxtest
set -u
bin=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/tvx-pdf-library.XXXXXX")
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

needed=$(readelf -d "$bin" | grep NEEDED)
for library in libcups libcairo libtomlplusplus; do
  if grep -q "$library" <<<"$needed"; then fail "the binary names $(grep -o "$library[^]]*" <<<"$needed")"; fi
done

{
  cat "$(dirname "$0")/plan_relay.toml"
  echo 'date = "2026-12-23"'
  cat "$(dirname "$0")/plan_unit_m1.toml"
} >"$dir/plan.toml"

# Runs a command and puts the shared libraries it loads, one per line as
# the loader names them, in $libraries; fails with the command.
run_listing_libraries() {
  LD_DEBUG=files "$@" >/dev/null 2>"$dir/loader" </dev/null
  local status=$?
  libraries=$(sed -n 's/.*file=\([^ ]*\).*/\1/p' "$dir/loader")
  [ "$status" -eq 0 ] || fail "'$*' ended with status $status: $(grep -v file= "$dir/loader")"
}

args=(M1 --rated 5 --reach 5 --theta-z1 75 --current 5 --step 15)
without_pdf=(
  "table ${args[*]}"
  "table ${args[*]} --format json"
  "range M1 --rated 5 --reach 5 --theta-z1 75"
  "plot ${args[*]} -o $dir/m1.png"
  "plan $dir/plan.toml"
  "sheet $dir/plan.toml -o $dir/sheet.csv"
)
for command in "${without_pdf[@]}"; do
  # shellcheck disable=SC2086
  run_listing_libraries "$bin" $command
  grep -q libcairo <<<"$libraries" && fail "'tvxtest $command' loads libcairo"
done
[ -s "$dir/sheet.csv" ] || fail "no CSV sheet was written"
# Results with every testable row measured at its low end.
awk -F, -v OFS=, 'NR == 1 || $4 == "0.00" { print; next } { sub(/\r$/, ""); $7 = $5; print $0 "\r" }' \
  "$dir/sheet.csv" >"$dir/results.csv"
for command in "sheet $dir/plan.toml -o $dir/sheet.pdf" \
  "report $dir/plan.toml --results $dir/results.csv -o $dir/report.pdf"; do
  # shellcheck disable=SC2086
  run_listing_libraries "$bin" $command
  grep -q '^libcairo\.so\.2$' <<<"$libraries" || fail "'tvxtest $command' does not load libcairo"
done
pdftotext "$dir/sheet.pdf" - | grep -q "Zone 1 phase" || fail "the PDF sheet has no unit"
pdftotext "$dir/report.pdf" - | grep -q "Overall verdict: PASS" || fail "the PDF report does not pass"

# Without the library: it is hidden, in a mount namespace of this
# command's own, behind an empty file.
library=$(ldconfig -p | awk '$1 == "libcairo.so.2" { print $NF; exit }')
: >"$dir/empty.so"
without_cairo() {
  unshare -m sh -c "mount --bind '$dir/empty.so' '$library' && exec \"\$0\" \"\$@\"" "$@" \
    >"$dir/out" 2>"$dir/err" </dev/null
}
if [ -n "$library" ] && unshare -m sh -c "mount --bind '$dir/empty.so' '$library'" 2>/dev/null; then
  message="tvxtest: cannot make the PDF: the drawing library libcairo.so.2 cannot be loaded (install libcairo2)"
  echo "an older sheet" >"$dir/old.pdf"
  : >"$dir/out" >"$dir/err"
  files_before=$(ls -a "$dir")
  for command in "sheet $dir/plan.toml -o $dir/new.pdf" "sheet $dir/plan.toml -o $dir/old.pdf" \
    "report $dir/plan.toml --results $dir/results.csv -o $dir/new.pdf"; do
    # shellcheck disable=SC2086
    without_cairo "$bin" $command
    status=$?
    [ "$status" -eq 1 ] || fail "without libcairo '$command' ended with status $status"
    [ "$(cat "$dir/err")" = "$message" ] || fail "without libcairo '$command' said: $(cat "$dir/err")"
  done
  [ -e "$dir/new.pdf" ] && fail "a PDF was written without libcairo"
  [ "$(cat "$dir/old.pdf")" = "an older sheet" ] || fail "the older sheet was changed"
  [ "$(ls -a "$dir")" = "$files_before" ] || fail "something was left behind: $(ls "$dir")"
  # Everything else goes on as before.
  without_cairo "$bin" sheet "$dir/plan.toml" -o "$dir/again.csv" ||
    fail "without libcairo the CSV sheet fails: $(cat "$dir/err")"
  cmp -s "$dir/sheet.csv" "$dir/again.csv" || fail "without libcairo the CSV sheet differs"
  without_cairo "$bin" report "$dir/plan.toml" --results "$dir/results.csv" -o "$dir/report.json" ||
    fail "without libcairo the JSON report fails: $(cat "$dir/err")"
  without_cairo "$bin" table "${args[@]}" || fail "without libcairo the table fails: $(cat "$dir/err")"
  grep -q "75" "$dir/out" || fail "without libcairo the table is empty"
else
  echo "cannot hide libcairo here (needs root and mount namespaces): not tried"
fi

[ "$failures" -eq 0 ] && echo "PDF library: all checks passed"
exit $((failures > 0))
