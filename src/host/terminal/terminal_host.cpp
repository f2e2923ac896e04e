#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "host/common/child_program.h"
#include "host/common/titles.h"
#include "host/terminal/clipboard_sequence.h"
#include "host/terminal/half_blocks.h"
#include "host/terminal/handover_text.h"
#include "host/terminal/sixel.h"
#include "pc/pc.h"

namespace kolbrix {

namespace {

// How long an Esc may wait for the rest of a sequence before it counts as the Esc key.
constexpr int64_t kEscapeTimeoutMicros = 30'000;
// How long a terminal may take to answer ESC [ c before it counts as one without sixels.
constexpr int64_t kAttributesTimeoutMicros = 100'000;
// At the end a slow link (ssh) gets longer: only a terminal that never answers waits it out.
constexpr int64_t kAttributesAtCloseMicros = 1'000'000;
constexpr int kSixelBand = 6;
// A program that beeps in a loop must not ring the terminal's bell in a loop.
constexpr int64_t kBellGapMicros = 1'000'000;
// The title the terminal had before, taken back from the stack the session pushed it on, and
// pushed there again for the session's end.
constexpr char kUsualTitleSequence[] = "\x1b[23;0t\x1b[22;0t";

int64_t MonotonicMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

timespec AsTimespec(int64_t micros) {
  timespec t{};
  t.tv_sec = time_t(micros / 1'000'000);
  t.tv_nsec = long(micros % 1'000'000) * 1000;
  return t;
}

}  // namespace

std::unique_ptr<TerminalHost> TerminalHost::Create(std::string& error) {
  auto session = TtySession::Open(error);
  if (!session) return nullptr;
  return std::unique_ptr<TerminalHost>(new TerminalHost(std::move(session)));
}

TerminalHost::TerminalHost(std::unique_ptr<TtySession> session)
    : session_(std::move(session)), encoder_(DepthFromColorTerm(std::getenv("COLORTERM"))) {
  RefreshSize();
  lastClock_ = nextRetrace_ = MonotonicMicros();
  // Asked now, so that the answer is long in when a picture of pixels is first shown; it comes
  // with the input, and terminals that do not know the query say nothing.
  attributesAskedAt_ = lastClock_;
  // With them: whether it reports the mouse in pixels (mode 1016), and its cells' size, for
  // terminals whose size in pixels the kernel does not know. The attributes last: every
  // terminal answers them, in order, so their answer is the sign that no other is on its way.
  if (!session_->Write("\x1b[?1016$p\x1b[16t\x1b[c")) gone_ = true;
}

TerminalHost::~TerminalHost() { Close(); }

void TerminalHost::Close() {
  // The answers to the questions asked at the start, should they still be on their way, would
  // be typed at the shell's prompt: they are taken first (a program ends this early only when
  // it refuses to start).
  if (session_ && !closed_) AwaitDeviceAttributes(kAttributesAtCloseMicros);
  // On the terminal's own screen it stays in the scrollback, and the shell's prompt comes below.
  if (session_ && !closed_ && !keptLines_.empty()) {
    session_->Leave();
    session_->Write(keptLines_);
  }
  session_.reset();
  closed_ = true;
}

void TerminalHost::SetTitle(const std::string& fileName, bool scrollLock) {
  titleSequence_.clear();
  if (!fileName.empty() || scrollLock)
    titleSequence_ = "\x1b]2;" + TitleText(fileName, scrollLock) + "\x1b\\";
  if (closed_) return;
  if (!session_->Write(titleSequence_.empty() ? std::string_view(kUsualTitleSequence)
                                              : std::string_view(titleSequence_)))
    gone_ = true;
}

void TerminalHost::RestoreTitle() {
  if (!titleSequence_.empty() && !session_->Write(titleSequence_)) gone_ = true;
}

// OSC 52, which terminals that allow it (tmux with set-clipboard on, xterm, kitty...) take to
// their clipboard, and others ignore.
void TerminalHost::CopyOut(const std::string& text) {
  if (closed_) return;
  if (!session_->Write(ClipboardSequence(text))) gone_ = true;
}

bool TerminalHost::KeepScreen(const Pc& pc) {
  if (closed_) return false;
  // The mouse pointer is the editor's, not part of what it leaves.
  RenderFrame(pc.vga, MouseDriver{}, frame_);
  const int columns = ttyColumns_ == kUnknownSize ? frame_.columns : ttyColumns_;
  keptLines_ = encoder_.Lines(frame_, RowsInUse(frame_), columns);
  drawPending_ = true;
  return false;
}

void TerminalHost::RefreshSize() {
  if (!session_ || !session_->Size(ttyColumns_, ttyRows_)) ttyColumns_ = ttyRows_ = kUnknownSize;
}

void TerminalHost::CheckClosed() {
  if (closed_) return;
  if (const int signal = session_->CloseSignal()) CloseFor(signal);
  if (gone_) CloseFor(SIGHUP);
}

void TerminalHost::CloseFor(int signal) {
  closed_ = true;
  closeSignal_ = signal;
  // The person's terminal comes back now; the program may still save before it ends.
  if (session_) session_->Leave();
  throw HostClosed{signal};
}

void TerminalHost::SyncClock(Pc& pc) {
  const int64_t now = MonotonicMicros();
  pc.AdvanceMicros(now - lastClock_);
  lastClock_ = now;
}

void TerminalHost::SleepUntil(int64_t deadlineMicros) {
  const timespec deadline = AsTimespec(deadlineMicros);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    CheckClosed();
  }
}

