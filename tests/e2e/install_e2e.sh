#!/usr/bin/env bash
# `cmake --install` puts the program, its manual page and its bash
# completion where Linux users look for them, and they work from there.
set -u
binary=$1
build=$(dirname "$binary")
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tvx-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install failed" >&2; exit 1; }
installed="$prefix/bin/tvxtest"
page="$prefix/share/man/man1/tvxtest.1"
completion="$prefix/share/bash-completion/completions/tvxtest"
for f in "$installed" "$page" "$completion"; do [ -f "$f" ] || fail "not installed: $f"; done
[ "$failures" -eq 0 ] || exit "$failures"

"$installed" --version | grep -qx "tvxtest [0-9.]*" || fail "the installed program does not run"
# A packager's install: the prefix the files are for, under DESTDIR.
DESTDIR="$prefix/staged" cmake --install "$build" --prefix /usr >/dev/null ||
  fail "the install into DESTDIR failed"
for f in bin/tvxtest share/man/man1/tvxtest.1 share/bash-completion/completions/tvxtest; do
  [ -f "$prefix/staged/usr/$f" ] || fail "not installed under DESTDIR: usr/$f"
done
# Nothing but those three, whatever the build made.
staged=$(cd "$prefix/staged" && find . -type f | sort | tr '\n' ' ')
[ "$staged" = "./usr/bin/tvxtest ./usr/share/bash-completion/completions/tvxtest ./usr/share/man/man1/tvxtest.1 " ] ||
  fail "DESTDIR holds: $staged"

# The manual page holds every option of every command, as the help lists them
# (as a reader sees it: the page writes their dashes as minus signs).
shown=$(mandoc -T ascii -O width=300 "$page" | sed 's/.\x08//g')
for command in table range plot plan sheet report record; do
  grep -qF ".SS tvxtest $command" "$page" || fail "manual page lacks the command $command"
  for option in $("$installed" $command --help | grep -o -- '--[a-z0-9-]*' | sort -u); do
    grep -qF -- "$option" <<<"$shown" ||
      fail "manual page lacks $command $option"
  done
done
head -n 1 "$page" | grep -qE '^\.TH TVXTEST 1 "[0-9]{4}-[0-9]{2}-[0-9]{2}" ' ||
  fail "manual page has no dated title line: $(head -n 1 "$page")"
# Every setting the program reads from the environment is described.
src=$(cd "$(dirname "$0")/../../src" && pwd)
environment=$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$page")
for name in $(grep -rhoE 'getenv\("[A-Z_0-9]+"\)|"TVXTEST_[A-Z_0-9]+"' "$src" | grep -oE '[A-Z][A-Z_0-9]+' |
  sort -u); do
  grep -qw -- "$name" <<<"$environment" || fail "manual page's ENVIRONMENT lacks $name"
done
grep -qF "Any other value is ignored: the terminal's answers decide." <<<"$environment" ||
  fail "manual page does not say that another TVXTEST_GRAPHICS value is ignored"
# A reproducible build dates the page by SOURCE_DATE_EPOCH.
SOURCE_DATE_EPOCH=86400 cmake -DTVXTEST="$installed" -DVERSION=0 -DOUTPUT="$prefix/dated.1" \
  -P "$src/../tools/make_man_page.cmake" || fail "the manual page cannot be made"
head -n 1 "$prefix/dated.1" | grep -qF '.TH TVXTEST 1 "1970-01-02"' ||
  fail "SOURCE_DATE_EPOCH does not date the page: $(head -n 1 "$prefix/dated.1")"

# completions WORDS...: what bash offers for the last word.
completions() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tvxtest
           [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ "$completion" "$installed" "$@"
}
check() {  # check WORDS... = EXPECTED
  local expected=${*: -1} words=("${@:1:$#-2}")
  local got
  got=$(completions "${words[@]}")
  [ "$got" = "$expected" ] || fail "completing '${words[*]}': got '$got', expected '$expected'"
}
check "" = "--help --version plan plot range record report sheet table "
check rec = "record "
check ta = "table "
check table M = "M1 M1G M4 M4G MOB MT/M3 MTG/M3G "
check plot M4 --r = "--rated --reach --reference "
check table M1 --format "" = "csv json text "
check range M1 --th = "--theta-z0 --theta-z1 "
check range M1 --enc = ""
check table M1 --encoding u = "utf-8 "
check plot M1 --mode "" = "11 12 2 9 "
check table M1 --reach "" = ""
check record --r = "--results "
check report plan.toml - = "--as-found --format --help --output --previous --results "
# Each command's own options: none that only its notes mention.
check sheet plan.toml --r = ""
check sheet plan.toml --decimal-comma --f = "--force --format "
check range M1 --o = "--offset "
# Each command's own forms.
check plot M1 --format "" = "png svg "
check sheet plan.toml --format "" = "csv pdf "
check report plan.toml --format "" = "json pdf "
# The unit wherever it is still to come, after options too.
check table --rated 5 "" = "M1 M1G M4 M4G MOB MT/M3 MTG/M3G "
check plot --rated 5 --reach 2 M4 = "M4 M4G "
check range --rated=5 M = "M1 M1G M4 M4G MOB MT/M3 MTG/M3G "
check range --rated = 5 M = "M1 M1G M4 M4G MOB MT/M3 MTG/M3G "
check table M1 --format = "" = "csv json text "
check table --rated 5 M1 --st = "--step "
# The plan is a TOML file, and a folder may hold one.
mkdir -p "$prefix/work/plans"
touch "$prefix/work/lakeport.toml" "$prefix/work/notes.txt"
(
  cd "$prefix/work" || exit 1
  failures=0
  check record "" = "lakeport.toml plans "
  check record lakeport.toml --results no = "notes.txt "
  check report --results notes.txt "" = "lakeport.toml plans "
  check sheet --force l = "lakeport.toml "
  exit "$failures"
) || failures=$((failures + 1))

[ "$failures" -eq 0 ] && echo "install: all checks passed"
exit "$failures"
