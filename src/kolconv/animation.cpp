#include "kolconv/animation.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "disk/replacing_file.h"
#include "formats/ansi_reader.h"
#include "formats/picture_rows.h"
#include "formats/png/png_writer.h"
#ifdef KOLBRIX_HAVE_GIF
#include "formats/gif/gif_writer.h"
#endif

namespace kolbrix::kolconv {

namespace {

constexpr int kSceneMs = 1000;      // a scene that ends in a clear of the screen
constexpr int kModemFrameMs = 100;  // --baud: ten frames a second

bool Blinks(PictureView picture) {
  for (int row = 1; row <= picture.rows; ++row)
    for (int column = 1; column <= picture.width; ++column) {
      const Cell cell = picture.At(column, row);
      if ((cell.attribute & 0x80) && cell.character != 0x20 && cell.character != 0) return true;
    }
  return false;
}

// Each frame of the input, with the bytes read before it; false from `each` stops.
FormatResult ForEachFrame(const Options& options, const std::string& input,
                          const PictureFormat& format, const LoadedPicture& work,
                          const std::function<bool(LoadedPicture&)>& each) {
  if (std::string(format.name) != "ans") {
    LoadedPicture still = work;
    each(still);
    return {};
  }
  PictureInput file;
  if (FormatResult opened = file.Open(input); !opened.ok()) return opened;
  if (options.columns > 0) file.PreferColumns(options.columns);
  file.PreferEncoding(options.inputEncoding);
  LoadedPicture frame;
  frame.palette = work.palette;
  frame.font = work.font;
  frame.picture.Reset(options.columns > 0 ? options.columns : kPageColumns);
  const std::size_t frameBytes = options.baud > 0 ? std::max(1, options.baud / 100) : 0;
  return ReadAnsiFrames(file, frame, frameBytes, [&](std::size_t) { return each(frame); });
}

// How long one frame shows: one of a modem's tenths of a second, a scene, or, for the one
// frame of a still picture, nothing but its blink.
int DelayOf(const Options& options, int frames) {
  if (options.baud > 0) return kModemFrameMs;
  return frames == 1 ? 2 * kBlinkPhaseMs : kSceneMs;
}

// The phases a frame shows in: its blink's (hidden, then shown, and so on) through its delay.
int PhasesOf(int delay, bool blinks) {
  return blinks ? std::max(2, (delay + kBlinkPhaseMs / 2) / kBlinkPhaseMs) : 1;
}

// Where the image goes, and its name in errors.
class Output {
 public:
  Output(const std::string& path, ByteVector* standardOutput)
      : path_(path), standardOutput_(standardOutput) {}
  FormatResult Open() {
    if (standardOutput_ != nullptr) return {};
    file_ = std::make_unique<ReplacingFile>(path_);
    if (const int error = file_->Open()) return FormatResult::Failure(CannotWriteText(path_, error));
    return {};
  }
  bool Write(ByteSpan bytes) {
    if (standardOutput_ != nullptr) {
      standardOutput_->insert(standardOutput_->end(), bytes.begin(), bytes.end());
      return true;
    }
    return file_->Write(bytes);
  }
  FormatResult Commit(FormatResult made) {
    if (standardOutput_ != nullptr) return made;
    if (!made.ok() && !file_->Failed()) return FormatResult::Failure("cannot write " + path_ + ": " + made.error);
    if (const int error = file_->Commit()) return FormatResult::Failure(CannotWriteText(path_, error));
    return made;
  }

 private:
  std::string path_;
  ByteVector* standardOutput_;
  std::unique_ptr<ReplacingFile> file_;
};

}  // namespace

std::string FrameName(const std::string& path, int number) {
  const std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  char digits[16];
  std::snprintf(digits, sizeof digits, "-%04d", number);
  return path.substr(0, dot) + digits + path.substr(dot);
}

FormatResult WriteMovingPicture(const Options& options, const std::string& input,
                                const PictureFormat& format, const LoadedPicture& work,
                                const Font& font, const RenderOptions& render,
                                const std::string& outputPath, ByteVector* standardOutput) {
  if (options.frames) {
    int number = 0;
    FormatResult failed;
    const FormatResult read = ForEachFrame(options, input, format, work, [&](LoadedPicture& frame) {
      const FormatResult made = WritePicturePng(FrameName(outputPath, ++number), SizedView(frame),
                                                frame.palette, font, render);
      if (!made.ok()) failed = made;
      return made.ok();
    });
    return read.ok() ? failed : read;
  }

  // The animations are a fixed size: the tallest frame's. A first pass over the frames finds
  // it, and how many there are (with their blink phases) for the animated PNG's header.
  std::vector<int> phases;
  int rows = 1, columns = work.picture.Width();
  if (FormatResult read = ForEachFrame(options, input, format, work, [&](LoadedPicture& frame) {
        rows = std::max(rows, PictureRows(frame));
        columns = frame.picture.Width();
        phases.push_back(render.blink && Blinks(frame.picture) ? 1 : 0);  // blinks: phases later
        return true;
      });
      !read.ok())
    return read;
  const int frames = int(phases.size());
  const int delay = DelayOf(options, frames);
  int images = 0;
  for (int& blinks : phases) images += blinks = PhasesOf(delay, blinks != 0);

  Output output(outputPath, standardOutput);
  if (FormatResult opened = output.Open(); !opened.ok()) return opened;
  const auto sink = [&](ByteSpan bytes) { return output.Write(bytes); };
  // Each frame as its phases, each phase shown for its share of the frame's time.
  auto draw = [&](auto& writer) {
    std::size_t index = 0;
    return ForEachFrame(options, input, format, work, [&](LoadedPicture& frame) {
      if (frame.picture.Rows() < rows) frame.picture.Row(rows);
      const int count = index < phases.size() ? phases[index++] : 1;
      for (int phase = 0; phase < count; ++phase)
        if (!writer.Frame(frame.picture, count == 1 ? delay : kBlinkPhaseMs, count > 1 && phase % 2 == 1))
          return false;
      return true;
    });
  };
  FormatResult made;
  if (options.to->image == ImageKind::kApng) {
    AnimatedPngWriter writer(sink, images, columns, rows, work.palette, font, render);
    made = draw(writer);
    if (made.ok()) made = writer.Finish();
  } else {
#ifdef KOLBRIX_HAVE_GIF
    AnimatedGifWriter writer(sink, columns, rows, work.palette, font, render);
    made = draw(writer);
    if (made.ok()) made = writer.Finish();
#else
    made = FormatResult::Failure("this kolconv was built without giflib: no gif output");
#endif
  }
  return output.Commit(made);
}

}  // namespace kolbrix::kolconv
