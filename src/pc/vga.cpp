#include "pc/vga.h"

#include <algorithm>

#include "biosfont/bios_fonts.h"

namespace kolbrix {

void Vga::WriteSequencer(int index, uint8_t value) {
  if (index >= 0 && index < int(sequencer.size())) sequencer[std::size_t(index)] = value;
}

void Vga::WriteGraphics(int index, uint8_t value) {
  if (index >= 0 && index < int(graphics.size())) graphics[std::size_t(index)] = value;
}

bool Vga::PlaneTwoMapped() const {
  return sequencer[2] == 0x04 && (sequencer[4] & 0x04) && graphics[4] == 0x02 &&
         (graphics[6] & 0x0C) == 0x00;
}

void Vga::WriteVideoWindow(int offset, uint8_t value) {
  if (PlaneTwoMapped() && offset >= 0 && offset < int(fontPlane.size()))
    fontPlane[std::size_t(offset)] = value;
}

uint8_t Vga::ReadVideoWindow(int offset) const {
  if (PlaneTwoMapped() && offset >= 0 && offset < int(fontPlane.size()))
    return fontPlane[std::size_t(offset)];
  return 0xFF;
}

void Vga::WriteDac(int reg, uint8_t red, uint8_t green, uint8_t blue) {
  const std::size_t at = std::size_t(reg & 0xFF) * 3;
  dac[at] = red & 63, dac[at + 1] = green & 63, dac[at + 2] = blue & 63;
}

std::array<uint8_t, 3> Vga::ReadDac(int reg) const {
  const std::size_t at = std::size_t(reg & 0xFF) * 3;
  return {dac[at], dac[at + 1], dac[at + 2]};
}

void Vga::ProgramTextMode(int newColumns, int newRows, int biosModeNumber, bool eightByEight) {
  columns = newColumns, rows = newRows, biosMode = biosModeNumber;
  text.fill(kBlankCell);
  dac = DefaultDacPalette();
  attributeMap = kColourRegisterMap;
  blinkEnabled = true;
  sequencer = {0x03, 0x01, 0x03, 0x00, 0x02};  // 8-dot cells
  graphics = {0, 0, 0, 0, 0x00, 0x10, 0x0E, 0, 0xFF};
  miscOutput = 0x67;
  crtc.fill(0);
  fontPlane.fill(0);
  if (eightByEight) {
    LoadBios8x8Font();
  } else {
    LoadUserFont(BiosFont8x16().data(), 16, 256, 0);
  }
  SetCursorShape(0x0607);
  cursorColumn = cursorRow = 0;
}

void Vga::SetMode3() {
  ProgramTextMode(80, 25, 3, false);
  sequencer[1] = 0x00;  // 720-pixel mode: 9-dot cells until SelectNarrowCells
}

void Vga::LoadBios8x8Font() {
  const auto& font8 = BiosFont8x8();
  for (int g = 0; g < 256; ++g)
    for (int r = 0; r < kGlyphSlotBytes; ++r)
      fontPlane[std::size_t(g * kGlyphSlotBytes + r)] = r < 8 ? font8[std::size_t(g * 8 + r)] : 0;
  crtc[9] = uint8_t((crtc[9] & 0xE0) | 7);
  rows = 400 / 8;
}

bool Vga::SetVesaMode(int mode) {
  if (mode == 0x109) {
    ProgramTextMode(132, 25, mode, false);
    return true;
  }
  if (mode == 0x10A) {
    ProgramTextMode(132, 43, mode, true);
    rows = 43;
    return true;
  }
  return false;
}

void Vga::LoadUserFont(const uint8_t* glyphs, int bytesPerGlyph, int count, int first) {
  bytesPerGlyph = std::clamp(bytesPerGlyph, 1, kGlyphSlotBytes);
  for (int i = 0; i < count && first + i < 256; ++i) {
    uint8_t* slot = &fontPlane[std::size_t((first + i) * kGlyphSlotBytes)];
    std::copy_n(glyphs + i * bytesPerGlyph, bytesPerGlyph, slot);
    std::fill(slot + bytesPerGlyph, slot + kGlyphSlotBytes, uint8_t(0));
  }
  // The BIOS adjusts the character height to the glyphs and the rows to what fits.
  crtc[9] = uint8_t((crtc[9] & 0xE0) | (bytesPerGlyph - 1));
  if (columns == 80) rows = 400 / bytesPerGlyph;
}

void Vga::SetCursorShape(uint16_t shape) {
  crtc[0x0A] = uint8_t(shape >> 8);
  crtc[0x0B] = uint8_t(shape & 0xFF);
}

}  // namespace kolbrix
