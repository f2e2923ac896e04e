# Shared by the session scripts (sourced): pictures compared cell by cell as kolconv reads
# them. $kolconv is the converter.

# The cells of a picture as kolconv reads it, one "character attribute" line each (decimal),
# row after row at the picture's width: its BIN output without the SAUCE record that follows
# it (kept for a width other than 80, which has no other place).
cells() {  # FILE
  "$kolconv" --to bin --no-sauce "$1" -o cells-of.bin || return 1
  bin_cells cells-of.bin
  rm -f cells-of.bin
}

# The cells of a BIN file byte for byte, up to the size its SAUCE record gives.
bin_cells() {  # FILE
  size=$("$kolconv" --info "$1" | sed -n 's/^  file size \([0-9]*\),.*/\1/p')
  head -c "${size:-$(wc -c < "$1")}" "$1" | od -An -v -tu1 -w2 | awk '{ print $1, $2 }'
}

# Blank cells (a space on background 0) as one, whatever their foreground, as an ANSI file keeps
# them: it holds them back and moves the cursor instead.
blank_as_one() { awk '{ if ($1 == 32 && int($2 / 16) == 0) print "32 7"; else print }'; }

# The cells of SAVED that differ from ORIGINAL (two lists as cells gives them), as
# "column,row: character attribute" at WIDTH columns; a cell past the end of a list is blank.
changed_cells() {  # ORIGINAL SAVED WIDTH
  awk -v width="$3" '
    NR == FNR { was[FNR] = $0; n = FNR; next }
    { now[FNR] = $0; m = FNR }
    END {
      last = n > m ? n : m
      for (i = 1; i <= last; i++) {
        a = (i in was) ? was[i] : "32 7"
        b = (i in now) ? now[i] : "32 7"
        if (a != b) printf "%d,%d: %s\n", (i - 1) % width + 1, int((i - 1) / width) + 1, b
      }
    }' "$1" "$2"
}

# The width and last used row kolconv reads a picture at.
picture_width() { "$kolconv" --info "$1" | sed -n '1s/.* \([0-9]*\) columns,.*/\1/p'; }
last_used_row() { "$kolconv" --info "$1" | sed -n '1s/.*last used row \([0-9]*\).*/\1/p'; }
