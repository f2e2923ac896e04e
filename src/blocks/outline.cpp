#include "blocks/outline.h"

#include <array>
#include <string>

#include "core/page.h"
#include "core/status_line.h"
#include "ui/clicks.h"
#include "ui/keys.h"
#include "ui/menu_entries.h"

namespace kolbrix {

namespace {

constexpr char kOutlinePrompt[] =
    "|15Out|07line |15Com|07mands:  |08[|15B|08]|07Blocks    |08[|15S|08]|07Single    "
    "|08[|15D|08]|07Double    |08[|15W|08]|07Wide    |08[|15T|08]|07Tall";

constexpr std::array<OutlineStyle, 5> kStyles = {{
    {'S', 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3},
    {'D', 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA},
    {'T', 0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xCD, 0xB3},  // double across, single down
    {'W', 0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xC4, 0xBA},  // single across, double down
    {'B', 0xDC, 0xDC, 0xDF, 0xDF, 0xDC, 0xDF, 0xDB},
}};

void DrawFrame(BlockContext& block, const OutlineStyle& style, uint8_t attribute) {
  const int w = block.w, h = block.h;
  auto put = [&](int c, int r, uint8_t character) { block.buffer.At(c, r) = Cell{character, attribute}; };
  put(1, 1, style.topLeft);
  put(w, 1, style.topRight);
  put(1, h, style.bottomLeft);
  put(w, h, style.bottomRight);
  for (int c = 2; c <= w - 1; ++c) {
    put(c, 1, style.topEdge);
    put(c, h, style.bottomEdge);
  }
  for (int r = 2; r <= h - 1; ++r) {
    put(1, r, style.sideEdges);
    put(w, r, style.sideEdges);
  }
}

void Finish(Context& ctx) {
  ClearPromptRow(ctx);
  StatusRefresh(ctx);
  DrawWindow(ctx);
  ShowCursor(ctx);
}

// A frame takes two cells each way. The user is told so until a key or a click, which is then
// dropped: it would otherwise go on to the editing loop and be typed into the page.
void RefuseNarrowBlock(Context& ctx, const BlockContext& block) {
  const char* needed = block.w < 2 && block.h < 2 ? "2 wide and 2 high"
                       : block.w < 2              ? "2 wide"
                                                  : "2 high";
  WritePrompt(ctx, std::string("|15Outline needs a block at least ") + needed + "|07 - press a key");
  FlushKeys(ctx);
  Clicks clicks(ctx);
  if (clicks.WaitKeyOrClick()) {
    clicks.WaitReleased();
  } else {
    ReadKeyCode(ctx);
  }
  FlushKeys(ctx);
  Finish(ctx);
}

}  // namespace

const OutlineStyle* OutlineStyleFor(KeyCode key) {
  for (const OutlineStyle& style : kStyles)
    if (style.key == key) return &style;
  return nullptr;
}

void OutlineBlock(Context& ctx, BlockContext& block) {
  if (block.w < 2 || block.h < 2) return RefuseNarrowBlock(ctx, block);
  WritePrompt(ctx, kOutlinePrompt);
  const OutlineStyle* style = nullptr;
  Clicks clicks(ctx);
  while (style == nullptr) {
    block.keyCode = ReadMenuKeyCode(ctx, clicks, {{kOutlinePrompt, 1, ctx.state.editRows}});
    if (block.keyCode == kEscape) return;
    style = OutlineStyleFor(block.keyCode == kEnter ? KeyCode('S') : UpperCaseKey(block.keyCode));
  }
  LoadBlock(ctx, block);
  DrawFrame(block, *style, ctx.state.DrawingAttribute());
  WriteBlockBack(ctx, block);
  Finish(ctx);
}

}  // namespace kolbrix
