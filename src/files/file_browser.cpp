#include "files/file_browser.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "assets/picture_data.h"
#include "core/page_files.h"
#include "files/file_search.h"
#include "files/folder_list.h"
#include "formats/adf.h"
#include "files/list_grid.h"
#include "pc/scan_codes.h"
#include "text/upper_case.h"
#include "ui/clicks.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "ui/text_format.h"
#include "video/colour_effects.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace fs = std::filesystem;

namespace {

constexpr int kRowLength = 80;  // the browser always runs in text mode 3
constexpr int kDirectoryLimit = 974;
constexpr int kFileLimit = 974;  // files are taken while the next entry number is below this
constexpr int kNameLimit = 50;
constexpr int kNameColumn = 4, kNameRow = 24;
constexpr int kListEnd = 76;  // the last column inside the list's frame

// The browser's answer: a path, or none. A step that gives no std::optional<Answer> at all lets
// the browser go on.
using Answer = std::optional<std::string>;
const Answer kNoAnswer;

bool Typeable(KeyCode c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // "/" as well as "\": this file system separates directories with it.
  return std::string_view(":\\/*.!#$%-_").find(char(c)) != std::string_view::npos;
}

// Control characters in a listed name would move the console's cursor.
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = '?';
  return text;
}

class FileBrowser {
 public:
  explicit FileBrowser(Context& ctx) : ctx_(ctx), start_(ctx.pc.dos.CurrentDirectory()) {}

  Answer Run() {
    Open();
    Clicks clicks(ctx_);
    for (;;) {
      Draw();
      IdleDimmer(ctx_);
      if (const int steps = TakeWheel(ctx_)) {
        grid_.Scroll(steps, Count());
        TakeEntry(grid_.Highlighted());
        continue;
      }
      if (const auto click = clicks.Take()) {
        ctx_.state.idleCount = 0;
        message_.clear();
        if (auto result = Clicked(*click, clicks)) return *result;
        continue;
      }
      if (!KeyWaiting(ctx_)) {
        WaitRetrace(ctx_);
        continue;
      }
      ctx_.state.idleCount = 0;
      const KeyCode code = ReadKeyCode(ctx_);
      FlushKeys(ctx_);
      message_.clear();
      if (code != kEnter && code != kEscape && code != ExtendedKey(kScanDel) && fresh_) {
        name_.clear();
        typed_ = 0;
        fresh_ = false;
      }
      if (auto result = Act(code)) return *result;
    }
  }

 private:
  void Open() {
    SelectNarrowCells(ctx_);
    BrightBackgrounds(ctx_);
    SetCursorShape(ctx_, kCursorHidden);
    BuildList();
    TakeEntry(1);
    const std::span<const uint8_t> image = picture_data::FileBrowser();
    ApplyWorkingPalette(ctx_);
    for (int reg = 0; reg < 64; ++reg) {
      const uint8_t* rgb = image.data() + kAdfPaletteOffset + reg * 3;
      WriteDacRegister(ctx_, reg, rgb[0], rgb[1], rgb[2]);
    }
    CaptureWorkingPalette(ctx_);
    Font font;
    std::copy_n(image.begin() + kAdfFontOffset, font.size(), font.begin());
    LoadFontThroughBios(ctx_, font);
    MoveBytes(image.data() + kAdfImageOffset, ScreenCells(ctx_),
              std::min<std::size_t>(image.size() - kAdfImageOffset, 4000));
  }

  // Returns the answer once the browser is done.
  std::optional<Answer> Act(KeyCode code) {
    switch (code) {
      case kBackspace:
        if (typed_ > 0) name_.pop_back(), --typed_;
        return std::nullopt;
      case ExtendedKey(kScanDel): DeleteNamedFile(); return std::nullopt;
      case ExtendedKey(kScanUp): grid_.Up(); break;
      case ExtendedKey(kScanRight): grid_.Right(Count()); break;
      case ExtendedKey(kScanLeft): grid_.Left(); break;
      case ExtendedKey(kScanHome):
        grid_.Home();
        TakeEntry(1);
        name_ = EntryAt(1).text;  // a place to go is taken as it is listed
        return std::nullopt;
      case ExtendedKey(kScanDown): grid_.Down(Count()); break;
      case kEnter: return OpenOrChoose();
      case kEscape:
        GotoCell(ctx_, 1, 25);
        ClearToEndOfLine(ctx_);
        BrightBackgrounds(ctx_);
        ReturnToStart();
        return kNoAnswer;
      default:
        if (Typeable(code) && typed_ < kNameLimit)
          name_.push_back(char(code)), ++typed_;  // as typed: the system tells case apart
        return std::nullopt;
    }
    TakeEntry(grid_.Highlighted());
    return std::nullopt;
  }

  // A click puts the cursor on the entry under it, a double click opens or chooses that entry
  // as Enter does; beside the entries a click does nothing.
  std::optional<Answer> Clicked(const Click& click, Clicks& clicks) {
    const int cell = grid_.EntryCellAt(click.column, click.row, 4, 16, Count(), [&](int at) {
      return int(FittedName(EntryAt(grid_.offset + at - 1).text, grid_.Room(at, Count())).size());
    });
    if (cell == 0) return std::nullopt;
    if (click.twice && cell == grid_.cell) {
      clicks.WaitReleased();
      return OpenOrChoose();
    }
    grid_.cell = cell;
    TakeEntry(grid_.Highlighted());
    return std::nullopt;
  }

