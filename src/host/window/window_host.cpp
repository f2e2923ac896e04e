#include "host/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "host/common/child_program.h"
#include "host/common/ending_signals.h"
#include "host/common/fault_signals.h"
#include "host/common/paste_text.h"
#include "host/common/titles.h"
#include "host/window/display_fit.h"
#include "host/window/dropped_files.h"
#include "host/window/key_input.h"
#include "host/window/scaled_blit.h"
#include "host/window/tone_player.h"
#include "host/window/vga_renderer.h"
#include "host/window/x11_errors.h"
#include "pc/pc.h"

namespace kolbrix {

namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kRetracePeriod = std::chrono::microseconds(Pc::kRetraceMicros);
constexpr Clock::duration kPollInterval = std::chrono::milliseconds(4);
constexpr char kShellMessage[] = "Shell running in the terminal Kolbrix was started from...";

bool SameDisplay(const Vga& a, const Vga& b) {
  return a.columns == b.columns && a.rows == b.rows && a.blinkEnabled == b.blinkEnabled &&
         a.cursorColumn == b.cursorColumn && a.cursorRow == b.cursorRow &&
         a.sequencer[1] == b.sequencer[1] && a.crtc == b.crtc && a.attributeMap == b.attributeMap &&
         a.dac == b.dac &&
         std::memcmp(a.fontPlane.data(), b.fontPlane.data(), a.fontPlane.size()) == 0 &&
         std::memcmp(a.text.data(), b.text.data(), sizeof(Cell) * a.text.size()) == 0;
}

Aspect AspectFromEnvironment() {
  const char* value = std::getenv("KOLBRIX_ASPECT");
  return value && std::string_view(value) == "4:3" ? Aspect::kMonitor43 : Aspect::kSquarePixels;
}

class WindowHost : public Host {
 public:
  WindowHost(SDL_Window* window, std::unique_ptr<EndingSignals> endings)
      : window_(window),
        aspect_(AspectFromEnvironment()),
        endings_(std::move(endings)),
        start_(Clock::now()),
        lastPass_(start_) {
    SDL_StartTextInput();
  }
  ~WindowHost() override { Close(); }
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void Close() override {
    if (!window_) return;
    tones_.reset();  // closes the audio device before SDL goes
    if (staging_) SDL_FreeSurface(staging_), staging_ = nullptr;
    SDL_Window* window = std::exchange(window_, nullptr);
    closed_ = true;
    // A window destroyed from outside cannot be destroyed again: Xlib would end the process
    // before the program reports where the pages went.
    if (DisplayLost()) return;
    SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // Xlib lost the display and calls this from inside itself, where no exception may pass and
  // no X call may follow: the program ends from here, its pages saved.
  static void EndWithoutDisplay(void* self) {
    auto* host = static_cast<WindowHost*>(self);
    host->closed_ = true;
    if (host->pc_) host->pc_->EndHere(HostClosed{SIGHUP, "the display was lost"});
  }

  void Present(const Pc& pc) override {
    ThrowIfClosed();
    lastPc_ = &pc;
    if (pixels_) {
      if (fullRedraw_) TakePixels();  // uncovered, resized, or the aspect changed
      Draw();
      return;
    }
    const BlinkPhase phase = BlinkPhase::AtFrame(FrameNumber(Clock::now()));
    const std::optional<int> pointer = PointerCell(pc);
    if (!shown_ || !SameDisplay(*shown_, pc.vga) || phase != shownPhase_ ||
        pointer != shownPointer_) {
      if (!shown_) shown_ = std::make_unique<Vga>();
      *shown_ = pc.vga;
      shownPhase_ = phase, shownPointer_ = pointer;
      RenderVga(pc.vga, phase, pointer, next_);
      TakeFrame();
    }
    if (pointer.has_value() != pointerHidesSystemCursor_) {
      pointerHidesSystemCursor_ = pointer.has_value();
      SDL_ShowCursor(pointerHidesSystemCursor_ ? SDL_DISABLE : SDL_ENABLE);
    }
    Draw();
  }

  void WaitForRetrace(Pc& pc) override {
    ThrowIfClosed();
    pc_ = &pc;
    // Retraces come at fixed moments; a program that missed one waits for the next.
    const Clock::time_point now = Clock::now();
    std::this_thread::sleep_until(start_ + (FrameNumber(now) + 1) * kRetracePeriod);
    pc.CountRetrace();
    PassTime(pc);
    Drain(pc);
  }

  // Keys go to the program only here, where it looks at the keyboard, one at a time.
  void PumpInput(Pc& pc, InputWait wait) override {
    ThrowIfClosed();
    pc_ = &pc;
    const bool moved = Drain(pc, wait.Blocks());
    const bool arrived = typed_.Deliver(pc.keyboard) || moved;
    if (!wait.Blocks() || arrived) return;
    const bool forever = wait.micros == InputWait::kForever;
    const Clock::time_point until =
        Clock::now() + std::chrono::microseconds(forever ? 0 : wait.micros);
    for (;;) {
      // Wake for the cursor's next blink so it keeps blinking while nothing is typed.
      const Clock::time_point now = Clock::now();
      if (!forever && now >= until) return;
      Clock::time_point wake = start_ + ((FrameNumber(now) / 16 + 1) * 16) * kRetracePeriod;
      if (!forever) wake = std::min(wake, until);
      const auto millis = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
      SDL_WaitEventTimeout(nullptr, int(std::max<int64_t>(millis, 1)));  // leaves it queued
      PassTime(pc);
      const bool input = Drain(pc, true);
      if (typed_.Deliver(pc.keyboard) || input) return;
      Present(pc);
    }
  }

  void Sleep(Pc& pc, int milliseconds) override {
    ThrowIfClosed();
    pc_ = &pc;
    std::this_thread::sleep_until(Clock::now() + std::chrono::milliseconds(milliseconds));
    PassTime(pc);
    Drain(pc);
  }

  void Tone(int frequency, int milliseconds) override {
    if (!window_) return;  // closed: SDL is gone
    if (!tones_) tones_ = std::make_unique<TonePlayer>();
    tones_->Queue(frequency, milliseconds);
  }

  int ShowPixels(const PixelImage& image, int top) override {
    ThrowIfClosed();
    pixels_ = &image, pixelTop_ = top;
    const int rows = TakePixels();
    Draw();
    return rows;
  }

  void EndPixels() override {
    pixels_ = nullptr;
    shown_.reset();  // draw the text afresh
    fullRedraw_ = true;
  }

  void SetTitle(const std::string& fileName, bool scrollLock) override {
    if (window_) SDL_SetWindowTitle(window_, TitleText(fileName, scrollLock).c_str());
  }

  // SDL's clipboard holds text only: the text goes, the program chose which.
  void CopyOut(const std::string& text) override {
    if (window_) SDL_SetClipboardText(text.c_str());
  }

  // The window closes with the program: the program holds the screen up a moment first.
  bool KeepScreen(const Pc& pc) override {
    Present(pc);
    return true;
  }
  bool ScreenGoesAway() const override { return true; }

  bool RunInterpreter(const std::string& program, const std::string& directory) override {
    ThrowIfClosed();
    // Only in a terminal this process holds the foreground of: the program could read no other.
    if (!InTerminalForeground()) return false;
    ShowShellMessage();
    const bool ran = RunChildProgram(program, directory, [this] { WaitInWindow(); });
    // What was typed into the window meanwhile was not meant for the editor.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    keys_.Reset();
    typed_.Clear();
    shown_.reset();  // draw the editor afresh
    SDL_RaiseWindow(window_);
    return ran;
  }

 private:
  int64_t FrameNumber(Clock::time_point t) const { return (t - start_) / kRetracePeriod; }

  // The window was closed, a signal asked the program to end, or the display went away.
  void ThrowIfClosed() {
    if (!closed_ && endings_->Received() != 0) closed_ = true, closedBy_ = endings_->Received();
    if (!closed_ && DisplayLost()) closed_ = true;
    if (closed_) throw HostClosed{closedBy_};
  }

  void PassTime(Pc& pc) {
    const Clock::time_point now = Clock::now();
    pc.AdvanceMicros(
        std::chrono::duration_cast<std::chrono::microseconds>(now - lastPass_).count());
    lastPass_ = now;
  }

  // The memory cell the driver's text pointer covers while the program shows it.
  static std::optional<int> PointerCell(const Pc& pc) {
    if (!pc.mouse.installed || pc.mouse.showCount < 0) return std::nullopt;
    return (pc.mouse.y / 8) * pc.vga.columns + pc.mouse.x / 8;
  }

  // Makes the picture in next_ the one to show, noting what changed.
  void TakeFrame() {
    const bool resized = next_.width != frame_.width || next_.height != frame_.height;
    const RowSpan changed = ChangedRows(frame_, next_);
    std::swap(frame_, next_);
    if (resized) {
      fullRedraw_ = true;
      const bool first = !windowShown_;
      if (!userSized_) SizeWindowToDisplay(first);
      // The window appears with its first picture, at the size that picture wants.
      if (first) SDL_ShowWindow(window_), windowShown_ = true;
    } else if (!changed.Empty()) {
      pending_ = pending_.Empty() ? changed
                                  : RowSpan{std::min(pending_.first, changed.first),
                                            std::max(pending_.end, changed.end)};
    }
  }

  // Makes the window the largest whole multiple of the display that fits the desktop.
  void SizeWindowToDisplay(bool centre) {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &usable);
    const int width = frame_.width;
    const int height = aspect_ == Aspect::kMonitor43 ? width * 3 / 4 : frame_.height;
    int scale = std::max(1, std::min((usable.w - 16) / width, (usable.h - 64) / height));
    scale = std::min(scale, 3);
    SDL_SetWindowSize(window_, width * scale, height * scale);
    if (centre) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  ScreenRect Area(const SDL_Surface& surface) const {
    if (pixels_) return FitPicture(surface.w, surface.h, pixels_->width, pixels_->height, aspect_).area;
    return FitDisplay(surface.w, surface.h, frame_.width, frame_.height, aspect_);
  }

  // Makes the rows of the picture of pixels that fit the window the picture to show; answers
  // how many fit. Rows below the picture's end are black.
  int TakePixels() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    const PixelImage& image = *pixels_;
    const PictureFit fit = surface ? FitPicture(surface->w, surface->h, image.width, image.height, aspect_)
                                   : PictureFit{{}, std::min(image.height, 400)};
    frame_.width = image.width;
    frame_.height = std::max(fit.rowsShown, 1);
    frame_.pixels.assign(std::size_t(frame_.width) * std::size_t(frame_.height), 0xFF000000u);
    for (int y = 0; y < frame_.height && pixelTop_ + y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        frame_.pixels[std::size_t(y * frame_.width + x)] = 0xFF000000u | image.ColourAt(x, pixelTop_ + y);
    fullRedraw_ = true;
    return frame_.height;
  }

  // Puts what changed on the window: the changed rows only, or everything after a resize.
  void Draw() {
    if (!fullRedraw_ && pending_.Empty()) return;
    if (frame_.pixels.empty()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // Most X servers give a 32-bit surface to draw into directly; others get a converted copy.
    const uint32_t format = surface->format->format;
    const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    SDL_Surface* target = surface;
    if (!direct) {
      if (!staging_ || staging_->w != surface->w || staging_->h != surface->h) {
        if (staging_) SDL_FreeSurface(staging_);
        staging_ =
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!staging_) return;
      }
      target = staging_;
    }
    const ScreenRect area = Area(*surface);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    auto* pixels = static_cast<uint32_t*>(target->pixels);
    const int pitch = target->pitch / 4;
    SDL_Rect changed{0, 0, surface->w, surface->h};
    if (fullRedraw_) {
      for (int y = 0; y < target->h; ++y)
        std::fill_n(pixels + std::ptrdiff_t(y) * pitch, target->w, 0xFF000000u);
      ScaleRows(frame_, {0, frame_.height}, area, pixels, pitch);
    } else {
      const RowSpan rows = ScaleRows(frame_, pending_, area, pixels, pitch);
      changed = {area.x, rows.first, area.w, rows.end - rows.first};
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!direct) SDL_BlitSurface(staging_, &changed, surface, &changed);
    if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    fullRedraw_ = false;
    pending_ = {};
  }

  // Takes every pending event; true when one of them was input for the PC.
  bool Drain(Pc& pc, bool now = false) {
    // Loops that poll ask every millisecond or faster; asking the display server once every
    // few of them is as quick for a person and costs far less.
    const Clock::time_point time = Clock::now();
    if (!now && time - lastDrain_ < kPollInterval) return false;
    lastDrain_ = time;
    bool input = false;
    // A release that came with its press waited for this round, so that a program polling the
    // buttons has seen the click.
    releasedThisRound_ = std::exchange(releaseLater_, uint8_t(0));
    if (releasedThisRound_) {
      pc.mouse.buttons &= uint8_t(~releasedThisRound_);
      input = true;
    }
    pressedThisRound_ = 0;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      // A press of a button that went up in this round waits for the next round: the driver
      // counts presses from the buttons before and after a round, and would lose the second
      // press of a double click whose clicks came in together (from a busy program's queue).
      const bool pressAgain = event.type == SDL_MOUSEBUTTONDOWN &&
                              (ButtonBit(event.button.button) & releasedThisRound_);
      if (pressAgain) break;
      SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
      input = Handle(event, pc) || input;
      // The driver notes a press where the pointer is when the round ends: what moved it on
      // waits for the next round, so that a shape dragged at once starts where it went down.
      if (event.type == SDL_MOUSEBUTTONDOWN) break;
    }
    KeyInput::ReadLocks(uint16_t(SDL_GetModState()), pc.keyboard);
    ThrowIfClosed();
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
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) pc.mouse.PointerLeft();
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
            event.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
            event.window.event != SDL_WINDOWEVENT_ENTER &&
            event.window.event != SDL_WINDOWEVENT_LEAVE)
          fullRedraw_ = true;  // exposed, resized, shown, restored: the surface is to be redrawn
        return false;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
          aspect_ = aspect_ == Aspect::kMonitor43 ? Aspect::kSquarePixels : Aspect::kMonitor43;
          // A picture of pixels keeps the window as the text display sized it.
          if (!userSized_ && !pixels_) SizeWindowToDisplay(false);
          fullRedraw_ = true;
          return false;
        }
        if (PastesClipboard(event.key.keysym.sym, event.key.keysym.mod)) {
          if (!event.key.repeat) PasteClipboard();
          return true;
        }
        keys_.KeyDown(event.key, typed_);
        return true;
      case SDL_KEYUP: keys_.KeyUp(event.key, typed_); return true;
      case SDL_TEXTINPUT: keys_.Text(event.text.text, typed_); return true;
      case SDL_MOUSEMOTION: MoveMouse(pc, event.motion.x, event.motion.y); return true;
      case SDL_MOUSEWHEEL:
        // SDL counts away from the person as positive, the driver as negative.
        pc.mouse.wheel -= event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                          : event.wheel.y;
        return event.wheel.y != 0;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MoveMouse(pc, event.button.x, event.button.y);
        const uint8_t bit = ButtonBit(event.button.button);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          pc.mouse.buttons |= bit;
          pressedThisRound_ |= bit;
          releaseLater_ &= uint8_t(~bit);
          return true;
        }
        releasedThisRound_ |= bit;
        if (pressedThisRound_ & bit) {
          releaseLater_ |= bit;
        } else {
          pc.mouse.buttons &= uint8_t(~bit);
        }
        return true;
      }
      case SDL_DROPFILE:
      case SDL_DROPTEXT: return TakeDroppedFile(event, pc.droppedFiles);
      default: return false;
    }
  }

  // The driver's bit for an SDL button; 0 for the buttons it does not know.
  static uint8_t ButtonBit(uint8_t button) {
    return button == SDL_BUTTON_LEFT     ? 1
           : button == SDL_BUTTON_RIGHT  ? 2
           : button == SDL_BUTTON_MIDDLE ? 4
                                         : 0;
  }

  void MoveMouse(Pc& pc, int windowX, int windowY) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || frame_.pixels.empty()) return;
    // Window coordinates and surface pixels can differ on high-density screens.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const int x = int(int64_t(windowX) * surface->w / std::max(windowW, 1));
    const int y = int(int64_t(windowY) * surface->h / std::max(windowH, 1));
    const DriverPoint point = PixelToDriver(x, y, Area(*surface), frame_.width, frame_.height,
                                            CellWidth(pc.vga), pc.vga.CharacterHeight());
    pc.mouse.PointerAt(point.x, point.y);
  }

  // The clipboard's text goes where a terminal's paste goes: typed at the cursor, never a key.
  void PasteClipboard() {
    char* text = SDL_GetClipboardText();
    if (!text) return;
    typed_.AddPaste(ConvertPaste(text));
    SDL_free(text);
  }

  // Shows the screen the program left for the interpreter, with a line saying where it runs.
  void ShowShellMessage() {
    auto message = lastPc_ ? std::make_unique<Vga>(lastPc_->vga) : std::make_unique<Vga>();
    message->crtc[0x0A] |= 0x20;  // no cursor: nothing is typed here
    const int row = std::min(message->cursorRow + 2, message->rows - 1) + 1;
    const int length = int(sizeof(kShellMessage) - 1);
    for (int i = 0; i < length && i < message->columns; ++i)
      message->CellAt(i + 1, row) = {uint8_t(kShellMessage[i]), 0x07};
    RenderVga(*message, BlinkPhase{}, std::nullopt, next_);
    TakeFrame();
    fullRedraw_ = true;
    Draw();
  }

  // Keeps the window drawn while the terminal has the person.
  void WaitInWindow() {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, 100)) return;
    do {
      if (event.type == SDL_QUIT) closed_ = true;  // reported once the shell is done
      if (event.type == SDL_WINDOWEVENT) fullRedraw_ = true;
    } while (SDL_PollEvent(&event));
    Draw();
  }

  SDL_Window* window_;
  SDL_Surface* staging_ = nullptr;  // for window surfaces not in a 32-bit RGB format
  Frame frame_;                     // what the window shows
  Frame next_;
  std::unique_ptr<Vga> shown_;  // the display frame_ was drawn from
  const PixelImage* pixels_ = nullptr;  // shown in place of the text, until EndPixels
  int pixelTop_ = 0;
  const Pc* lastPc_ = nullptr;  // the PC that called last; it outlives each of its calls
  Pc* pc_ = nullptr;            // the same, from the calls that may change it
  BlinkPhase shownPhase_;
  std::optional<int> shownPointer_;
  RowSpan pending_;  // display rows changed since the last draw
  bool fullRedraw_ = true;
  bool windowShown_ = false;
  bool userSized_ = false;
  bool pointerHidesSystemCursor_ = false;
  Aspect aspect_;
  std::unique_ptr<EndingSignals> endings_;
  Clock::time_point start_;
  Clock::time_point lastPass_;
  Clock::time_point lastDrain_;
  bool closed_ = false;
  int closedBy_ = 0;  // the signal, or 0 for the window
  KeyInput keys_;
  KeyPacer typed_;  // keys received, waiting for the program to take the one before
  uint8_t pressedThisRound_ = 0, releaseLater_ = 0, releasedThisRound_ = 0;
  std::unique_ptr<TonePlayer> tones_;
};

}  // namespace

std::unique_ptr<Host> CreateWindowHost(std::string& error) {
  // Without a display server SDL would try the console's own graphics: not ours to take.
  const bool displayNamed =
      std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
  if (!displayNamed) {
    error = "no display to open a window on (DISPLAY is not set)";
    return nullptr;
  }
  // The host catches the ending signals itself, to tell them from a closed window.
  auto endings = EndingSignals::Catch(nullptr, error);
  if (!endings) return nullptr;
  CatchFaults();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // With a display named that no server answers, SDL quietly falls back to a window nobody can
  // see; the terminal serves the person better then.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    error = "no display server answers (DISPLAY is set, but SDL found only its " +
            std::string(driver) + " driver)";
    SDL_Quit();
    return nullptr;
  }
  // Drawn by the program into the window's own surface: the picture changes a few rows at a
  // time, and a GPU context would cost more memory and wake-ups than the copying. X11 has such
  // a surface of its own; other systems get theirs through SDL's renderer.
  const bool x11 = driver == "x11";
  if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow(kProgramTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                        400, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  auto host = std::make_unique<WindowHost>(window, std::move(endings));
  if (x11) CatchX11Errors(&WindowHost::EndWithoutDisplay, host.get());
  return host;
}

}  // namespace kolbrix
