// The lines the person types for the shared canvas on the status row: chat, and the password
// when the server wants one.
#include "net/wire_text.h"
#include "shared_canvas/shared_canvas.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

constexpr char kSayPrompt[] = "|15Say|07: ";
// The colour codes in kSayPrompt take no columns, so it shows as 5, and 5 + 74 = 79 keeps the line
// within an 80-column row.
constexpr int kSayLength = 74;
constexpr char kPasswordPrompt[] = "|15Password|07 to join (Esc: stay apart): ";
constexpr int kPasswordLength = 40;

}  // namespace

void SharedCanvas::AskPassword(Context& ctx) {
  const int row = ctx.state.StatusRow();
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, row);
  WritePipe(ctx, kPasswordPrompt);
  std::optional<std::string> password = SecretInput(ctx, kPasswordLength);
  ClearLine(ctx, row);
  // Esc and an empty line end alike: refused_ stays set, so the next Ctrl-T comes back here by way
  // of ChatCommand.
  if (!password || password->empty()) {
    SayNote(ctx, "Not joined: Ctrl-T asks for the password again");
    return;
  }
  // Once this is cleared, Ctrl-T prompts for chat again instead of for another password.
  refused_ = false;
  link_->Retry(std::move(*password));
  SayNote(ctx, "Joining " + where_ + " ...");
}

void SharedCanvas::ChatCommand(Context& ctx) {
  // A password cannot help when the refusal is "full", so that case goes on to the chat prompt and
  // ends at the joined_ check.
  if (refused_ && refusal_ != "full") return AskPassword(ctx);
  const int row = ctx.state.StatusRow();
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, row);
  WritePipe(ctx, kSayPrompt);
  const std::optional<std::string> text = TextInput(ctx, kSayLength, false, false);
  ClearLine(ctx, row);
  if (!text || text->empty()) return;
  if (!joined_) {
    SayNote(ctx, "Not joined yet: nothing was said");
    return;
  }
  // The link gets the converted text; chat_ keeps the code page 437 original for the information
  // screen.
  link_->SendChat(Cp437ToWireText(*text));
  chat_.push_back({nick_, *text});
  while (chat_.size() > kChatKept) chat_.pop_front();
}

void ChatCommand(Context& ctx) {
  if (!ctx.sharedCanvas) return Beep(ctx, 300, 100);
  ctx.sharedCanvas->ChatCommand(ctx);
}

}  // namespace kolbrix
