# Shared by the session scripts (sourced): what a picture file written by the program holds.

# The character codes of the first COUNT cells of an ADF picture's row (the first unless ROW
# says), in decimal, one line (the cells follow the version byte, the 192-byte palette and the
# 4096-byte font; a row is 80 cells of two bytes).
adf_row() {  # FILE COUNT [ROW]
  od -An -v -tu1 -j $((4289 + (${3:-1} - 1) * 160)) -N "$(($2 * 2))" "$1" |
    awk '{ for (i = 1; i <= NF; i++) if ((n++ % 2) == 0) { printf "%s%s", sep, $i; sep = " " } }
         END { print "" }'
}

# What typing abc...z and then F1 F2 F3 (the first character set's first three) gives.
alphabet_and_f1_to_f3="97 98 99 100 101 102 103 104 105 106 107 108 109 110 111 112 113 114 \
115 116 117 118 119 120 121 122 218 191 192"

# The 1-based row of the first cell of an ADF picture holding the character code, 0 if none.
adf_find_row() {  # FILE CODE
  od -An -v -tu1 -j 4289 "$1" |
    awk -v code="$2" '{ for (i = 1; i <= NF; i++) if ((n++ % 2) == 0 && $i == code && !row) row = int((n - 1) / 160) + 1 }
                     END { print row + 0 }'
}
