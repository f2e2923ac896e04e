#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "state/context.h"

namespace kolbrix {

// Shows a built-in ADF picture the way the ADF display shows any picture file: written to a
// scratch file of this name in the current directory, shown from there (cursor hidden) and
// erased. A failing file step ends the program through the fatal error report; the scratch file
// is gone afterwards on every way out.
void ShowScratchPicture(Context& ctx, const std::string& scratchName,
                        std::span<const uint8_t> image, bool setPalette, bool setFont);

}  // namespace kolbrix
