#pragma once
#include <cstdint>

#include "state/context.h"

namespace kolbrix {

// What a command takes of the editing screen, and so what the dispatcher puts back after it.
enum class Screen : uint8_t {
  // Nothing: the command works on the editing screen, or puts back itself what it takes.
  kKept,
  // A dialog drawn over the editing screen: the window, the status line and the mouse area come
  // back after it.
  kDialog,
  // The whole screen, with colours and a font of its own: the palette and the font are captured
  // before it and put back after it, then the window, the status line and the mouse area come
  // back. The command leaves the editing layout programmed (re-entered or never left).
  kWhole,
};

// The two halves of the guard, for a command that is not a row of the command table.
void BeforeCommand(Context& ctx, Screen screen);
void AfterCommand(Context& ctx, Screen screen);

template <typename Run>
void RunGuarded(Context& ctx, Screen screen, Run&& run) {
  BeforeCommand(ctx, screen);
  run();
  AfterCommand(ctx, screen);
}

}  // namespace kolbrix
