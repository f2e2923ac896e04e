#include "blocks/replace.h"

#include <charconv>
#include <string>

#include "core/char_prompt.h"
#include "core/status_line.h"
#include "ui/input_fields.h"
#include "ui/keys.h"
#include "ui/menu_entries.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

constexpr char kReplaceMenu[] =
    "|15Repl|07ace |08:  [|15A|08]|07ttribute  |08[|15C|08]|07haracter";
constexpr char kForegroundPrompt[] =
    "|15En|07ter |15For|07eground to |15Cha|07nge |08(|150-15|08) |07: ";
constexpr char kBackgroundPrompt[] =
    "|15En|07ter |15Bac|07kground to |15Cha|07nge |08(|150-15|08) |07: ";
constexpr char kCharacterSoughtPrompt[] = "|15En|07ter |15Cha|07racter to |15Cha|07nge |08: ";
constexpr char kReplacementPrompt[] =
    "|15En|07ter |15Charact|07er to Repla|15ce it W|07ith|08 : ";

// A colour number from a two-digit field; nothing when the field was left empty or Esc was
// pressed. Numbers above 15 are taken and simply match no cell.
bool AskColour(Context& ctx, const char* prompt, uint8_t& colour) {
  WritePrompt(ctx, prompt);
  const std::optional<std::string> answer = NumberInput(ctx, 2, true);
  ShowCursor(ctx);
  if (!answer || answer->empty()) return false;
  int value = 0;
  std::from_chars(answer->data(), answer->data() + answer->size(), value);
  colour = uint8_t(value);
  return true;
}

// Returns false when the command ends at once, without the closing steps.
bool ReplaceColours(Context& ctx, BlockContext& block) {
  if (!AskColour(ctx, kForegroundPrompt, block.foregroundSought)) return false;
  if (!AskColour(ctx, kBackgroundPrompt, block.backgroundSought)) return false;
  ClearPromptRow(ctx);
  block.currentForeground = ctx.state.foreground;
  block.currentBackground = ctx.state.background;
  const uint8_t replacement = Attribute(block.currentForeground, block.currentBackground);
  LoadBlock(ctx, block);
  for (int r = 1; r <= block.h; ++r) {
    for (int c = 1; c <= block.w; ++c) {
      Cell& cell = block.buffer.At(c, r);
      if ((cell.attribute & 0x0F) == block.foregroundSought &&
          (cell.attribute >> 4) == block.backgroundSought)
        cell.attribute = replacement;
    }
  }
  WriteBlockBack(ctx, block);
  return true;
}

void ReplaceCharacters(Context& ctx, BlockContext& block) {
  WritePrompt(ctx, kCharacterSoughtPrompt);
  block.characterSought = CharPrompt(ctx);
  WritePrompt(ctx, kReplacementPrompt);
  block.replacementCharacter = CharPrompt(ctx);
  LoadBlock(ctx, block);
  for (int r = 1; r <= block.h; ++r) {
    for (int c = 1; c <= block.w; ++c) {
      Cell& cell = block.buffer.At(c, r);
      if (cell.character == block.characterSought) cell.character = block.replacementCharacter;
    }
  }
  WriteBlockBack(ctx, block);
}

}  // namespace

void ReplaceInBlock(Context& ctx, BlockContext& block) {
  WritePrompt(ctx, kReplaceMenu);
  Clicks clicks(ctx);
  do {
    block.keyCode =
        UpperCaseKey(ReadMenuKeyCode(ctx, clicks, {{kReplaceMenu, 1, ctx.state.editRows}}));
  } while (block.keyCode != kEnter && block.keyCode != kEscape && block.keyCode != 'A' &&
           block.keyCode != 'C');
  if (block.keyCode == 'A') {
    if (!ReplaceColours(ctx, block)) return;
  } else if (block.keyCode == 'C') {
    ReplaceCharacters(ctx, block);
  }
  ClearPromptRow(ctx);
  ShowCursor(ctx);
  WaitRetrace(ctx);
  StatusRefresh(ctx);
}

}  // namespace kolbrix
