#pragma once
#include <string>

#include "formats/exe_export.h"

namespace kolbrix {

// The picture file a page was last loaded from or saved to: the save command offers it again,
// the quick save writes the page back to it as it was, and the title names it.
struct RememberedFile {
  std::string path;      // where it is; empty while the page has none
  std::string writer;    // the picture writer of its format; empty when none writes it
  std::string identifier;  // the source exports' array name
  ExeStub exeStub = ExeStub::kDosWrite;
  bool sauce = false;      // it ends in a SAUCE record, which a save writes again
  std::string sauceDate;   // that record's date (CCYYMMDD), kept as it was

  bool Known() const { return !path.empty(); }
};

}  // namespace kolbrix
