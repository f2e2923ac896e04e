#pragma once
// The readable source form of a built-in picture (assets/*.kpic, described in assets/README.md)
// and its compilation into the bytes the program carries.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "page/palette_font.h"

namespace kolbrix::assets {

enum class PictureKind {
  kCells,  // the cells only, row after row: character, attribute
  kAdf,    // version byte, registers 0..63, font, then the cells
};

struct CompiledPicture {
  PictureKind kind = PictureKind::kCells;
  int width = 0;
  int height = 0;
  // kCells: 2 bytes per cell; kAdf: the whole ADF image.
  std::vector<uint8_t> bytes;
};

struct CompileResult {
  CompiledPicture picture;
  std::string error;  // "line N: ..." when the source is faulty
  bool ok() const { return error.empty(); }
};

// Compiles a source text. The default font and palette of an ADF picture are the ones given
// (the VGA BIOS's 8x16 font and the text-mode DAC in the build).
CompileResult CompilePicture(std::string_view source, const Font& defaultFont,
                             const Palette& defaultPalette);

}  // namespace kolbrix::assets
