#!/bin/sh
# Usage: install_into_prefix.sh BUILD_DIR BINDIR MANDIR (the last two relative to the prefix).
set -u
build=$1 bindir=$2 mandir=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"
for program in kolbrix kolconv; do
  [ -x "$prefix/$bindir/$program" ] || fail "$bindir/$program is not installed"
done
"$prefix/$bindir/kolbrix" --version >/dev/null || fail "the installed kolbrix does not run"
doc="$prefix/$bindir/KOLBRIX.DOC"
[ -s "$doc" ] || fail "KOLBRIX.DOC is not installed beside the program"
# Plain text a DOS editor shows: printable ASCII, line ends and form feeds only.
LC_ALL=C grep -q '[^ -~]' "$doc" && fail "KOLBRIX.DOC holds bytes that are not plain ASCII"
grep -q 'ALT-V' "$doc" || fail "the manual does not describe ALT-V"
for page in kolbrix kolconv; do
  [ -s "$prefix/$mandir/man1/$page.1" ] || fail "$mandir/man1/$page.1 is not installed"
done

if command -v man >/dev/null 2>&1; then
  format() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" 2>&1 >/dev/null; }
elif command -v groff >/dev/null 2>&1; then
  format() { groff -man -ww -z "$1" 2>&1; }
else
  echo "neither man nor groff: the pages are installed, their formatting is not checked"
  echo "PASS"
  exit 0
fi
for page in kolbrix kolconv; do
  warnings=$(format "$prefix/$mandir/man1/$page.1")
  [ -z "$warnings" ] || fail "$page.1 formats with warnings: $warnings"
done
echo "PASS"
