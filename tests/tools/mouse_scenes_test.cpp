#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "mouse_scenes.h"
#include "tools_test_support.h"

namespace kolbrix {
namespace {

using testing::Scene;
using testing::ToolEditor;

uint8_t LetterScan(char letter) {
  static constexpr char kRows[3][11] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr uint8_t kFirst[3] = {kScanQ, kScanA, kScanZ};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; kRows[row][i]; ++i)
      if (kRows[row][i] == letter) return uint8_t(kFirst[row] + i);
  ADD_FAILURE() << "no scan code for " << letter;
  return 0;
}

void Play(HeadlessHost& host, const testing::SceneAction& action) {
  for (const std::string& key : action.keys) {
    if (key.size() == 3 && key.rfind("M-", 0) == 0) host.Extended(LetterScan(key[2]));
    else if (key == "Tab") host.Char(9);
    else if (key == "Enter") host.Char(13);
    else if (key == "Escape") host.Char(27);
    else host.Type(key);
    host.WaitRetraces(2);
  }
  if (action.drag.empty()) return;
  std::vector<std::pair<int, int>> units;
  for (const testing::ScenePoint& p : action.drag)
    units.push_back(testing::Units(p.column, p.row, p.lower));
  testing::Drag(host, units);
}

// The cells that differ, a few of them, as "column,row: got CC/AA, want CC/AA".
std::string Differences(const PageBuffer& page, const std::vector<Cell>& want) {
  std::ostringstream out;
  int shown = 0, count = 0;
  for (int row = 1; row <= kPictureRows; ++row)
    for (int column = 1; column <= kPageColumns; ++column) {
      const Cell got = page.At(column, row);
      const Cell wanted = want[std::size_t(row - 1) * kPageColumns + std::size_t(column - 1)];
      if (got == wanted) continue;
      ++count;
      if (shown++ < 8)
        out << column << "," << row << ": got " << std::hex << int(got.character) << "/"
            << int(got.attribute) << ", want " << int(wanted.character) << "/"
            << int(wanted.attribute) << std::dec << "\n";
    }
  if (count) out << count << " cells differ";
  return out.str();
}

TEST(MouseScenes, EachSceneLeavesItsCellsAndIsOneChange) {
  const std::vector<Scene> scenes = testing::ReadScenes(KOLBRIX_MOUSE_SCENES);
  ASSERT_GE(scenes.size(), 6u);
  ToolEditor e(true);
  e.host.WaitRetraces(3);
  for (const Scene& scene : scenes) {
    for (const testing::SceneAction& action : scene.actions) Play(e.host, action);
    e.RunLoop();
    EXPECT_EQ(Differences(*e.ctx.page, scene.Expected()), "") << scene.name;
    // The undo before each scene left no step to undo; the scene's drag made one.
    const bool drew = std::any_of(scene.actions.begin(), scene.actions.end(),
                                  [](const testing::SceneAction& a) { return !a.drag.empty(); });
    EXPECT_EQ(e.UndoSteps(), drew ? 1u : 0u) << scene.name;
    e.host.Extended(kScanAltU).WaitRetraces(2);
    e.RunLoop();
  }
  EXPECT_TRUE(e.PageBlank());
}

}  // namespace
}  // namespace kolbrix
