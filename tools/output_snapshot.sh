#!/usr/bin/env bash
# Runs one tvxtest binary through the command line's outputs and writes what
# it says, its exit statuses and the files it makes into a folder, so two
# builds can be compared with diff -r (tools/compare_outputs.sh does that).
# The clock is the only thing that differs from run to run: the PDFs' creation
# date is zeroed, everything else is kept byte for byte.
#   output_snapshot.sh path/to/tvxtest OUT-DIR
set -u
bin=$(realpath "$1")
out=$2
rm -rf "$out"
mkdir -p "$out"/{help,tables,refusals,plans}
export TZ=UTC LC_ALL=C.UTF-8 TVXTEST_GRAPHICS=0

# run NAME ARGS...: stdout, stderr and the status of one command, in one file;
# standard input is the file named by $stdin, or nothing.
run() {
  local name=$1
  shift
  {
    "$bin" "$@" 2>"$out/$name.err" <"${stdin:-/dev/null}"
    echo "status $?"
    echo "--- stderr"
    cat "$out/$name.err"
  } >"$out/$name" 2>&1
  rm -f "$out/$name.err"
}

# PDFs carry the moment they were made; zero its digits (same length, so the
# cross-reference offsets stay right).
zero_pdf_dates() {
  local f
  for f in "$@"; do
    [ -f "$f" ] && perl -pi -e 's/(CreationDate \(D:)\d+/$1 . "0" x 14/ge' "$f"
  done
}

# --- help and version ------------------------------------------------------------
run help/top --help
run help/version --version
for c in table range plot plan sheet report record; do run "help/$c" "$c" --help; done

# --- table, range and plot over a spread of settings --------------------------------
n=0
for rated in 1 5; do for reach in 0.5 3.7 12.25 49.9; do for tz in 45 62.5 75 90; do
  for fmt in text csv json; do
    for step in 5 15; do
      run tables/t$((n += 1)) table M1 --rated $rated --reach $reach --theta-z1 $tz --step $step --format $fmt --encoding utf-8
      run tables/t$((n += 1)) table M1G --rated $rated --reach $reach --theta-z1 $tz --theta-z0 70 --k0 3.2 --step $step --format $fmt
      run tables/t$((n += 1)) table MT/M3 --rated $rated --reach $reach --theta-z1 $tz --tau 105 --step $step --format $fmt --reference phase-ground
      run tables/t$((n += 1)) table M4G --rated $rated --direction reverse --reach $reach --offset 0.2 --theta-z1 $tz --theta-z0 50 --k0 1.5 --tau 110 --current 2.3 --step $step --format $fmt
      run tables/t$((n += 1)) table MOB --rated $rated --reach $reach --theta-z1 $tz --tau 47 --step $step --format $fmt
      run tables/t$((n += 1)) table MTG/M3G --rated $rated --reach $reach --theta-z1 $tz --theta-z0 65 --k0 2.7 --tau 120 --step $step --format $fmt
      run tables/t$((n += 1)) table M4 --rated $rated --direction forward --reach $reach --offset 0.1 --theta-z1 $tz --tau 95 --step $step --format $fmt
    done
    run tables/r$((n += 1)) range M1G --rated $rated --reach $reach --theta-z1 $tz --theta-z0 70 --k0 3.2 --format $fmt
    run tables/r$((n += 1)) range M4 --rated $rated --direction forward --reach $reach --offset 0.1 --theta-z1 $tz --tau 95 --format $fmt
  done
  run tables/p$((n += 1)) plot M4 --rated $rated --direction forward --reach $reach --offset 0.2 --theta-z1 $tz --tau 90 --step 15 -o "$out/tables/p$n.svg"
  run tables/q$((n += 1)) plot MOB --rated $rated --reach $reach --theta-z1 $tz --tau 120 --step 10 -o "$out/tables/q$n.svg"
  run tables/g$((n += 1)) plot M1G --rated $rated --reach $reach --theta-z1 $tz --theta-z0 70 --k0 3.2 --step 15 -o "$out/tables/g$n.png"
done; done; done
# Every graphics mode's layout, both directions, as pixels and as vectors.
for mode in 12 11 9 2; do for kind in png svg; do
  run tables/m$mode-m4r-$kind plot M4 --rated 5 --direction reverse --reach 7.5 --offset 0.3 --theta-z1 70 --tau 105 --step 5 --mode $mode -o "$out/tables/m$mode-m4r.$kind"
  run tables/m$mode-m4gr-$kind plot M4G --rated 1 --direction reverse --reach 20 --theta-z1 80 --theta-z0 60 --k0 2 --tau 90 --step 10 --mode $mode -o "$out/tables/m$mode-m4gr.$kind"
  run tables/m$mode-m4gf-$kind plot M4G --rated 1 --direction forward --reach 20 --theta-z1 80 --theta-z0 60 --k0 2 --tau 90 --step 10 --mode $mode -o "$out/tables/m$mode-m4gf.$kind"
  run tables/m$mode-m3-$kind plot MT/M3 --rated 5 --reach 3.7 --theta-z1 62.5 --tau 105 --step 15 --reference phase-ground --mode $mode -o "$out/tables/m$mode-m3.$kind"
