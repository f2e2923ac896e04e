#pragma once
#include <cstdint>

#include "page/palette_font.h"

namespace kolbrix {

// The start of a self-typing DOS program: one DOS write of the data to standard output, which
// any DOS console shows through its CON driver, or the fast INT 29h loop that suits ANSI.SYS.
enum class ExeStub { kDosWrite, kFast };

// What the picture writers read besides the page: two configuration options, and the colours
// and glyphs an ADF file carries.
struct FormatSettings {
  uint8_t ansiSavingMethod = 1;  // 1 clear screen, 2 home cursor, 3 none
  bool save80thColumnInAscii = false;
  Palette palette{};  // registers 0..63 go into an ADF file
  Font font{};
  ExeStub exeStub = ExeStub::kDosWrite;
};

}  // namespace kolbrix
