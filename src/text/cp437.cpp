#include "text/cp437.h"

#include <algorithm>
#include <array>
#include <vector>

#include "text/utf8.h"

namespace kolbrix {

namespace {

// 0x00..0x1F, then 0x7F..0xFF; 0x20..0x7E are ASCII.
constexpr std::array<char16_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char16_t, 129> kHigh = {
    0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Look-alikes people type for a few of the glyphs (Greek beta for the sharp s, and so on).
struct Alias {
  char32_t codePoint;
  uint8_t character;
};
constexpr std::array<Alias, 6> kAliases = {{
    {0x03B2, 0xE1}, {0x03BC, 0xE6}, {0x2126, 0xEA}, {0x2211, 0xE4}, {0x2208, 0xEE}, {0x00D8, 0xED}}};

}  // namespace

char32_t Cp437ToUnicode(uint8_t character) {
  if (character < 0x20) return kLow[character];
  if (character < 0x7F) return character;
  return kHigh[std::size_t(character - 0x7F)];
}

void AppendCp437AsUtf8(std::string& out, uint8_t character) {
  AppendUtf8(out, Cp437ToUnicode(character));
}

int Utf8LengthOfCp437(uint8_t character) { return Utf8Length(Cp437ToUnicode(character)); }

std::optional<uint8_t> UnicodeToCp437(char32_t codePoint) {
  if (codePoint >= 0x20 && codePoint < 0x7F) return uint8_t(codePoint);
  // The glyphs by code point, found by halving: a UTF-8 picture asks for every character.
  struct Entry {
    char32_t codePoint;
    uint8_t character;
  };
  static const std::vector<Entry> kByCodePoint = [] {
    std::vector<Entry> entries;
    for (int c = 1; c < 256; ++c)
      if (c < 0x20 || c >= 0x7F) entries.push_back({Cp437ToUnicode(uint8_t(c)), uint8_t(c)});
    for (const Alias& alias : kAliases) entries.push_back({alias.codePoint, alias.character});
    std::stable_sort(entries.begin(), entries.end(),
                     [](Entry a, Entry b) { return a.codePoint < b.codePoint; });
    return entries;
  }();
  const auto found = std::lower_bound(kByCodePoint.begin(), kByCodePoint.end(), codePoint,
                                      [](Entry e, char32_t wanted) { return e.codePoint < wanted; });
  if (found == kByCodePoint.end() || found->codePoint != codePoint) return std::nullopt;
  return found->character;
}

std::optional<uint8_t> NearestCp437(char32_t codePoint) {
  if (const auto exact = UnicodeToCp437(codePoint)) return exact;
  constexpr uint8_t kLowerHalf = 0xDC, kUpperHalf = 0xDF, kLeftHalf = 0xDD, kRightHalf = 0xDE,
                    kFull = 0xDB, kLight = 0xB0, kMedium = 0xB1, kDark = 0xB2;
  switch (codePoint) {
    // Eighths of a block, by how much of the cell they fill and on which side.
    case 0x2581: case 0x2582: case 0x2583: case 0x2585: return kLowerHalf;  // ▁ ▂ ▃ ▅
    case 0x2586: case 0x2587: case 0x2589: case 0x258A: return kFull;       // ▆ ▇ ▉ ▊
    case 0x2594: return kUpperHalf;                                         // ▔
    case 0x258B: case 0x258D: case 0x258E: case 0x258F: return kLeftHalf;   // ▋ ▍ ▎ ▏
    case 0x2595: return kRightHalf;                                         // ▕
    // Quadrants: one is a light shade, two across a medium one, three a dark one.
    case 0x2596: case 0x2597: case 0x2598: case 0x259D: return kLight;      // ▖ ▗ ▘ ▝
    case 0x259A: case 0x259E: return kMedium;                               // ▚ ▞
    case 0x2599: case 0x259B: case 0x259C: case 0x259F: return kDark;       // ▙ ▛ ▜ ▟
    // Triangles filling half a cell: the half they lean to.
    case 0x25E4: case 0x25E5: return kUpperHalf;                            // ◤ ◥
    case 0x25E2: case 0x25E3: return kLowerHalf;                            // ◢ ◣
    default: return std::nullopt;
  }
}

}  // namespace kolbrix
