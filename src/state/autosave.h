#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "page/page_buffer.h"
#include "page/palette_font.h"
#include "pc/dos.h"

namespace kolbrix {

struct Context;

// Every page changed since it was last saved goes to its recovery file (recovery_files.h) a few
// seconds after the change, so that a kill or a crash loses little. The loop thread notices the
// change and encodes the page, cheap at today's size (a larger page is copied and the writer
// encodes it); a thread of its own writes the file (temporary file, fsync, rename), so the loop
// never waits for the disk. The last encoded bytes of each page stay in buffers made at start
// (grown for a larger page), for the crash handler to write without allocating.
class Autosave {
 public:
  // A change is written once it is this old; the page is looked at once a second.
  static constexpr int64_t kDelayMicros = 5'000'000;
  static constexpr int64_t kCheckMicros = 1'000'000;

  Autosave();
  ~Autosave();
  Autosave(const Autosave&) = delete;
  Autosave& operator=(const Autosave&) = delete;

  // This run's recovery file of the page, once written; empty before.
  std::filesystem::path FileOf(int page) const;
  // The page as last encoded, when it changed this run: for a page whose page file is gone.
  const PageBuffer* LastSeen(int page) const;
  // The page for its recovery file, in the colours and the font it is shown in; written by the
  // writer's thread. A blank page is never written: a recovery file's drawing is not replaced by
  // nothing.
  void Encode(const PageBuffer& page, const Palette& palette, const Font& font, const Dos& dos,
              int pageNumber);
  // Waits until every queued file is written.
  void Flush();

  // No folder took the last page written: why, and the folders tried in turn. Nothing once a
  // page is written again.
  struct Failure {
    std::string error;
    std::vector<std::filesystem::path> folders;
  };
  std::optional<Failure> WriteFailure() const;
  // Writes the encoded bytes of every page to its file. Async-signal-safe: system calls only.
  void WriteAllNow() const noexcept;

 private:
  friend void AutosaveTick(Context&);
  friend void AutosavePage(Context&);
  friend void AutosavePageSaved(Context&);
  friend void AutosaveForget(Context&);

  // What the buffers hold from the start: a page of 80 x 400 as ADF. A larger page's buffer
  // grows when it is encoded.
  static constexpr std::size_t kStartBytes = 4289 + std::size_t(kPictureRows) * kRowBytes;
  static constexpr std::size_t kPathBytes = 4096;
  static constexpr std::size_t kDefaultPageCells = std::size_t(kPageColumns) * kPictureRows;
  struct Colours {
    Palette palette;
    Font font;
  };
  struct Slot {
    // What the page held when last encoded or saved; while queued, what the writer encodes
    // with these colours when the page is larger than today's (else the loop encoded it).
    std::unique_ptr<PageBuffer> seen;
    std::unique_ptr<Colours> colours;
    bool changed = false;
    int64_t changedAt = 0;
    // Two buffers: the loop encodes into one while the other may be in the writer's hands.
    std::array<std::vector<uint8_t>, 2> bytes;
    std::array<std::size_t, 2> size{};
    std::atomic<int> published{-1};
    std::atomic<bool> queued{false};
    // Where the file goes, as the crash handler needs it: plain characters.
    std::array<char, kPathBytes> file{};
    std::array<char, kPathBytes> temporary{};
    std::atomic<bool> hasFile{false};
    // The file exists: this run's own from then on, written over; before, never (the crash
    // handler reads it too).
    std::atomic<bool> written{false};
    std::vector<std::filesystem::path> folders;
  };

  void Queue(int page);
  // The encoded bytes into the buffer not published, which then is.
  void Publish(Slot& slot, const std::vector<uint8_t>& encoded);
  void WaitFor(int page);
  void WriterLoop();
  void WriteSlot(int page);
  void SetFile(Slot& slot, const std::filesystem::path& file);

  std::array<Slot, 10> slots_;  // by page number, 1..9
  // The files' DOS, from the last Encode; the writer's lookups in the folders go through it.
  const Dos* dos_ = nullptr;
  int64_t nextCheck_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<int> queue_;
  int writing_ = 0;
  bool stopping_ = false;
  std::optional<Failure> failure_;
  std::thread writer_;
};

// For the crash handler of the hosts: writes what the running editor last encoded.
void WriteAutosavedPagesNow() noexcept;

}  // namespace kolbrix
