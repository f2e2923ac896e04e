#include "app/command_table.h"

#include <algorithm>

#include "app/main_loop.h"
#include "blocks/block_selection.h"
#include "config/config_screen.h"
#include "core/colour_commands.h"
#include "core/mode_switch.h"
#include "core/movement.h"
#include "core/page_size.h"
#include "core/pages.h"
#include "core/quick_palette.h"
#include "core/quit.h"
#include "core/shell.h"
#include "core/status_line.h"
#include "core/typing.h"
#include "core/undo.h"
#include "editors/font_editor.h"
#include "editors/palette_editor.h"
#include "files/load_command.h"
#include "files/save_command.h"
#include "help/help.h"
#include "pc/scan_codes.h"
#include "tools/tool_keys.h"
#include "tools/tool_menus.h"
#include "shared_canvas/shared_canvas.h"
#include "video/vga_view.h"

namespace kolbrix {

namespace {

constexpr Command Movement(KeyCode key, void (*run)(Context&)) {
  return {.key = key, .run = run, .moves = true};
}

// The help's entries split where a code page 437 byte meets a letter: "\xFE" " Help".
constexpr Command kCommands[] = {
    // Keys with a character (the typed characters themselves are not commands).
    Movement(kTab, TabForward),
    Movement(kEnter, NewLine),
    {kBackspace, Backspace},
    {kEscape, QuickPalette, Screen::kKept, "ESCPE \xFE" " Quick Pallette"},
    {CtrlKey('Z'), UndoChange},
    {CtrlKey('Y'), RedoChange},
    // The page back to its file as it came; the save command when it has none.
    {CtrlKey('S'), QuickSave, Screen::kWhole},
    // A line of chat on a shared canvas (Talk).
    {CtrlKey('T'), ChatCommand, Screen::kDialog},
    // The page's size: every ALT letter has its command.
    {CtrlKey('W'), PageSizeCommand},

    // The cursor block.
    Movement(ExtendedKey(kScanShiftTab), BackTab),
    Movement(ExtendedKey(kScanLeft), ArrowLeft),
    Movement(ExtendedKey(kScanRight), ArrowRight),
    Movement(ExtendedKey(kScanUp), ArrowUp),
    Movement(ExtendedKey(kScanDown), ArrowDown),
    Movement(ExtendedKey(kScanHome), LineStart),
    Movement(ExtendedKey(kScanEnd), LineEnd),
    Movement(ExtendedKey(kScanPgUp), PageUp),
    Movement(ExtendedKey(kScanPgDn), PageDown),
    Movement(ExtendedKey(kScanCtrlHome), PageTop),
    Movement(ExtendedKey(kScanCtrlEnd), PageBottom),
    {ExtendedKey(kScanDel), DeleteAtCursor},
    {ExtendedKey(kScanCtrlLeft), DeleteColumn},
    {ExtendedKey(kScanCtrlRight), InsertColumn},

    // The ALT commands.
    {ExtendedKey(kScanAltA), SelectScreenColors, Screen::kDialog, "Alt-A \xFE" " Change Colors"},
    {ExtendedKey(kScanAltB), BlockSelection, Screen::kKept, "Alt-B \xFE" " Block Commands"},
    {ExtendedKey(kScanAltC), ClearPageCommand, Screen::kKept, "Alt-C \xFE" " Clear Page"},
    {ExtendedKey(kScanAltD), DeleteRow, Screen::kKept, "Alt-D \xFE" " Delete Row"},
    {ExtendedKey(kScanAltE), PaletteEditor, Screen::kKept, "Alt-E \xFE" " Edit Pallette"},
    {ExtendedKey(kScanAltF), FontEditor, Screen::kWhole, "Alt-F \xFE" " Edit Fonts"},
    {ExtendedKey(kScanAltG), GreyscaleWorkingPalette, Screen::kKept,
     "Alt-G \xFE" " Greyscale Pallette"},
    {ExtendedKey(kScanAltH), Help, Screen::kWhole, "Alt-H \xFE" " Help Screen"},
    {ExtendedKey(kScanAltI), InsertRow, Screen::kKept, "Alt-I \xFE" " Insert Row"},
    {ExtendedKey(kScanAltJ), DosShell, Screen::kKept, "Alt-J \xFE" " Jump to Dos"},
    {ExtendedKey(kScanAltK), ConfigScreen, Screen::kWhole},
    // The load keeps the colours itself: a picture may bring its own.
    {ExtendedKey(kScanAltL), BrowseAndLoad, Screen::kDialog, "Alt-L \xFE" " Load File"},
    {ExtendedKey(kScanAltM), VideoModeCommand, Screen::kKept, "Alt-M \xFE" " Change Video Mode"},
    {ExtendedKey(kScanAltN), SwitchPage, Screen::kDialog, "Alt-N \xFE" " Change Pages"},
    {ExtendedKey(kScanAltO), ShowInfoWithCanvas},
    {ExtendedKey(kScanAltP), PickUpWithTool, Screen::kKept, "Alt-P \xFE" " Pick up Color"},
    {ExtendedKey(kScanAltQ), ChooseMirror},
    {ExtendedKey(kScanAltR), ToggleRuler, Screen::kKept, "Alt-R \xFE" " Toggle Ruler"},
    {ExtendedKey(kScanAltS), SaveCommand, Screen::kWhole, "Alt-S \xFE" " Save File"},
    {ExtendedKey(kScanAltT), ChooseTool},
    {ExtendedKey(kScanAltU), UndoChange, Screen::kKept, "Alt-U \xFE" " Undo Change"},
    {ExtendedKey(kScanAltV), ViewInVga, Screen::kKept, "Alt-V \xFE" " View in VGA Mode"},
    {ExtendedKey(kScanAltW), ChooseBrushSize},
    {ExtendedKey(kScanAltX), Quit, Screen::kKept, "Alt-X \xFE" " Exit to Dos"},
    {ExtendedKey(kScanAltY), RedoChange},
    {ExtendedKey(kScanAltZ), DefaultColoursAndFont, Screen::kKept,
     "Alt-Z \xFE" " Default Pallette/Font"},
    {ExtendedKey(kScanAltMinus), ToggleColourDrag, Screen::kKept, "Alt - \xFE" " Drag Colors"},
};

}  // namespace

std::span<const Command> CommandTable() { return kCommands; }

const Command* CommandFor(KeyCode key) {
  const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                [&](const Command& command) { return command.key == key; });
  return row == std::end(kCommands) ? nullptr : &*row;
}

void RunCommand(Context& ctx, const Command& command) {
  RunGuarded(ctx, command.screen, [&] { command.run(ctx); });
}

}  // namespace kolbrix
