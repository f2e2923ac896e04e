#pragma once
// The editor with the user's own colour and glyph, set in 80x25 before anything else happens.
#include "support/harness.h"
#include "video/glyphs.h"

namespace kolbrix::testing {

constexpr std::array<uint8_t, 3> kUserBlue = {10, 20, 30};
constexpr Glyph kUserA = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81,
                          0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};

struct Editor : Harness {
  explicit Editor(std::vector<std::string> arguments = {"/Q", "/M"}) {
    Start(arguments);
    pc.vga.WriteDac(1, kUserBlue[0], kUserBlue[1], kUserBlue[2]);
    WriteGlyph(ctx, 'A', kUserA.data());
  }
  bool ShowsUserA() const {
    for (int row = 0; row < 16; ++row)
      if (pc.vga.GlyphRow('A', row) != kUserA[std::size_t(row)]) return false;
    return true;
  }
};

}  // namespace kolbrix::testing
