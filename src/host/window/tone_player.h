#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>

namespace kolbrix {

// The PC speaker through SDL audio: each tone is a square wave of its frequency for its length,
// played after the ones before it. Queuing returns at once; without an audio device the tones
// are dropped.
class TonePlayer {
 public:
  TonePlayer() = default;
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;
  ~TonePlayer();

  void Queue(int frequency, int milliseconds);

  struct Segment {
    int frequency = 0;  // 0 is a rest
    int64_t samplesLeft = 0;
  };
  // Fills samples from the segments (consuming them); silence when they run out. The phase is
  // carried from one call to the next so a wave split over two buffers stays whole.
  static void Synthesize(std::deque<Segment>& segments, int sampleRate, double& phase,
                         int16_t* samples, int count);

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);
  bool Open();

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  bool failed_ = false;
  int sampleRate_ = 48000;
  double phase_ = 0;
  std::deque<Segment> segments_;  // guarded by the audio device lock
};

}  // namespace kolbrix
