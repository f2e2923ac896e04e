#pragma once
// An editor started as usual, a picture on its page, the keys that mark a block and the
// keys the tests press.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "page/page_buffer.h"
#include "support/harness.h"

namespace kolbrix::testing {

// A picture where every cell differs from its neighbours in character and attribute, so that
// any cell landing in the wrong place shows.
inline Cell PatternCell(int column, int row) {
  return Cell{uint8_t('A' + (column * 7 + row * 3) % 26), uint8_t(0x11 + (column + 5 * row) % 0x5E)};
}

struct BlockEditor : Harness {
  explicit BlockEditor(std::vector<std::string> arguments = {"/Q", "/M"}) { Start(arguments); }

  void PaintPattern(int firstRow = 1, int lastRow = 400) {
    for (int r = firstRow; r <= lastRow; ++r)
      for (int c = 1; c <= kPageColumns; ++c) ctx.page->At(c, r) = PatternCell(c, r);
  }
  void PutText(int column, int row, const std::string& text, uint8_t attribute = 0x07) {
    for (std::size_t i = 0; i < text.size(); ++i)
      ctx.page->At(column + int(i), row) = Cell{uint8_t(text[i]), attribute};
  }
  void CursorAt(int column, int row) {
    ctx.state.cursorColumn = uint8_t(column);
    ctx.state.cursorRow = uint8_t(row);
  }
  // ALT-B at the cursor, the corner moved right and down, Enter: the menu is up.
  HeadlessHost& Mark(int right, int down) {
    host.Extended(kScanAltB);
    for (int i = 0; i < right; ++i) host.Extended(kScanRight);
    for (int i = 0; i < down; ++i) host.Extended(kScanDown);
    return host.Char(13);
  }
  std::unique_ptr<PageBuffer> Snapshot() const { return std::make_unique<PageBuffer>(*ctx.page); }
};

// The keys the tests press, as the editing loop reads them.
inline constexpr KeyPair kRight{0, kScanRight}, kLeft{0, kScanLeft}, kUp{0, kScanUp},
    kDown{0, kScanDown}, kTab{9, 0}, kShiftTab{0, kScanShiftTab}, kEnter{13, 0}, kEsc{27, 0};
inline KeyPair Ch(char c) { return KeyPair{uint8_t(c), 0}; }

// Compares two pages cell by cell and names the first few cells that differ.
inline ::testing::AssertionResult SamePage(const PageBuffer& expected, const PageBuffer& actual) {
  int differences = 0;
  std::string report;
  for (int r = 0; r < kPageBufferRows; ++r) {
    for (int c = 1; c <= kPageColumns; ++c) {
      const Cell e = expected.At(c, r), a = actual.At(c, r);
      if (e == a) continue;
      if (++differences <= 5) {
        report += " (" + std::to_string(c) + "," + std::to_string(r) + "): expected " +
                  std::to_string(e.character) + "/" + std::to_string(e.attribute) + " got " +
                  std::to_string(a.character) + "/" + std::to_string(a.attribute) + ";";
      }
    }
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " cells differ:" << report;
}

}  // namespace kolbrix::testing
