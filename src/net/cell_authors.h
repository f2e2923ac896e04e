#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace kolbrix {

// A cell of the canvas, x and y from 0.
struct CellPlace {
  int x = 0;
  int y = 0;
  friend bool operator==(CellPlace, CellPlace) = default;
};

// What an undo (or redo) of a step may do on a shared canvas.
struct StepCells {
  std::vector<CellPlace> restore;  // still hold the step's work (or what the undo put back)
  int left = 0;                    // changed by someone else since: theirs
};

// Who last wrote each cell of a shared canvas, so that undoing one of this user's steps puts
// back only the cells that still hold that step's work, and leaves those that someone else
// changed since (the peers' undo overwrites them). Steps are named by the undo history's
// sequence numbers. A pure record: the caller changes the cells.
class CellAuthors {
 public:
  // This user's step wrote the cells; more calls for the same step add to it.
  void OwnStep(uint64_t step, std::span<const CellPlace> cells);
  // Someone else wrote the cells.
  void OthersWrote(std::span<const CellPlace> cells);

  // Undoing the step: the cells whose last writer is still that step. Each of them is given
  // back to whoever wrote it before the step, so an undo of an earlier step finds it again.
  StepCells Undo(uint64_t step);
  // Redoing the step after its undo: the cells the undo put back that no one wrote since.
  StepCells Redo(uint64_t step);
  // The undo history let the step go.
  void Forget(uint64_t step);

 private:
  using Key = uint64_t;
  using Stamp = uint64_t;  // one per write; 0 for what the canvas held at the start
  static Key KeyOf(CellPlace place) { return Key(uint32_t(place.y)) << 32 | uint32_t(place.x); }
  static CellPlace PlaceOf(Key key) { return {int(key & 0xFFFFFFFF), int(key >> 32)}; }
  Stamp Current(Key key) const;

  struct Step {
    Stamp stamp = 0;
    std::unordered_map<Key, Stamp> before;  // each cell's writer before the step
    std::vector<Key> undone;                // what the last undo put back
  };

  std::unordered_map<Key, Stamp> writers_;
  std::unordered_map<uint64_t, Step> steps_;
  Stamp nextStamp_ = 1;
};

}  // namespace kolbrix
