#pragma once
#include "state/context.h"

namespace kolbrix {

// From the DAC as it is (black at start-up) up to the WorkingPalette, one step per retrace.
void FadeIn(Context& ctx);
// Called once per pass of the editing loop: on the idle threshold's pass, dims the colours
// until a key, a mouse movement or news for the program (Pc::Nudge), then puts the
// WorkingPalette back. The key stays waiting.
void IdleDimmer(Context& ctx);
// Gives the processor back while idle (the host's sleep).
void ReleaseTimeSlice(Context& ctx);

}  // namespace kolbrix
