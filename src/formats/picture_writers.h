#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "formats/direct_colours.h"
#include "formats/exe_export.h"
#include "formats/format_result.h"
#include "formats/sauce.h"
#include "page/palette_font.h"
#include "page/picture.h"

namespace kolbrix {

// What the writers read besides the picture and its colours.
struct WriteOptions {
  uint8_t ansiSavingMethod = 1;  // header of the ANSI streams: 1 clear screen, 2 home, 3 none
  bool save80thColumn = false;   // ASCII keeps column 80
  ExeStub exeStub = ExeStub::kDosWrite;
  std::string identifier = {};  // of the source exports' array: IsSourceIdentifier
  bool blink = false;      // UTF-8: attribute bit 7 blinks instead of brightening
  bool safeControls = false;  // text streams: control glyphs as their look-alikes
  int fontHeight = 16;         // XBin: the rows of the font's glyphs
  const Font* highFont = nullptr;  // XBin: the second half of a 512-character font
  const DirectColours* direct = nullptr;  // UTF-8: colours the file gave as red, green, blue
  // The editor's page at its own size: the formats that tell their width in the SAUCE record
  // keep any width, the source exports give the page's width and rows, and EXE takes a page of
  // any length but refuses one wider than its console's 80 columns.
  bool keepSize = false;
};

// A file's bytes, or why there are none, and what the format could not keep.
struct EncodedPicture {
  ByteVector bytes;
  std::string error;
  std::string notice;
};

using PictureEncoder = EncodedPicture (*)(PictureView picture, const Palette& palette,
                                          const Font& font, const WriteOptions& options);

// How much of a picture a format holds.
enum class WriterReach {
  kAnyWidth,       // the picture's own width
  kEightyColumns,  // rows of 80 cells: narrower ones are padded, wider ones cut
  kWholePage,      // the page: 80 x 400 cells, blank where the picture is smaller
};

// One format a picture can be written in: the save command's menu and kolconv read the same
// rows.
struct PictureWriter {
  const char* name = "";        // kolconv's --to, and the extension of its -o name
  const char* otherNames = "";  // --to takes these too, separated by blanks
  const char* extension = "";   // the save command's default (upper case, with its dot)
  char menuKey = 0;             // in the save command's menu; 0 when only kolconv writes it
  SauceFormat sauce = SauceFormat::kCharacter;  // the kind a SAUCE record names
  bool takesSauce = false;      // a SAUCE record may follow the file
  WriterReach reach = WriterReach::kAnyWidth;
  // The file holds any width, which only its SAUCE record tells: kept with `keepSize`.
  bool widthInRecord = false;
  bool binary = false;          // not text for a terminal
  bool named = false;           // needs an identifier
  bool screenColours = false;   // carries a palette and a font
  bool truecolour = false;      // draws the palette's colours, but keeps no palette
  bool program = false;         // a DOS program: how it types is chosen
  bool rawText = false;         // the cells' characters go into a text stream as they are
  PictureEncoder encode = nullptr;  // takes any picture, fitted to the reach
};

// Every writable format, in the save menu's order.
std::span<const PictureWriter> PictureWriters();

// By its name or another of its names (any case), or null.
const PictureWriter* WriterNamed(const std::string& name);
// By the save menu's key (upper case), or null.
const PictureWriter* WriterForMenuKey(char key);

}  // namespace kolbrix
