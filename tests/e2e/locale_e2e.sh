#!/usr/bin/env bash
# Numbers are written the same in every locale: every command, and the
# recorder's screen, give the same bytes under a German locale (decimal
# comma, made here with localedef) as under C.UTF-8.
#   locale_e2e.sh path/to/tvxtest
set -u
source "$(dirname "$0")/lib.sh"
bin=$(realpath "$1")
dir=$TVX_E2E_DIR
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$dir/locales"
localedef -i de_DE -f UTF-8 "$dir/locales/de_DE.UTF-8" 2>"$dir/localedef.err" ||
  { echo "FAIL: localedef: $(cat "$dir/localedef.err")"; exit 1; }
german=(env LOCPATH="$dir/locales" LC_ALL=de_DE.UTF-8)
[ "$("${german[@]}" printf '%.2f' 1.5)" = "1,50" ] || { echo "FAIL: the German locale is not in use"; exit 1; }

{
  cat "$(dirname "$0")/plan_relay.toml"
  echo 'voltage-limit = 150'
  cat "$(dirname "$0")/plan_unit_m1.toml"
  cat <<'PLAN'

[[unit]]
name = "Zone 1 ground"
type = "M1G"
rated = 5
reach = 4.2
theta-z1 = 74.6
ke-magnitude = 0.8
ke-angle = -5
step = 10
PLAN
} >"$dir/plan.toml"
"$bin" sheet "$dir/plan.toml" -o "$dir/sheet.csv" || fail "no sheet"
awk -F, -v OFS=, 'NR == 1 || $4 == "0.00" { print; next }
  { sub(/\r$/, ""); if (NR % 2) { $7 = $5 + 0.25; $8 = "2027-01-02T09:14:05+01:00" } print $0 "\r" }' \
  "$dir/sheet.csv" >"$dir/results.csv"

# The PDFs name the moment they were made; everything else must match.
same_files() {
  python3 - "$1" "$2" <<'PY'
import re, sys
a, b = (re.sub(rb"/CreationDate \(D:[^)]*\)", b"", open(p, "rb").read()) for p in sys.argv[1:])
sys.exit(a != b)
PY
}

# compare NAME OUTPUT ARG...: the command's status, standard output and
# error, and the file OUTPUT names (or "-"), in both locales.
compare() {
  local name=$1 output=$2
  shift 2
  for where in c de; do
    mkdir -p "$dir/$where"
    local -a run=(env LC_ALL=C.UTF-8)
    [ "$where" = de ] && run=("${german[@]}")
    (cd "$dir/$where" && "${run[@]}" "$bin" "$@" >"$dir/$where/$name.out" 2>"$dir/$where/$name.err"
     echo $? >"$dir/$where/$name.status")
  done
  for part in out err status; do
    cmp -s "$dir/c/$name.$part" "$dir/de/$name.$part" ||
      fail "$name: the standard $part differs: $(diff "$dir/c/$name.$part" "$dir/de/$name.$part" | head -4)"
  done
  [ "$output" = - ] || [ -s "$dir/c/$output" ] || fail "$name: no $output ($(cat "$dir/c/$name.err"))"
  [ "$output" = - ] || same_files "$dir/c/$output" "$dir/de/$output" || fail "$name: $output differs"
}

table=(table M1 --rated 5 --reach 5.5 --theta-z1 74.6 --current 4.5 --step 5)
compare table-text table.txt "${table[@]}" -o table.txt
compare table-utf8 - "${table[@]}" --encoding utf-8
compare table-csv table.csv "${table[@]}" --format csv -o table.csv
compare table-json table.json "${table[@]}" --format json -o table.json
compare range - range M1G --rated 1 --reach 2.25 --theta-z1 75 --theta-z0 70 --k0 3.2 --tau 90
compare range-refused - range M1 --rated 5 --reach 5 --theta-z1 75 --current 99.5
compare plot-svg m4.svg plot M4 --rated 5 --direction forward --reach 5 --offset 0.2 --theta-z1 75 \
  --tau 90 --step 15 -o m4.svg
compare plot-png m4.png plot M4 --rated 5 --direction forward --reach 5 --offset 0.2 --theta-z1 75 \
  --tau 90 --step 15 -o m4.png
compare refused - table M1 --rated 5 --reach 99.5 --theta-z1 75
compare plan - plan "$dir/plan.toml"
compare sheet-csv sheet.csv sheet "$dir/plan.toml" -o sheet.csv
compare sheet-comma sheet-comma.csv sheet "$dir/plan.toml" -o sheet-comma.csv --decimal-comma
compare sheet-pdf sheet.pdf sheet "$dir/plan.toml" -o sheet.pdf
compare report-json report.json report "$dir/plan.toml" --results "$dir/results.csv" -o report.json
compare report-pdf report.pdf report "$dir/plan.toml" --results "$dir/results.csv" -o report.pdf
compare help - --help
compare record-help - record --help

# The recorder: a value above the test set's limit is refused with the
# limit in its message; a stored one shows its deviation.
for where in c de; do
  locale=(-e LC_ALL=C.UTF-8)
  [ "$where" = de ] && locale=(-e LOCPATH="$dir/locales" -e LC_ALL=de_DE.UTF-8)
  rm -f "$dir/$where.csv" "$dir/$where.history.csv"
  tvx_start "${locale[@]}" -- "$bin" record "$dir/plan.toml" --results "$dir/$where.csv"
  tvx_wait_for "Units of the plan" || exit 1
  tvx_type b
  tvx_wait_for "Operate voltage at" || exit 1
  tvx_type 12.5
  tvx_key Enter
  tvx_wait_for "12.5 V stored" || fail "$where: 12.5 was not stored"
  tvx_type 151.25
  tvx_key Enter
  tvx_wait_for "voltage limit" || fail "$where: 151.25 was not refused"
  tvx_wait_idle || exit 1
  tvx_screen >"$dir/$where.screen"
  tvx_key Escape
  tvx_wait_for "Units of the plan" || exit 1
  tvx_type c
  tvx_wait_exit 5 >/dev/null
  tvx_stop
done
grep -q "voltage-limit = 150 V" "$dir/c.screen" || fail "the refusal: $(grep -i limit "$dir/c.screen")"
cmp -s "$dir/c.screen" "$dir/de.screen" ||
  fail "the recorder's screen differs: $(diff "$dir/c.screen" "$dir/de.screen" | head -6)"
sed 's/,[^,]*\r$//' "$dir/c.csv" >"$dir/c.untimed"
sed 's/,[^,]*\r$//' "$dir/de.csv" >"$dir/de.untimed"
cmp -s "$dir/c.untimed" "$dir/de.untimed" || fail "the recorder's results differ"

[ "$failures" -eq 0 ] || exit 1
echo "locale_e2e: all checks passed"
