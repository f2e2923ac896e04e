#include "editors/font_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/mode_switch.h"
#include "core/status_line.h"
#include "editors/character_table.h"
#include "editors/editor_files.h"
#include "ui/failure_line.h"
#include "files/file_search.h"
#include "editors/extended_keys.h"
#include "editors/font_editor_screen.h"
#include "editors/glyph_edits.h"
#include "files/file_picker.h"
#include "pc/scan_codes.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/key_code.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "video/glyphs.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

// Key codes of the extended read.
constexpr uint8_t kCursor = kCursorBlockCharacter;
enum : uint16_t {
  kEscapeKey = ExtendedCode(kScanEsc, kEscape),
  kTabKey = ExtendedCode(kScanTab, kTab),
  kEnterKey = ExtendedCode(kScanEnter, kEnter),
  kShiftTab = ExtendedCode(kScanShiftTab, 0),
  kAltR = ExtendedCode(kScanAltR, 0),
  kCtrlUp = ExtendedCode(kScanCtrlUp, kCursor),
  kCtrlDown = ExtendedCode(kScanCtrlDown, kCursor),
  kCtrlLeft = ExtendedCode(kScanCtrlLeft, kCursor),
  kCtrlRight = ExtendedCode(kScanCtrlRight, kCursor),
  kCtrlC = ExtendedCode(kScanC, 0x03),
  kCtrlX = ExtendedCode(kScanX, 0x18),
  kCtrlY = ExtendedCode(kScanY, 0x19),
  kCtrlV = ExtendedCode(kScanV, 0x16),
  kAltO = ExtendedCode(kScanAltO, 0),
  kAltC = ExtendedCode(kScanAltC, 0),
  kAltP = ExtendedCode(kScanAltP, 0),
  kAltS = ExtendedCode(kScanAltS, 0),
  kAltL = ExtendedCode(kScanAltL, 0),
  kUp = ExtendedCode(kScanUp, kCursor),
  kDown = ExtendedCode(kScanDown, kCursor),
  kLeft = ExtendedCode(kScanLeft, kCursor),
  kRight = ExtendedCode(kScanRight, kCursor),
  kSpace = ExtendedCode(kScanSpace, ' '),
};

constexpr int kScreenCells = 80 * 25;
constexpr char kSavePrompt[] = "Enter Filename to Save As : ";
constexpr char kOverwriteQuestion[] = "Would you like to Overwrite the Existing File? ";

class FontEditorSession {
 public:
  explicit FontEditorSession(Context& ctx) : ctx_(ctx) {}

  void Run() {
    SetCursorShape(ctx_, kCursorHidden);
    SelectNarrowCells(ctx_);
    BrightBackgrounds(ctx_);
    PutFontEditorScreen(ctx_);
    for (;;) {
      Draw();
      const uint16_t code = ReadExtendedKeyCode(ctx_);
      if (code == kEscapeKey) {
        SetCursorShape(ctx_, kCursorUnderline);
        return;
      }
      GlobalKey(code);
      ModeKey(code);
    }
  }

 private:
  void Draw() { current_ = DrawFontEditor(ctx_, view_); }

  Glyph& Working() { return ctx_.colours.glyphBuffer; }

  void Change(Glyph glyph) {
    Working() = glyph;
    WriteGlyph(ctx_, current_, Working().data());
  }

  void SwitchMode(int step) {
    view_.mode = (view_.mode - 1 + step + 3) % 3 + 1;
    Draw();
    Beep(ctx_, 300, 100);
  }

  void GlobalKey(uint16_t code) {
    switch (code) {
      case kTabKey:
      case kEnterKey: return SwitchMode(1);
      case kShiftTab: return SwitchMode(-1);
      case kAltR: {
        Glyph original{};
        const auto from = ctx_.colours.defaultFont.begin() + current_ * 16;
        std::copy(from, from + 16, original.begin());
        return Change(original);
      }
      case kCtrlUp: return Change(RotateUp(Working()));
      case kCtrlDown: return Change(RotateDown(Working()));
      case kCtrlLeft: return Change(RotateLeft(Working()));
      case kCtrlRight: return Change(RotateRight(Working()));
      case kCtrlC: return Change(Glyph{});
      case kCtrlX: return Change(FlipX(Working()));
      case kCtrlY: return Change(FlipY(Working()));
      case kCtrlV: return Change(Invert(Working()));
      case kAltO: {
        const ScreenCopy copy(ctx_);
        ApplyFont(ctx_, ctx_.colours.defaultFont);
        SelectNarrowCells(ctx_);
        return;
      }
      case kAltC:
        ReadGlyph(ctx_, current_, ctx_.colours.glyphClipboard.data());
        return Beep(ctx_, 1000, 100);
      case kAltP:
        WriteGlyph(ctx_, current_, ctx_.colours.glyphClipboard.data());
        return Beep(ctx_, 1000, 100);
      case kAltS: return Save();
      case kAltL: return Load();
      default: return;
    }
  }

