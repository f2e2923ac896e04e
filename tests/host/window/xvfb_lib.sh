# Shared by the window sessions (sourced): start the program, find the window, read cells of a
# screenshot. A session that starts the program itself sets a give_up function of its own.

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Waits for the window titled Kolbrix, focuses it, sets wid, X, Y (its place) and scale.
find_window() {
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kolbrix$' | head -n 1)
  [ -n "$wid" ] || give_up "no window titled Kolbrix appeared"
  xdotool windowfocus --sync "$wid" || give_up "the window did not take the focus"
  echo "ready: window $wid"
  eval "$(xdotool getwindowgeometry --shell "$wid")"  # X Y WIDTH HEIGHT
  scale=$((WIDTH / 640))
  echo "window ${WIDTH}x${HEIGHT} at $X,$Y: scale $scale"
  [ "$scale" -ge 1 ] && [ "$WIDTH" -eq $((640 * scale)) ] && [ "$HEIGHT" -eq $((400 * scale)) ] ||
    give_up "the window is not a whole multiple of 640x400"
}

shoot() { import -window root shot.png 2>/dev/null; }

# The top 14 pixel rows of a cell (0-based column and row) of shot.png as '#' where the pixel
# has the colour given and '.' where it is black; any other colour shows as '?'. The last two
# rows are left out: the underline cursor blinks there.
cell() {
  convert shot.png -crop "$((8 * scale))x$((16 * scale))+$((X + $1 * 8 * scale))+$((Y + $2 * 16 * scale))" \
    +repage -sample '8x16!' -depth 8 txt:- |
    awk -v fg="$3" '
      /^#/ { next }
      { split($1, at, /[,:]/); c = ($3 == fg) ? "#" : ($3 == "#000000") ? "." : "?";
        line[at[2]] = line[at[2]] c }
      END { for (y = 0; y < 14; y++) printf "%s ", line[y]; print "" }'
}
picture() {  # the 10 glyph rows of a VGA 8x16 letter between its blank rows
  echo "........ ........ $* ........ ........ "
}
expect_cell() {  # name column row colour glyph-rows...
  name=$1 column=$2 row=$3 colour=$4
  shift 4
  want=$(picture "$@")
  got=$(cell "$column" "$row" "$colour")
  if [ "$got" = "$want" ]; then
    echo "ok: $name"
  else
    fail "$name at ($column,$row)"
    echo "  want: $want"
    echo "  got:  $got"
  fi
}
# Takes screenshots until the cell shows the glyph; false after about ten seconds.
wait_for_cell() {  # column row colour glyph-rows...
  column=$1 row=$2 colour=$3
  shift 3
  want=$(picture "$@")
  for _ in $(seq 100); do
    shoot && [ "$(cell "$column" "$row" "$colour")" = "$want" ] && return 0
    sleep 0.1
  done
  return 1
}

grey='#AAAAAA' cyan='#00AAAA' blue='#5555FF'
glyph_P='######.. .##..##. .##..##. .##..##. .#####.. .##..... .##..... .##..... .##..... ####....'
glyph_S='.#####.. ##...##. ##...##. .##..... ..###... ....##.. .....##. ##...##. ##...##. .#####..'

# The editor fades in from black; it reads keys once the status line is there in full colour.
wait_for_editor() {
  wait_for_cell 28 24 "$grey" "$glyph_P" || give_up "the editor's status line did not appear"
  sleep 0.2
}

# In WORKDIR, starts PROGRAM [ARGUMENT...] with /Q in the background, its output in
# program.out, and waits for its window and for the editor in it; give_up then ends it. Its
# sound goes nowhere unless sound=system is set: then SDL picks the machine's own.
start_in_window() {
  cd "$1" || exit 1
  shift
  if [ "${sound:-}" = system ]; then
    env -u SDL_AUDIODRIVER "$@" /Q </dev/null >program.out 2>&1 &
  else
    SDL_AUDIODRIVER=dummy "$@" /Q </dev/null >program.out 2>&1 &
  fi
  pid=$!
  give_up() {
    echo "FAIL: $*"
    kill "$pid" 2>/dev/null
    cat program.out
    exit 1
  }
  find_window
  wait_for_editor
}

# Moves the pointer to the middle of the 0-based cell COLUMN ROW.
to_cell() { xdotool mousemove --sync $((X + ($1 * 8 + 4) * scale)) $((Y + ($2 * 16 + 8) * scale)); }

# Ends the program with SIGTERM, which saves page 1 as KOLBRIX-RECOVER-1.ADF, and gives up
# when it does not end within 5 s or leaves no such file (WHAT names the page in the message).
end_with_recovery_file() {  # what
  kill -TERM "$pid"
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && give_up "SIGTERM did not end the program"
  [ -s KOLBRIX-RECOVER-1.ADF ] || give_up "the $1 page was not saved"
}
