#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "net/canvas_document.h"
#include "net/protocol.h"

namespace kolbrix {

// What a join after a lost connection found.
struct RejoinMerge {
  // This user's cells the server does not have: to be sent again.
  std::vector<CellAt> resend;
  // Cells of the merged canvas that differ from this side's copy before the join: the others'
  // work meanwhile, and this user's cells that someone changed since (theirs now).
  std::vector<CellAt> changed;
  int takenByOthers = 0;
  bool sizeChanged = false;
};

// A client's copy of the server's canvas, with every cell this user changed since the last
// join and the values it gave it. The protocol confirms nothing, so a join after a lost
// connection compares: a cell the server holds with this user's value arrived, one it holds
// with the value from before this user's change was lost and is sent again, and one it holds
// with any other value was changed by someone else meanwhile and stays theirs.
class CanvasMirror {
 public:
  // The first join: the server's canvas, nothing of this user's yet.
  void Join(CanvasDocument document);
  // A join after a lost connection: the server's canvas with this user's lost cells put back.
  RejoinMerge Rejoin(CanvasDocument server);

  // This user changed a cell; false outside the canvas.
  bool Own(const CellAt& cell);
  // Someone else did; false outside the canvas.
  bool Others(const CellAt& cell);
  void Resize(int columns, int rows);

  const CanvasDocument& Document() const { return document_; }
  CanvasDocument& Document() { return document_; }
  std::size_t OwnCells() const { return own_.size(); }

 private:
  // The cell's value before this user's first change since the join, and the values this user
  // gave it since (the latest last; the oldest go when there are more).
  struct OwnCell {
    static constexpr std::size_t kKept = 6;
    Cell before;
    std::array<Cell, kKept> given{};
    uint8_t count = 0;
    Cell Latest() const { return given[count - 1]; }
    bool Gave(Cell cell) const;
    void Add(Cell cell);
  };
  static uint64_t Key(int x, int y) { return uint64_t(uint32_t(y)) << 32 | uint32_t(x); }

  CanvasDocument document_;
  std::unordered_map<uint64_t, OwnCell> own_;
};

}  // namespace kolbrix
