#pragma once
// The scenes of mouse_scenes.txt, read for the headless host (the sessions read the same file
// with mouse_scenes.py).
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "page/cell.h"
#include "page/page_buffer.h"

namespace kolbrix::testing {

struct ScenePoint {
  int column = 0, row = 0;  // the pointer's cell, 0-based
  bool lower = false;
};

struct SceneAction {
  std::vector<std::string> keys;  // or, when empty, a drag
  std::vector<ScenePoint> drag;
};

struct ScenePicture {
  int column = 1, row = 1;
  std::vector<std::string> rows;
};

struct Scene {
  std::string name;
  std::vector<SceneAction> actions;
  std::map<char, Cell> cells;
  std::vector<ScenePicture> pictures;
  Cell elsewhere = kBlankCell;

  // The page as the scene leaves it: kPictureRows rows of kPageColumns cells.
  std::vector<Cell> Expected() const {
    std::vector<Cell> page(std::size_t(kPageColumns) * kPictureRows, elsewhere);
    for (const ScenePicture& picture : pictures)
      for (std::size_t r = 0; r < picture.rows.size(); ++r)
        for (std::size_t c = 0; c < picture.rows[r].size(); ++c) {
          const std::size_t at = std::size_t(picture.row - 1 + int(r)) * kPageColumns +
                                 std::size_t(picture.column - 1) + c;
          page.at(at) = cells.at(picture.rows[r][c]);
        }
    return page;
  }
};

inline Cell ParseCell(const std::string& text) {  // "CC/AA"
  return Cell{uint8_t(std::stoi(text.substr(0, 2), nullptr, 16)),
              uint8_t(std::stoi(text.substr(3, 2), nullptr, 16))};
}

inline std::vector<Scene> ReadScenes(const std::string& path) {
  std::ifstream in(path);
  std::vector<Scene> scenes;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("| ", 0) == 0) {
      scenes.back().pictures.back().rows.push_back(line.substr(2));
      continue;
    }
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "scene") {
      scenes.emplace_back();
      words >> scenes.back().name;
      continue;
    }
    Scene& scene = scenes.back();
    if (word == "keys") {
      SceneAction action;
      while (words >> word) action.keys.push_back(word);
      scene.actions.push_back(action);
    } else if (word == "drag") {
      SceneAction action;
      while (words >> word) {
        ScenePoint point;
        point.lower = word.back() == '+';
        if (point.lower) word.pop_back();
        point.column = std::stoi(word.substr(0, word.find(',')));
        point.row = std::stoi(word.substr(word.find(',') + 1));
        action.drag.push_back(point);
      }
      scene.actions.push_back(action);
    } else if (word == "cell") {
      words >> word;  // K=CC/AA
      scene.cells[word[0]] = ParseCell(word.substr(2));
    } else if (word == "at") {
      ScenePicture picture;
      words >> picture.column >> picture.row;
      scene.pictures.push_back(picture);
    } else if (word == "else") {
      words >> word;
      scene.elsewhere = ParseCell(word);
    }
  }
  return scenes;
}

}  // namespace kolbrix::testing
