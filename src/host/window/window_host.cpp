#include "host/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "host/window/display_fit.h"
#include "host/window/key_input.h"
#include "host/window/terminal_handover.h"
#include "host/window/tone_player.h"
#include "host/window/vga_renderer.h"
#include "pc/pc.h"

namespace kolbrix {

namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kRetracePeriod = std::chrono::microseconds(Pc::kRetraceMicros);
constexpr char kTitle[] = "Kolbrix";
constexpr char kShellMessage[] = "Shell running in the terminal; type exit there to come back.";

bool SameDisplay(const Vga& a, const Vga& b) {
  return a.columns == b.columns && a.rows == b.rows && a.blinkEnabled == b.blinkEnabled &&
         a.cursorColumn == b.cursorColumn && a.cursorRow == b.cursorRow &&
         a.sequencer[1] == b.sequencer[1] && a.crtc == b.crtc &&
         a.attributeMap == b.attributeMap && a.dac == b.dac &&
         std::memcmp(a.fontPlane.data(), b.fontPlane.data(), a.fontPlane.size()) == 0 &&
         std::memcmp(a.text.data(), b.text.data(), sizeof(Cell) * a.text.size()) == 0;
}

Aspect AspectFromEnvironment() {
  const char* value = std::getenv("KOLBRIX_ASPECT");
  return value && std::string_view(value) == "4:3" ? Aspect::kMonitor43 : Aspect::kSquarePixels;
}

class WindowHost : public Host {
 public:
  WindowHost(SDL_Window* window, SDL_Renderer* renderer)
      : window_(window), renderer_(renderer), aspect_(AspectFromEnvironment()),
        start_(Clock::now()), lastPass_(start_) {
    SDL_StartTextInput();
  }
  ~WindowHost() override {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    tones_.reset();  // closes the audio device before SDL goes
    SDL_Quit();
  }
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void Present(const Pc& pc) override {
    ThrowIfClosed();
    const BlinkPhase phase = BlinkPhase::AtFrame(FrameNumber(Clock::now()));
    const std::optional<int> pointer = PointerCell(pc);
    if (!shown_ || !SameDisplay(*shown_, pc.vga) || phase != shownPhase_ ||
        pointer != shownPointer_) {
      if (!shown_) shown_ = std::make_unique<Vga>();
      *shown_ = pc.vga;
      shownPhase_ = phase, shownPointer_ = pointer;
      RenderVga(pc.vga, phase, pointer, frame_);
      Upload();
      needsPresent_ = true;
    }
    if (pointer.has_value() != pointerHidesSystemCursor_) {
      pointerHidesSystemCursor_ = pointer.has_value();
      SDL_ShowCursor(pointerHidesSystemCursor_ ? SDL_DISABLE : SDL_ENABLE);
    }
    if (needsPresent_) Show();
  }

  void WaitForRetrace(Pc& pc) override {
    ThrowIfClosed();
    // Retraces come at fixed moments; a program that missed one waits for the next.
    const Clock::time_point now = Clock::now();
    std::this_thread::sleep_until(start_ + (FrameNumber(now) + 1) * kRetracePeriod);
    pc.CountRetrace();
    PassTime(pc);
    Drain(pc);
  }

  void PumpInput(Pc& pc, bool wait) override {
    ThrowIfClosed();
    const bool arrived = Drain(pc);
    if (!wait || arrived) return;
    for (;;) {
      // Wake for the cursor's next blink so it keeps blinking while nothing is typed.
      const Clock::time_point now = Clock::now();
      const Clock::time_point blink = start_ + ((FrameNumber(now) / 16 + 1) * 16) * kRetracePeriod;
      const auto millis = std::chrono::ceil<std::chrono::milliseconds>(blink - now).count();
      SDL_WaitEventTimeout(nullptr, int(std::max<int64_t>(millis, 1)));  // leaves it queued
      PassTime(pc);
      if (Drain(pc)) return;
      Present(pc);
    }
  }

