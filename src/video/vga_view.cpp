#include "video/vga_view.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "formats/picture_render.h"
#include "pc/scan_codes.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"

namespace kolbrix {

namespace {

// Up and Down move a text row, a wheel step three, as a person expects from a page of text.
constexpr int kRowStep = kGlyphRows;
constexpr int kWheelStep = 3 * kGlyphRows;

int Clamped(int top, int shown, int height) {
  return std::clamp(top, 0, std::max(0, height - shown));
}

bool ClickDown(Context& ctx) { return LeftDown(ctx) || RightDown(ctx); }

// The image of a large page is far larger than its cells (1000 x 10 000 cells are over a
// thousand million pixels): the view holds the part of it around what is shown, at most this
// many pixels, and draws another part when the scrolling leaves it. A page of 80 x 400 is
// always drawn whole.
constexpr std::size_t kPartPixels = std::size_t(64) << 20;

struct ImagePart {
  int firstLine = 0;  // of the whole image
  PixelImage image;
  int EndLine() const { return firstLine + image.height; }
};

class PageImage {
 public:
  PageImage(const PageBuffer& page, const Palette& colours, const Font& font, int dots)
      : page_(page), font_(font), options_{dots, 1},
        rows_(std::max(1, FindLastUsedRow(page))) {
    const std::array<uint8_t, 48> rgb = TextColours(colours);
    for (std::size_t c = 0; c < 16; ++c)
      colours_[c] = uint32_t(rgb[c * 3]) << 16 | uint32_t(rgb[c * 3 + 1]) << 8 | rgb[c * 3 + 2];
    const std::size_t rowPixels = std::size_t(page.Width()) * std::size_t(dots) * kGlyphRows;
    partRows_ = int(std::max<std::size_t>(1, kPartPixels / rowPixels));
  }

  // Lines of the whole image: rows 1 to the last used (one blank row for a blank page).
  int Height() const { return rows_ * kGlyphRows; }

  // The part that holds lines from `top` on, `shown` of them where it can.
  const ImagePart& PartFor(int top, int shown) {
    if (drawn_ && top >= part_.firstLine &&
        (top + shown <= part_.EndLine() || part_.EndLine() == Height()))
      return part_;
    // A quarter of the part above the top, for scrolling back.
    const int topRow = top / kGlyphRows + 1;
    Draw(std::clamp(topRow - partRows_ / 4, 1, std::max(1, rows_ - partRows_ + 1)));
    return part_;
  }

 private:
  void Draw(int firstRow) {
    const int count = std::min(partRows_, rows_ - firstRow + 1);
    const PictureView rows(page_.Row(firstRow), page_.Width(), count);
    TextRowPainter painter(rows, font_, options_);
    PixelImage& image = part_.image;
    image.width = painter.Width();
    image.height = count * painter.LinesPerRow();
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    uint8_t* out = image.pixels.data();
    for (int row = 1; row <= count; ++row) {
      painter.Draw(row);
      for (int line = 0; line < painter.LinesPerRow(); ++line, out += image.width)
        std::memcpy(out, painter.Line(line), std::size_t(image.width));
    }
    image.colours = colours_;
    part_.firstLine = (firstRow - 1) * kGlyphRows;
    drawn_ = true;
  }

  const PageBuffer& page_;
  const Font& font_;
  RenderOptions options_;
  int rows_, partRows_;
  std::array<uint32_t, 16> colours_{};
  ImagePart part_;
  bool drawn_ = false;
};

}  // namespace

std::optional<int> ScrolledTop(uint8_t character, uint8_t scan, int top, int shown, int height) {
  if (character != 0) return std::nullopt;
  switch (scan) {
    case kScanUp: return Clamped(top - kRowStep, shown, height);
    case kScanDown: return Clamped(top + kRowStep, shown, height);
    case kScanPgUp: return Clamped(top - shown, shown, height);
    case kScanPgDn: return Clamped(top + shown, shown, height);
    case kScanHome: return 0;
    case kScanEnd: return Clamped(height, shown, height);
    default: return std::nullopt;
  }
}

int WheelScrolledTop(int steps, int top, int shown, int height) {
  return Clamped(top + steps * kWheelStep, shown, height);
}

void ViewInVga(Context& ctx) {
  Pc& pc = ctx.pc;
  // The font plane holds the user's font only in 80x25; the other modes show the BIOS's.
  if (ctx.state.videoMode == 1) CaptureWorkingFont(ctx);
  Palette colours{};
  ReadPalette(ctx, colours);
  const int dots = pc.vga.NineDotCells() ? 9 : 8;
  PageImage image(*ctx.page, colours, ctx.colours.workingFont, dots);
  const int height = image.Height();

  pc.mouse.TakeWheel();  // turns from before the view are not for it
  int top = 0, shown = 1;
  for (bool viewing = true; viewing;) {
    const ImagePart& part = image.PartFor(top, shown);
    const int partStart = part.firstLine;
    shown = std::max(1, pc.ShowPixels(part.image, top - partStart));
    // The screen showed more than the part held below the top: again from a part that holds it.
    if (image.PartFor(top, shown).firstLine != partStart)
      shown = std::max(1, pc.ShowPixels(part.image, top - part.firstLine));
    for (;;) {
      if (const int steps = ctx.state.mousePresent ? pc.mouse.TakeWheel() : 0) {
        top = WheelScrolledTop(steps, top, shown, height);
        break;
      }
      if (KeyWaiting(ctx)) {
        uint8_t character, scan;
        ReadKeyPair(ctx, character, scan);
        const std::optional<int> next = ScrolledTop(character, scan, top, shown, height);
        viewing = next.has_value();
        top = next.value_or(top);
        break;
      }
      if (ClickDown(ctx)) {
        // The click is the view's: the editor must not take the held button for a block.
        while (ClickDown(ctx)) pc.WaitRetrace();
        viewing = false;
        break;
      }
      pc.WaitRetrace();
    }
  }
  pc.EndPixels();
}

}  // namespace kolbrix