done; done
run tables/encoding-cp437 table M1 --rated 5 --reach 5 --theta-z1 75 --step 15 --encoding cp437
run tables/to-file table M1 --rated 5 --reach 5 --theta-z1 75 --step 15 -o "$out/tables/to-file.txt"

# --- what the command line refuses -------------------------------------------------
n=0
while IFS= read -r line; do
  # shellcheck disable=SC2086 # each line is a command line, split on purpose
  run refusals/r$((n += 1)) $line
done <<'REFUSED'
table
table M9 --rated 5 --reach 5 --theta-z1 75
table M1 --rated 3 --reach 5 --theta-z1 75
table M1 --rated 5 --reach 60 --theta-z1 75
table M1 --rated 5 --reach five --theta-z1 75
table M1 --rated 5 --reach 5
table M1 --rated 5 --reach 5 --theta-z1 75 --current 99
table M1 --rated 5 --reach 5 --theta-z1 75 --step 7
table M1 --rated 5 --reach 5 --theta-z1 75 --tau 90
table M1G --rated 5 --reach 5 --theta-z1 75 --theta-z0 70
table M4 --rated 5 --reach 5 --theta-z1 75 --tau 90
table MOB --rated 5 --reach 5 --theta-z1 75 --tau 10
table M1 --rated 5 --reach 5 --theta-z1 75 --format xml
table M1 --rated 5 --reach 5 --theta-z1 75 --bogus
range MT/M3 --rated 1 --reach 30 --theta-z1 75 --tau 105 --current 0.1
plot M1 --rated 5 --reach 5 --theta-z1 75
plot M1 --rated 5 --reach 5 --theta-z1 75 -o x.gif
plan
plan /nonexistent/plan.toml
sheet
report
record
nonsense
REFUSED

# --- plans: plan, sheet, report ----------------------------------------------------
plans=$out/plans
relay() {
  cat <<'TOML'
[relay]
station = "Lakeport 138 kV"
bay = "Line 4 to Harbor Way"
model = "TVX"
serial = "TVX-0425-1187"
setting-group = "1"
ct-ratio = "1200/5"
vt-ratio = "138000/115"

[test]
tester = "R. Okafor"
test-set = "three-phase test set, serial 4471"
date = "2026-12-23"
time-tolerance = "2 % or 10 ms, the larger"
TOML
}
unit() {
  case $1 in
  1) printf '\n[[unit]]\nname = "Zone 1 phase"\ntype = "M1"\nrated = 5\nreach = 5\ntheta-z1 = 75\nstep = 5\ncurrent = 5\n' ;;
  2) printf '\n[[unit]]\nname = "Zone 2"\ntype = "MT/M3"\nrated = 5\nreach = 8.5\ntheta-z1 = 80\ntau = 105\nstep = 5\nreference = "phase-ground"\n' ;;
  3) printf '\n[[unit]]\nname = "Zone 3 offset"\ntype = "M4"\nrated = 5\ndirection = "forward"\nreach = 5\noffset = 0.2\ntheta-z1 = 75\ntau = 90\nstep = 5\ncurrent = 5\n' ;;
  4) printf '\n[[unit]]\nname = "Blinder"\ntype = "MOB"\nrated = 1\nreach = 30\ntheta-z1 = 85\ntau = 60\nstep = 10\n' ;;
  5) printf '\n[[unit]]\nname = "Zone 1 ground"\ntype = "M1G"\nrated = 5\nreach = 4.2\ntheta-z1 = 80\ntheta-z0 = 72\nk0 = 3.2\nstep = 5\n' ;;
  6) printf '\n[[unit]]\nname = "Zone 2 ground"\ntype = "MTG/M3G"\nrated = 5\nreach = 6\ntheta-z1 = 80\ntheta-z0 = 75\nk0 = 2.7\ntau = 120\nstep = 5\ncurrent = 4\n' ;;
  7) printf '\n[[unit]]\nname = "Zone 4 reverse"\ntype = "M4G"\nrated = 1\ndirection = "reverse"\nreach = 40\ntheta-z1 = 75\ntheta-z0 = 70\nk0 = 3\ntau = 95\nstep = 5\n' ;;
  esac
}
{ relay; unit 1; } >"$plans/one.toml"
{ relay; for u in 1 2 3 4 5 6 7; do unit $u; done; } >"$plans/seven.toml"
{
  relay
  unit 1
  printf 'loops = ["A-B", "C-A"]\ncheck = true\ntimer = 0.30\n'
  unit 5
  printf 'loops = ["A-G", "B-G"]\ntest-angles = [50.1, 80.1, 110.1]\n'
} >"$plans/loops.toml"
for p in one seven loops; do
  run plans/$p.plan plan "$plans/$p.toml"
  run plans/$p.sheet-csv sheet "$plans/$p.toml" -o "$plans/$p.sheet.csv"
  run plans/$p.sheet-comma sheet "$plans/$p.toml" --decimal-comma -o "$plans/$p.comma.csv"
  run plans/$p.sheet-pdf sheet "$plans/$p.toml" -o "$plans/$p.sheet.pdf"
  # Results: every row measured at its nominal value but every fifth a volt
  # high, every seventh left out; shots answered, times near the zone time.
  awk -F, -v OFS=, 'NR == 1 { print; next }
    { n++ }
    n % 7 == 0 { print; next }
    $10 ~ /^V/ { $12 = (n % 3 ? "no" : "yes"); $8 = "2026-12-23T10:00:00+00:00"; print; next }
    $10 == "time" { $13 = sprintf("%.3f", 0.29 + (n % 4) * 0.01); $8 = "2026-12-23T10:00:00+00:00"; print; next }
    $4 + 0 > 0 { $7 = (n % 5 ? $4 : sprintf("%.2f", $4 + 1)); $8 = "2026-12-23T10:00:00+00:00" }
    { print }' "$plans/$p.sheet.csv" >"$plans/$p.results.csv"
  # The readings before adjusting: every row 3 % high.
  awk -F, -v OFS=, 'NR > 1 && $4 + 0 > 0 && $10 !~ /^V|time/ { $7 = sprintf("%.2f", $4 * 1.03); $8 = "2026-12-22T09:00:00+00:00" } { print }' \
    "$plans/$p.sheet.csv" >"$plans/$p.as-found.csv"
  run plans/$p.report-json report "$plans/$p.toml" --results "$plans/$p.results.csv" -o "$plans/$p.report.json"
  run plans/$p.report-pdf report "$plans/$p.toml" --results "$plans/$p.results.csv" -o "$plans/$p.report.pdf"
  run plans/$p.report-previous report "$plans/$p.toml" --results "$plans/$p.results.csv" \
    --previous "$plans/$p.report.json" --as-found "$plans/$p.as-found.csv" -o "$plans/$p.again.json"
  run plans/$p.report-previous-pdf report "$plans/$p.toml" --results "$plans/$p.results.csv" \
    --previous "$plans/$p.report.json" --as-found "$plans/$p.as-found.csv" -o "$plans/$p.again.pdf"