  void ModeKey(uint16_t code) {
    FontEditorView& v = view_;
    switch (v.mode) {
      case FontEditorView::kEditing:
        if (code == kUp && v.pixelRow > 1) --v.pixelRow;
        if (code == kDown && v.pixelRow < 16) ++v.pixelRow;
        if (code == kLeft && v.pixelColumn > 1) --v.pixelColumn;
        if (code == kRight && v.pixelColumn < 8) ++v.pixelColumn;
        if (code == kSpace) {
          Change(TogglePixel(Working(), v.pixelRow, v.pixelColumn));
          if (v.pixelColumn < 8) ++v.pixelColumn;
        }
        return;
      case FontEditorView::kChoosing:
        if (code == kUp) v.position = MoveInTable(v.position, TableMove::kUp);
        if (code == kDown) v.position = MoveInTable(v.position, TableMove::kDown);
        if (code == kLeft) v.position = MoveInTable(v.position, TableMove::kLeft);
        if (code == kRight) v.position = MoveInTable(v.position, TableMove::kRight);
        return;
      default:
        // The preview never starts past its own size from the page's last row or column.
        if (code == kUp && v.originRow > 1) --v.originRow;
        if (code == kDown && v.originRow + 15 < ctx_.page->Rows()) ++v.originRow;
        if (code == kLeft && v.originColumn > 1) --v.originColumn;
        if (code == kRight && v.originColumn + 8 < ctx_.page->Width() - 15) ++v.originColumn;
        return;
    }
  }

  // The screen while a file command uses the bottom rows or the picker; put back, after the
  // retrace, when the command is over.
  class ScreenCopy {
   public:
    explicit ScreenCopy(Context& ctx)
        : ctx_(ctx), cells_(ScreenCells(ctx), ScreenCells(ctx) + kScreenCells) {}
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;
    ~ScreenCopy() { std::copy(cells_.begin(), cells_.end(), ScreenCells(ctx_)); }

   private:
    Context& ctx_;
    std::vector<Cell> cells_;
  };

  void AfterFileCommand() {
    SetCursorShape(ctx_, kCursorHidden);
    WaitRetrace(ctx_);
  }

  // The font as edited, for the pages the fatal error report saves if the file fails.
  void KeepEditedFont() { CaptureWorkingFont(ctx_); }

  void Save() {
    {
      const ScreenCopy copy(ctx_);
      SetTextAttribute(ctx_, 0x07);
      ClearLine(ctx_, 22);
      for (int row = 22; row <= 25; ++row) WriteAt(ctx_, 1, row, std::string(80, ' '), 7, 0, 80);
      GotoCell(ctx_, 1, 22);
      ConsoleWrite(ctx_, kSavePrompt);
      SetTextAttribute(ctx_, 0x1F);
      const std::optional<std::string> typed = TextInput(ctx_, 8, false, false);  // as typed
      SetTextAttribute(ctx_, 0x07);
      if (typed && typed->size() >= 2) {
        const std::string name = NameWithExtension(*typed, ".FNT");
        if (MayWrite(name)) {
          KeepEditedFont();
          Font font{};
          CaptureFont(ctx_, font);
          const std::string failure = WriteWholeFile(ctx_, name, font);
          if (!failure.empty()) ShowFailureLine(ctx_, 22, "Not saved", failure, "", "");
        }
      }
      AfterFileCommand();
    }
    Draw();
  }

  // Replacing a font file loses it: asked first, as the palette editor does.
  bool MayWrite(const std::string& name) {
    if (!WhereToWrite(ctx_, name).exists) return true;
    Beep(ctx_, 1000, 100);
    ClearLine(ctx_, 22);
    ConsoleWrite(ctx_, kOverwriteQuestion);
    return AskYesNo(ctx_, 0x07, 0x1F);
  }

  void Load() {
    {
      const ScreenCopy copy(ctx_);
      if (const std::optional<std::string> name = PickFile(ctx_, "*.FNT", 1)) {
        KeepEditedFont();
        Font font{};
        const std::string failure = ReadWholeFile(ctx_, *name, font);
        if (failure.empty())
          ApplyFont(ctx_, font);
        else
          ShowFailureLine(ctx_, 22, "Not loaded", failure, "", "");
      }
      AfterFileCommand();
    }
    Draw();
  }

  Context& ctx_;
  FontEditorView view_;
  uint8_t current_ = 0;
};

// The editor draws glyphs in the 80x25 mode's cells; elsewhere the user is told so instead of
// the key doing nothing, until a key is pressed, which is then discarded.
void RefuseFontEditor(Context& ctx) {
  const int row = ctx.state.editRows;
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, row);
  WritePipe(ctx, "|15The font editor works in 80x25 only|07 - press a key");
  FlushKeys(ctx);
  uint8_t character, scan;
  ReadKeyPair(ctx, character, scan);
  FlushKeys(ctx);
  ClearLine(ctx, row);
  StatusRefresh(ctx);
}

}  // namespace

void FontEditor(Context& ctx) {
  if (ctx.state.videoMode != 1) return RefuseFontEditor(ctx);
  SetTextAttribute(ctx, 0x07);
  ClearScreen(ctx);
  ApplyWorkingFont(ctx);
  FontEditorSession(ctx).Run();
  CaptureWorkingFont(ctx);  // keeps the edited font
  RestoreVideoMode(ctx);
  ApplyWorkingFont(ctx);
  ClearScreen(ctx);
}

}  // namespace kolbrix
