#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/terminal/screen_frame.h"

namespace kolbrix::testing {

// A small terminal that understands what the encoder writes, strictly: anything else fails.
class MiniTerminal {
 public:
  struct Shown {
    char32_t glyph = U' ';
    Rgb foreground{170, 170, 170};
    Rgb background{0, 0, 0};
    bool blink = false;
  };

  MiniTerminal(int columns, int rows) : columns_(columns), rows_(rows), cells_(std::size_t(columns * rows)) {}

  void Apply(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const uint8_t b = uint8_t(bytes[i]);
      if (b == 0x1B) {
        i = Escape(bytes, i);
        continue;
      }
      ASSERT_GE(b, 0x20) << "raw control byte " << int(b) << " at " << i;
      ASSERT_NE(b, 0x7F) << "raw DEL at " << i;
      char32_t code = b;
      std::size_t length = 1;
      if (b >= 0xE0) code = b & 0x0F, length = 3;
      else if (b >= 0xC0) code = b & 0x1F, length = 2;
      for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (uint8_t(bytes[i + k]) & 0x3F);
      i += length;
      ASSERT_LT(row_, rows_);
      ASSERT_LT(column_, columns_);
      cells_[std::size_t(row_ * columns_ + column_)] = {code, pen_.foreground, pen_.background, pen_.blink};
      if (column_ + 1 < columns_) ++column_;  // no auto-wrap
    }
  }

  const Shown& At(int column, int row) const { return cells_[std::size_t(row * columns_ + column)]; }
  int cursorColumn() const { return column_; }
  int cursorRow() const { return row_; }
  bool cursorShown = false;
  int cursorStyle = -1;

 private:
  std::size_t Escape(const std::string& s, std::size_t at) {
    EXPECT_LT(at + 1, s.size());
    EXPECT_EQ(s[at + 1], '[') << "only control sequences are expected";
    std::size_t i = at + 2;
    std::string params;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';' || s[i] == '?' || s[i] == ' ')) params += s[i++];
    EXPECT_LT(i, s.size());
    const char final = s[i];
    std::vector<int> n;
    {
      std::string digits;
      for (char c : params + ";") {
        if (c == ';') {
          n.push_back(digits.empty() ? -1 : std::stoi(digits));
          digits.clear();
        } else if (c >= '0' && c <= '9') {
          digits += c;
        }
      }
    }
    if (final == 'H') {
      row_ = (n[0] < 1 ? 1 : n[0]) - 1;
      column_ = (n.size() > 1 && n[1] > 0 ? n[1] : 1) - 1;
    } else if (final == 'C') {
      column_ = std::min(columns_ - 1, column_ + (n[0] < 1 ? 1 : n[0]));
    } else if (final == 'J') {
      EXPECT_EQ(n[0], 2);
      for (Shown& cell : cells_) cell = {U' ', {170, 170, 170}, pen_.background, false};
    } else if (final == 'm') {
      Sgr(n);
    } else if (final == 'q') {
      cursorStyle = n[0];
    } else if (final == 'h' || final == 'l') {
      if (params == "?25") cursorShown = final == 'h';
    } else {
      ADD_FAILURE() << "unexpected final " << final;
    }
    return i + 1;
  }

  void Sgr(const std::vector<int>& n) {
    for (std::size_t k = 0; k < n.size(); ++k) {
      const int p = n[k];
      if (p == 0 || p == -1) {
        pen_ = {};
      } else if (p == 5) {
        pen_.blink = true;
      } else if (p == 25) {
        pen_.blink = false;
      } else if ((p == 38 || p == 48) && k + 1 < n.size()) {
        Rgb colour{};
        if (n[k + 1] == 2) {
          colour = {uint8_t(n[k + 2]), uint8_t(n[k + 3]), uint8_t(n[k + 4])};
          k += 4;
        } else {
          ASSERT_EQ(n[k + 1], 5);
          const int index = n[k + 2];
          ASSERT_GE(index, 16);
          colour = {uint8_t(index), 0, 0};  // the index stands for the colour
          k += 2;
        }
        (p == 38 ? pen_.foreground : pen_.background) = colour;
      } else {
        ADD_FAILURE() << "unexpected SGR " << p;
      }
    }
  }

  int columns_, rows_;
  std::vector<Shown> cells_;
  Shown pen_;
  int column_ = 0, row_ = 0;
};

}  // namespace kolbrix::testing
