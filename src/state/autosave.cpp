#include "state/autosave.h"

#include <algorithm>
#include <cstring>

#include "disk/replacing_file.h"
#include "state/recovery_files.h"

namespace kolbrix {

namespace fs = std::filesystem;

namespace {

// The one editor of the process, for the crash handler, which gets nothing but a signal number.
std::atomic<const Autosave*> g_running{nullptr};

}  // namespace

Autosave::Autosave() {
  for (Slot& slot : slots_) {
    for (auto& buffer : slot.bytes) buffer.resize(kStartBytes);
  }
  writer_ = std::thread([this] { WriterLoop(); });
  g_running.store(this);
}

Autosave::~Autosave() {
  const Autosave* self = this;
  g_running.compare_exchange_strong(self, nullptr);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

fs::path Autosave::FileOf(int page) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Slot& slot = slots_[std::size_t(page)];
  return slot.written.load() ? fs::path(slot.file.data()) : fs::path();
}

const PageBuffer* Autosave::LastSeen(int page) const { return slots_[std::size_t(page)].seen.get(); }

void Autosave::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && writing_ == 0; });
}

void Autosave::WaitFor(int page) {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [&] { return !slots_[std::size_t(page)].queued.load(); });
}

void Autosave::SetFile(Slot& slot, const fs::path& file) {
  // Written while the crash handler may read: it is told to look away meanwhile.
  slot.hasFile.store(false);
  const std::string name = file.string(), temporary = TemporaryPathFor(file).string();
  if (temporary.size() >= kPathBytes) return;
  std::memcpy(slot.file.data(), name.c_str(), name.size() + 1);
  std::memcpy(slot.temporary.data(), temporary.c_str(), temporary.size() + 1);
  slot.hasFile.store(true);
}

void Autosave::Encode(const PageBuffer& picture, const Palette& palette, const Font& font,
                      const Dos& dos, int page) {
  Slot& slot = slots_[std::size_t(page)];
  WaitFor(page);  // the writer is done with the slot
  dos_ = &dos;
  *slot.seen = picture;
  slot.changed = false;
  // A blank page has nothing to recover, and its file may hold a drawing that another run's
  // page files took from this one: that stays.
  if (FindLastUsedRow(picture) == 0) return;
  // A page of today's size is encoded at once, as ever; the writer encodes the copy of a larger
  // one, whose file takes up to more than a frame to make.
  if (std::size_t(picture.Width()) * std::size_t(picture.Rows()) <= kDefaultPageCells) {
    slot.colours.reset();
    Publish(slot, EncodeRecovery(picture, palette, font));
  } else {
    slot.colours = std::make_unique<Colours>(Colours{palette, font});
  }
  // A page that changed between 80 columns and another width changes its file's format, and so
  // its name: the file of the other format goes once the name moves.
  const char* extension = RecoveryExtension(picture);
  if (slot.hasFile.load() && fs::path(slot.file.data()).extension() != extension) {
    const fs::path old(slot.file.data());
    const bool written = slot.written;
    SetFile(slot, FreeRecoveryPath(dos, old.parent_path(), page, extension));
    if (written) EraseDurably(old.c_str());
    slot.written = false;
  }
  if (!slot.hasFile.load()) {
    slot.folders = RecoveryFolders(dos);
    SetFile(slot, FreeRecoveryPath(dos, slot.folders.front(), page, extension));
  }
  Queue(page);
}

void Autosave::Publish(Slot& slot, const std::vector<uint8_t>& encoded) {
  const int next = slot.published.load() == 0 ? 1 : 0;
  // Only the buffer not published may grow: the crash handler reads the other one.
  std::vector<uint8_t>& buffer = slot.bytes[std::size_t(next)];
  if (buffer.size() < encoded.size()) buffer.resize(encoded.size());
  std::copy(encoded.begin(), encoded.end(), buffer.begin());
  slot.size[std::size_t(next)] = encoded.size();
  slot.published.store(next);
}

void Autosave::Queue(int page) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    slots_[std::size_t(page)].queued.store(true);
    queue_.push_back(page);
  }
  wake_.notify_all();
}

void Autosave::WriterLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, nothing left
    const int page = queue_.front();
    queue_.pop_front();
    ++writing_;
    lock.unlock();
    WriteSlot(page);
    lock.lock();
    --writing_;
    slots_[std::size_t(page)].queued.store(false);
    idle_.notify_all();
  }
}

// On the writer's thread. The loop thread leaves the slot alone while it is queued.
void Autosave::WriteSlot(int page) {
  Slot& slot = slots_[std::size_t(page)];
  if (slot.colours)
    Publish(slot, EncodeRecovery(*slot.seen, slot.colours->palette, slot.colours->font));
  const int index = slot.published.load();
  if (index < 0 || !slot.hasFile.load()) return;
  const std::span<const uint8_t> bytes(slot.bytes[std::size_t(index)].data(),
                                       slot.size[std::size_t(index)]);
  if (WriteDurably(slot.file.data(), slot.temporary.data(), bytes.data(), bytes.size(),
                   slot.written.load()) == 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    slot.written = true;
    failure_.reset();
    return;
  }
  // The folder does not take it (any more): the next folder that does.
  const SavedRecovery saved = SaveRecoveryFile(*dos_, slot.folders, page, bytes, {},
                                               fs::path(slot.file.data()).extension().c_str());
  if (saved.error.empty()) SetFile(slot, saved.file);
  std::lock_guard<std::mutex> lock(mutex_);
  if (saved.error.empty()) {
    slot.written = true;
    failure_.reset();
  } else {
    failure_ = Failure{saved.error, slot.folders};
  }
}

std::optional<Autosave::Failure> Autosave::WriteFailure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failure_;
}

void Autosave::WriteAllNow() const noexcept {
  for (const Slot& slot : slots_) {
    const int index = slot.published.load();
    if (index < 0 || !slot.hasFile.load()) continue;
    WriteDurably(slot.file.data(), slot.temporary.data(), slot.bytes[std::size_t(index)].data(),
                 slot.size[std::size_t(index)], slot.written.load());
  }
}

void WriteAutosavedPagesNow() noexcept {
  if (const Autosave* running = g_running.load()) running->WriteAllNow();
}

}  // namespace kolbrix
