// The terminal key decoder on any bytes (keys, mouse reports, pastes, device answers): the bytes
// fed in two pieces give the same events as fed whole, as they do when a read ends anywhere.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/terminal/key_decoder.h"

using namespace kolbrix;

namespace {

// A paste that arrives in pieces may come as several events: one text all the same.
void Append(std::vector<TerminalEvent>& to, std::vector<TerminalEvent> events) {
  for (TerminalEvent& event : events) {
    if (event.kind == TerminalEvent::Kind::kPaste && !to.empty() &&
        to.back().kind == TerminalEvent::Kind::kPaste) {
      to.back().text += event.text;
      to.back().standIns += event.standIns;
    } else {
      to.push_back(std::move(event));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t split = (std::size_t(data[0]) << 8 | data[1]) % (bytes.size() + 1);

  KeyDecoder whole;
  std::vector<TerminalEvent> once;
  Append(once, whole.Feed(bytes));
  Append(once, whole.Flush());

  KeyDecoder pieces;
  std::vector<TerminalEvent> split_events;
  Append(split_events, pieces.Feed(bytes.substr(0, split)));
  Append(split_events, pieces.Feed(bytes.substr(split)));
  Append(split_events, pieces.Flush());

  if (once != split_events) __builtin_trap();
  // Nothing stays pending after a flush.
  if (whole.Pending() || pieces.Pending()) __builtin_trap();
  return 0;
}
