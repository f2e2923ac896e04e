#include "editors/palette_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/page.h"
#include "core/status_line.h"
#include "editors/editor_files.h"
#include "ui/failure_line.h"
#include "files/file_search.h"
#include "editors/palette_screen.h"
#include "files/file_picker.h"
#include "pc/scan_codes.h"
#include "text/upper_case.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "video/greyscale.h"
#include "video/palette_registers.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

constexpr int kRed = 1, kBlue = 3;
constexpr int kScreenCopyCells = 80 * 50;

constexpr char kSavePrompt[] = "|15E|07nter |15Fi|07lename to Save Pallette As : ";
constexpr char kOverwriteQuestion[] = "Would you like to Overwrite the Existing File? ";

class PaletteEditorSession {
 public:
  explicit PaletteEditorSession(Context& ctx) : ctx_(ctx) {}

  void Run() {
    SetCursorShape(ctx_, kCursorHidden);
    WaitRetrace(ctx_);
    DrawPaletteHelp(ctx_);
    DrawPaletteFrame(ctx_);
    ListRefresh();
    FlushKeys(ctx_);
    for (;;) {
      WaitRetrace(ctx_);
      const int reg = Register();
      WriteDacRegister(ctx_, reg, rgb_[0], rgb_[1], rgb_[2]);
      rgb_ = ReadDacRegister(ctx_, reg);
      DrawColourValues(ctx_, colour_, rgb_, component_);
      FlushKeys(ctx_);
      const KeyCode code = UpperCaseKey(ReadKeyCode(ctx_));
      // The grey view is only for looking: any other key brings the colours back first, so
      // nothing edits, saves or keeps the grey in place of the user's colours.
      if (code != ExtendedKey(kScanAltG) && ctx_.colours.greyscaleShown) EndGreyView();
      if (code == kEscape) return Leave();
      Act(code);
    }
  }

 private:
  int Register() const { return kColourRegisterMap[std::size_t(colour_)]; }
  int BottomRow() const { return ctx_.state.StatusRow(); }

  void ShowAllValues() {
    for (int colour = 0; colour < 16; ++colour)
      DrawColourValues(ctx_, colour, ReadDacRegister(ctx_, kColourRegisterMap[std::size_t(colour)]), 0);
  }

  void ListRefresh() {
    ShowAllValues();
    colour_ = 0;
    component_ = kRed;
    rgb_ = ReadDacRegister(ctx_, Register());
  }

  void EndGreyView() {
    EndGreyscale(ctx_);
    ShowAllValues();
    rgb_ = ReadDacRegister(ctx_, Register());
  }

  void Select(int colour) {
    DrawColourValues(ctx_, colour_, rgb_, 0);
    colour_ = colour;
    rgb_ = ReadDacRegister(ctx_, Register());
  }

  void Act(KeyCode code) {
    uint8_t& value = rgb_[std::size_t(component_ - 1)];
    switch (code) {
      case ExtendedKey(kScanUp):
        if (colour_ > 0) Select(colour_ - 1);
        return;
      case ExtendedKey(kScanDown):
        if (colour_ < 15) Select(colour_ + 1);
        return;
      case ExtendedKey(kScanLeft):
        component_ = std::max(component_ - 1, kRed);
        return;
      case ExtendedKey(kScanRight):
        component_ = std::min(component_ + 1, kBlue);
        return;
      case '+':
      case '=':
        if (value < 63) ++value;
        return;
      case '-':
      case '_':
        if (value > 0) --value;
        return;
      case ']':
        // Brighter or darker as a whole, keeping the differences, or not at all.
        if (std::all_of(rgb_.begin(), rgb_.end(), [](uint8_t c) { return c < 63; }))
          for (uint8_t& c : rgb_) ++c;
        return;
      case '[':
        if (std::all_of(rgb_.begin(), rgb_.end(), [](uint8_t c) { return c > 0; }))
          for (uint8_t& c : rgb_) --c;
        return;
      case ExtendedKey(kScanAltS): return Save();
      case ExtendedKey(kScanAltL): return Load();
      case ExtendedKey(kScanAltD):
        ApplyDefaultPalette(ctx_);
        CaptureWorkingPalette(ctx_);
        return ListRefresh();
      case ExtendedKey(kScanAltG):
        // The grey is taken from the colours as edited so far.
        if (!ctx_.colours.greyscaleShown) CaptureWorkingPalette(ctx_);
        ToggleGreyscale(ctx_);
        return ListRefresh();
      default:
        return;
    }
  }

