#!/usr/bin/env bash
# The manual page passes `mandoc -T lint` and its section for each command
# holds every option that command's --help lists, so an option added to the
# program cannot be left out of the page.
# Usage: man_page.sh TVXTEST PAGE
set -u
binary=$1
page=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tvx-man.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

commands="table range plot plan sheet report record"

# missing_options PAGE: "COMMAND OPTION" for each option the page lacks.
missing_options() {
  # As a reader sees it, without the overstrikes of bold.
  mandoc -T ascii -O width=300 "$1" | sed 's/.\x08//g' >"$scratch/page.txt"
  local command option section
  for command in $commands; do
    section=$(awk -v title="   tvxtest $command" \
      '$0 == title { on = 1; next } on && /^(   )?[^ ]/ { exit } on' "$scratch/page.txt")
    [ -n "$section" ] || { echo "$command (no section)"; continue; }
    # The names in the entries of its Positionals and Options, not those the
    # notes mention.
    for option in $("$binary" $command --help | sed -n '/^Options:$/,/^$/p' |
      grep -oE '^  -[^ ]*' | tr ',' '\n' | grep -oE -- '-[-a-z0-9]+'); do
      grep -qE -- "(^|[ ,])$option( |,|$)" <<<"$section" || echo "$command $option"
    done
  done
}

mandoc -T lint "$page" >"$scratch/lint" 2>&1 || fail "mandoc -T lint: $(cat "$scratch/lint")"
missing=$(missing_options "$page")
[ -z "$missing" ] || fail "the manual page lacks: $missing"
# The page carries the sections a reader looks for.
for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS KEYS ENVIRONMENT FILES "EXIT STATUS" \
  "ERROR NUMBERS" EXAMPLES "SEE ALSO"; do
  grep -qxF ".SH $section" "$page" || fail "the manual page has no section $section"
done
for name in RESULTS.csv.lock RESULTS.history.csv "128 + n" lp lpstat xterm; do
  mandoc -T ascii "$page" | sed 's/.\x08//g' | grep -qF "$name" || fail "the manual page lacks $name"
done

# The check itself sees an option left out: the page without the entry of
# plot's --mode is refused for exactly that.
awk '/^\.SS tvxtest plot$/ { on = 1 } /^\.SS tvxtest plan$/ { on = 0 }
     on && /^\\fB\\-\\-mode\\fR/ { getline; drop = 1 } !drop { print } { drop = 0 }' "$page" |
  sed '/^\.TP$/{N;/\n\.TP$/D}' >"$scratch/without-mode.1"
[ "$(missing_options "$scratch/without-mode.1")" = "plot --mode" ] ||
  fail "a page without plot's --mode is not refused for it: '$(missing_options "$scratch/without-mode.1")'"

[ "$failures" -eq 0 ] && echo "manual page: all checks passed"
exit "$failures"
