#pragma once
#include <string>
#include <vector>

#include "formats/format_result.h"
#include "formats/picture_loader.h"
#include "formats/picture_render.h"
#include "kolconv/kolconv_options.h"

namespace kolbrix::kolconv {

// A VGA turns its blink every 16 of its 70 frames a second.
inline constexpr int kBlinkPhaseMs = 229;

// The picture as moving images: with --frames one numbered PNG a frame (NAME-0001.png ...),
// else one animated PNG or GIF. The frames are an ANSI file's as it draws them (before each
// clear of the screen, or as a modem of --baud shows them), another file's picture alone; in
// the animations blink takes its two phases. Written to `outputPath`, or to `standardOutput`
// when it is not null.
FormatResult WriteMovingPicture(const Options& options, const std::string& input,
                                const PictureFormat& format, const LoadedPicture& work,
                                const Font& font, const RenderOptions& render,
                                const std::string& outputPath, ByteVector* standardOutput);

// The name of frame `number` (from 1) of the images named `path`: "out/pic-0001.png".
std::string FrameName(const std::string& path, int number);

}  // namespace kolbrix::kolconv
