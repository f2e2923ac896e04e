#include "host/terminal/input_feed.h"

#include "host/common/key_pacer.h"
#include "pc/scan_codes.h"

namespace kolbrix {

namespace {
constexpr int kCellUnits = 8;
constexpr int kShiftBit = 4, kAltBit = 8;
}  // namespace

namespace {
bool IsMotion(const TerminalEvent& event) {
  return event.kind == TerminalEvent::Kind::kMouse && (event.button & 32) && !(event.button & 64);
}

bool IsPaste(const TerminalEvent& event) { return event.kind == TerminalEvent::Kind::kPaste; }
}  // namespace

void InputFeed::Add(std::vector<TerminalEvent> events) {
  for (TerminalEvent& event : events) {
    // A run of motion reports with the same buttons only needs its last position.
    if (IsMotion(event) && !waiting_.empty() && IsMotion(waiting_.back()) &&
        waiting_.back().button == event.button) {
      waiting_.back() = event;
      continue;
    }
    if (IsPaste(event) && !waiting_.empty() && IsPaste(waiting_.back())) {
      waiting_.back().text += event.text;
      waiting_.back().standIns += event.standIns;
      continue;
    }
    waiting_.push_back(std::move(event));
  }
}

bool InputFeed::Deliver(Keyboard& keyboard, MouseDriver& mouse) {
  bool delivered = false;
  while (!waiting_.empty()) {
    const TerminalEvent& event = waiting_.front();
    switch (event.kind) {
      case TerminalEvent::Kind::kKey:
        if (!KeyboardTakesKey(keyboard)) return delivered;
        PushKey(keyboard, event.key);
        break;
      case TerminalEvent::Kind::kMouse:
        if (ApplyMouse(mouse, keyboard, event, pixels_)) {
          waiting_.pop_front();
          return true;
        }
        break;
      case TerminalEvent::Kind::kCapsLock:
        keyboard.Push({0, kScanCapsLock});
        break;
      case TerminalEvent::Kind::kScrollLock:
        keyboard.Push({0, kScanScrollLock});
        break;
      case TerminalEvent::Kind::kDeviceAttributes:
      case TerminalEvent::Kind::kModeReport:
      case TerminalEvent::Kind::kCellSize:
        break;  // the host's, never the PC's
      case TerminalEvent::Kind::kPaste:
        if (!KeyboardTakesKey(keyboard)) return delivered;
        keyboard.Paste(event.text, event.standIns);
        break;
    }
    waiting_.pop_front();
    delivered = true;
  }
  return delivered;
}

void PushKey(Keyboard& keyboard, KeyPair key) {
  if (keyboard.capsOn) {
    if (key.character >= 'a' && key.character <= 'z') {
      key.character = uint8_t(key.character - 'a' + 'A');
    } else if (key.character >= 'A' && key.character <= 'Z') {
      key.character = uint8_t(key.character - 'A' + 'a');
    }
  }
  keyboard.Push(key);
}

bool ApplyMouse(MouseDriver& mouse, Keyboard& keyboard, const TerminalEvent& report,
                ReportPixels pixels) {
  if (!mouse.installed) return false;
  const bool shifted = (report.button & (kShiftBit | kAltBit)) != 0;
  keyboard.shiftHeld = shifted;
  const bool placed = report.column >= 1 && report.row >= 1;
  int x = (report.column - 1) * kCellUnits, y = (report.row - 1) * kCellUnits;
  if (pixels.InUse()) {
    x = (report.column - 1) * kCellUnits / pixels.cellWidth;
    y = (report.row - 1) * kCellUnits / pixels.cellHeight;
  } else if (shifted) {
    y += kCellUnits / 2;
  }
  if (placed) mouse.MoveTo(x, y);
  const uint8_t before = mouse.buttons;
  const int button = report.button & 3;
  const uint8_t bit = button == 0 ? 1 : button == 2 ? 2 : button == 1 ? 4 : 0;
  if (report.button & 64) {
    // The wheel: no button of the driver. Codes 64 and 65 are up and down; 66 and 67 sideways.
    if (button == 0 || button == 1) {
      mouse.wheel += button == 0 ? -1 : 1;
      return true;
    }
  } else if (report.button & 32) {
    // Motion reports say which button is held, or that none is.
    if (button == 3) {
      mouse.buttons = 0;
    } else {
      mouse.buttons |= bit;
    }
  } else if (report.released) {
    mouse.buttons = bit ? uint8_t(mouse.buttons & ~bit) : uint8_t(0);
  } else {
    mouse.buttons |= bit;
  }
  // A terminal reports the pointer while a button is held, outside its window too, and always
  // the release; without a button it says nothing when the pointer leaves.
  if (placed && mouse.buttons != 0) {
    mouse.PointerAt(x, y);
  } else {
    mouse.PointerLeft();
  }
  return mouse.buttons != before;
}

}  // namespace kolbrix
