// Moving pictures from the command line: an ANSI animation's frames as numbered PNGs, one
// animated PNG or GIF, and blink in its two phases.
#include <zlib.h>
#ifdef KOLBRIX_HAVE_GIF
#include <gif_lib.h>
#endif

#include <gtest/gtest.h>

#include <cstring>

#include "kolconv/animation.h"
#include "kolconv/kolconv_fixture.h"
#include "support/decoded_png.h"

namespace kolbrix {
namespace {

using testing::DecodedImage;
using testing::Kolconv;
using testing::ReadBytes;
using testing::Spit;

uint32_t BigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
};

std::vector<Chunk> Chunks(const std::vector<uint8_t>& png) {
  std::vector<Chunk> chunks;
  for (std::size_t i = 8; i + 12 <= png.size();) {
    const uint32_t length = BigEndian(&png[i]);
    chunks.push_back({std::string(png.begin() + long(i) + 4, png.begin() + long(i) + 8),
                      std::vector<uint8_t>(png.begin() + long(i) + 8, png.begin() + long(i + 8 + length))});
    i += 12 + length;
  }
  return chunks;
}

void PutChunk(std::vector<uint8_t>& out, const std::string& type, const std::vector<uint8_t>& data) {
  const uint8_t length[4] = {uint8_t(data.size() >> 24), uint8_t(data.size() >> 16),
                             uint8_t(data.size() >> 8), uint8_t(data.size())};
  out.insert(out.end(), length, length + 4);
  std::vector<uint8_t> body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  const uint32_t crc = uint32_t(crc32(0, body.data(), uInt(body.size())));
  out.insert(out.end(), body.begin(), body.end());
  const uint8_t tail[4] = {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)};
  out.insert(out.end(), tail, tail + 4);
}

// Every frame of an animated PNG as a PNG of its own, decoded: its header, its palette and its
// data (IDAT, or fdAT less their sequence numbers).
std::vector<DecodedImage> ApngFrames(const std::vector<uint8_t>& apng, std::vector<int>* delays) {
  const std::vector<Chunk> chunks = Chunks(apng);
  std::vector<uint8_t> head(apng.begin(), apng.begin() + 8);
  for (const Chunk& c : chunks)
    if (c.type == "IHDR" || c.type == "PLTE") PutChunk(head, c.type, c.data);
  std::vector<DecodedImage> frames;
  std::vector<uint8_t> data;
  auto finish = [&] {
    if (data.empty()) return;
    std::vector<uint8_t> png = head;
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", {});
    frames.push_back(testing::DecodePng(png));
    data.clear();
  };
  for (const Chunk& c : chunks) {
    if (c.type == "fcTL") {
      finish();
      if (delays) delays->push_back(int(c.data[20] << 8 | c.data[21]));
    }
    if (c.type == "IDAT") data.insert(data.end(), c.data.begin(), c.data.end());
    if (c.type == "fdAT") data.insert(data.end(), c.data.begin() + 4, c.data.end());
  }
  finish();
  return frames;
}

bool SamePixels(const DecodedImage& a, const DecodedImage& b) {
  return a.ok && b.ok && a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

DecodedImage Png(const std::filesystem::path& path) { return testing::DecodePng(ReadBytes(path)); }

// The three scenes of a file that clears the screen twice: the frames are the pictures of the
// file cut at each clear, as numbered PNGs and inside one animated PNG.
TEST_F(Kolconv, AnimationFramesAreTheFileCutAtEachClear) {
  const std::string scenes[] = {"\x1B[1;31mAAA", "\x1B[32mB\r\nBB", "\x1B[5;33mC"};
  Spit(dir_ / "anim.ans", scenes[0] + "\x1B[2J" + scenes[1] + "\x1B[2J" + scenes[2]);
  ASSERT_EQ(Run("anim.ans --frames -o f.png").status, 0);
  std::string sofar;
  for (int n = 1; n <= 3; ++n) {
    sofar += (n > 1 ? "\x1B[2J" : "") + scenes[n - 1];
    Spit(dir_ / "cut.ans", sofar);
    ASSERT_EQ(Run("cut.ans -o cut.png --force").status, 0);
    EXPECT_TRUE(SamePixels(Png(dir_ / kolconv::FrameName("f.png", n)), Png(dir_ / "cut.png"))) << n;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "f-0004.png"));

  ASSERT_EQ(Run("anim.ans -o anim.apng").status, 0);
  std::vector<int> delays;
  const std::vector<DecodedImage> frames = ApngFrames(ReadBytes(dir_ / "anim.apng"), &delays);
  ASSERT_EQ(frames.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    const DecodedImage still = Png(dir_ / kolconv::FrameName("f.png", n));
    // The animation is as tall as its tallest frame (two rows): shorter ones are blank below.
    ASSERT_EQ(frames[std::size_t(n - 1)].width, still.width);
    EXPECT_EQ(frames[std::size_t(n - 1)].height, 32);
    for (int y = 0; y < still.height; ++y)
      for (int x = 0; x < still.width; x += 3)
        ASSERT_EQ(frames[std::size_t(n - 1)].Pixel(x, y), still.Pixel(x, y)) << n << " at " << x << "," << y;
  }
  EXPECT_EQ(delays, (std::vector<int>{1000, 1000, 1000}));
}

