#!/bin/sh
# Runs one kolgrab scenario in DOSBox and checks what it left behind.
#   run_dosbox.sh SCENARIO BINARY_DIR TEST_PROGRAM_DIR
# SCENARIO: first | count | busy | kolconv. Exits 77 (skipped) when a tool is missing.
set -u
scenario=$1
bin=$2
programs=$3

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*"; failed=1; }
failed=0

command -v dosbox >/dev/null 2>&1 || skip "dosbox is not installed (tools/install-deps --test installs it)"
if [ "$scenario" = kolconv ]; then
  [ -x "$bin/kolconv" ] || skip "$bin/kolconv is not built, so the picture check cannot run"
  command -v identify >/dev/null 2>&1 || skip "ImageMagick (identify, convert) is needed to read the PNG"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
drive=$work/c
mkdir -p "$drive" "$work/home"
cp "$bin/kolgrab.com" "$drive/KOLGRAB.COM" || exit 1

case $scenario in
  first|kolconv) program=t_first ;;
  count) program=t_count ;;
  busy) program=t_busy ;;
  *) echo "unknown scenario $scenario"; exit 2 ;;
esac
cp "$programs/$program.com" "$drive/" || exit 1

cat > "$work/dosbox.conf" <<CONF
[sdl]
output=surface
[mixer]
nosound=true
[cpu]
cycles=max
[autoexec]
mount c "$drive"
c:
mem > MEM1.TXT
kolgrab > INSTALL.TXT
mem > MEM2.TXT
$program
exit
CONF

HOME=$work/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 60 dosbox -conf "$work/dosbox.conf" > "$work/dosbox.log" 2>&1
status=$?
[ $status -eq 124 ] && fail "DOSBox did not finish within 60 s"
grep -q "Exit to error" "$work/dosbox.log" && fail "DOSBox stopped: $(grep 'Exit to error' "$work/dosbox.log")"

# DOSBox creates files in upper case; find them whatever their case.
file() { find "$drive" -maxdepth 1 -iname "$1" | head -n 1; }
size() { wc -c < "$1" | tr -d ' '; }
bytes() { od -An -tu1 -j "$2" -N "$3" "$1" | tr -s ' ' | sed 's/^ //;s/ $//'; }
same() { # same FILE EXPECTED_FILE
  if [ -z "$1" ] || [ ! -f "$1" ]; then fail "missing grab, wanted one like $(basename "$2")"; return; fi
  cmp -s "$1" "$2" && return
  fail "$(basename "$1") differs from $(basename "$2") (offset: old new, first 10):"
  cmp -l "$1" "$2" | head -n 10
}

results=$(file RESULT.TXT)
if [ -n "$results" ]; then
  tr -d '\r' < "$results"
  grep -q '^FAIL' "$results" && fail "a check inside DOS failed"
  tr -d '\r' < "$results" | grep -qx done || fail "the test program did not finish"
else
  fail "the test program wrote no results"
fi

