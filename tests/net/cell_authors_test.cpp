/*
 * Checks which cells an undo or redo may put back when other users draw on the same canvas. The
 * tests tell CellAuthors about numbered steps of its own user and places others wrote, in the
 * order these happened, then read the places to restore and the count left alone. That order
 * decides the answers, so calls cannot be swapped freely.
 */
#include "net/cell_authors.h"

#include <gtest/gtest.h>

#include <vector>

namespace kolbrix {
namespace {

const CellPlace kA{1, 1}, kB{2, 1}, kC{3, 1};

std::vector<CellPlace> Places(std::initializer_list<CellPlace> places) { return places; }

TEST(CellAuthors, UndoLeavesTheCellsSomeoneElseChangedSince) {
  CellAuthors authors;
  authors.OwnStep(1, Places({kA, kB, kC}));
  authors.OthersWrote(Places({kB}));
  const StepCells undo = authors.Undo(1);
  EXPECT_EQ(undo.restore, Places({kA, kC}));
  EXPECT_EQ(undo.left, 1);
}

TEST(CellAuthors, AnEarlierStepFindsItsCellsAgainAfterALaterUndo) {
  CellAuthors authors;
  authors.OwnStep(1, Places({kA}));
  authors.OwnStep(2, Places({kA, kB}));
  EXPECT_EQ(authors.Undo(1).restore, Places({}));  // step 2 wrote over it
  EXPECT_EQ(authors.Undo(2).restore, Places({kA, kB}));
  // The first, empty undo of step 1 must not use the step up: undoing step 2 makes kA step 1's
  // again.
  EXPECT_EQ(authors.Undo(1).restore, Places({kA}));
}

TEST(CellAuthors, UndoingOverAnotherUsersCellGivesTheCellBackToThem) {
  CellAuthors authors;
  authors.OwnStep(1, Places({kA}));
  authors.OthersWrote(Places({kA}));
  authors.OwnStep(2, Places({kA}));
  // Step 2's undo brings back the other user's cell, which step 1's undo then leaves alone.
  EXPECT_EQ(authors.Undo(2).restore, Places({kA}));
  const StepCells first = authors.Undo(1);
  EXPECT_TRUE(first.restore.empty());
  EXPECT_EQ(first.left, 1);
}

TEST(CellAuthors, RedoPutsBackOnlyWhatNoOneChangedAfterTheUndo) {
  CellAuthors authors;
  authors.OwnStep(1, Places({kA, kB}));
  ASSERT_EQ(authors.Undo(1).restore, Places({kA, kB}));
  authors.OthersWrote(Places({kA}));
  const StepCells redo = authors.Redo(1);
  EXPECT_EQ(redo.restore, Places({kB}));
  EXPECT_EQ(redo.left, 1);
  // And the redone cell can be undone again.
  EXPECT_EQ(authors.Undo(1).restore, Places({kB}));
}

TEST(CellAuthors, ARunOfKeysAddsToOneStep) {
  CellAuthors authors;
  authors.OwnStep(1, Places({kA}));
  authors.OwnStep(1, Places({kB}));
  authors.OwnStep(1, Places({kA}));
  // kA was written twice within the step but is restored once.
  EXPECT_EQ(authors.Undo(1).restore, Places({kA, kB}));
}

TEST(CellAuthors, AForgottenStepHasNothingToUndo) {
  CellAuthors authors;
  authors.OwnStep(1, Places({kA}));
  authors.Forget(1);
  const StepCells undo = authors.Undo(1);
  EXPECT_TRUE(undo.restore.empty());
  // Cells of a forgotten step are not counted as taken by others either.
  EXPECT_EQ(undo.left, 0);
}

}  // namespace
}  // namespace kolbrix
