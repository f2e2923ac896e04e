#pragma once
#include <array>
#include <cstdint>

#include "page/cell.h"
#include "page/palette_font.h"

namespace kolbrix {

// The VGA as the program sees it: text memory, the DAC, the attribute controller's colour map,
// plane 2 with the glyphs, and the few sequencer, graphics and CRT controller registers in use.
struct Vga {
  static constexpr int kTextCells = 32768;  // 64 KB from segment B800h
  static constexpr int kGlyphSlotBytes = 32;

  std::array<Cell, kTextCells> text{};
  Palette dac{};
  std::array<uint8_t, 16> attributeMap = kColourRegisterMap;
  bool blinkEnabled = true;  // attribute bit 7: blink, or bright background when off
  std::array<uint8_t, 256 * kGlyphSlotBytes> fontPlane{};

  // Geometry the current mode programmed.
  int columns = 80;
  int rows = 25;
  int biosMode = 3;

  // Sequencer: 1 clocking mode (bit 0 set: 8-dot cells), 2 map mask, 4 memory mode.
  std::array<uint8_t, 5> sequencer{0x03, 0x00, 0x03, 0x00, 0x02};
  // Graphics controller: 4 read map select, 5 mode, 6 miscellaneous.
  std::array<uint8_t, 9> graphics{0, 0, 0, 0, 0x00, 0x10, 0x0E, 0, 0xFF};
  uint8_t miscOutput = 0x67;
  // CRT controller: 8 preset row scan, 9 maximum scan line, 0Ah/0Bh cursor start/end,
  // 0Ch/0Dh start address (in cells), 0Eh/0Fh cursor location.
  std::array<uint8_t, 25> crtc{};

  // Cursor position, 0-based, as the BIOS keeps it.
  int cursorColumn = 0;
  int cursorRow = 0;

  Cell& CellAt(int column, int row) {  // 1-based, current row length
    return text[std::size_t(((row - 1) * columns + (column - 1)) & (kTextCells - 1))];
  }
  const Cell& CellAt(int column, int row) const {
    return text[std::size_t(((row - 1) * columns + (column - 1)) & (kTextCells - 1))];
  }

  int CharacterHeight() const { return (crtc[9] & 0x1F) + 1; }
  bool NineDotCells() const { return (sequencer[1] & 0x01) == 0; }
  int StartAddress() const { return (crtc[0x0C] << 8) | crtc[0x0D]; }
  int PresetRowScan() const { return crtc[0x08] & 0x1F; }
  bool CursorHidden() const { return (crtc[0x0A] & 0x20) != 0; }
  int CursorStart() const { return crtc[0x0A] & 0x1F; }
  int CursorEnd() const { return crtc[0x0B] & 0x1F; }

  // The colour a text colour 0..15 shows, through the attribute map and the DAC.
  std::array<uint8_t, 3> TextColour(int colour) const {
    const int reg = attributeMap[std::size_t(colour & 15)];
    return {dac[std::size_t(reg * 3)], dac[std::size_t(reg * 3 + 1)], dac[std::size_t(reg * 3 + 2)]};
  }
  // Row r (0-based) of glyph g's bitmap in plane 2.
  uint8_t GlyphRow(int glyph, int row) const {
    return fontPlane[std::size_t(glyph * kGlyphSlotBytes + row)];
  }

  // Ports. Plane 2 is reachable at A000h only while the sequencer and graphics controller are
  // switched to it, as the glyph routines do; otherwise the window is not font memory.
  void WriteSequencer(int index, uint8_t value);
  void WriteGraphics(int index, uint8_t value);
  void WriteCrtc(int index, uint8_t value) { crtc[std::size_t(index) % crtc.size()] = value; }
  bool PlaneTwoMapped() const;
  void WriteVideoWindow(int offset, uint8_t value);
  uint8_t ReadVideoWindow(int offset) const;

  void WriteDac(int reg, uint8_t red, uint8_t green, uint8_t blue);
  std::array<uint8_t, 3> ReadDac(int reg) const;

  // Video BIOS services.
  void SetMode3();                           // INT 10h AX=0003h
  void LoadBios8x8Font();                    // INT 10h AX=1112h, BL=0
  bool SetVesaMode(int mode);                // INT 10h AX=4F02h: 109h 132x25, 10Ah 132x43
  void LoadUserFont(const uint8_t* glyphs, int bytesPerGlyph, int count, int first);  // AX=1110h
  void SetBlink(bool on) { blinkEnabled = on; }  // AX=1003h
  void SetCursorShape(uint16_t shape);       // AH=01h: CH start, CL end
  void SetCursorPosition(int column, int row) { cursorColumn = column, cursorRow = row; }
  static constexpr uint8_t DisplayCombination() { return 0x08; }  // AX=1A00h: VGA with colour

 private:
  void ProgramTextMode(int newColumns, int newRows, int biosModeNumber, bool eightByEight);
};

}  // namespace kolbrix
