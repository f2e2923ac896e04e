#pragma once
#include <optional>
#include <string>
#include <vector>

#include "formats/exe_export.h"
#include "formats/picture_loader.h"
#include "formats/picture_writers.h"

namespace kolbrix::kolconv {

// The images kolconv draws a picture as: one PNG (or, with --frames, one an animation frame),
// an animated PNG, an animated GIF.
enum class ImageKind { kPng, kApng, kGif };

// What kolconv writes: a format of the writer table, or an image of the picture (drawn by the
// image writers, which stand on the formats).
struct OutputFormat {
  const PictureWriter* writer = nullptr;  // null: an image
  ImageKind image = ImageKind::kPng;
  bool IsImage() const { return writer == nullptr; }
  bool IsPng() const { return IsImage() && image == ImageKind::kPng; }
  bool operator==(const OutputFormat&) const = default;
};
inline constexpr OutputFormat kPngImage{};
inline constexpr OutputFormat kApngImage{nullptr, ImageKind::kApng};
inline constexpr OutputFormat kGifImage{nullptr, ImageKind::kGif};

// "png", "apng", "gif", or a writer's name ("ans", "c", "xb", "pcb", ...), any case.
std::optional<OutputFormat> OutputFormatNamed(std::string name);
// By the extension of an output name, e.g. "out/pic.PNG".
std::optional<OutputFormat> OutputFormatForPath(const std::string& path);
// The extension an output in a directory gets, with its dot.
std::string ExtensionFor(OutputFormat format);
// Binary data that a terminal must not be sent.
bool IsBinary(OutputFormat format);
// The formats a SAUCE record can follow.
bool TakesSauce(OutputFormat format);

struct Options {
  std::vector<std::string> inputs;
  std::string output;     // -o: one output file; "-" is standard output
  std::string directory;  // -d: one output per input
  std::optional<OutputFormat> to;
  const PictureFormat* from = nullptr;  // null: by each input's extension
  TextEncoding inputEncoding = TextEncoding::kAuto;  // of ANSI inputs
  uint8_t ansiSavingMethod = 1;
  bool ascii80 = false;
  ExeStub exeStub = ExeStub::kDosWrite;
  std::string name;  // identifier of the source exports; empty: from the input's name
  // The fields of the SAUCE record over those of the input's record (or of a new one).
  std::optional<std::string> sauceTitle, sauceAuthor, sauceGroup;
  bool noSauce = false;  // --no-sauce: the input's record is not kept
  bool safeControls = false;  // text output writes look-alikes for the glyphs of control bytes
  bool frames = false;  // --frames: PNG output as one numbered image per frame of an animation
  int baud = 0;         // --baud: frames as a modem of that speed shows them; 0: one per clear
  // The drawing switches; unset: the picture's SAUCE record's (with --sauce), else the default.
  std::optional<int> dots;
  std::optional<bool> blink;    // --blink, --ice
  std::optional<bool> font8x8;  // --font 8x8, --font 8x16
  bool useSauce = false;        // --sauce: the record's letter spacing, blink and font
  int scale = 1;
  bool info = false;
  bool crop = false;  // 80-column output keeps the left 80 columns (and a page the top 400 rows)
  int columns = 0;  // --columns: the width of every input whose format has none of its own; 0: 80,
                    // or the width its SAUCE record gives
  int jobs = 0;  // 0: one per core
  bool quiet = false;
  bool force = false;  // replace a write-protected output file of the caller's own
  bool help = false;
  bool version = false;
};

// The parsed command line, or the message of the first thing wrong with it.
struct ParsedCommandLine {
  Options options;
  std::string error;
};
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

extern const char kUsage[];

}  // namespace kolbrix::kolconv
