#include <gtest/gtest.h>

#include "block_test_support.h"
#include "blocks/block_context.h"
#include "blocks/block_menu.h"
#include "support/clicks.h"
#include "ui/mouse.h"

namespace kolbrix {
namespace {

using namespace testing;

// The menu on row 24: "Block Commands: [E]rase  [C]opy  [M]ove  [F]ill  [O]utline  [P]an  [R]eplace".
TEST(BlockMenuClicks, OneClickOnAnEntryRunsItsCommand) {
  const struct {
    int column;
    const char* keysAfter;
    int filledWith;  // the block's cells afterwards: erased (' '), filled, or as they were (0)
  } cases[] = {
      {17, "", ' '},       // the bracket of "[E]rase"
      {23, "", ' '},       // its last letter
      {10, "e", ' '},      // the title: nothing, the key still chooses
      {24, "\x1b", 0},     // the blanks after it: nothing, Esc leaves the page
      {44, "x", 'x'},      // "[F]ill": the fill prompt takes the character
  };
  for (const auto& c : cases) {
    BlockEditor e({"/Q"});
    e.PaintPattern();
    const auto before = e.Snapshot();
    e.CursorAt(20, 6);
    BlockContext block = MakeBlockContext(e.ctx);
    block.x2 = 23, block.y2 = 8;
    block.Measure();
    ClickAt(e.host, c.column, 24).Type(c.keysAfter);
    e.Run([&](Context& ctx) { BlockMenu(ctx, block); });
    auto expected = e.Snapshot();
    *expected = *before;
    const Cell filled = c.filledWith == ' ' ? kBlankCell
                                            : Cell{uint8_t(c.filledWith), e.ctx.state.DrawingAttribute()};
    if (c.filledWith != 0)
      for (int r = 6; r <= 8; ++r)
        for (int x = 20; x <= 23; ++x) expected->At(x, r) = filled;
    EXPECT_TRUE(SamePage(*expected, *e.ctx.page)) << "column " << c.column;
    EXPECT_FALSE(PrimaryDown(e.ctx));
  }
}

// The prompts of Outline and Replace are menus too: a click on a style or on A or C.
TEST(BlockMenuClicks, OutlineStylesAndReplaceTakeAClick) {
  BlockEditor e({"/Q"});
  e.PaintPattern();
  e.CursorAt(20, 6);
  BlockContext block = MakeBlockContext(e.ctx);
  block.x2 = 23, block.y2 = 8;
  block.Measure();
  // "Outline Commands:  [B]Blocks    [S]Single    [D]Double ...": [D]Double on 46..54.
  e.host.Char('o');
  ClickAt(e.host, 50, 24);
  e.Run([&](Context& ctx) { BlockMenu(ctx, block); });
  EXPECT_EQ(e.ctx.page->At(20, 6).character, 0xC9);
  EXPECT_EQ(e.ctx.page->At(23, 8).character, 0xBC);

  BlockEditor r({"/Q"});
  r.PaintPattern();
  r.CursorAt(20, 6);
  BlockContext marked = MakeBlockContext(r.ctx);
  marked.x2 = 23, marked.y2 = 8;
  marked.Measure();
  const uint8_t sought = r.ctx.page->At(21, 7).character;
  // "Replace :  [A]ttribute  [C]haracter": [C]haracter on 25..35.
  r.host.Char('r');
  ClickAt(r.host, 30, 24).Char(sought).Char('z');
  r.Run([&](Context& ctx) { BlockMenu(ctx, marked); });
  EXPECT_EQ(r.ctx.page->At(21, 7).character, 'z');
}

}  // namespace
}  // namespace kolbrix
