#include "formats/ansi_writer.h"

#include "formats/fitted_picture.h"
#include "formats/picture_rows.h"

namespace kolbrix {

namespace {

constexpr char kClearScreen[] = "\x1B[2J";
constexpr char kLineWrapOn[] = "\x1B[?7h";
constexpr char kHomeCursorHeader[] = "\x1B[1;1H";
constexpr char kCursorUp[] = "\x1B[A";

class AnsiStream {
 public:
  explicit AnsiStream(ByteVector& out) : out_(out) {}

  void Row(const Cell* cells, int width) {
    int held = 0;
    bool lastWritten = false;
    for (int column = 0; column < width; ++column) {
      const Cell cell = cells[column];
      const bool blink = (cell.attribute & 0x80) != 0;
      const int foreground = cell.attribute & 0x0F;
      const int background = (cell.attribute >> 4) & 0x07;
      const bool heldBack = cell.character == 0x20 && (cell.attribute & 0xF0) == 0;
      if (heldBack) {
        ++held;
      } else {
        // Long runs of blanks become a cursor move, but only where the gap is black anyway.
        if (held >= 4 && background == 0) {
          Text("\x1B[");
          Number(held);
          out_.push_back('C');
        } else {
          out_.insert(out_.end(), std::size_t(held), 0x20);
        }
        held = 0;
      }
      Colour(foreground, background, blink);
      if (!heldBack) out_.push_back(cell.character);
      lastWritten = !heldBack;
    }
    // With line wrap on, the last column (80 on a screen of today's width, the picture's width
    // where its SAUCE record gives it) has already moved the cursor down a row.
    if (lastWritten) Text(kCursorUp);
    out_.push_back(0x0D);
    out_.push_back(0x0A);
  }

  void Text(const char* text) {
    while (*text) out_.push_back(uint8_t(*text++));
  }

 private:
  void Number(int value) {
    if (value >= 10) Number(value / 10);
    out_.push_back(uint8_t('0' + value % 10));
  }

  void Colour(int foreground, int background, bool blink) {
    if (foreground == foreground_ && background == background_ && blink == blink_) return;
    Text("\x1B[");
    bool reset = false;
    bool foregroundPart = false;
    if (foreground != foreground_ || blink != blink_) {
      // "1;" alone cannot switch blink off: a bright colour after a blinking cell starts from
      // the reset, which clears blink.
      if (foreground < 8 || (blink_ && !blink)) {
        Text("0;");
        reset = true;
      }
      if (foreground >= 8) Text("1;");
      if (blink) Text("5;");
      Number(kAnsiColourTable[foreground]);
      foregroundPart = true;
      foreground_ = foreground;
      blink_ = blink;
    }
    if (background != background_ || (reset && background != 0)) {
      if (foregroundPart) out_.push_back(';');
      Number(kAnsiColourTable[background] + 10);
      background_ = background;
    }
    out_.push_back('m');
  }

  ByteVector& out_;
  int foreground_ = 7;
  int background_ = 0;
  bool blink_ = false;
};

}  // namespace

ByteVector EncodeAnsi(PictureView picture, uint8_t ansiSavingMethod, bool wrapSwitch,
                      bool ownWidth) {
  const FittedPicture fitted(picture, -1, ownWidth ? picture.width : kPageColumns);
  const PictureView page = fitted.view();
  ByteVector out;
  const int lastUsedRow = WrittenRows(page);
  out.reserve(std::size_t(lastUsedRow) * 200 + 16);
  AnsiStream stream(out);
  if (ansiSavingMethod == 1) {
    stream.Text(kClearScreen);
    if (wrapSwitch) stream.Text(kLineWrapOn);
  }
  if (ansiSavingMethod == 2) stream.Text(kHomeCursorHeader);
  for (int row = 1; row <= lastUsedRow; ++row) stream.Row(page.Row(row), page.width);
  return out;
}

}  // namespace kolbrix
