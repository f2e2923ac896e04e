/*
 * Tracks this user's changes on top of the server's canvas so that Rejoin can tell lost cells from
 * those that others took. Own and Others keep the document and the record of own cells in step,
 * and Rejoin rebuilds both.
 */
#include "net/canvas_mirror.h"

#include <algorithm>

namespace kolbrix {

bool CanvasMirror::OwnCell::Gave(Cell cell) const {
  return std::find(given.begin(), given.begin() + count, cell) != given.begin() + count;
}

void CanvasMirror::OwnCell::Add(Cell cell) {
  if (count > 0 && Latest() == cell) return;
  // When full, the oldest value is dropped to make room.
  if (count == kKept) {
    std::move(given.begin() + 1, given.end(), given.begin());
    --count;
  }
  given[count++] = cell;
}

void CanvasMirror::Join(CanvasDocument document) {
  document_ = std::move(document);
  own_.clear();
}

RejoinMerge CanvasMirror::Rejoin(CanvasDocument server) {
  RejoinMerge merge;
  merge.sizeChanged = server.Columns() != document_.Columns() || server.Rows() != document_.Rows();
  std::unordered_map<uint64_t, OwnCell> stillOwn;
  for (const auto& [key, own] : own_) {
    const int x = int(key & 0xFFFFFFFF), y = int(key >> 32);
    if (!server.Holds(x, y)) continue;
    const Cell held = server.At(x, y);
    if (held == own.Latest()) continue;  // arrived
    // An earlier value of this user's counts as lost too: after A was changed to B and then C, a
    // server holding A or B gets C again.
    if (held == own.before || own.Gave(held)) {
      // Put back before the comparison below, so a restored cell that matches the old copy is not
      // reported as changed.
      server.Put(x, y, own.Latest());
      merge.resend.push_back({x, y, own.Latest()});
      stillOwn.emplace(key, own);  // on the way again
    } else {
      ++merge.takenByOthers;
    }
  }
  if (!merge.sizeChanged) {
    for (int y = 0; y < server.Rows(); ++y) {
      const Cell* now = server.picture.Row(y + 1);
      const Cell* had = document_.picture.Row(y + 1);
      for (int x = 0; x < server.Columns(); ++x)
        if (now[x] != had[x]) merge.changed.push_back({x, y, now[x]});
    }
  }
  // The map has no order; sorting by key, with y in the high half, sends row by row.
  std::sort(merge.resend.begin(), merge.resend.end(),
            [](const CellAt& a, const CellAt& b) { return Key(a.x, a.y) < Key(b.x, b.y); });
  document_ = std::move(server);
  own_ = std::move(stillOwn);
  return merge;
}

bool CanvasMirror::Own(const CellAt& cell) {
  if (!document_.Holds(cell.x, cell.y)) return false;
  const auto [it, added] = own_.try_emplace(Key(cell.x, cell.y));
  // Must be read before Put overwrites it, and only for the first change.
  if (added) it->second.before = document_.At(cell.x, cell.y);
  it->second.Add(cell.cell);
  document_.Put(cell.x, cell.y, cell.cell);
  return true;
}

bool CanvasMirror::Others(const CellAt& cell) {
  if (!document_.Holds(cell.x, cell.y)) return false;
  // Forgetting the cell stops a later Rejoin from sending this user's older value over it.
  own_.erase(Key(cell.x, cell.y));
  document_.Put(cell.x, cell.y, cell.cell);
  return true;
}

void CanvasMirror::Resize(int columns, int rows) {
  ResizeCanvas(document_, columns, rows);
  std::erase_if(own_, [&](const auto& entry) {
    return !document_.Holds(int(entry.first & 0xFFFFFFFF), int(entry.first >> 32));
  });
}

}  // namespace kolbrix
