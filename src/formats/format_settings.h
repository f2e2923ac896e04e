#pragma once
#include <cstdint>

#include "core/config_record.h"
#include "page/palette_font.h"

namespace kolbrix {

// What the picture writers read besides the page: two configuration options, and the colours
// and glyphs an ADF file carries.
struct FormatSettings {
  uint8_t ansiSavingMethod = 1;  // 1 clear screen, 2 home cursor, 3 none
  bool save80thColumnInAscii = false;
  Palette palette{};  // registers 0..63 go into an ADF file
  Font font{};

  static FormatSettings From(const ConfigRecord& config, const Palette& palette, const Font& font) {
    return FormatSettings{config.ansiSavingMethod, config.save80thColumnInAscii != 0, palette, font};
  }
};

}  // namespace kolbrix