  void Sleep(Pc& pc, int milliseconds) override {
    ThrowIfClosed();
    std::this_thread::sleep_until(Clock::now() + std::chrono::milliseconds(milliseconds));
    PassTime(pc);
    Drain(pc);
  }

  void Tone(int frequency, int milliseconds) override {
    if (!tones_) tones_ = std::make_unique<TonePlayer>();
    tones_->Queue(frequency, milliseconds);
  }

  bool RunInterpreter(const std::string& program, const std::string& directory) override {
    ThrowIfClosed();
    if (!ShowShellMessage()) return false;
    const bool ran = RunInStartingTerminal(program, directory, [this] { WaitInWindow(); });
    // What was typed into the window meanwhile was not meant for the editor.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    keys_.Reset();
    shown_.reset();  // draw the editor afresh
    SDL_RaiseWindow(window_);
    return ran;
  }

 private:
  int64_t FrameNumber(Clock::time_point t) const { return (t - start_) / kRetracePeriod; }

  void ThrowIfClosed() const {
    if (closed_) throw HostClosed{0};
  }

  void PassTime(Pc& pc) {
    const Clock::time_point now = Clock::now();
    pc.AdvanceMicros(std::chrono::duration_cast<std::chrono::microseconds>(now - lastPass_).count());
    lastPass_ = now;
  }

  // The memory cell the driver's text pointer covers while the program shows it.
  static std::optional<int> PointerCell(const Pc& pc) {
    if (!pc.mouse.installed || pc.mouse.showCount < 0) return std::nullopt;
    return (pc.mouse.y / 8) * pc.vga.columns + pc.mouse.x / 8;
  }

  void Upload() {
    if (!texture_ || textureWidth_ != frame_.width || textureHeight_ != frame_.height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, frame_.width, frame_.height);
      const bool first = textureWidth_ == 0;
      textureWidth_ = frame_.width, textureHeight_ = frame_.height;
      if (!userSized_) SizeWindowToDisplay(first);
      // The window appears with its first picture, at the size that picture wants.
      if (first) SDL_ShowWindow(window_);
    }
    if (texture_) SDL_UpdateTexture(texture_, nullptr, frame_.pixels.data(), frame_.width * 4);
  }

