/*
 * Looks up a character's mirror image in one of two 256-entry tables, built at compile time from
 * lists of glyph pairs. Both tables start with each code mapped to itself, which is what an
 * unlisted character keeps, and a pair is then entered in both directions.
 */
#include "draw/glyph_mirror.h"

#include <array>
#include <cstddef>
#include <utility>

namespace kolbrix {

namespace {

using Pair = std::pair<uint8_t, uint8_t>;

// A code may stand in only one pair of a list: a second pair would overwrite its entry, and the
// mirror would no longer undo itself.
constexpr Pair kLeftRightPairs[] = {
    {0xDA, 0xBF}, {0xC0, 0xD9}, {0xC3, 0xB4},                // ┌┐ └┘ ├┤
    {0xC9, 0xBB}, {0xC8, 0xBC}, {0xCC, 0xB9},                // ╔╗ ╚╝ ╠╣
    {0xD5, 0xB8}, {0xD6, 0xB7}, {0xD4, 0xBE}, {0xD3, 0xBD},  // ╒╕ ╓╖ ╘╛ ╙╜
    {0xC6, 0xB5}, {0xC7, 0xB6},                              // ╞╡ ╟╢
    {0xDD, 0xDE},                                            // ▌▐
    {0x10, 0x11}, {0x1A, 0x1B},                              // ►◄ →←
    {'(', ')'},   {'[', ']'},   {'{', '}'},   {'<', '>'},   {0xAE, 0xAF},  // «»
    {'/', '\\'},  {0xF2, 0xF3}, {0xA9, 0xAA},                // ≥≤ ⌐¬
};

// Codes may recur here with other partners: ┌ pairs with └, but with ┐ in the list above.
constexpr Pair kTopBottomPairs[] = {
    {0xDA, 0xC0}, {0xBF, 0xD9}, {0xC2, 0xC1},                // ┌└ ┐┘ ┬┴
    {0xC9, 0xC8}, {0xBB, 0xBC}, {0xCB, 0xCA},                // ╔╚ ╗╝ ╦╩
    {0xD5, 0xD4}, {0xD6, 0xD3}, {0xB8, 0xBE}, {0xB7, 0xBD},  // ╒╘ ╓╙ ╕╛ ╖╜
    {0xD1, 0xCF}, {0xD2, 0xD0},                              // ╤╧ ╥╨
    {0xDF, 0xDC},                                            // ▀▄
    {0x1E, 0x1F}, {0x18, 0x19},                              // ▲▼ ↑↓
    {'!', 0xAD},                                             // !¡
    {'/', '\\'},                                             // a slash is a diagonal
};

template <std::size_t N>
constexpr std::array<uint8_t, 256> MirrorTable(const Pair (&pairs)[N]) {
  std::array<uint8_t, 256> table{};
  // The counter is wider than uint8_t, which would wrap after 255 and never end the loop.
  for (std::size_t c = 0; c < 256; ++c) table[c] = uint8_t(c);
  for (const Pair& pair : pairs) {
    table[pair.first] = pair.second;
    table[pair.second] = pair.first;
  }
  return table;
}

constexpr std::array<uint8_t, 256> kLeftRight = MirrorTable(kLeftRightPairs);
constexpr std::array<uint8_t, 256> kTopBottom = MirrorTable(kTopBottomPairs);

}  // namespace

uint8_t MirrorLeftRight(uint8_t character) { return kLeftRight[character]; }
uint8_t MirrorTopBottom(uint8_t character) { return kTopBottom[character]; }

}  // namespace kolbrix