done
# A history beside the results: superseded values in the appendix.
cp "$plans/seven.results.csv" "$plans/history.csv"
awk -F, -v OFS=, 'NR > 1 && $7 != "" && NR % 6 == 0 { print "2026-12-23T09:30:00+00:00", $1, $2, sprintf("%.2f", $7 + 2), $7 }' \
  "$plans/seven.results.csv" | { echo "at,unit,alpha,old,new"; cat; } >"$plans/history.history.csv"
run plans/history.report-pdf report "$plans/seven.toml" --results "$plans/history.csv" -o "$plans/history.report.pdf"
run plans/history.report-json report "$plans/seven.toml" --results "$plans/history.csv" -o "$plans/history.report.json"
stdin=$plans/seven.toml run plans/stdin-json report - --results "$plans/seven.results.csv" --format json -o -

# Plans the reader refuses, each for one reason.
n=0
while IFS='|' read -r from to; do
  n=$((n + 1))
  sed "s/$from/$to/" "$plans/loops.toml" >"$plans/bad$n.toml"
  run plans/bad$n.plan plan "$plans/bad$n.toml"
  run plans/bad$n.sheet sheet "$plans/bad$n.toml" -o "$plans/bad$n.csv"
done <<'BROKEN'
reach = 5$|reach = 60
reach = 5$|reach = "five"
theta-z1 = 75|theta-z1 = 75\ntheta-z1 = 80
type = "M1"|type = "M9"
"C-A"\]|"C-G"]
test-angles = \[50.1, 80.1, 110.1\]|test-angles = [51]
test-angles = \[50.1, 80.1, 110.1\]|test-angles = []
rated = 5|rated = 3
step = 5|stepp = 5
\[relay\]|[relay
timer = 0.30|timer = -1
BROKEN
# A results file the plan does not match.
sed 's/^Zone 1 phase,+75.0,,50.00/Zone 1 phase,+75.0,,51.00/' "$plans/one.results.csv" >"$plans/wrong.csv"
run plans/wrong-results report "$plans/one.toml" --results "$plans/wrong.csv" -o "$plans/wrong.json"

zero_pdf_dates "$plans"/*.pdf
