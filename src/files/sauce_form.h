#pragma once
#include <optional>

#include "state/context.h"
#include "formats/sauce.h"
#include "page/sauce_defaults.h"

namespace kolbrix {

// Shows the SAUCE form over the whole screen (in 80x25), takes Name, Group and Title (each
// field starting with the page's SAUCE defaults) and appends the end-of-file byte and the
// record describing `picture` to `bytes`, the file about to be written, whose length is the
// record's FileSize. The answers come back, to become the page's defaults once the file is
// written. Leaving early appends nothing and re-enters the editor's video mode.
std::optional<SauceDefaults> AppendSauce(Context& ctx, ByteVector& bytes,
                                         const SaucePicture& picture);

}  // namespace kolbrix
