#pragma once

namespace kolbrix {

// Xlib ends the process on a protocol error, with the pages unsaved. Once this is called an
// error is noted instead: on a display where the window is all we use, an error means it was
// destroyed from outside, and the host ends the way it does when the window is closed.
void CatchX11Errors();
bool DisplayLost();

}  // namespace kolbrix
