/*
 * Converts a canvas to the protocol's JSON and back. The cells travel as three separate channels,
 * numbered 0 to 2 for code, foreground and background, and that number indexes the field names and
 * limits and selects the bits in ChannelOf and SetChannel. Writing scans the canvas once per
 * channel; reading starts from a blank canvas and sets one channel at a time over it.
 */
#include "net/canvas_json.h"

#include <array>
#include <cstddef>

namespace kolbrix {

namespace {

constexpr const char* kChannelNames[3] = {"code", "fg", "bg"};
constexpr int kChannelLimits[3] = {255, 15, 15};

// The attribute holds two colours: 0x1E gives foreground 14 and background 1.
int ChannelOf(Cell cell, int channel) {
  switch (channel) {
    case 0: return cell.character;
    case 1: return cell.attribute & 0x0F;
    default: return cell.attribute >> 4;
  }
}

// Changes one channel and keeps the other bits, so the channels can be filled in one after
// another. The value must already be within kChannelLimits, or it would spill into the other
// colour.
void SetChannel(Cell& cell, int channel, int value) {
  switch (channel) {
    case 0: cell.character = uint8_t(value); break;
    case 1: cell.attribute = uint8_t((cell.attribute & 0xF0) | value); break;
    default: cell.attribute = uint8_t((cell.attribute & 0x0F) | (value << 4)); break;
  }
}

Json RunsOf(const CanvasDocument& document, int channel) {
  Json runs = Json::array();
  // No channel has the value -1, so the first cell always opens a run.
  int value = -1;
  int64_t repeats = 0;
  // Runs carry on across row ends. The values 5, 5, 5, 7 become [5, 2] and [7, 0].
  for (int row = 1; row <= document.Rows(); ++row) {
    const Cell* cells = document.picture.Row(row);
    for (int column = 0; column < document.Columns(); ++column) {
      const int next = ChannelOf(cells[column], channel);
      if (next == value) {
        ++repeats;
        continue;
      }
      if (value >= 0) runs.push_back(Json::array({value, repeats}));
      value = next;
      repeats = 0;
    }
  }
  // The loop stores a run only when the value changes, so the last one is still open here.
  if (value >= 0) runs.push_back(Json::array({value, repeats}));
  return runs;
}

Json PaletteJson(const CanvasPalette& palette) {
  Json colours = Json::array();
  for (std::size_t i = 0; i < 16; ++i)
    colours.push_back({{"r", palette[i * 3]}, {"g", palette[i * 3 + 1]}, {"b", palette[i * 3 + 2]}});
  return colours;
}

// One missing or invalid channel discards the whole palette in favour of the default, so colours
// from the two are not mixed.
CanvasPalette ReadPalette(const Json& json) {
  const auto it = json.find("palette");
  if (it == json.end() || !it->is_array() || it->size() != 16) return DefaultCanvasPalette();
  CanvasPalette palette{};
  for (std::size_t i = 0; i < 16; ++i) {
    const Json& colour = (*it)[i];
    if (!colour.is_object()) return DefaultCanvasPalette();
    const char* names[3] = {"r", "g", "b"};
    for (std::size_t channel = 0; channel < 3; ++channel) {
      // Some write 8-bit channels; a DAC holds 6 bits.
      const std::optional<int> value = IntField(colour, names[channel], 0, 255);
      if (!value) return DefaultCanvasPalette();
      // Larger values are capped, not scaled: 40 stays 40 and 200 becomes 63.
      palette[i * 3 + channel] = uint8_t(*value > 63 ? 63 : *value);
    }
  }
  return palette;
}

bool ReadRuns(const Json& runs, int channel, CanvasDocument& document) {
  if (!runs.is_array()) return false;
  const int64_t cells = int64_t(document.Columns()) * document.Rows();
  int64_t index = 0;
  for (const Json& run : runs) {
    if (!run.is_array() || run.size() != 2) return false;
    const std::optional<int> value = IntIn(IntegerOf(run[0]), 0, kChannelLimits[channel]);
    const std::optional<int64_t> repeats = IntegerOf(run[1]);
    // A run covers repeats + 1 cells, so repeats must be less than the cells left: with 2000 cells
    // and index 1990, 9 is the most. Comparing before adding 1 also keeps a huge count from
    // overflowing. Once the canvas is full, any further run fails.
    if (!value || !repeats || *repeats < 0 || *repeats >= cells - index) return false;
    for (int64_t end = index + *repeats + 1; index < end; ++index) {
      // The index counts from 0 but At counts from 1: with 80 columns, index 165 is column 6 of
      // row 3.
      Cell& cell = document.picture.At(int(index % document.Columns()) + 1,
                                       int(index / document.Columns()) + 1);
      SetChannel(cell, channel, *value);
    }
  }
  return true;
}

bool ReadPlainCells(const Json& data, CanvasDocument& document) {
  // Checking the length first keeps every index inside the canvas; a shorter list leaves the
  // remaining cells blank.
  if (!data.is_array() || data.size() > std::size_t(document.Columns()) * std::size_t(document.Rows()))
    return false;
  std::size_t index = 0;
  for (const Json& block : data) {
    if (!block.is_object()) return false;
    Cell cell;
    for (int channel = 0; channel < 3; ++channel) {
      const std::optional<int> value = IntField(block, kChannelNames[channel], 0, kChannelLimits[channel]);
      if (!value) return false;
      SetChannel(cell, channel, *value);
    }
    document.picture.At(int(index % std::size_t(document.Columns())) + 1,
                        int(index / std::size_t(document.Columns())) + 1) = cell;
    ++index;
  }
  return true;
}

}  // namespace

Json DocumentJson(const CanvasDocument& document) {
  Json compressed = Json::object();
  for (int channel = 0; channel < 3; ++channel)
    compressed[kChannelNames[channel]] = RunsOf(document, channel);
  return Json{{"columns", document.Columns()},
              {"rows", document.Rows()},
              {"title", document.title},
              {"author", document.author},
              {"group", document.group},
              {"date", document.date},
              {"palette", PaletteJson(document.palette)},
              {"font_name", document.fontName},
              {"ice_colors", document.iceColours},
              {"use_9px_font", document.use9pxFont},
              {"comments", document.comments},
              {"compressed_data", std::move(compressed)}};
}

bool ReadDocumentJson(const Json& json, CanvasDocument& document) {
  if (!json.is_object()) return false;
  const std::optional<int> columns = IntField(json, "columns", 1, kMaxPictureWidth);
  // A canvas one column wide could use the whole cell budget as rows; CanvasSizeAllowed then
  // checks both numbers together.
  const std::optional<int> rows = IntField(json, "rows", 1, int(kMaxPictureCells));
  if (!columns || !rows || !CanvasSizeAllowed(*columns, *rows)) return false;
  // From here on a false return leaves document already replaced, so its content counts only when
  // the result is true.
  document = BlankCanvas(*columns, *rows);
  const auto title = TextField(json, "title"), author = TextField(json, "author"),
             group = TextField(json, "group"), date = TextField(json, "date"),
             comments = TextField(json, "comments"), font = TextField(json, "font_name");
  const auto ice = FlagField(json, "ice_colors"), nine = FlagField(json, "use_9px_font");
  if (!title || !author || !group || !date || !comments || !font || !ice || !nine) return false;
  document.title = *title;
  document.author = *author;
  document.group = *group;
  document.date = *date;
  document.comments = *comments;
  // An empty name keeps the default font name that the blank canvas came with.
  if (!font->empty()) document.fontName = *font;
  document.iceColours = *ice;
  document.use9pxFont = *nine;
  document.palette = ReadPalette(json);

  const auto compressed = json.find("compressed_data");
  // Compressed cells take precedence, and all three lists must be present; "data" is looked at
  // only when there is no such object.
  if (compressed != json.end() && compressed->is_object()) {
    for (int channel = 0; channel < 3; ++channel) {
      const auto runs = compressed->find(kChannelNames[channel]);
      if (runs == compressed->end() || !ReadRuns(*runs, channel, document)) return false;
    }
    return true;
  }
  const auto data = json.find("data");
  return data != json.end() && ReadPlainCells(*data, document);
}

}  // namespace kolbrix