bool TerminalHost::ReadInput() {
  char buffer[4096];
  // With the feed full the rest stays in the kernel until the program has taken some.
  while (!feed_.Full()) {
    const ssize_t n = read(session_->InputFd(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 && errno == EAGAIN;
    std::vector<TerminalEvent> events = decoder_.Feed(std::string_view(buffer, std::size_t(n)));
    std::erase_if(events, [this](const TerminalEvent& event) { return TakeAnswer(event); });
    feed_.Add(events);
    if (std::size_t(n) < sizeof buffer) break;
    pollfd more{session_->InputFd(), POLLIN, 0};
    if (poll(&more, 1, 0) <= 0 || !(more.revents & POLLIN)) break;
  }
  if (!decoder_.Pending()) {
    pendingEscapeSince_ = -1;
  } else if (pendingEscapeSince_ < 0) {
    pendingEscapeSince_ = MonotonicMicros();
  }
  return true;
}

bool TerminalHost::TakeAnswer(const TerminalEvent& event) {
  switch (event.kind) {
    case TerminalEvent::Kind::kDeviceAttributes:
      attributesKnown_ = true, sixel_ = event.sixel;
      return true;
    case TerminalEvent::Kind::kModeReport:
      // Set, reset or always set: the terminal knows the mode and may turn it on.
      if (event.mode == 1016) pixelReportsOffered_ = event.modeState >= 1 && event.modeState <= 3;
      UsePixelReports();
      return true;
    case TerminalEvent::Kind::kCellSize:
      answeredCell_ = {event.cellWidth, event.cellHeight};
      UsePixelReports();
      return true;
    default:
      return false;
  }
}

void TerminalHost::UsePixelReports() {
  if (!pixelReportsOffered_ || closed_) return;
  // The terminal's own answer first: a multiplexer between it and the kernel (tmux) gives the
  // kernel a size in pixels it made up.
  ReportPixels cell = answeredCell_;
  int width = 0, height = 0;
  if (!cell.InUse() && session_->PixelSize(width, height) && ttyColumns_ != kUnknownSize)
    cell = {width / ttyColumns_, height / ttyRows_};
  if (!cell.InUse()) return;
  if (!reportPixels_.InUse() && !session_->Write("\x1b[?1016h")) gone_ = true;
  reportPixels_ = cell;
  feed_.ReportsIn(cell);
}

void TerminalHost::FlushLoneEscape(bool force) {
  if (!decoder_.Pending()) return;
  if (!force && MonotonicMicros() - pendingEscapeSince_ < kEscapeTimeoutMicros) return;
  feed_.Add(decoder_.Flush());
  pendingEscapeSince_ = -1;
}

void TerminalHost::Present(const Pc& pc) {
  shownVga_ = &pc.vga;
  if (closed_) return;
  if (session_->TakeRedrawNeeded()) {
    RefreshSize();
    RestoreTitle();  // a stop and continue gave the terminal its own for a while
    // The same for the pixel reports; and the cells may have changed size: asked again.
    reportPixels_ = {};
    UsePixelReports();
    if (pixelReportsOffered_ && !session_->Write("\x1b[16t")) gone_ = true;
    encoder_.Invalidate();
    tooSmallShown_.clear();
    drawPending_ = true;
    sixelShown_ = false;
    if (DrawPixels()) return;
  }
  if (pixels_) return;  // the text waits until EndPixels
  const Vga& vga = pc.vga;
  if (ttyColumns_ < vga.columns || ttyRows_ < vga.rows) {
    std::string message = TooSmallScreen(ttyColumns_, ttyRows_, vga.columns, vga.rows);
    if (message != tooSmallShown_) {
      if (!session_->Write(message)) gone_ = true;
      tooSmallShown_ = std::move(message);
      encoder_.Invalidate();
    }
    return;
  }
  if (!tooSmallShown_.empty()) {
    tooSmallShown_.clear();
    drawPending_ = true;
  }
  if (!inputs_.Update(vga, pc.mouse) && !drawPending_) return;
  drawPending_ = false;
  RenderFrame(vga, pc.mouse, frame_);
  const std::string bytes = encoder_.Update(frame_);
  if (!bytes.empty() && !session_->Write(bytes)) gone_ = true;
}

void TerminalHost::WaitForRetrace(Pc& pc) {
  if (!closed_) {
    CheckClosed();
    const int64_t now = MonotonicMicros();
    // Far behind (a slow redraw, a stop): take up the beat from now rather than rush to catch up.
    if (nextRetrace_ < now - Pc::kRetraceMicros) nextRetrace_ = now;
    nextRetrace_ += Pc::kRetraceMicros;
    SleepUntil(nextRetrace_);
  }
  pc.CountRetrace();
  SyncClock(pc);
}

void TerminalHost::PumpInput(Pc& pc, InputWait wait) {
  SyncClock(pc);
  if (closed_) {
    if (wait.Blocks()) throw HostClosed{closeSignal_};  // no key will ever come
    return;
  }
  CheckClosed();
  pollfd input{session_->InputFd(), POLLIN, 0};
  if (!feed_.Full() && poll(&input, 1, 0) > 0) {
    if ((input.revents & POLLIN) ? !ReadInput() : (input.revents & (POLLHUP | POLLERR | POLLNVAL)))
      CloseFor(SIGHUP);
  }
  FlushLoneEscape(false);
  const bool delivered = feed_.Deliver(pc.keyboard, pc.mouse);
  if (!wait.Blocks() || delivered || !pc.keyboard.typeAhead.empty()) return;

  const int64_t until = wait.micros == InputWait::kForever ? -1 : MonotonicMicros() + wait.micros;
  for (;;) {
    int timeout = -1;
    if (until >= 0) {
      const int64_t left = until - MonotonicMicros();
      if (left <= 0) {
        SyncClock(pc);
        return;
      }
      timeout = int((left + 999) / 1000);
    }
    bool escapeTimes = false;  // the timeout is the lone escape's
    if (decoder_.Pending()) {
      const int64_t left = pendingEscapeSince_ + kEscapeTimeoutMicros - MonotonicMicros();
      const int escape = int(std::max<int64_t>(0, (left + 999) / 1000));
      escapeTimes = timeout < 0 || escape <= timeout;
      if (escapeTimes) timeout = escape;
    }
    // A full feed is not read from (poll ignores a negative descriptor).
    pollfd fds[2] = {{feed_.Full() ? -1 : session_->InputFd(), POLLIN, 0},
                     {session_->WakeFd(), POLLIN, 0}};
    const int ready = poll(fds, 2, timeout);
    if (ready < 0) {
      if (errno != EINTR) CloseFor(SIGHUP);
      CheckClosed();
      continue;
    }
    if (fds[1].revents & POLLIN) {
      // A signal: a close throws here, a resize lets the caller draw again.
      session_->DrainWake();
      CheckClosed();
      SyncClock(pc);
      return;
    }
    if (fds[0].revents & POLLIN) {
      if (!ReadInput()) CloseFor(SIGHUP);
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      CloseFor(SIGHUP);
    }
    if (ready == 0) FlushLoneEscape(escapeTimes);
    if (feed_.Deliver(pc.keyboard, pc.mouse)) {
      SyncClock(pc);
      return;
    }
  }
}

void TerminalHost::Sleep(Pc& pc, int milliseconds) {
  if (!closed_) {
    CheckClosed();
    SleepUntil(MonotonicMicros() + int64_t(std::max(milliseconds, 0)) * 1000);
  }
  SyncClock(pc);
}

void TerminalHost::Tone(int frequency, int milliseconds) {
  if (closed_ || frequency <= 0 || milliseconds <= 0) return;
  const int64_t now = MonotonicMicros();
  if (now - lastBell_ < kBellGapMicros) return;
  lastBell_ = now;
  if (!session_->Write("\a")) gone_ = true;
}

void TerminalHost::AwaitDeviceAttributes(int64_t timeoutMicros) {
  while (!attributesKnown_ && !closed_) {
    const int64_t left = attributesAskedAt_ + timeoutMicros - MonotonicMicros();
    if (left <= 0) return;
    pollfd input{session_->InputFd(), POLLIN, 0};
    const int ready = poll(&input, 1, int((left + 999) / 1000));
    if (ready < 0 && errno != EINTR) return;
    if (ready > 0 && !ReadInput()) return;  // a hangup shows at the next input
  }
}

int TerminalHost::SixelRows(int& width) const {
  int pixelWidth = 0, pixelHeight = 0;
  if (!sixel_ || !session_->PixelSize(pixelWidth, pixelHeight) || ttyRows_ == kUnknownSize)
    return 0;
  // The last text row stays free: the cursor goes below the picture, and must not scroll.
  const int rows = (ttyRows_ - 1) * (pixelHeight / ttyRows_) / kSixelBand * kSixelBand;
  width = std::min(pixelWidth, pixels_->width);
  return std::min(rows, pixels_->height);
}

int TerminalHost::DrawPixels() {
  if (!pixels_) return 0;
  if (closed_) return 1;
  int width = 0;
  if (const int rows = SixelRows(width); rows > 0) {
    // Cleared in black, not the terminal's own background: a VGA's screen around the picture.
    std::string bytes = sixelShown_ ? "\x1b[H" : "\x1b[?25l\x1b[0;48;5;16m\x1b[2J\x1b[H";
    bytes += EncodeSixel(*pixels_, pixelTop_, rows, width);
    if (!session_->Write(bytes)) gone_ = true;
    sixelShown_ = true;
    encoder_.Invalidate();  // the terminal shows what the encoder does not know
    return rows;
  }
  RenderHalfBlocks(*pixels_, pixelTop_, PixelColumns(), PixelRows(), frame_);
  const std::string bytes = encoder_.Update(frame_);
  if (!bytes.empty() && !session_->Write(bytes)) gone_ = true;
  return HalfBlockRowsShown(pixels_->width, PixelColumns(), PixelRows());
}

int TerminalHost::ShowPixels(const PixelImage& image, int top) {
  pixels_ = &image, pixelTop_ = top;
  if (closed_) return 1;
  AwaitDeviceAttributes(kAttributesTimeoutMicros);
  if (session_->TakeRedrawNeeded()) RefreshSize(), encoder_.Invalidate(), sixelShown_ = false;
  return std::max(1, DrawPixels());
}

void TerminalHost::EndPixels() {
  pixels_ = nullptr;
  sixelShown_ = false;
  encoder_.Invalidate();
  drawPending_ = true;
}

bool TerminalHost::RunInterpreter(const std::string& program, const std::string& directory) {
  if (closed_) return false;
  session_->Leave();
  // The child gets the terminal's own screen: show it what the program left there for it.
  if (shownVga_) {
    const std::string text = HandoverText(*shownVga_);
    if (!text.empty()) session_->Write(text);
  }
  const bool ran = RunChildProgram(program, directory);
  session_->Enter();
  RestoreTitle();
  RefreshSize();
  reportPixels_ = {};
  UsePixelReports();
  encoder_.Invalidate();
  tooSmallShown_.clear();
  drawPending_ = true;
  decoder_.Reset();
  pendingEscapeSince_ = -1;
  nextRetrace_ = MonotonicMicros();
  return ran;
}

}  // namespace kolbrix
