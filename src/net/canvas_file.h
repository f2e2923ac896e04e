#pragma once
#include <ctime>
#include <optional>
#include <string>

#include "formats/format_result.h"
#include "net/canvas_document.h"

namespace kolbrix {

// The formats a server keeps its picture in, chosen by the file's extension as the load
// command chooses (any case): .BIN, .XB and .ADF, and ANSI for .ANS and any other name.
enum class CanvasFileFormat { kAnsi, kBin, kXbin, kAdf };
// Nothing for the extension of a format that a server does not write (.PCB, .TND, ...).
std::optional<CanvasFileFormat> CanvasFileFormatFor(const std::string& path);

// Whether the format keeps a canvas of that size whole: ANSI and ADF hold 80 columns, BIN an
// even number up to 510 (its record counts pairs of columns), XBin up to 65535 by 65535.
bool FormatHoldsCanvas(CanvasFileFormat format, int columns, int rows);

// Reads the picture, its palette (XBin, ADF), SAUCE texts, comments and flags (the letter
// spacing of ANSI and BIN only, whose records have it; iCE colours from an XBin's header). The canvas is
// as wide as the picture and as deep as its used rows or the rows its record names, whichever
// is more. An ANSI file starts at the top row, as the peers read it.
FormatResult LoadCanvasFile(const std::string& path, CanvasFileFormat format, CanvasDocument& document);

// The file's bytes: the picture, then the comments and the SAUCE record that keep the texts,
// the flags and the font name.
ByteVector EncodeCanvasFile(const CanvasDocument& document, CanvasFileFormat format);

// Replaces the file as a whole (a crash leaves the old one or the new one).
FormatResult SaveCanvasFile(const std::string& path, const CanvasDocument& document,
                            CanvasFileFormat format);
// The file replaced whole by `bytes`, or the reason it was not.
FormatResult ReplaceWith(const std::string& path, ByteSpan bytes);

// "DIR/NAME.EXT" -> "DIR/NAME.YYYYMMDD-HHMMSS.EXT" in local time.
std::string BackupPathFor(const std::string& path, std::time_t when);

}  // namespace kolbrix
