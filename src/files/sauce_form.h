#pragma once
#include <string>

#include "state/context.h"
#include "formats/sauce.h"

namespace kolbrix {

enum class SauceOutcome {
  kAppended,   // the three answers were given and the record is on the file
  kLeftEarly,  // an empty answer or Escape: the file stays as the writer left it
  kFailed,     // answered, but the record could not be written (the file is as it was)
};

struct SauceAnswer {
  SauceOutcome outcome = SauceOutcome::kLeftEarly;
  std::string error;
};

// Shows the SAUCE form over the whole screen (in 80x25), takes Name, Group and Title (each
// field starting with the page's SAUCE defaults) and appends the end-of-file byte and the
// record describing `picture` to the file just written, whose size the writer left in
// `savedFileSize`. The answers become the page's defaults. Leaving early re-enters the
// editor's video mode.
SauceAnswer AppendSauce(Context& ctx, const std::string& fileName, const SaucePicture& picture);

}  // namespace kolbrix
