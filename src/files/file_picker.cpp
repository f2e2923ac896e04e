#include "files/file_picker.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "files/file_search.h"
#include "files/folder_list.h"
#include "files/list_grid.h"
#include "pc/scan_codes.h"
#include "text/upper_case.h"
#include "ui/clicks.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "ui/text_format.h"

namespace kolbrix {

namespace {

constexpr int kEntryLimit = 1000;
constexpr int kNameLimit = 42;
constexpr int kX1 = 18, kY1 = 8, kX2 = 64, kY2 = 18;

// The picker's answer: a name, or none. A step that gives no std::optional<Answer> at all lets
// the picker go on.
using Answer = std::optional<std::string>;
const Answer kNoAnswer;

constexpr char kTitle[] =
    " _|08.\xFA|07\xFE|09\xDD|17|15 Select a File to Load |16|09\xDE|07\xFE|08\xFA._ ";
const std::string kDivider = std::string("|08\xF9 - -|07--|08\xC4\xC4|07\xC4\xC4 \xC4\xC4|15") +
                             std::string(18, '\xC4') +
                             "|07\xC4\xC4 \xC4|08\xC4\xC4|07---|08- - \xF9";

bool Typeable(uint8_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("\\*.!#$%-_").find(char(c)) != std::string_view::npos;
}

class FilePicker {
 public:
  FilePicker(Context& ctx, const std::string& mask, int videoMode)
      : ctx_(ctx), mask_(mask), rowLength_(videoMode >= 3 ? 132 : 80),
        start_(ctx.pc.dos.CurrentDirectory()) {
    BuildList();
  }

  std::optional<std::string> Run() {
    DrawFrame();
    SetCursorShape(ctx_, kCursorUnderline);
    Clicks clicks(ctx_);
    for (;;) {
      Draw();
      FlushKeys(ctx_);
      const Pointer pointer = WaitForKey(clicks);
      if (pointer == Pointer::kMoved) continue;
      const KeyCode code = pointer == Pointer::kChose ? KeyCode(kEnter) : ReadKeyCode(ctx_);
      FlushKeys(ctx_);
      if (code != kEnter && code != kEscape && code != ExtendedKey(kScanDel) && fresh_) {
        name_.clear();
        typed_ = 0;
        fresh_ = false;
      }
      if (code == kEscape) return Finish(std::nullopt);
      if (code == kEnter) {
        if (auto chosen = OpenOrChoose()) return Finish(*chosen);
        continue;
      }
      Act(code);
    }
  }

 private:
  enum class Pointer { kNothing, kMoved, kChose };

  // Waits for a key. A turn of the wheel scrolls the list and a click puts the cursor on the
  // entry under it (kMoved); a double click on an entry chooses it as Enter does (kChose).
  Pointer WaitForKey(Clicks& clicks) {
    while (!KeyWaiting(ctx_)) {
      if (const int steps = TakeWheel(ctx_); steps != 0 && Count() > 0) {
        grid_.Scroll(steps, Count());
        TakeHighlighted();
        return Pointer::kMoved;
      }
      if (const auto click = clicks.Take()) {
        const int cell = grid_.EntryCellAt(click->column, click->row, 20, 9, Count(), [&](int at) {
          const std::string& name = EntryAt(grid_.offset + at - 1).text;
          return 2 + int(FittedName(name, grid_.Room(at, Count())).size());  // a blank each side
        });
        if (cell != 0) {
          if (click->twice && cell == grid_.cell) {
            clicks.WaitReleased();
            return Pointer::kChose;
          }
          grid_.cell = cell;
          TakeHighlighted();
          return Pointer::kMoved;
        }
      }
      WaitRetrace(ctx_);
    }
    return Pointer::kNothing;
  }

  void TakeHighlighted() {
    name_ = EntryAt(grid_.Highlighted()).name;
    typed_ = 0;
    fresh_ = true;
  }

  void Act(KeyCode code) {
    if (code == kBackspace) {
      if (typed_ > 0) name_.pop_back(), --typed_;
      return;
    }
    if (Count() == 0) return;
    switch (code) {
      case ExtendedKey(kScanUp): grid_.Up(); break;
      case ExtendedKey(kScanRight): grid_.Right(Count()); break;
      case ExtendedKey(kScanLeft): grid_.Left(); break;
      case ExtendedKey(kScanDown): grid_.Down(Count()); break;
      default:
        if (Typeable(code) && int(name_.size()) < kNameLimit)
          name_.push_back(char(code)), ++typed_;  // as typed: the system tells case apart
        return;
    }
    TakeHighlighted();
  }

  // A folder is entered and listed (the picker goes on); a file is the answer, as typed or listed
  // while the picker is in the folder it was opened in, as a full path from any other; nothing
  // there ends the picker without one.
  std::optional<Answer> OpenOrChoose() {
    if (name_.empty()) return kNoAnswer;
    std::filesystem::path file;
    switch (OpenNamed(ctx_, name_, file)) {
      case Opened::kFolder:
        BuildList();
        BlankList();
        return std::nullopt;
      case Opened::kFolderRefused:
        Beep(ctx_, 300, 100);
        return std::nullopt;
      case Opened::kFile:
        if (ctx_.pc.dos.CurrentDirectory() == start_) return name_;
        return ctx_.pc.dos.TrueName(file).string();
      case Opened::kNothing: break;
    }
    return kNoAnswer;
  }

