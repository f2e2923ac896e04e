#include "host/window/tone_player.h"

#include <dlfcn.h>

#include <algorithm>

namespace kolbrix {

namespace {
constexpr int16_t kAmplitude = 4000;
// A program that beeps in a loop must not queue minutes of sound.
constexpr int64_t kMostQueuedMillis = 3000;

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the ALSA library prints eight lines of its own failures on
// standard error while SDL tries it, before SDL goes on without sound. The library is the one
// SDL loads itself; given a handler of ours it says nothing. Without it there is nothing to say.
void QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept: SDL shares it
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto setHandler =
          reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    setHandler(&IgnoreAlsaError);
}
}  // namespace

TonePlayer::~TonePlayer() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool TonePlayer::Open() {
  if (device_) return true;
  if (failed_) return false;
  failed_ = true;  // one attempt: a missing device stays missing
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = sampleRate_;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &TonePlayer::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return false;
  failed_ = false;
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void TonePlayer::Queue(int frequency, int milliseconds) {
  if (milliseconds <= 0 || !Open()) return;
  SDL_LockAudioDevice(device_);
  int64_t queued = 0;
  for (const Segment& s : segments_) queued += s.samplesLeft;
  const int64_t limit = int64_t(sampleRate_) * kMostQueuedMillis / 1000;
  const int64_t samples = std::min(int64_t(sampleRate_) * milliseconds / 1000, limit - queued);
  if (samples > 0) segments_.push_back({frequency, samples});
  SDL_UnlockAudioDevice(device_);
}

void TonePlayer::Synthesize(std::deque<Segment>& segments, int sampleRate, double& phase,
                            int16_t* samples, int count) {
  int at = 0;
  while (at < count && !segments.empty()) {
    Segment& s = segments.front();
    const int n = int(std::min<int64_t>(s.samplesLeft, count - at));
    // Frequencies above half the sample rate cannot be played; they sound as silence.
    const bool audible = s.frequency > 0 && s.frequency * 2 < sampleRate;
    const double step = audible ? double(s.frequency) / sampleRate : 0;
    for (int i = 0; i < n; ++i) {
      samples[at + i] = audible ? (phase < 0.5 ? kAmplitude : int16_t(-kAmplitude)) : 0;
      phase += step;
      if (phase >= 1) phase -= 1;
    }
    at += n;
    s.samplesLeft -= n;
    if (s.samplesLeft == 0) segments.pop_front();
  }
  std::fill(samples + at, samples + count, int16_t(0));
}

void TonePlayer::Callback(void* self, uint8_t* stream, int bytes) {
  auto& player = *static_cast<TonePlayer*>(self);
  Synthesize(player.segments_, player.sampleRate_, player.phase_,
             reinterpret_cast<int16_t*>(stream), bytes / int(sizeof(int16_t)));
}

}  // namespace kolbrix
