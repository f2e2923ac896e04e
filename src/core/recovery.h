#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "state/context.h"

namespace kolbrix {

// When the program ends without the user's say (the terminal went away, a fatal error), every
// page that is not blank is written to an ADF file with the working colours and font (an XBin
// file, .XB, for a page not 80 columns wide):
// KOLBRIX-RECOVER-<page>.ADF, or KOLBRIX-RECOVER-<page>-<n>.ADF when that name is taken, in the
// first of the recovery folders that takes it (recovery_files.h). The current page comes from
// the buffer, the others from their page files. Page files whose page is blank or safely
// recovered are erased; the others are kept, and so is the folder's lock.
struct RecoveredPage {
  int page = 0;
  std::filesystem::path file;
};
struct LostPage {
  int page = 0;
  std::string error;
  // The page file that still holds the page as it was when the user last switched away from it.
  std::optional<std::filesystem::path> pageFile;
  // This run's autosaved copy, a few seconds older than the page.
  std::optional<std::filesystem::path> autosaved;
};
struct Recovery {
  std::vector<RecoveredPage> written;  // in page order
  std::vector<LostPage> failed;
};
Recovery RecoverPages(Context& ctx);

// At start-up, when the folder's lock tells that an earlier run did not end: the pages it left
// in its page files, saved as recovery files with the default colours and font (the ones it
// used are not known), before the new run's page files replace them.
Recovery RecoverLeftPages(Context& ctx);

// The lines for standard error that say where the pages went, after `reason` ("the terminal
// hung up (SIGHUP)"). With nothing saved and nothing failed, the one line says so.
std::vector<std::string> RecoveryMessage(const Context& ctx, const std::string& reason,
                                         const Recovery& recovery);

// The colours and the font a recovery file gets: the user's working copies.
Palette RecoveryPalette(Context& ctx);
Font RecoveryFont(Context& ctx);

// "the terminal hung up (SIGHUP)", "terminated (SIGTERM)", ...
std::string SignalReason(int signal);

}  // namespace kolbrix
