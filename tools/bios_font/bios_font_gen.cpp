// Takes the IBM VGA's code page 437 fonts at build time and writes them out as a C++ source
// file, so no font bytes need to live in the repository: the 8x16 glyphs rasterised from an
// outline conversion of the VGA ROM font, the 8x8 glyphs of the 50-row mode from a VGA BIOS
// image, whose 8x8 table is the IBM BIOS one (the 8x16 table of the clone BIOS is not).
//
// Usage: bios_font_gen <8x16 outline font> <VGA BIOS ROM> <output .cpp>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "text/cp437.h"

namespace {

constexpr int kGlyphs = 256;
constexpr int kWidth = 8;

char32_t CodePointOf(int code) { return kolbrix::Cp437ToUnicode(uint8_t(code)); }

// Glyph rows the IBM ROMs are known to hold. They tell the IBM shapes from look-alikes: the IBM
// 8x16 '0' and 'M' keep the eighth column empty, where the clone BIOS draws into it, and the
// 8x8 'S' and '2' are not those of the CGA's character ROM.
struct KnownGlyph {
  int code;
  std::vector<uint8_t> rows;
};

const std::vector<KnownGlyph> kKnown16 = {
    {'A', {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0, 0, 0, 0}},
    {'0', {0x00, 0x00, 0x38, 0x6C, 0xC6, 0xC6, 0xD6, 0xD6, 0xC6, 0xC6, 0x6C, 0x38, 0, 0, 0, 0}},
    {'M', {0x00, 0x00, 0xC6, 0xEE, 0xFE, 0xFE, 0xD6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0, 0, 0, 0}},
    {0xDB, std::vector<uint8_t>(16, 0xFF)},
    {0x20, std::vector<uint8_t>(16, 0x00)},
};
const std::vector<KnownGlyph> kKnown8 = {
    {'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
    {'S', {0x78, 0xCC, 0xE0, 0x70, 0x1C, 0xCC, 0x78, 0x00}},
    {'2', {0x78, 0xCC, 0x0C, 0x38, 0x60, 0xCC, 0xFC, 0x00}},
    {0xDB, std::vector<uint8_t>(8, 0xFF)},
    {0x20, std::vector<uint8_t>(8, 0x00)},
};

// Each outline of the font is made of whole pixels at the cell height, so an unhinted
// monochrome rendering at exactly that size gives the ROM's bits.
std::optional<std::vector<uint8_t>> Rasterise(FT_Library library, const std::string& path,
                                              int height, std::string& error) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    error = "cannot open " + path + " (install the fonts-pc package)";
    return std::nullopt;
  }
  std::vector<uint8_t> table(std::size_t(kGlyphs) * height, 0);
  bool ok = FT_Set_Pixel_Sizes(face, 0, height) == 0;
  const int baseline = ok ? int(face->size->metrics.ascender >> 6) : 0;
  for (int code = 0; ok && code < kGlyphs; ++code) {
    const FT_UInt index = FT_Get_Char_Index(face, CodePointOf(code));
    if (index == 0) {
      // Only the blanks may be missing from a font.
      if (CodePointOf(code) == 0x20 || CodePointOf(code) == 0xA0) continue;
      error = path + " has no glyph for code " + std::to_string(code);
      ok = false;
      break;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO) !=
        0) {
      error = path + ": glyph " + std::to_string(code) + " does not render";
      ok = false;
      break;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int top = baseline - slot->bitmap_top;
    if (slot->bitmap_left < 0 || slot->bitmap_left + int(bitmap.width) > kWidth || top < 0 ||
        top + int(bitmap.rows) > height || (slot->advance.x >> 6) != kWidth) {
      error = path + ": glyph " + std::to_string(code) + " does not fit an 8x" +
              std::to_string(height) + " cell";
      ok = false;
      break;
    }
    for (unsigned r = 0; r < bitmap.rows; ++r) {
      for (unsigned x = 0; x < bitmap.width; ++x) {
        if (bitmap.buffer[r * bitmap.pitch + x / 8] & (0x80 >> (x % 8))) {
          table[std::size_t(code) * height + top + r] |= uint8_t(0x80 >> (slot->bitmap_left + x));
        }
      }
    }
  }
  FT_Done_Face(face);
  if (!ok) return std::nullopt;
  return table;
}