case $scenario in
  first|kolconv)
    install=$(file INSTALL.TXT)
    want='Press Screen Print to grab a textmode image,font,and pallette to "kolxxx.adf"'
    [ "$(head -n 1 "$install" | tr -d '\r')" = "$want" ] || fail "first install line: $(head -n 1 "$install")"
    [ "$(wc -l < "$install")" -eq 3 ] || fail "install message is not three lines"
    before=$(sed -n 's/^ *\([0-9]*\) Kb free conventional.*/\1/p' "$(file MEM1.TXT)")
    after=$(sed -n 's/^ *\([0-9]*\) Kb free conventional.*/\1/p' "$(file MEM2.TXT)")
    kept=$((before - after))
    echo "resident: $kept KB"
    { [ "$kept" -ge 1 ] && [ "$kept" -le 10 ]; } || fail "kolgrab keeps $kept KB resident"
    grab=$(file kol001.adf)
    same "$grab" "$(file EXPECT.BIN)"
    [ -n "$grab" ] && [ "$(size "$grab")" -eq 8289 ] || fail "kol001.adf is not 8289 bytes"
    ;;
  count)
    n=$(find "$drive" -maxdepth 1 -iname 'kol[0-9][0-9][0-9].adf' | wc -l)
    [ "$n" -eq 256 ] || fail "$n files instead of kol000..kol255"
    i=0
    while [ $i -le 255 ]; do
      name=$(printf 'kol%03d.adf' $i)
      f=$(file "$name")
      # the grab number that wrote this file last: 256 for kol000, 257 for kol001
      case $i in 0) g=256 ;; 1) g=257 ;; *) g=$i ;; esac
      if [ -z "$f" ]; then fail "$name missing"
      elif [ "$(size "$f")" -ne 8289 ]; then fail "$name is $(size "$f") bytes"
      else
        # characters of the first two cells: low and high byte of the grab number
        got="$(bytes "$f" 4289 1) $(bytes "$f" 4291 1)"
        [ "$got" = "$((g % 256)) $((g / 256))" ] || fail "$name holds grab '$got', wanted grab $g"
      fi
      i=$((i + 1))
    done
    ;;
  busy)
    same "$(file kol001.adf)" "$(file EXP_A.BIN)"
    same "$(file kol002.adf)" "$(file EXP_B.BIN)"
    same "$(file kol003.adf)" "$(file EXP_C.BIN)"
    same "$(file kol004.adf)" "$(file EXP_C.BIN)"
    [ -z "$(file kol005.adf)" ] || fail "a fifth file was written"
    ;;
esac

if [ "$scenario" = kolconv ] && [ $failed -eq 0 ]; then
  png=$work/grab.png
  "$bin/kolconv" "$(file kol001.adf)" -o "$png" || fail "kolconv failed"
  dims=$(identify -format '%w %h' "$png" 2>/dev/null)
  w=${dims% *}
  h=${dims#* }
  echo "picture: ${w:-?} x ${h:-?}"
  if [ -z "$dims" ] || [ $((w % 80)) -ne 0 ] || [ $((h % 25)) -ne 0 ]; then
    fail "kolconv's picture is not 80 x 25 cells: '$dims'"
  else
    cw=$((w / 80))
    ch=$((h / 25))
    # pixel COLUMN ROW PIXEL_X_IN_CELL GLYPH_ROW(of 16) -> "r g b"
    pixel() {
      convert "$png" -crop "1x1+$(($1 * cw + $3))+$(($2 * ch + $4 * ch / 16))" +repage -depth 8 rgb:- |
        od -An -tu1 | tr -s ' ' | sed 's/^ //;s/ $//'
    }
    # near R G B r g b: r g b (8 bits) is the 6-bit colour R G B, give or take the scaling
    near() {
      for pair in "$1 $4" "$2 $5" "$3 $6"; do
        scaled=$(( ${pair% *} * 255 / 63 ))
        seen=${pair#* }
        [ $((seen - scaled)) -le 5 ] && [ $((scaled - seen)) -le 5 ] || return 1
      done
    }
    # The test font's glyph 255 is solid in rows 0..7 and empty below; a VGA's own one is blank.
    # Cell (0,0) is yellow (register 62) on blue (1), cell (79,24) light red (60) on green (2).
    check() { # name column row glyph_row R G B
      got=$(pixel "$2" "$3" 3 "$4")
      # shellcheck disable=SC2086
      near $5 $6 $7 $got || fail "$1: got ($got), wanted about 6-bit ($5 $6 $7)"
    }
    check "top-left glyph foreground" 0 0 3 62 1 1
    check "top-left glyph background" 0 0 12 1 10 62
    check "bottom-right glyph foreground" 79 24 3 60 59 3
    check "bottom-right glyph background" 79 24 12 2 13 61
  fi
fi

[ $failed -eq 0 ] && echo "PASS: $scenario"
exit $failed
