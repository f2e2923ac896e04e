#include "core/autosave_steps.h"

#include <cstring>
#include <memory>

#include "core/recovery.h"
#include "disk/replacing_file.h"

namespace kolbrix {

namespace {

// Compared as bytes: the cells of the largest page, one by one, took a third of a frame.
bool SamePicture(const PageBuffer& a, const PageBuffer& b) {
  const std::size_t cells = std::size_t(a.Rows()) * std::size_t(a.Width());
  return a.Width() == b.Width() && a.Rows() == b.Rows() &&
         std::memcmp(a.Row(1), b.Row(1), cells * sizeof(Cell)) == 0;
}

// The recovery file shows the page in the colours and the font the user works with.
void EncodePage(Context& ctx, Autosave& autosave, int page) {
  autosave.Encode(*ctx.page, RecoveryPalette(ctx), RecoveryFont(ctx), ctx.pc.dos, page);
}

}  // namespace

void AutosaveTick(Context& ctx) {
  if (!ctx.autosave) return;
  Autosave& autosave = *ctx.autosave;
  const int64_t now = ctx.pc.NowMicros();
  if (now < autosave.nextCheck_ || !ctx.page) return;
  autosave.nextCheck_ = now + Autosave::kCheckMicros;
  const int page = ctx.state.pageNumber;
  Autosave::Slot& slot = autosave.slots_[std::size_t(page)];
  if (!slot.seen) {
    slot.seen = std::make_unique<PageBuffer>();
    BlankPictureRows(*slot.seen);  // every page starts blank
  }
  if (!slot.changed) {
    if (SamePicture(*slot.seen, *ctx.page)) return;
    slot.changed = true;
    slot.changedAt = now;
  }
  if (now - slot.changedAt >= Autosave::kDelayMicros && !slot.queued.load())
    EncodePage(ctx, autosave, page);
}

void AutosavePage(Context& ctx) {
  if (!ctx.autosave) return;
  Autosave& autosave = *ctx.autosave;
  const int page = ctx.state.pageNumber;
  Autosave::Slot& slot = autosave.slots_[std::size_t(page)];
  if (!ctx.page) return;
  if (!slot.seen) {
    slot.seen = std::make_unique<PageBuffer>();
    BlankPictureRows(*slot.seen);
  }
  if (slot.changed || !SamePicture(*slot.seen, *ctx.page)) EncodePage(ctx, autosave, page);
}

void AutosavePageSaved(Context& ctx) {
  if (!ctx.autosave) return;
  Autosave& autosave = *ctx.autosave;
  const int page = ctx.state.pageNumber;
  autosave.WaitFor(page);
  Autosave::Slot& slot = autosave.slots_[std::size_t(page)];
  slot.published.store(-1);
  if (slot.hasFile.load() && slot.written) EraseDurably(slot.file.data());
  slot.hasFile.store(false);
  slot.written = false;
  slot.changed = false;
  if (!slot.seen) slot.seen = std::make_unique<PageBuffer>();
  *slot.seen = *ctx.page;
}

void AutosaveForget(Context& ctx) {
  if (!ctx.autosave) return;
  Autosave& autosave = *ctx.autosave;
  autosave.Flush();
  for (Autosave::Slot& slot : autosave.slots_) {
    slot.published.store(-1);
    if (slot.hasFile.load() && slot.written) EraseDurably(slot.file.data());
    slot.hasFile.store(false);
    slot.written = false;
  }
  // Nothing is autosaved after the end: the closing picture still waits a moment.
  ctx.autosave.reset();
}

}  // namespace kolbrix
