#include "app/main_loop.h"

#include "app/command_table.h"
#include "core/function_keys.h"
#include "core/typing.h"
#include "core/undo.h"
#include "pc/scan_codes.h"
#include "tools/tool_keys.h"

namespace kolbrix {

namespace {

// A run of typing is one step, and so is colour dragging with the movements that carry it; any
// other key ends the step, so that every command is a step of its own.
bool KeepsRunOpen(const EditorState& s, const Command* command) {
  const uint8_t c = s.keyChar, scan = s.keyScan;
  if ((c >= 31 && c <= 254) || (c == 0 && scan >= kScanF1 && scan <= kScanF10)) return true;
  return s.dragMode && command && command->moves;
}

bool Movement(const Command* command) { return command && command->moves; }

// F1..F10 type from the current set, Alt-F1..Alt-F10 and Ctrl-F1..Ctrl-F5 choose sets 1..15.
void FunctionKey(Context& ctx, uint8_t scan) {
  EditorState& s = ctx.state;
  if (scan >= kScanF1 && scan <= kScanF10) return TypeFromSet(ctx, scan - kScanF1 + 1);
  if (scan >= kScanAltF1 && scan <= kScanAltF10) s.charSet = uint8_t(scan - kScanAltF1 + 1);
  if (scan >= kScanCtrlF1 && scan <= kScanCtrlF5) s.charSet = uint8_t(scan - kScanCtrlF1 + 11);
}

}  // namespace

void DispatchKey(Context& ctx) {
  EditorState& s = ctx.state;
  const uint8_t c = s.keyChar, scan = s.keyScan;
  const KeyCode key = c == 0 ? ExtendedKey(scan) : KeyCode(c);
  const Command* command = CommandFor(key);
  // Asked before the key acts, which may change the answers.
  const bool toolKeepsRunOpen = ToolKeepsRunOpen(ctx, key, Movement(command));
  const bool keepsRunOpen = KeepsRunOpen(s, command) || toolKeepsRunOpen;
  s.keyChar = s.keyScan = 0;  // the key is taken; a command reads its own keys
  // A drawing tool gives some keys a meaning of its own first.
  if (ToolKey(ctx, key)) {
    if (!toolKeepsRunOpen) EndChange(ctx);
    return;
  }
  if (command) {
    RunCommand(ctx, *command);
  } else if (c >= 31 && c <= 254) {
    TypeCharacter(ctx, c);
  } else if (c == 0) {
    FunctionKey(ctx, scan);
  }  // every other key is ignored
  if (!keepsRunOpen) EndChange(ctx);
}

}  // namespace kolbrix