// Blinking characters, when bit 7 blinks: shown, then hidden, every 229 ms, as a VGA does.
TEST_F(Kolconv, BlinkTakesItsTwoPhases) {
  Spit(dir_ / "blink.ans", "\x1B[5;1;37;44mX");
  ASSERT_EQ(Run("blink.ans --blink -o blink.apng").status, 0);
  std::vector<int> delays;
  const std::vector<DecodedImage> frames = ApngFrames(ReadBytes(dir_ / "blink.apng"), &delays);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(delays, (std::vector<int>{kolconv::kBlinkPhaseMs, kolconv::kBlinkPhaseMs}));
  const std::array<uint8_t, 3> white{255, 255, 255}, blue{0, 0, 170};
  int shown = 0, hidden = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      shown += frames[0].Pixel(x, y) == white;
      hidden += frames[1].Pixel(x, y) == white;
      EXPECT_TRUE(frames[1].Pixel(x, y) == blue) << x << "," << y;
    }
  EXPECT_GT(shown, 10);
  EXPECT_EQ(hidden, 0);
  // With bright backgrounds nothing blinks: one frame.
  ASSERT_EQ(Run("blink.ans -o ice.apng").status, 0);
  EXPECT_EQ(ApngFrames(ReadBytes(dir_ / "ice.apng"), nullptr).size(), 1u);
}

#ifdef KOLBRIX_HAVE_GIF
// A GIF of the same frames, read back with giflib.
TEST_F(Kolconv, GifOfTheFrames) {
  Spit(dir_ / "anim.ans", "\x1B[31mA\x1B[2J\x1B[32mB\x1B[2J\x1B[33mC");
  ASSERT_EQ(Run("anim.ans -o anim.gif").status, 0);
  ASSERT_EQ(Run("anim.ans --frames -o f.png").status, 0);
  int error = 0;
  GifFileType* gif = DGifOpenFileName((dir_ / "anim.gif").c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  ASSERT_EQ(gif->ImageCount, 3);
  for (int n = 0; n < 3; ++n) {
    const DecodedImage still = Png(dir_ / kolconv::FrameName("f.png", n + 1));
    const SavedImage& image = gif->SavedImages[n];
    ASSERT_EQ(image.ImageDesc.Width, still.width);
    const ColorMapObject* map = gif->SColorMap;
    for (int y = 0; y < still.height; ++y)
      for (int x = 0; x < still.width; ++x) {
        const GifColorType c = map->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
        ASSERT_EQ((std::array<uint8_t, 3>{c.Red, c.Green, c.Blue}), still.Pixel(x, y)) << n;
      }
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, n, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, 100);
  }
  DGifCloseFile(gif, &error);
}
#endif

// At a modem's speed a frame is the file as far as it came in a tenth of a second.
TEST_F(Kolconv, FramesAtAModemsSpeed) {
  Spit(dir_ / "slow.ans", std::string(60, 'x'));
  ASSERT_EQ(Run("slow.ans --baud 2400 --frames -o s.png").status, 0);  // 24 bytes a frame
  EXPECT_TRUE(std::filesystem::exists(dir_ / "s-0003.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "s-0004.png"));
  struct Case {
    const char* arguments;
    const char* error;
  };
  for (const Case& c : {Case{"slow.ans --frames --to png", "--frames writes numbered files"},
                        Case{"slow.ans --frames -o s.ans", "--frames draws PNG images"},
                        Case{"slow.ans --baud 10 -o s.gif", "--baud takes 300 to 1000000"},
                        Case{"slow.ans --baud 2400 -o s.ans", "--baud times the frames"}}) {
    const Outcome o = Run(c.arguments);
    EXPECT_EQ(o.status, 2) << c.arguments;
    EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
  }
}

}  // namespace
}  // namespace kolbrix
