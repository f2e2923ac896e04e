#include "video/colour_effects.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "video/palette_registers.h"

namespace kolbrix {
namespace {

using testing::Harness;

using Rgb = std::array<uint8_t, 3>;

struct Started : Harness {
  explicit Started(std::vector<std::string> arguments = {"/Q", "/M"}) { Start(arguments); }
  Rgb Dac(int reg) const { return pc.vga.ReadDac(reg); }
};

TEST(FadeIn, ReachesTheWorkingPaletteInExactly64Retraces) {
  Started h;
  Palette& working = h.ctx.colours.workingPalette;
  working[7 * 3] = 63;       // a component that needs all 64 steps
  working[9 * 3 + 1] = 0;    // one that stays black
  working[70 * 3 + 2] = 1;
  for (int reg = 0; reg < 256; ++reg) h.pc.vga.WriteDac(reg, 0, 0, 0);
  h.pc.vga.WriteDac(200, 50, 0, 0);  // already above its working value: left as it is
  working[200 * 3] = 10;
  const uint64_t before = h.pc.Retraces();
  FadeIn(h.ctx);
  EXPECT_EQ(h.pc.Retraces() - before, 64u);
  for (int reg = 0; reg < 256; ++reg) {
    if (reg == 200) continue;
    for (int i = 0; i < 3; ++i)
      ASSERT_EQ(h.pc.vga.dac[std::size_t(reg * 3 + i)], working[std::size_t(reg * 3 + i)]) << reg;
  }
  EXPECT_EQ(h.Dac(200)[0], 50);
}

// Registers 0, 7, 64 and 65 with distinct colours, as the working palette too.
void MarkRegisters(Started& h) {
  h.pc.vga.WriteDac(0, 10, 10, 10);
  h.pc.vga.WriteDac(7, 1, 30, 2);
  h.pc.vga.WriteDac(64, 20, 20, 20);
  h.pc.vga.WriteDac(65, 30, 30, 30);
  CaptureWorkingPalette(h.ctx);
}

TEST(IdleDimmer, NothingBeforeThe2000thPassThenOneStepEveryFiveSeconds) {
  Started h;
  MarkRegisters(h);
  const Palette before = h.pc.vga.dac;
  const int64_t start = h.pc.NowMicros();
  for (int pass = 1; pass <= 1999; ++pass) IdleDimmer(h.ctx);
  EXPECT_EQ(h.ctx.state.idleCount, 1999u);
  EXPECT_EQ(h.pc.vga.dac, before);
  EXPECT_EQ(h.pc.NowMicros(), start);  // no waiting either

  // The 2000th pass dims; the script runs out after 10.1 s, in the third wait.
  h.host.WaitMillis(10'100);
  h.Run(IdleDimmer);
  EXPECT_EQ(h.Dac(0), (Rgb{10, 10, 10}));  // never dimmed
  EXPECT_EQ(h.Dac(7), (Rgb{0, 28, 0}));    // two steps, none below 0
  EXPECT_EQ(h.Dac(64), (Rgb{18, 18, 18}));
  EXPECT_EQ(h.Dac(65), (Rgb{30, 30, 30}));  // beyond register 64
}

TEST(IdleDimmer, AKeyRestoresTheColoursAndIsTypedAsWell) {
  Started h;
  MarkRegisters(h);
  const Palette working = h.ctx.colours.workingPalette;
  h.ctx.state.idleCount = 1999;
  h.host.WaitMillis(6000).Type("a").WaitRetraces(3).Type("b");
  h.RunLoop();
  EXPECT_EQ(h.pc.vga.dac, working);
  EXPECT_EQ(h.PageText(1, 1, 3), "ab ");  // 'a' ended the dimming and was typed
}

// News from outside (others drawing on a shared canvas) ends it as a key does, with no key.
TEST(IdleDimmer, NewsForTheProgramEndsIt) {
  Started h;
  MarkRegisters(h);
  const Palette working = h.ctx.colours.workingPalette;
  h.ctx.state.idleCount = 1999;
  h.host.WaitMillis(60'000);
  h.pc.Nudge();
  const int64_t start = h.pc.NowMicros();
  IdleDimmer(h.ctx);  // would wait for the script's end and throw without the news
  EXPECT_LT(h.pc.NowMicros() - start, 100'000);
  EXPECT_EQ(h.pc.vga.dac, working);
  EXPECT_EQ(h.ctx.state.idleCount, 0u);
}

TEST(IdleDimmer, MovingTheMouseEndsItAndPutsThePointerBack) {
  Started h({"/Q"});
  ASSERT_TRUE(h.ctx.state.mousePresent);
  MarkRegisters(h);
  const Palette working = h.ctx.colours.workingPalette;
  h.host.MouseAt(30, 10);
  h.pc.PollInput();
  h.ctx.state.idleCount = 1999;
  h.host.WaitMillis(7000).MouseAt(31, 10);
  h.Run(IdleDimmer);
  EXPECT_EQ(h.pc.vga.dac, working);
  EXPECT_EQ(h.pc.mouse.x, 30 * 8);
  EXPECT_EQ(h.ctx.state.idleCount, 0u);
}

// The dimmer hands time back to the system while it dims unless "/T" (upper case) was given.
TEST(IdleDimmer, OnlyUpperCaseSlashTKeepsTheProcessor) {
  struct Case {
    const char* argument;
    int64_t micros;  // one dimming step ended by a key that was already waiting
  };
  const Case cases[] = {{"/t", Pc::kRetraceMicros + 1000}, {"/T", Pc::kRetraceMicros}};
  for (const Case& c : cases) {
    Started h({"/Q", "/M", c.argument});
    h.ctx.state.idleCount = 1999;
    h.host.Type("k");
    h.pc.PollInput();
    const int64_t start = h.pc.NowMicros();
    IdleDimmer(h.ctx);
    EXPECT_EQ(h.pc.NowMicros() - start, c.micros) << c.argument;
    EXPECT_EQ(h.pc.keyboard.typeAhead.size(), 1u) << c.argument << ": the key is left waiting";
  }
}

}  // namespace
}  // namespace kolbrix
