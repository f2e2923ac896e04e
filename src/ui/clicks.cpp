#include "ui/clicks.h"

#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kolbrix {

Clicks::Clicks(Context& ctx) : ctx_(ctx) {
  if (!ctx.state.mousePresent) return;
  const MouseDriver& driver = ctx.pc.mouse;
  minX_ = driver.minX, maxX_ = driver.maxX, minY_ = driver.minY, maxY_ = driver.maxY;
  MouseArea(ctx, 0, 0, ctx.pc.vga.columns - 1, ctx.pc.vga.rows - 1);
  TakePrimaryPresses(ctx);  // the press that opened the dialog, or any before, is not its own
}

Clicks::~Clicks() {
  if (!ctx_.state.mousePresent) return;
  ctx_.pc.mouse.SetHorizontalLimits(minX_, maxX_);
  ctx_.pc.mouse.SetVerticalLimits(minY_, maxY_);
}

std::optional<Click> Clicks::Take() {
  const PrimaryPresses presses = TakePrimaryPresses(ctx_);
  if (presses.count == 0) return std::nullopt;
  Click click{presses.column + 1, presses.row + 1};
  const int64_t now = ctx_.pc.NowMicros();
  // Two presses since the last look are a double click by themselves.
  click.twice = presses.count >= 2 ||
                (lastPressAt_ >= 0 && now - lastPressAt_ <= kDoubleClickMicros &&
                 click.column == lastColumn_ && click.row == lastRow_);
  // A third press starts the next pair rather than closing a second one.
  lastPressAt_ = click.twice ? -1 : now;
  lastColumn_ = click.column, lastRow_ = click.row;
  return click;
}

std::optional<Click> Clicks::WaitKeyOrClick() {
  if (!ctx_.state.mousePresent) return std::nullopt;
  for (;;) {
    if (KeyWaiting(ctx_)) return std::nullopt;
    if (auto click = Take()) return click;
    WaitRetrace(ctx_);
  }
}

void Clicks::WaitReleased() {
  while (PrimaryDown(ctx_)) WaitRetrace(ctx_);
  TakePrimaryPresses(ctx_);  // pressed again meanwhile: still the click that closes
}

}  // namespace kolbrix
