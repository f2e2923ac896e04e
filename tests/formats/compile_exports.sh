#!/bin/sh
# The C, Pascal and assembler exports of a page holding all 256 characters, each with its own
# attribute, build as they stand: C with gcc and g++ (C17, C++17), Pascal with Free Pascal,
# assembler with nasm; the programs built write the array out, and it must be the page's
# 64000 bytes. Exit 77 (skipped) when a compiler is missing.
# Usage: compile_exports.sh path/to/kolconv
set -u
kolconv=$1
case $kolconv in /*) ;; *) kolconv=$PWD/$kolconv ;; esac
for tool in gcc g++ fpc nasm python3; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "skipped: $tool is not installed (tools/install-deps --test)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Four rows of BIN: characters 0..255 with attributes 255..0, then 64 cells of x on blue; the
# rest of the page is blanks in light grey.
python3 -c '
import sys
cells = bytearray()
for c in range(256): cells += bytes([c, 255 - c])
cells += b"x\x1f" * 64
open("ALL.BIN", "wb").write(cells)
open("want.bin", "wb").write(cells + b" \x07" * (32000 - 320))
'
for format in c pas asm; do
  "$kolconv" -q --name PIC -t "$format" -o "PIC.$format" ALL.BIN || fail "kolconv -t $format"
done

same() {  # what, file
  if cmp -s want.bin "$2"; then
    echo "ok: $1"
  else
    fail "$1: the array is not the page's 64000 bytes"
  fi
}

cat > main.c <<'CODE'
#include <stdio.h>
#include "PIC.c"
int main(void) {
  if (sizeof PIC != PIC_LENGTH || PIC_WIDTH * PIC_DEPTH * 2 != PIC_LENGTH) return 1;
  return fwrite(PIC, 1, sizeof PIC, stdout) == sizeof PIC ? 0 : 1;
}
CODE
if gcc -std=c17 -Wall -Wextra -pedantic -Werror -o c17 main.c 2>gcc.out; then
  ./c17 > c17.bin && same "gcc -std=c17" c17.bin
else
  fail "gcc -std=c17 does not build the C export"; head -5 gcc.out
fi
if g++ -std=c++17 -Wall -Wextra -pedantic -Werror -x c++ -o cpp17 main.c 2>g++.out; then
  ./cpp17 > cpp17.bin && same "g++ -std=c++17" cpp17.bin
else
  fail "g++ -std=c++17 does not build the C export"; head -5 g++.out
fi

cat > main.pas <<'CODE'
program Main;
{$I PIC.pas}
var
  Output: file;
begin
  if (SizeOf(PIC) <> PIC_LEGTH) or (PIC_WIDTH * PIC_DEPTH * 2 <> PIC_LEGTH) then Halt(1);
  Assign(Output, 'pas.bin');
  Rewrite(Output, 1);
  BlockWrite(Output, PIC, SizeOf(PIC));
  Close(Output);
end.
CODE
if fpc -v0 -omainpas main.pas >fpc.out 2>&1 && ./mainpas; then
  same "fpc" pas.bin
else
  fail "fpc does not build the Pascal export"; grep -i -m5 "error\|fatal" fpc.out
fi

if nasm -f bin -o asm.bin PIC.asm 2>nasm.out; then
  same "nasm" asm.bin
else
  fail "nasm does not assemble the ASM export"; head -5 nasm.out
fi
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
