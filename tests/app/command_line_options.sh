#!/bin/sh
# The command line's own options answer without a terminal or a window: standard input is not
# a terminal and no display is named, as in a pipe or a script.
# Usage: command_line_options.sh path/to/kolbrix
set -u
program=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() {  # arguments...; exit code in $code
  env -u DISPLAY -u WAYLAND_DISPLAY -u KOLBRIX_DISPLAY "$program" "$@" </dev/null >"$out" 2>"$err"
  code=$?
}

for help in --help -h; do
  run "$help"
  [ "$code" -eq 0 ] || fail "$help: exit code $code"
  [ -s "$err" ] && fail "$help: said something on standard error: $(cat "$err")"
  for line in '  /?        This Help Screen' '  --window    Open a window (needs a display)' \
    '  --terminal  Run full-screen in this terminal'; do
    grep -qxF -- "$line" "$out" || fail "$help: no line '$line'"
  done
  for variable in KOLBRIX_DISPLAY KOLBRIX_ASPECT COLORTERM COMSPEC; do
    grep -q "^  .*$variable" "$out" || fail "$help: $variable not explained"
  done
done

run --version
[ "$code" -eq 0 ] || fail "--version: exit code $code"
grep -qxE 'kolbrix [0-9]+\.[0-9]+\.[0-9]+' "$out" && [ "$(wc -l <"$out")" -eq 1 ] ||
  fail "--version printed '$(cat "$out")'"

run /Q --foo
[ "$code" -eq 2 ] || fail "--foo: exit code $code, not 2"
[ -s "$out" ] && fail "--foo: printed on standard output"
[ "$(cat "$err")" = "kolbrix: unknown option '--foo' (see kolbrix --help)" ] ||
  fail "--foo: said '$(cat "$err")'"

# A file named like an option, with an escape sequence in its name (kolbrix * in its folder):
# the message shows the control bytes, the terminal never gets them.
run "--$(printf '\033')]2;X$(printf '\007').ans"
[ "$code" -eq 2 ] || fail "escape name: exit code $code, not 2"
[ "$(cat "$err")" = "kolbrix: unknown option '--\x1B]2;X\x07.ans' (see kolbrix --help)" ] ||
  fail "escape name: said '$(cat "$err")'"
LC_ALL=C grep -q "$(printf '[\001-\010\016-\037]')" "$err" && fail "escape name: a control byte on standard error"

# Drawing together: the options are in the help, and what is wrong with them is said before
# any screen opens, with exit code 2.
run --help
for line in '  --join URL ' '  --serve [ADDRESS:]PORT FILE ' '  --share [ADDRESS:]PORT FILE ' \
  '  --nick NAME, --group NAME ' '  --password ' '  --max-users N ' '  KOLBRIX_PASSWORD '; do
  grep -qF -- "$line" "$out" || fail "--help: no line with '$line'"
done
while IFS='|' read -r arguments said; do
  # shellcheck disable=SC2086
  run $arguments
  [ "$code" -eq 2 ] || fail "$arguments: exit code $code, not 2"
  [ "$(cat "$err")" = "kolbrix: $said" ] || fail "$arguments: said '$(cat "$err")', not '$said'"
done <<'EOF_CASES'
--join|--join needs a ws:// or wss:// address (see kolbrix --help)
--join http://host/|not a ws:// or wss:// address: http://host/
--serve 8000|--serve needs [ADDRESS:]PORT and FILE (see kolbrix --help)
--serve host:port f.ans|not a [ADDRESS:]PORT to listen on: host:port
--serve 8000 f.ans /Q|--serve runs no editor: '/Q' is not for it (see kolbrix --help)
--join ws://h/ --password=x|--password is for --serve and --share (--join takes KOLBRIX_PASSWORD, or asks) (see kolbrix --help)
--share 8000 f.ans --max-users 0|--max-users needs a number from 1 (see kolbrix --help)
--nick Ann|--nick and --group are for --join and --share (see kolbrix --help)
--join ws://h/ --serve 8000 f.ans|--serve cannot go with --join, --serve or --share given before it (see kolbrix --help)
EOF_CASES

# After "--" an option-like word is the editor's file name: it wants its screen then.
run -- --help
[ "$code" -eq 1 ] || fail "-- --help: exit code $code, not 1"
grep -q "must be a terminal" "$err" || fail "-- --help: said '$(cat "$err")'"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
