#include "formats/direct_colours.h"

#include <algorithm>

namespace kolbrix {

void DirectColours::Set(int column, int row, uint32_t foreground, uint32_t background) {
  const std::size_t i = Index(column, row);
  if (i >= foreground_.size()) {
    if (foreground == 0 && background == 0) return;  // nothing given there, nor after
    // Whole rows at a time: a picture is written row after row.
    const std::size_t size = (i / std::size_t(width_) + 1) * std::size_t(width_);
    foreground_.resize(size, 0);
    background_.resize(size, 0);
  }
  foreground_[i] = foreground;
  background_[i] = background;
}

DirectPalette::DirectPalette(const DirectColours& colours) {
  std::vector<uint32_t> seen;
  for (const std::vector<uint32_t>* layer : {&colours.foreground_, &colours.background_})
    for (uint32_t rgb : *layer)
      if (rgb != 0) seen.push_back(rgb & 0xFFFFFF);
  // The first of each, in the order they come.
  std::vector<uint32_t> sorted = seen;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<bool> placed(sorted.size(), false);
  for (uint32_t rgb : seen) {
    const std::size_t at = std::size_t(std::lower_bound(sorted.begin(), sorted.end(), rgb) - sorted.begin());
    if (placed[at] || int(colours_.size()) == kLimit - kTextColours) continue;
    placed[at] = true;
    colours_.push_back(rgb);
    indexes_.push_back({rgb, uint8_t(kTextColours + colours_.size() - 1)});
  }
  auto distance = [](uint32_t a, uint32_t b) {
    const int dr = int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF), dg = int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF),
              db = int(a & 0xFF) - int(b & 0xFF);
    return dr * dr + dg * dg + db * db;
  };
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (placed[i]) continue;
    ++nearest_;
    std::size_t best = 0;
    for (std::size_t c = 1; c < colours_.size(); ++c)
      if (distance(colours_[c], sorted[i]) < distance(colours_[best], sorted[i])) best = c;
    indexes_.push_back({sorted[i], uint8_t(kTextColours + best)});
  }
  std::sort(indexes_.begin(), indexes_.end());
}

uint8_t DirectPalette::IndexOf(uint32_t rgb) const {
  rgb &= 0xFFFFFF;
  const auto found = std::lower_bound(indexes_.begin(), indexes_.end(), std::pair<uint32_t, uint8_t>{rgb, 0});
  return found != indexes_.end() && found->first == rgb ? found->second : 0;
}

}  // namespace kolbrix
