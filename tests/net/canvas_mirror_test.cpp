#include "net/canvas_mirror.h"

#include <gtest/gtest.h>

namespace kolbrix {
namespace {

constexpr Cell kOld{'o', 7}, kMine{'m', 0x1E}, kMineLater{'M', 0x1E}, kTheirs{'t', 0x2A};

// A joined mirror whose canvas has kOld everywhere in the first row.
CanvasMirror JoinedMirror() {
  CanvasDocument document = BlankCanvas(4, 2);
  for (int x = 0; x < 4; ++x) document.Put(x, 0, kOld);
  CanvasMirror mirror;
  mirror.Join(document);
  return mirror;
}

TEST(CanvasMirror, ARejoinSendsWhatTheServerLostAndLeavesWhatOthersChanged) {
  CanvasMirror mirror = JoinedMirror();
  for (int x = 0; x < 4; ++x) ASSERT_TRUE(mirror.Own({x, 0, kMine}));
  CanvasDocument server = mirror.Document();
  server.Put(0, 0, kMine);    // arrived
  server.Put(1, 0, kOld);     // lost
  server.Put(2, 0, kTheirs);  // someone else's since
  server.Put(3, 0, kOld);     // lost
  server.Put(0, 1, kTheirs);  // someone else's, in a cell this user never touched
  const RejoinMerge merge = mirror.Rejoin(server);
  EXPECT_EQ(merge.resend, (std::vector<CellAt>{{1, 0, kMine}, {3, 0, kMine}}));
  EXPECT_EQ(merge.takenByOthers, 1);
  EXPECT_EQ(merge.changed, (std::vector<CellAt>{{2, 0, kTheirs}, {0, 1, kTheirs}}));
  EXPECT_FALSE(merge.sizeChanged);
  EXPECT_EQ(mirror.Document().At(1, 0), kMine);
  EXPECT_EQ(mirror.Document().At(2, 0), kTheirs);
  // What is sent again is watched until the next join; what arrived is done with.
  EXPECT_EQ(mirror.OwnCells(), 2u);
}

TEST(CanvasMirror, AnEarlierValueOfThisUsersIsNotTakenForSomeoneElses) {
  CanvasMirror mirror = JoinedMirror();
  mirror.Own({0, 0, kMine});
  mirror.Own({0, 0, kMineLater});
  CanvasDocument server = mirror.Document();
  server.Put(0, 0, kMine);  // the first change arrived, the second did not
  const RejoinMerge merge = mirror.Rejoin(server);
  EXPECT_EQ(merge.resend, (std::vector<CellAt>{{0, 0, kMineLater}}));
  EXPECT_EQ(merge.takenByOthers, 0);
}

TEST(CanvasMirror, AnotherUsersCellEndsThisUsersClaim) {
  CanvasMirror mirror = JoinedMirror();
  mirror.Own({0, 0, kMine});
  mirror.Others({0, 0, kTheirs});
  EXPECT_EQ(mirror.OwnCells(), 0u);
  CanvasDocument server = mirror.Document();
  server.Put(0, 0, kOld);  // whatever the server holds now is not this user's to put back
  EXPECT_TRUE(mirror.Rejoin(server).resend.empty());
}

TEST(CanvasMirror, CellsOutsideTheCanvasAreNotTaken) {
  CanvasMirror mirror = JoinedMirror();
  EXPECT_FALSE(mirror.Own({4, 0, kMine}));
  EXPECT_FALSE(mirror.Others({0, 2, kTheirs}));
  EXPECT_FALSE(mirror.Own({-1, 0, kMine}));
  mirror.Own({3, 1, kMine});
  mirror.Resize(2, 2);
  EXPECT_EQ(mirror.OwnCells(), 0u);
}

TEST(CanvasMirror, ARejoinToANewSizeKeepsTheCellsThatStillFit) {
  CanvasMirror mirror = JoinedMirror();
  mirror.Own({1, 0, kMine});
  mirror.Own({3, 1, kMine});
  CanvasDocument server = BlankCanvas(2, 2);
  server.Put(1, 0, kOld);
  const RejoinMerge merge = mirror.Rejoin(server);
  EXPECT_TRUE(merge.sizeChanged);
  EXPECT_EQ(merge.resend, (std::vector<CellAt>{{1, 0, kMine}}));
  EXPECT_EQ(mirror.Document().Columns(), 2);
}

}  // namespace
}  // namespace kolbrix
