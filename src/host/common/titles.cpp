#include "host/common/titles.h"

#include "text/terminal_safe.h"

namespace kolbrix {

std::string TitleText(std::string_view fileName, bool scrollLock) {
  std::string title = fileName.empty() ? std::string(kProgramTitle)
                                       : TerminalSafe(fileName) + " - " + kProgramTitle;
  if (scrollLock) title += " - Scroll Lock";
  return title;
}

}  // namespace kolbrix