bool MatchesKnown(const std::vector<uint8_t>& bytes, std::size_t at, int height,
                  const std::vector<KnownGlyph>& known) {
  for (const auto& glyph : known) {
    const auto start = bytes.begin() + std::ptrdiff_t(at + std::size_t(glyph.code) * height);
    if (!std::equal(glyph.rows.begin(), glyph.rows.end(), start)) return false;
  }
  return true;
}

// The ROM's 8x8 table is the one place where all the known glyphs stand at their codes; that
// does not happen by chance in code or in the other tables.
std::optional<std::vector<uint8_t>> FindRomTable(const std::string& path, int height,
                                                 const std::vector<KnownGlyph>& known,
                                                 std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path + " (install the vgabios package)";
    return std::nullopt;
  }
  const std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  const std::size_t size = std::size_t(kGlyphs) * height;
  for (std::size_t at = 0; at + size <= rom.size(); ++at) {
    if (MatchesKnown(rom, at, height, known)) {
      return std::vector<uint8_t>(rom.begin() + std::ptrdiff_t(at),
                                  rom.begin() + std::ptrdiff_t(at + size));
    }
  }
  error = path + " holds no IBM 8x" + std::to_string(height) + " font table";
  return std::nullopt;
}

void WriteArray(std::ofstream& out, const std::vector<uint8_t>& table, int height) {
  for (int code = 0; code < kGlyphs; ++code) {
    out << "    ";
    for (int row = 0; row < height; ++row) {
      char text[8];
      std::snprintf(text, sizeof text, "0x%02X,", table[std::size_t(code) * height + row]);
      out << text;
    }
    char comment[16];
    std::snprintf(comment, sizeof comment, "  // %02X\n", code);
    out << comment;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: bios_font_gen <8x16 outline font> <VGA BIOS ROM> <output .cpp>\n");
    return 2;
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "bios_font_gen: FreeType does not start\n");
    return 1;
  }
  std::string error;
  auto font16 = Rasterise(library, argv[1], 16, error);
  FT_Done_FreeType(library);
  if (font16 && !MatchesKnown(*font16, 0, 16, kKnown16)) {
    error = std::string(argv[1]) + " does not hold the IBM VGA's 8x16 glyphs";
    font16.reset();
  }
  const auto font8 = font16 ? FindRomTable(argv[2], 8, kKnown8, error) : std::nullopt;
  if (!font16 || !font8) {
    std::fprintf(stderr, "bios_font_gen: %s\n", error.c_str());
    return 1;
  }

  std::ofstream out(argv[3], std::ios::trunc);
  if (!out) {
    std::fprintf(stderr, "bios_font_gen: cannot write %s\n", argv[3]);
    return 1;
  }
  out << "// Generated by bios_font_gen from " << argv[1] << " and " << argv[2]
      << "; do not edit.\n"
      << "#include \"biosfont/bios_fonts.h\"\n\n"
      << "namespace kolbrix {\n\n"
      << "namespace {\n\n"
      << "constexpr Font kFont8x16 = {\n";
  WriteArray(out, *font16, 16);
  out << "};\n\nconstexpr std::array<uint8_t, 2048> kFont8x8 = {\n";
  WriteArray(out, *font8, 8);
  out << "};\n\n"
      << "}  // namespace\n\n"
      << "const Font& BiosFont8x16() { return kFont8x16; }\n\n"
      << "const std::array<uint8_t, 2048>& BiosFont8x8() { return kFont8x8; }\n\n"
      << "}  // namespace kolbrix\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "bios_font_gen: writing %s failed\n", argv[3]);
    std::remove(argv[3]);
    return 1;
  }
  return 0;
}
