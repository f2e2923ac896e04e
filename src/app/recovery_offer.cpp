/*
 * Lists the folder's recovery files on a screen of their own and lets the user load or delete them
 * before editing begins. OfferRecoveryFiles collects the files and hands them to a loop that
 * redraws the whole screen, waits for a key and acts on it, then it draws the editing screen
 * again. The file list and the loaded marks are parallel vectors sharing one index, so an entry
 * must leave both together. A load or a failed delete leaves a message for the next redraw.
 */
#include "app/recovery_offer.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "app/screen_guard.h"
#include "core/page.h"
#include "core/pages.h"
#include "core/status_line.h"
#include "core/unsaved_pages.h"
#include "files/load_command.h"
#include "pc/scan_codes.h"
#include "state/recovery_files.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "ui/text_format.h"

namespace kolbrix {

namespace fs = std::filesystem;

namespace {

constexpr int kFirstListRow = 4;
constexpr int kListRows = 19;  // rows 4..22
constexpr int kKeysRow = 24;
constexpr int kMessageRow = 25;

std::string TimeText(int64_t seconds) {
  const std::time_t time = std::time_t(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Each number brings its own leading space, so {2, 5} gives " 2 5" and joins straight onto "Page"
// or "Pages".
std::string PageList(const std::vector<int>& pages) {
  std::string text;
  for (int page : pages) text += " " + std::to_string(page);
  return text;
}

class RecoveryOffer {
 public:
  RecoveryOffer(Context& ctx, std::vector<RecoveryFileInfo> files, const Recovery& left)
      : ctx_(ctx), files_(std::move(files)), loaded_(files_.size(), false) {
    for (const RecoveredPage& page : left.written) {
      leftFiles_.push_back(page.file);
      leftPages_.push_back(page.page);
    }
    for (const LostPage& page : left.failed) lostPages_.push_back(page.page);
  }

  void Run() {
    for (;;) {
      Draw();
      const KeyCode key = ReadKeyCode(ctx_);
      // Draw has shown it by now, so a message lasts until the next key.
      message_.clear();
      const int count = int(files_.size());
      switch (key) {
        case ExtendedKey(kScanUp): selected_ = std::max(selected_ - 1, 0); break;
        case ExtendedKey(kScanDown): selected_ = std::min(selected_ + 1, count - 1); break;
        case ExtendedKey(kScanPgUp): selected_ = std::max(selected_ - kListRows, 0); break;
        case ExtendedKey(kScanPgDn):
          selected_ = std::min(selected_ + kListRows, count - 1);
          break;
        case ExtendedKey(kScanHome): selected_ = 0; break;
        case ExtendedKey(kScanEnd): selected_ = count - 1; break;
        case 13: Load(); break;
        case ExtendedKey(kScanDel): Delete(); break;
        case 27: return;
        default: break;
      }
      // Must come before the clamp: deleting the only file leaves selected_ at -1, and std::clamp
      // is undefined when its lower bound, 0 here, is above the upper.
      if (files_.empty()) return;
      // Scrolls just enough to keep the selection in view: selected_ 20 allows top_ 2 to 20, so 0
      // becomes 2 and the entry lands on the last list row.
      top_ = std::clamp(top_, std::max(selected_ - kListRows + 1, 0), selected_);
    }
  }

 private:
  void Load() {
    const RecoveryFileInfo& file = files_[std::size_t(selected_)];
    const int back = ctx_.state.pageNumber;
    // The load goes into the current page, so the file's page is made current first; if that
    // fails, nothing is loaded.
    if (file.page != back && !GoToPage(ctx_, file.page)) return;
    bool loaded = false;
    RunGuarded(ctx_, Screen::kDialog, [&] { loaded = LoadNamedFile(ctx_, file.file.string()); });
    // The page holds what no picture file of the user's holds.
    if (loaded) MarkPageChanged(ctx_);
    // Comes after the marking, which acts on the current page, and before the result is checked,
    // so a failed load goes back too.
    if (file.page != back) GoToPage(ctx_, back);
    if (!loaded) return;
    // Only one file is in a page at a time.
    for (std::size_t i = 0; i < files_.size(); ++i)
      if (files_[i].page == file.page) loaded_[i] = false;
    // Set after the loop, which clears this entry's mark as well.
    loaded_[std::size_t(selected_)] = true;
    message_ = file.file.filename().string() + " is in page " + std::to_string(file.page) + ".";
  }

  void Delete() {
    const std::string name = files_[std::size_t(selected_)].file.filename().string();
    SetTextAttribute(ctx_, 0x07);
    ClearLine(ctx_, kMessageRow);
    WritePipe(ctx_, "|15Delete |07" + name + "|15? ");
    if (!AskYesNo(ctx_, kAskPlain, kAskHighlight)) return;
    if (!ctx_.pc.dos.Erase(files_[std::size_t(selected_)].file.string())) {
      message_ = name + " cannot be deleted.";
      return;
    }
    files_.erase(files_.begin() + selected_);
    loaded_.erase(loaded_.begin() + selected_);
    // Deleting the last of five entries moves the selection from 4 to 3.
    selected_ = std::min(selected_, int(files_.size()) - 1);
  }

  std::string EntryText(std::size_t i) const {
    const RecoveryFileInfo& file = files_[i];
    // The std::min keeps the unsigned subtraction from wrapping: a size of 9 characters gets one
    // space, one of 12 gets none.
    std::string text = "  " + std::to_string(file.page) + "    " + TimeText(file.modified) + " " +
                       std::string(10 - std::min<std::size_t>(GroupedDigits(file.size).size(), 10),
                                   ' ') +
                       GroupedDigits(file.size) + "  " + file.file.filename().string();
    if (std::find(leftFiles_.begin(), leftFiles_.end(), file.file) != leftFiles_.end())
      text += " (page file)";
    if (loaded_[i]) text += " - in the page";
    // Padding to the full 80 columns lets the highlight's background cover the row.
    return PadRight(text, 80).substr(0, 80);
  }

  void Draw() {
    SetCursorShape(ctx_, kCursorHidden);
    SetTextAttribute(ctx_, 0x07);
    ClearScreen(ctx_);
    GotoCell(ctx_, 1, 1);
    WritePipe(ctx_, "|15Recovery files|07 in this folder, newest first: " +
                        std::to_string(files_.size()));
    GotoCell(ctx_, 1, 2);
    if (!leftPages_.empty()) {
      const bool one = leftPages_.size() == 1;
      WritePipe(ctx_, std::string(one ? "|08Page" : "|08Pages") + PageList(leftPages_) +
                          (one ? " came from the page file" : " came from the page files") +
                          " of a run that did not end.");
    }
    // Continues row 2 after the text above, hence the space before "Page".
    if (!lostPages_.empty()) {
      WritePipe(ctx_, std::string(lostPages_.size() == 1 ? "|12 Page" : "|12 Pages") +
                          PageList(lostPages_) + " of it could not be saved.");
    }
    WriteAt(ctx_, 1, 3, " Page  Written                  Bytes  File", 8, 0);
    for (int row = 0; row < kListRows && top_ + row < int(files_.size()); ++row) {
      const std::size_t i = std::size_t(top_ + row);
      const bool highlighted = int(i) == selected_;
      // The highlight wins over the loaded colour, so a loaded entry shows in 10 only while
      // another is selected.
      WriteAt(ctx_, 1, kFirstListRow + row, EntryText(i), highlighted ? 15 : (loaded_[i] ? 10 : 7),
              highlighted ? 1 : 0);
    }
    GotoCell(ctx_, 1, kKeysRow);
    WritePipe(ctx_,
              "|15Enter|07 loads it into its page   |15Del|07 deletes it   |15Esc|07 goes on "
              "to the editor");
    WriteAt(ctx_, 1, kMessageRow, message_, 11, 0);
  }

  Context& ctx_;
  std::vector<RecoveryFileInfo> files_;
  std::vector<bool> loaded_;
  std::vector<fs::path> leftFiles_;
  std::vector<int> leftPages_, lostPages_;
  int selected_ = 0;
  int top_ = 0;
  std::string message_;
};

}  // namespace

// The answer is true even when the user has deleted every file listed.
bool OfferRecoveryFiles(Context& ctx, const Recovery& left) {
  std::vector<RecoveryFileInfo> files = ListRecoveryFiles(ctx.pc.dos);
  if (files.empty()) return false;
  RecoveryOffer(ctx, std::move(files), left).Run();
  SetTextAttribute(ctx, 0x07);
  ClearScreen(ctx);
  DrawWindow(ctx);
  StatusRefresh(ctx);
  DrawIndicators(ctx);
  SetCursorShape(ctx, kCursorUnderline);
  return true;
}

}  // namespace kolbrix
