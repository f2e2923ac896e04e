#!/bin/sh
# Runs exported EXE programs in DOSBox and compares the screen they leave with the page.
#   exe_in_dosbox.sh KOLCONV SCREEN_DUMP_COM
# Exits 77 (skipped) when DOSBox or the picture corpus is missing.
set -u
kolconv=$1
dump=$2
picture=${KOLBRIX_SHARED:-}/corpus/ans/blocktronics__moebius__alpha-king-moebius.ans

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*"; failed=1; }
failed=0
command -v dosbox >/dev/null 2>&1 || skip "dosbox is not installed (tools/install-deps --test installs it)"
[ -f "$picture" ] || skip "no picture corpus at \$KOLBRIX_SHARED/corpus"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
drive=$work/c
mkdir -p "$drive" "$work/home"
cp "$dump" "$drive/DUMP.COM" || exit 1

# The real picture, cut to the 24 rows a DOS screen shows without scrolling (the cursor ends
# on row 25 after the last line end); it may have fewer.
"$kolconv" -q --no-sauce "$picture" -o "$work/whole.bin" || exit 1
tail -c $((24 * 160)) "$work/whole.bin" > "$work/PICTURE.BIN"
picture_rows=$(($(wc -c < "$work/PICTURE.BIN") / 160))
"$kolconv" -q "$work/PICTURE.BIN" --to exe --exe-stub dos -o "$drive/PIC_D.EXE" || exit 1
"$kolconv" -q "$work/PICTURE.BIN" --to exe --exe-stub fast -o "$drive/PIC_F.EXE" || exit 1
"$kolconv" -q "$work/PICTURE.BIN" --to exe -o "$work/default.exe" || exit 1
cmp -s "$drive/PIC_D.EXE" "$work/default.exe" || fail "the default stub is not the DOS write"

# A picture of 76 rows of changing colours, as long as a program may be: its last 24 rows must
# show as the real picture's do.
awk 'BEGIN { for (i = 0; i < 76 * 80; i++) printf "%c%c", 33 + i % 90, 1 + (i * 7) % 255 }' \
  > "$work/TALL.BIN"
"$kolconv" -q "$work/TALL.BIN" --to exe -o "$drive/TALL.EXE" || exit 1
tall_size=$(($(wc -c < "$drive/TALL.EXE") - 15))
echo "tall picture: $tall_size bytes of ANSI data"
[ "$tall_size" -gt 64000 ] || fail "the tall picture's data ($tall_size bytes) does not come near the limit"
tail -c $((24 * 160)) "$work/TALL.BIN" > "$work/TALL_END.BIN"

cat > "$work/dosbox.conf" <<CONF
[sdl]
output=surface
[mixer]
nosound=true
[cpu]
cycles=max
[autoexec]
@echo off
mount c "$drive"
c:
pic_d
dump
ren SCREEN.BIN SCR_D.BIN
pic_f
dump
ren SCREEN.BIN SCR_F.BIN
tall
dump
ren SCREEN.BIN SCR_T.BIN
exit
CONF

HOME=$work/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 60 dosbox -conf "$work/dosbox.conf" > "$work/dosbox.log" 2>&1
[ $? -eq 124 ] && fail "DOSBox did not finish within 60 s"

file() { find "$drive" -maxdepth 1 -iname "$1" | head -n 1; }
cells() { od -An -v -tu1 -w2 "$1"; }

# same_cells SCREEN EXPECTED ROWS: the first ROWS rows of the screen against the picture's
# cells. A blank shows the same in any foreground, so blanks compare by background only.
same_cells() {
  if [ -z "$1" ]; then fail "no screen dump: the program before it did not end"; return; fi
  cells "$1" | head -n $(($3 * 80)) > "$work/screen.txt"
  cells "$2" | head -n $(($3 * 80)) > "$work/expected.txt"
  paste "$work/screen.txt" "$work/expected.txt" | awk -v name="$(basename "$2")" '
    function blank(c) { return c == 32 }
    {
      i = NR - 1
      same = ($1 == $3 && $2 == $4) || (blank($1) && blank($3) && int($2 / 16) == int($4 / 16))
      if (!same) {
        if (++bad <= 10) printf "  %s row %d column %d: screen %d/%02X, page %d/%02X\n", name, int(i / 80) + 1, i % 80 + 1, $1, $2, $3, $4
      }
    }
    END { if (NR == 0) { print "  nothing compared"; exit 1 } exit bad > 0 }' ||
    fail "the screen differs from $(basename "$2") (character/attribute; first 10)"
}

same_cells "$(file SCR_D.BIN)" "$work/PICTURE.BIN" "$picture_rows"
same_cells "$(file SCR_T.BIN)" "$work/TALL_END.BIN" 24
# The fast stub's INT 29h reaches DOSBox's screen raw: it must only run and return to DOS.
fast=$(file SCR_F.BIN)
if [ -z "$fast" ]; then
  fail "the fast program did not return to DOS"
elif ! od -An -v -tu1 -w2 "$fast" | awk '$1 == 27 { found = 1 } END { exit !found }'; then
  fail "the fast program's output did not reach the screen"
fi

[ $failed -eq 0 ] && echo "PASS: both stubs"
exit $failed
