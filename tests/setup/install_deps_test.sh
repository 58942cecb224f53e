#!/bin/sh
# scripts/install-deps.sh run by a user who is not root, on a machine without sudo: it
# names what is missing and roughly how much it downloads, says why it cannot install,
# prints the exact line to run as root and its su -c form, and ends with status 1.
#
# usage: install_deps_test.sh INSTALL_DEPS_SCRIPT
# Exits 77 (skipped) when it cannot run the script as another user.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$1" "$work/install-deps.sh"

# The tools the script uses, and no sudo.
mkdir "$work/bin"
for tool in sh dpkg-query grep id apt-get awk env; do
  found=$(command -v "$tool") || { echo "skipped: no $tool"; exit 77; }
  ln -s "$found" "$work/bin/$tool"
done

as_user=""
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "skipped: root without setpriv"; exit 77; }
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups" # nobody
fi

missing=vnplayer-test-no-such-package
$as_user env -i PATH="$work/bin" HOME="$work" sh "$work/install-deps.sh" play $missing \
  >"$work/out" 2>"$work/err"
status=$?
cat "$work/out" "$work/err"

failures=0
expect() { # expect FILE PATTERN
  grep -q -- "$2" "$work/$1" || { echo "FAIL: no line matching '$2' in std$1"; failures=1; }
}
[ "$status" = 1 ] || { echo "FAIL: exit status $status, not 1"; failures=1; }
expect out " $missing"
expect out "download up to about [0-9]* MB"
expect err "cannot install them: you are not root and there is no sudo"
expect err "^    apt-get update && apt-get install -y --no-install-recommends.* $missing\$"
expect err "^    su -c 'apt-get update && apt-get install -y --no-install-recommends.* $missing'\$"
exit $failures
