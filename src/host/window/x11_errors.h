#pragma once

namespace kolbrix {

// Xlib ends the process on a protocol error, and when it loses the display, with the pages
// unsaved. Once this is called a protocol error is noted instead: on a display where the window
// is all we use, an error means it was destroyed from outside, and the host ends the way it does
// when the window is closed. A lost connection calls displayLost(data), from inside Xlib: it
// must end the process without calling X again, for Xlib cannot be returned into then.
void CatchX11Errors(void (*displayLost)(void* data), void* data);
bool DisplayLost();

}  // namespace kolbrix