  // The list opens on the first file, where a picker is mostly wanted, folders or not.
  void BuildList() {
    entries_ = ListFolder(ctx_, {.mask = mask_, .sorted = true, .withHidden = false,
                                 .folderLimit = kEntryLimit, .fileLimit = kEntryLimit + 1});
    grid_.Show(FirstFileEntry(entries_));
    TakeHighlighted();
  }

  // Whatever the current directory became, the caller's is current again.
  Answer Finish(Answer result) {
    ctx_.pc.dos.ChangeDirectory(start_);
    SetCursorShape(ctx_, kCursorHidden);
    return result;
  }

  int Count() const { return int(entries_.size()); }

  const ListEntry& EntryAt(int number) const {
    static const ListEntry kNone;
    return number >= 1 && number <= Count() ? entries_[std::size_t(number - 1)] : kNone;
  }

  bool HasFiles() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const ListEntry& e) { return e.file; });
  }

  void BlankList() {
    for (int y = kY1 + 1; y < 16; ++y)
      WriteAt(ctx_, kX1 + 1, y, std::string(kX2 - kX1, ' '), 8, 0, rowLength_);
  }

  void DrawFrame() {
    SetTextAttribute(ctx_, 0x08);
    GotoCell(ctx_, kX1 - 1, kY1);
    ConsoleWrite(ctx_, " \xD6" + std::string(kX2 - kX1, '\xC4') + "\xB7");
    for (int y = kY1 + 1; y <= kY2; ++y) {
      WriteAt(ctx_, kX1 - 1, y, " \xBA", 8, 0, rowLength_);
      WriteAt(ctx_, kX2 + 1, y, "\xBA ", 8, 0, rowLength_);
      WriteAt(ctx_, kX1 + 1, y, std::string(kX2 - kX1, ' '), 8, 0, rowLength_);
    }
    GotoCell(ctx_, kX1, kY2);
    ConsoleWrite(ctx_, "\xD3" + std::string(kX2 - kX1, '\xC4') + "\xBD");
    GotoCell(ctx_, 25, 7);
    WritePipe(ctx_, kTitle);
  }

  void Draw() {
    GotoCell(ctx_, 19, 16);
    WritePipe(ctx_, kDivider);
    // Folders and places are always listed: the line says when the mask matches nothing here.
    if (!HasFiles()) WriteAt(ctx_, 34, 16, " No Files Found ", 12, 0, rowLength_);
    // The folder on the frame's lower edge, the edge drawn anew under a path that got shorter.
    std::string folder = FolderLine(ctx_, kX2 - kX1 - 6);
    folder.erase(folder.find_last_not_of(' ') + 1);
    WriteAt(ctx_, kX1 + 1, kY2, std::string(kX2 - kX1, '\xC4'), 8, 0, rowLength_);
    WriteAt(ctx_, kX1 + 2, kY2, " " + folder + " ", 7, 0, rowLength_);
    // From the last cell back: a long name's room covers the empty cells to its right.
    for (int i = std::min(grid_.Cells(), Count()); i >= 1; --i) {
      const int number = grid_.offset + i - 1;
      const int column = 20 + 15 * ListGrid::ColumnOf(i), row = 8 + ListGrid::RowOf(i);
      const int room = grid_.Room(i, Count());
      const std::string text =
          number <= Count() ? " " + FittedName(EntryAt(number).text, room) + " " : std::string(14, ' ');
      const bool highlighted = i == grid_.cell;
      WriteAt(ctx_, column, row, text, highlighted ? 7 : 8, highlighted ? 8 : 0, rowLength_);
      // Up to the next column or the frame, so that no end of a longer name stays.
      const int end = std::min(column + 15 * room, kX2 + 1);
      if (end > column + int(text.size()))
        WriteAt(ctx_, column + int(text.size()), row,
                std::string(std::size_t(end - column) - text.size(), ' '), 8, 0, rowLength_);
    }
    // A listed name or a place's path may be longer than the field: its start shows, the frame
    // stays.
    const std::string shown = name_.substr(0, kNameLimit);
    WriteAt(ctx_, 20, 17, PadRight(shown, kNameLimit), 7, 0, rowLength_);
    GotoCell(ctx_, 20 + int(shown.size()), 17);
  }

  Context& ctx_;
  const std::string mask_;
  const int rowLength_;
  const std::filesystem::path start_;
  std::vector<ListEntry> entries_;
  ListGrid grid_{3};
  std::string name_;
  int typed_ = 0;
  bool fresh_ = true;
};

}  // namespace

std::optional<std::string> PickFile(Context& ctx, const std::string& mask, int videoMode) {
  return FilePicker(ctx, mask, videoMode).Run();
}

}  // namespace kolbrix
