#pragma once
#include <string>
#include <vector>

#include "core/context.h"

namespace kolbrix {

// When the program ends without the user's say (the terminal went away, a fatal error), every
// page that is not blank is written to an ADF file in the current directory, with the working
// colours and font: KOLBRIX-RECOVER-<page>.ADF, or KOLBRIX-RECOVER-<page>-<n>.ADF when that
// name is taken. The current page comes from the buffer, the others from their page files.
// Page files whose page is blank or safely recovered are erased; the others are kept.
struct Recovery {
  std::vector<std::string> written;  // file names, in page order
  std::vector<std::string> failed;   // one line per page that could not be saved
};
Recovery RecoverPages(Context& ctx);

// The lines for standard error that say where the pages went, after `reason` ("the terminal
// hung up (SIGHUP)"). With nothing saved and nothing failed, the one line says so.
std::vector<std::string> RecoveryMessage(const Context& ctx, const std::string& reason,
                                         const Recovery& recovery);

// "the terminal hung up (SIGHUP)", "terminated (SIGTERM)", ...
std::string SignalReason(int signal);

// The names tried for page k's recovery file, the first one free is used.
std::string RecoveryFileName(int page, int attempt);

}  // namespace kolbrix
