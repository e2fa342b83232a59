#!/usr/bin/env bash
# The real binary's -o on what a user names besides a plain file: its own
# standard output by name (also as an ordinary user), a device node, and a
# full disk for a plot picture (exit status 1, the old picture whole).
#   cli_outputs_e2e.sh path/to/tvxtest
set -u
# The full disk needs a mount of this test's own, in a mount namespace
# nobody else sees.
if [ "$(id -u)" = 0 ] && [ -z "${TVX_E2E_OWN_MOUNTS:-}" ] &&
   unshare -m --propagation private true 2>/dev/null; then
  TVX_E2E_OWN_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
bin=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/tvx-cli-outputs-e2e.XXXXXX")
chmod 755 "$dir"
trap 'umount -l "$dir/disk" 2>/dev/null; rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

m1=(table M1 --rated 5 --reach 5 --theta-z1 75 --current 5 --step 15)
plot=(plot M1 --rated 5 --reach 5 --theta-z1 75 --step 15)

# As an ordinary user: root is one only where it lets go of root.
as_user=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

"$bin" "${m1[@]}" >"$dir/expected" || fail "the table to standard output failed"
[ -s "$dir/expected" ] || fail "no table on standard output"
for name in /dev/stdout /dev/fd/1 /proc/self/fd/1; do
  "${as_user[@]}" "$bin" "${m1[@]}" -o "$name" >"$dir/got" 2>"$dir/err" ||
    fail "-o $name to a file: $(cat "$dir/err")"
  cmp -s "$dir/got" "$dir/expected" || fail "-o $name to a file: not the table"
  "${as_user[@]}" "$bin" "${m1[@]}" -o "$name" 2>"$dir/err" | cat >"$dir/got" ||
    fail "-o $name to a pipe: $(cat "$dir/err")"
  cmp -s "$dir/got" "$dir/expected" || fail "-o $name to a pipe: not the table"
done
# ">>" keeps what is there: the table comes after it.
printf 'earlier\n' >"$dir/appended"
"$bin" "${m1[@]}" -o /dev/stdout >>"$dir/appended" || fail "-o /dev/stdout appending failed"
cmp -s <(tail -c +9 "$dir/appended") "$dir/expected" || fail ">> did not append the table"
[ "$(head -n 1 "$dir/appended")" = earlier ] || fail ">> lost what was there"

if [ "$(id -u)" = 0 ] && mknod "$dir/null" c 1 3 2>/dev/null; then
  "$bin" "${m1[@]}" -o "$dir/null" || fail "-o a null device failed"
  [ -c "$dir/null" ] || fail "the null device is no longer a device"
  mknod "$dir/picture.png" c 1 3
  "$bin" "${plot[@]}" -o "$dir/picture.png" || fail "a plot to a device failed"
  [ -c "$dir/picture.png" ] || fail "the device for the plot is no longer a device"
else
  echo "SKIP the device part: no device node can be made here (needs root)"
fi

mkdir "$dir/disk"
if [ -n "${TVX_E2E_OWN_MOUNTS:-}" ] && mount -t tmpfs -o size=16k tvxtest "$dir/disk" 2>/dev/null; then
  printf 'an older picture' >"$dir/disk/m1.png"
  printf '%*s' 65536 '' >"$dir/disk/filler" 2>/dev/null  # as much as fits
  "$bin" "${plot[@]}" -o "$dir/disk/m1.png" 2>"$dir/err"
  status=$?
  [ "$status" = 1 ] || fail "a plot on a full disk: exit status $status, wanted 1"
  grep -qF "No space left on device" "$dir/err" || fail "a plot on a full disk said: $(cat "$dir/err")"
  [ "$(cat "$dir/disk/m1.png")" = "an older picture" ] || fail "the old picture was changed"
  left=$(ls -A "$dir/disk" | tr '\n' ' ')
  [ "$left" = "filler m1.png " ] || fail "the full disk holds $left"
else
  echo "SKIP the full-disk part: no tmpfs can be mounted here (needs root)"
fi

[ "$failures" -eq 0 ] && echo "command-line outputs: all checks passed"
exit "$failures"
