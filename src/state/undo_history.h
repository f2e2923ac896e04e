#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "page/page_buffer.h"

namespace kolbrix {

// Where the cursor stood, as a page position, so that a step can put it back in any view.
struct CursorPlace {
  uint16_t column = 1;
  uint16_t pageRow = 1;
  friend bool operator==(CursorPlace, CursorPlace) = default;
};

// A run is typing and colour dragging, which many keys add to; a command is one step by itself.
enum class ChangeKind : uint8_t { kCommand, kRun };

// One change to a page: for every row it touched, the cells from the first to the last that
// differ, holding the other side of the change (before it while it can be undone, after it
// while it can be redone). Applying a step swaps these cells with the page's. A step that
// changed the page's size holds the whole other page instead, which is swapped in whole.
struct ChangeStep {
  struct Span {
    uint16_t row;
    uint16_t firstColumn;  // 0-based
    uint16_t count;        // 1..the row's cells
  };
  std::vector<Span> spans;
  std::vector<Cell> cells;
  std::unique_ptr<PageBuffer> wholePage;
  CursorPlace cursorBefore, cursorAfter;
  uint64_t sequence = 0;

  std::size_t Bytes() const;
  void SwapWith(PageBuffer& page);
};

// The undo and redo steps of one page.
class UndoHistory {
 public:
  bool Open() const { return open_; }
  ChangeKind OpenKind() const { return openKind_; }
  // Starts a step; rows are recorded into it until it is closed.
  void Begin(ChangeKind kind, CursorPlace cursor);
  // Rows first..last (clamped to the page) are about to change: each is kept as it is now,
  // the first time the open step sees it.
  void Record(const PageBuffer& page, int first, int last);
  // The page's size is about to change: the open step keeps the whole page as it was when the
  // step began (rows it recorded already are taken back into it).
  void RecordWholePage(const PageBuffer& page);
  // Ends the open step. A step that changed nothing is dropped and leaves the redo steps alone;
  // otherwise the redo steps go, and the step is kept (the oldest go beyond maxSteps).
  // True when a step was kept.
  bool Close(const PageBuffer& page, CursorPlace cursor, uint64_t sequence, std::size_t maxSteps);

  // The newest step undone (or redone) on the page; false when there is none. cursor becomes
  // where the cursor stood before (after) the step.
  bool Undo(PageBuffer& page, CursorPlace& cursor);
  bool Redo(PageBuffer& page, CursorPlace& cursor);

  std::size_t UndoSteps() const { return undo_.size(); }
  // Sequence numbers of the step an undo (a redo) would take next; 0 when there is none.
  uint64_t NewestSequence() const { return undo_.empty() ? 0 : undo_.back().sequence; }
  uint64_t NextRedoSequence() const { return redo_.empty() ? 0 : redo_.back().sequence; }
  // Every step goes, the open one too: the page was replaced by something no undo takes back.
  void Clear();
  // What the kept steps take, the open one not counted.
  std::size_t Bytes() const { return bytes_; }
  // Sequence number of the oldest undo step; 0 when there is none.
  uint64_t OldestSequence() const { return undo_.empty() ? 0 : undo_.front().sequence; }
  void DropOldest();

 private:
  struct RecordedRow {
    uint16_t row;
    std::size_t at;  // where its cells start in recordedCells_
  };
  void ForgetRecorded();

  bool open_ = false;
  ChangeKind openKind_ = ChangeKind::kCommand;
  CursorPlace openCursor_;
  std::vector<bool> recorded_;  // by row number, for the page's rows when the step began
  std::vector<RecordedRow> recordedRows_;
  std::vector<Cell> recordedCells_;  // each recorded row's cells, in recordedRows_ order
  std::unique_ptr<PageBuffer> recordedPage_;

  std::deque<ChangeStep> undo_;
  std::vector<ChangeStep> redo_;
  std::size_t bytes_ = 0;
};

// The nine pages' histories, kept while the editor runs. Each page keeps at most maxSteps steps;
// all of them together at most maxBytes, the oldest step of any page going first.
class UndoHistories {
 public:
  static constexpr std::size_t kDefaultMaxSteps = 1000;
  static constexpr std::size_t kDefaultMaxBytes = std::size_t(64) << 20;
  static constexpr int kPages = 9;

  explicit UndoHistories(std::size_t maxSteps = kDefaultMaxSteps,
                         std::size_t maxBytes = kDefaultMaxBytes)
      : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

  // page 1..9
  UndoHistory& Of(int page) { return pages_[std::size_t(page - 1)]; }
  const UndoHistory& Of(int page) const { return pages_[std::size_t(page - 1)]; }
  // Closes the page's open step and keeps the whole within its bounds.
  void Close(int page, const PageBuffer& buffer, CursorPlace cursor);
  // The sequence number the next step kept gets: the open step's, when it changes something.
  uint64_t NextSequence() const { return nextSequence_; }
  std::size_t Bytes() const;

 private:
  std::size_t maxSteps_, maxBytes_;
  uint64_t nextSequence_ = 1;
  std::array<UndoHistory, kPages> pages_;
};

}  // namespace kolbrix
