#!/usr/bin/env bash
# The Debian package a build makes (its `package` target, through CPack) is
# one lintian passes without an error or a warning, carries everything the
# program needs, and installs into a root of its own where the program runs.
# Usage: debian_package.sh BUILD_DIR
set -u
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tvx-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; echo "FAIL: cpack made no package" >&2; exit 1; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$scratch/out/tvxtest_${version}_amd64.deb"
[ -f "$deb" ] || { echo "FAIL: no $deb; made: $(ls "$scratch/out")" >&2; exit 1; }

# As root lintian says on standard error that it is not recommended; its
# findings are on standard output.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>"$scratch/lintian.err" ||
  fail "lintian: $(cat "$scratch/lintian.log" "$scratch/lintian.err")"
grep -E '^[EW]: ' "$scratch/lintian.log" && fail "lintian reports the lines above"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/tvxtest ./usr/share/man/man1/tvxtest.1.gz \
  ./usr/share/bash-completion/completions/tvxtest ./usr/share/doc/tvxtest/copyright \
  ./usr/share/doc/tvxtest/changelog.gz; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing from the build or the tests, and no uncompressed page.
unexpected=$(grep -v -e '/$' -e '^./usr/bin/tvxtest$' -e '^./usr/share/man/man1/tvxtest.1.gz$' \
  -e '^./usr/share/bash-completion/completions/tvxtest$' -e '^./usr/share/doc/tvxtest/' <<<"$contents")
[ -z "$unexpected" ] || fail "the package holds more: $unexpected"

field() { dpkg-deb -f "$deb" "$1"; }
for library in libcups2 libcairo2 fonts-dejavu-core; do
  grep -qw "$library" <<<"$(field Recommends)" || fail "Recommends lacks $library: $(field Recommends)"
done
# Depends comes from the libraries the binary links, not from a list.
for library in libc6 libncursesw6 libsixel1 libpng16-16 libstdc++6; do
  grep -qw "$library" <<<"$(field Depends)" || fail "Depends lacks $library: $(field Depends)"
done
grep -qw libcups2 <<<"$(field Depends)" && fail "libcups2 is a Depends; it is loaded only to print"
dpkg-deb -I "$deb" | grep -q '^ Recommends: ' || fail "dpkg-deb -I shows no Recommends"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), project $version"

# Installed with dpkg into a root of its own (the machine's dpkg database
# and files are not touched); the libraries come from the machine.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-depends --log=/dev/null -i "$deb" \
  >"$scratch/dpkg.log" 2>&1 || fail "dpkg -i into a scratch root: $(cat "$scratch/dpkg.log")"
installed="$root/usr/bin/tvxtest"
[ "$("$installed" --version)" = "tvxtest $version" ] ||
  fail "the installed program's --version: $("$installed" --version 2>&1)"
changelog_version=$(zcat "$root/usr/share/doc/tvxtest/changelog.gz" | sed -n '1s/^tvxtest (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version"
zcat "$root/usr/share/man/man1/tvxtest.1.gz" | mandoc -T lint -W warning >"$scratch/mandoc.log" 2>&1 ||
  fail "the packaged manual page: $(cat "$scratch/mandoc.log")"

[ "$failures" -eq 0 ] && echo "package: all checks passed"
exit "$failures"