  void Save() {
    const int b = BottomRow();
    Beep(ctx_, 1000, 100);  // whatever the sound setting says
    SetTextAttribute(ctx_, 0x07);
    for (int row = b - 2; row <= b; ++row) WriteAt(ctx_, 1, row, std::string(80, ' '), 7, 0);
    GotoCell(ctx_, 1, b - 2);
    WritePipe(ctx_, kSavePrompt);
    SetTextAttribute(ctx_, 0x1F);
    const std::optional<std::string> typed = TextInput(ctx_, 12, false, false);  // as typed
    SetCursorShape(ctx_, kCursorHidden);
    SetTextAttribute(ctx_, 0x07);
    if (!typed || typed->size() < 2) return DrawPaletteHelp(ctx_);
    // The load list shows *.PAL only: a name without it could never be loaded back.
    const std::string name = NameWithExtension(*typed, ".PAL");

    if (WhereToWrite(ctx_, name).exists) {
      Beep(ctx_, 1000, 100);
      ClearLine(ctx_, b - 2);
      ConsoleWrite(ctx_, kOverwriteQuestion);
      if (!AskYesNo(ctx_, 0x07, 0x1F)) {
        DrawPaletteHelp(ctx_);
        return ListRefresh();
      }
    }
    CaptureWorkingPalette(ctx_);
    const std::string failure = WriteWholeFile(ctx_, name, ctx_.colours.workingPalette);
    if (!failure.empty()) ShowFailureLine(ctx_, b - 2, "Not saved", failure, "", "");
    DrawPaletteHelp(ctx_);
    ListRefresh();
  }

  void Load() {
    Cell* screen = ScreenCells(ctx_);
    const std::vector<Cell> copy(screen, screen + kScreenCopyCells);
    SetTextAttribute(ctx_, 0x07);
    const std::optional<std::string> name = PickFile(ctx_, "*.PAL", ctx_.state.videoMode);
    std::copy(copy.begin(), copy.end(), screen);
    SetTextAttribute(ctx_, 0x07);
    if (!name) return;

    CaptureWorkingPalette(ctx_);
    Palette loaded{};
    const std::string failure = ReadWholeFile(ctx_, *name, loaded);
    if (failure.empty()) {
      ctx_.colours.workingPalette = loaded;
      ApplyWorkingPalette(ctx_);
    } else {
      ShowFailureLine(ctx_, BottomRow() - 2, "Not loaded", failure, "", "");
    }
    DrawPaletteHelp(ctx_);
    ListRefresh();
  }

  void Leave() {
    // The colours as edited are the ones the program goes on with: the dimmer puts them back,
    // ALT-G asks before losing them, the modes keep them.
    CaptureWorkingPalette(ctx_);
    SetCursorShape(ctx_, ModeCursorShape(ctx_));
    WaitRetrace(ctx_);
    DrawWindow(ctx_);
    SetTextAttribute(ctx_, 0x07);
    ClearLine(ctx_, BottomRow());
    StatusRefresh(ctx_);
  }

  Context& ctx_;
  int colour_ = 0;
  int component_ = kRed;
  std::array<uint8_t, 3> rgb_{};
};

}  // namespace

void PaletteEditor(Context& ctx) { PaletteEditorSession(ctx).Run(); }

}  // namespace kolbrix