  // Makes the window the largest whole multiple of the display that fits the desktop.
  void SizeWindowToDisplay(bool centre) {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &usable);
    const int width = textureWidth_;
    const int height = aspect_ == Aspect::kMonitor43 ? width * 3 / 4 : textureHeight_;
    int scale = std::max(1, std::min((usable.w - 16) / width, (usable.h - 64) / height));
    scale = std::min(scale, 3);
    SDL_SetWindowSize(window_, width * scale, height * scale);
    if (centre) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  ScreenRect Area() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return FitDisplay(w, h, textureWidth_, textureHeight_, aspect_);
  }

  void Show() {
    needsPresent_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) {
      const ScreenRect area = Area();
      const SDL_Rect target{area.x, area.y, area.w, area.h};
      SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
  }

  // Takes every pending event; true when one of them was input for the PC.
  bool Drain(Pc& pc) {
    bool input = false;
    // A release that came with its press waited for this round, so that a program polling the
    // buttons has seen the click.
    if (const uint8_t release = std::exchange(releaseLater_, uint8_t(0))) {
      pc.mouse.buttons &= uint8_t(~release);
      input = true;
    }
    pressedThisRound_ = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) input = Handle(event, pc) || input;
    KeyInput::ReadLocks(uint16_t(SDL_GetModState()), pc.keyboard);
    if (closed_) throw HostClosed{0};
    return input;
  }

  bool Handle(const SDL_Event& event, Pc& pc) {
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        SDL_HideWindow(window_);
        return false;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_RESIZED) userSized_ = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keys_.Reset();
        needsPresent_ = true;
        return false;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
          aspect_ = aspect_ == Aspect::kMonitor43 ? Aspect::kSquarePixels : Aspect::kMonitor43;
          if (!userSized_) SizeWindowToDisplay(false);
          needsPresent_ = true;
          return false;
        }
        keys_.KeyDown(event.key, pc.keyboard);
        return true;
      case SDL_KEYUP:
        keys_.KeyUp(event.key, pc.keyboard);
        return true;
      case SDL_TEXTINPUT:
        keys_.Text(event.text.text, pc.keyboard);
        return true;
      case SDL_MOUSEMOTION:
        MoveMouse(pc, event.motion.x, event.motion.y);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MoveMouse(pc, event.button.x, event.button.y);
        const uint8_t bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                            : event.button.button == SDL_BUTTON_RIGHT  ? 2
                            : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                       : 0;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          pc.mouse.buttons |= bit;
          pressedThisRound_ |= bit;
          releaseLater_ &= uint8_t(~bit);
        } else if (pressedThisRound_ & bit) {
          releaseLater_ |= bit;
        } else {
          pc.mouse.buttons &= uint8_t(~bit);
        }
        return true;
      }
      default:
        return false;
    }
  }

  void MoveMouse(Pc& pc, int windowX, int windowY) {
    if (!texture_) return;
    // Window coordinates and output pixels differ on high-density screens.
    int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const int x = int(int64_t(windowX) * outputW / std::max(windowW, 1));
    const int y = int(int64_t(windowY) * outputH / std::max(windowH, 1));
    const DriverPoint point = PixelToDriver(x, y, Area(), textureWidth_, textureHeight_,
                                            CellWidth(pc.vga), pc.vga.CharacterHeight());
    pc.mouse.MoveTo(point.x, point.y);
  }

  // Puts the message on the window in place of the editor; false when there is nothing to show
  // it with yet.
  bool ShowShellMessage() {
    if (!shown_) return false;
    auto message = std::make_unique<Vga>(*shown_);
    message->text.fill(kBlankCell);
    message->crtc[0x08] = message->crtc[0x0C] = message->crtc[0x0D] = 0;
    message->crtc[0x0A] |= 0x20;
    const int length = int(sizeof(kShellMessage) - 1);
    const int column = std::max(0, (message->columns - length) / 2);
    for (int i = 0; i < length && column + i < message->columns; ++i)
      message->CellAt(column + i + 1, message->rows / 2) = {uint8_t(kShellMessage[i]), 0x07};
    RenderVga(*message, BlinkPhase{}, std::nullopt, frame_);
    Upload();
    Show();
    return true;
  }

  // Keeps the window drawn while the terminal has the person.
  void WaitInWindow() {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, 100)) return;
    do {
      if (event.type == SDL_QUIT) closed_ = true;  // reported once the shell is done
      if (event.type == SDL_WINDOWEVENT) needsPresent_ = true;
    } while (SDL_PollEvent(&event));
    if (needsPresent_) Show();
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  Frame frame_;
  std::unique_ptr<Vga> shown_;  // what the frame shows
  BlinkPhase shownPhase_;
  std::optional<int> shownPointer_;
  bool needsPresent_ = true;
  bool userSized_ = false;
  bool pointerHidesSystemCursor_ = false;
  Aspect aspect_;
  Clock::time_point start_;
  Clock::time_point lastPass_;
  bool closed_ = false;
  KeyInput keys_;
  uint8_t pressedThisRound_ = 0, releaseLater_ = 0;
  std::unique_ptr<TonePlayer> tones_;
};

}  // namespace

std::unique_ptr<Host> CreateWindowHost(std::string& error) {
  // Without a display server SDL would try the console's own graphics: not ours to take.
  const bool displayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
                            std::getenv("SDL_VIDEODRIVER");
  if (!displayNamed) {
    error = "no display to open a window on (DISPLAY is not set)";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Window* window =
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<WindowHost>(window, renderer);
}

}  // namespace kolbrix