  std::optional<Answer> OpenOrChoose() {
    SetCursorShape(ctx_, kCursorHidden);
    BlankListArea();
    fs::path file;
    switch (OpenNamed(ctx_, name_, file)) {
      case Opened::kFolderRefused:
        Refuse("Cannot open the directory " + name_);
        [[fallthrough]];
      case Opened::kFolder:
        Rebuild();
        return std::nullopt;
      case Opened::kFile: {
        const std::string path = ctx_.pc.dos.TrueName(file).string();
        ReturnToStart();
        SetCursorShape(ctx_, kCursorUnderline);
        BrightBackgrounds(ctx_);
        return path;
      }
      case Opened::kNothing: break;
    }
    const std::string typed = HostName(name_);
    if (IsPattern(typed) && !FindFiles(ctx_, typed, false).empty()) {
      mask_ = typed;
      Rebuild();
      return std::nullopt;
    }
    Beep(ctx_, 300, 100);
    return std::nullopt;
  }

  void DeleteNamedFile() {
    const auto found = ctx_.pc.dos.FindExisting(HostName(name_));
    if (name_.empty() || !found || ctx_.pc.dos.IsDirectory(*found)) return;
    if (IsProgramFileName(found->filename().string())) {
      Refuse(name_ + " is the editor's own");
      return;
    }
    if (ctx_.config.confirmOnDeletion) {
      SetCursorShape(ctx_, kCursorHidden);
      WriteAt(ctx_, kNameColumn, kNameRow, std::string(kNameLimit, ' '), 11, 0, kRowLength);
      GotoCell(ctx_, kNameColumn, kNameRow);
      WritePipe(ctx_, "|15Would you Like to Delete |05\"|15");
      ConsoleWrite(ctx_, Printable(name_));  // a bar in a listed name is no colour code
      WritePipe(ctx_, "|05\" ? ");
      if (!AskYesNo(ctx_, 15, 0x1F)) {
        SetCursorShape(ctx_, kCursorUnderline);
        TakeEntry(grid_.Highlighted());
        return;
      }
    }
    WriteAt(ctx_, kNameColumn, kNameRow, std::string(kNameLimit, ' '), 11, 0, kRowLength);
    entries_.clear();
    grid_.Home();
    BlankListArea();
    if (!ctx_.pc.dos.Erase(found->string())) Refuse("Cannot delete " + name_);
    BuildList();
    SetCursorShape(ctx_, kCursorUnderline);
    TakeEntry(1);
  }

  // A directory that cannot be entered or a file that cannot be erased: the tone, and a line
  // in place of the name until the next key.
  void Refuse(std::string text) {
    Beep(ctx_, 300, 100);
    message_ = std::move(text);
  }

  void Rebuild() {
    BuildList();
    grid_.Home();
    TakeEntry(1);
  }

  void BuildList() {
    entries_ = ListFolder(ctx_, {.mask = mask_,
                                 .sorted = ctx_.config.sortFileList != 0,
                                 .withHidden = true,
                                 .folderLimit = kDirectoryLimit,
                                 .fileLimit = kFileLimit});
  }

  int Count() const { return int(entries_.size()); }

  const ListEntry& EntryAt(int number) const {
    static const ListEntry kNone;
    return number >= 1 && number <= Count() ? entries_[std::size_t(number - 1)] : kNone;
  }

  void TakeEntry(int number) {
    name_ = EntryAt(number).name;
    typed_ = 0;
    fresh_ = true;
  }

  void ReturnToStart() {
    // Should the start directory have gone meanwhile, the browser stays where it is: the
    // chosen path is a full one either way.
    ctx_.pc.dos.ChangeDirectory(start_);
  }

  void BlankListArea() {
    for (int row = 16; row <= 22; ++row)
      WriteAt(ctx_, 3, row, std::string(kListEnd - 2, ' '), 7, 0, kRowLength);
  }

  void Draw() {
    // From the last cell back: a long name's room covers the empty cells to its right.
    for (int i = std::min(grid_.Cells(), Count()); i >= 1; --i) {
      const bool highlighted = i == grid_.cell;
      const int column = 4 + 15 * ListGrid::ColumnOf(i), row = 15 + ListGrid::RowOf(i);
      const int room = grid_.Room(i, Count());
      const std::string text = FittedName(EntryAt(grid_.offset + i - 1).text, room);
      WriteAt(ctx_, column, row, text, highlighted ? 13 : 3, highlighted ? 3 : 0, kRowLength);
      // Up to the next column or the list's edge, so that no end of a longer name stays.
      const int end = std::min(column + 15 * room, kListEnd + 1);
      WriteAt(ctx_, column + int(text.size()), row, std::string(end - column - text.size(), ' '),
              3, 0, kRowLength);
    }
    WriteAt(ctx_, 47, 12, FolderLine(ctx_, 30), 11, 0, kRowLength);
    if (!message_.empty()) {
      WriteAt(ctx_, kNameColumn, kNameRow, PadRight(message_, kNameLimit).substr(0, kNameLimit),
              12, 0, kRowLength);
      SetCursorShape(ctx_, kCursorHidden);
      return;
    }
    const std::string shown = name_.substr(0, kNameLimit);
    WriteAt(ctx_, kNameColumn, kNameRow, PadRight(shown, kNameLimit), 11, 0, kRowLength);
    GotoCell(ctx_, kNameColumn + int(shown.size()), kNameRow);
    SetCursorShape(ctx_, kCursorUnderline);
  }

  Context& ctx_;
  const fs::path start_;
  std::vector<ListEntry> entries_;
  std::string mask_ = "*.*";
  ListGrid grid_{5};
  std::string name_;
  int typed_ = 0;
  bool fresh_ = true;
  std::string message_;
};

}  // namespace

std::optional<std::string> BrowseFiles(Context& ctx) { return FileBrowser(ctx).Run(); }

}  // namespace kolbrix
