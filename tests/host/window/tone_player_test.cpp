#include "host/window/tone_player.h"

#include <gtest/gtest.h>

#include <string>

namespace kolbrix {
namespace {

// The samples as '+', '-' and '0'.
std::string Wave(const int16_t* samples, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += samples[i] > 0 ? '+' : samples[i] < 0 ? '-' : '0';
  return out;
}

TEST(TonePlayer, SquareWavesAndRestsInTurn) {
  std::deque<TonePlayer::Segment> segments = {{1000, 12}, {0, 3}, {2000, 4}};
  double phase = 0;
  int16_t samples[24];
  TonePlayer::Synthesize(segments, 8000, phase, samples, 10);
  EXPECT_EQ(Wave(samples, 10), "++++----++");
  TonePlayer::Synthesize(segments, 8000, phase, samples, 12);  // the wave goes on
  EXPECT_EQ(Wave(samples, 12), "++000--++000");
  EXPECT_TRUE(segments.empty());
}

TEST(TonePlayer, TooHighToPlayIsSilence) {
  std::deque<TonePlayer::Segment> segments = {{30000, 4}};
  double phase = 0;
  int16_t samples[4];
  TonePlayer::Synthesize(segments, 48000, phase, samples, 4);
  EXPECT_EQ(Wave(samples, 4), "0000");
}

}  // namespace
}  // namespace kolbrix
