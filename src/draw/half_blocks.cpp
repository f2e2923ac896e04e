/*
 * Reads a cell as two stacked pixels and turns two pixels back into a cell. PaintPixel makes the
 * round trip: ReadPixels, one colour replaced, EncodePixels. With blink a background holds only
 * colours 0 to 7, so EncodePixels picks the half block that puts a bright colour in the
 * foreground, and darkens one pixel when both are bright and differ.
 */
#include "draw/half_blocks.h"

namespace kolbrix {

namespace {

constexpr uint8_t Foreground(Cell cell) { return cell.attribute & 0x0F; }
// Attribute 0x9E has background 9, or 1 with blink.
constexpr uint8_t Background(Cell cell, bool blink) {
  return uint8_t(cell.attribute >> 4 & (blink ? 0x07 : 0x0F));
}
constexpr bool CanBeBackground(uint8_t colour, bool blink) { return !blink || colour < 8; }

// A letter on the colour still shows its letter, and a blinking cell blinks: only a steady
// ▀, ▄, █ or space is a pixel pair as it stands.
bool IsPixelCell(Cell cell, bool blink) {
  const bool pixelCharacter = cell.character == kUpperHalf || cell.character == kLowerHalf ||
                              cell.character == kFullBlock || cell.character == ' ';
  return pixelCharacter && !(blink && cell.attribute >= 0x80);
}

}  // namespace

PixelPair ReadPixels(Cell cell, bool blink) {
  const uint8_t fore = Foreground(cell), back = Background(cell, blink);
  switch (cell.character) {
    case kUpperHalf: return {fore, back};
    case kLowerHalf: return {back, fore};
    case kFullBlock: return {fore, fore};
    default: return {back, back};
  }
}

HalfBlockCell EncodePixels(PixelPair pixels, Cell old, bool lowerPainted, bool blink) {
  // Keeping the old cell means that painting a pixel in the colour it shows leaves no change to
  // undo.
  if (IsPixelCell(old, blink) && ReadPixels(old, blink) == pixels) return {old, false};
  const auto [upper, lower] = pixels;
  if (upper == lower) {
    if (CanBeBackground(upper, blink)) return {{' ', Attribute(Foreground(kBlankCell), upper)}, false};
    return {{kFullBlock, Attribute(upper, 0)}, false};
  }
  const uint8_t painted = lowerPainted ? lower : upper, other = lowerPainted ? upper : lower;
  const uint8_t paintedHalf = lowerPainted ? kLowerHalf : kUpperHalf;
  const uint8_t otherHalf = lowerPainted ? kUpperHalf : kLowerHalf;
  if (CanBeBackground(other, blink)) return {{paintedHalf, Attribute(painted, other)}, false};
  // With blink, painting the upper pixel 4 above a lower 9 gives ▄ with 9 on 4.
  if (CanBeBackground(painted, blink)) return {{otherHalf, Attribute(other, painted)}, false};
  // Both bright without bright backgrounds: the painted pixel keeps its colour.
  return {{paintedHalf, Attribute(painted, other - 8)}, true};
}

HalfBlockCell PaintPixel(Cell old, bool lower, uint8_t colour, bool blink) {
  // A letter reads as two pixels of its background, so painting one half removes the letter.
  PixelPair pixels = ReadPixels(old, blink);
  (lower ? pixels.lower : pixels.upper) = colour & 0x0F;
  return EncodePixels(pixels, old, lower, blink);
}

}  // namespace kolbrix
