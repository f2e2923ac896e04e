#pragma once
#include <span>
#include <string>

#include "formats/format_result.h"
#include "formats/picture_input.h"

namespace kolbrix {

// One format the load command can read.
struct PictureFormat {
  const char* name;        // as kolconv's --from takes it
  const char* label;       // as kolconv's --info shows it
  const char* extensions;  // upper case, each with its dot, separated by blanks
  FormatResult (*read)(PictureInput& input, LoadedPicture& loaded);
};

// Every readable format; the first, ANSI, reads every name no other format claims.
std::span<const PictureFormat> PictureFormats();

// The format the load command picks by the name's extension (any case); ANSI for any other
// extension and for none.
const PictureFormat& FormatForName(const std::string& path);
// By its name ("ans" or "ansi", "bin", ...; any case), or null.
const PictureFormat* FormatNamed(const std::string& name);

// What a load keeps from the caller: the width of pictures whose record gives none (0: 80),
// or, with `columnsOverRecord`, of every picture whose width is not part of its format.
struct LoadSettings {
  int columns = 0;
  bool columnsOverRecord = false;
  TextEncoding encoding = TextEncoding::kAuto;  // of ANSI text
};

// Reads the file into `loaded.picture` at the width its SAUCE record gives (else the
// settings'; the settings' first when they say so), and sets `loaded.sauce`. The palette and font in `loaded` are the colours the
// reader works with; a format that carries its own replaces them (and sets ownColours).
FormatResult LoadPicture(const std::string& path, const PictureFormat& format, LoadedPicture& loaded,
                         const LoadSettings& settings = {});
// The same for a whole file in memory.
FormatResult DecodePicture(ByteSpan file, const PictureFormat& format, LoadedPicture& loaded,
                           const LoadSettings& settings = {});

}  // namespace kolbrix
