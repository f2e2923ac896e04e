// Renders every built-in picture to <directory>/<Name>.png, drawn as the VGA shows it (8-dot
// cells, bright backgrounds), so a picture can be looked at while it is being drawn.
//
// Usage: asset_preview <directory>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <string>

#include "assets/picture_data.h"
#include "biosfont/bios_fonts.h"
#include "formats/png/png_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: asset_preview <directory>\n");
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::filesystem::create_directories(directory);
  int failures = 0;
  for (const auto& entry : kolbrix::picture_data::AllPictures()) {
    kolbrix::Palette palette = kolbrix::DefaultDacPalette();
    kolbrix::Font font = kolbrix::BiosFont8x16();
    auto cells = entry.bytes;
    if (entry.adf) {
      std::copy_n(cells.begin() + 1, 192, palette.begin());
      std::copy_n(cells.begin() + 193, 4096, font.begin());
      cells = cells.subspan(4289);
    }
    auto page = std::make_unique<kolbrix::PageBuffer>();
    kolbrix::BlankPictureRows(*page);
    // Pictures wider than the page show their first 80 columns.
    for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
      const int column = int(i / 2) % entry.width + 1, row = int(i / 2) / entry.width + 1;
      if (column <= kolbrix::kPageColumns && row <= kolbrix::kPictureRows)
        page->At(column, row) = kolbrix::Cell{cells[i], cells[i + 1]};
    }
    const std::string path = (directory / (std::string(entry.name) + ".png")).string();
    const auto result = kolbrix::WritePicturePng(path, *page, palette, font, {8, 1});
    if (!result.ok()) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), result.error.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
