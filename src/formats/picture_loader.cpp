#include "formats/picture_loader.h"

#include <string>

#include "formats/adf.h"
#include "formats/ansi_reader.h"
#include "formats/avatar.h"
#include "formats/bin.h"
#include "formats/icedraw.h"
#include "formats/pcboard.h"
#include "formats/pip.h"
#include "formats/xbin.h"
#include "formats/renegade.h"
#include "formats/tundra.h"
#include "formats/wwiv.h"
#include "text/upper_case.h"

namespace kolbrix {

namespace {

const PictureFormat kFormats[] = {
    {"ans", "ANSI", ".ANS", ReadAnsiOrWwiv},
    {"bin", "BIN", ".BIN", ReadBin},
    {"adf", "ADF", ".ADF", ReadAdf},
    {"pip", "PIP", ".PIP", ReadPip},
    {"xb", "XBin", ".XB", ReadXbin},
    {"pcb", "PCBoard", ".PCB", ReadPcb},
    {"avt", "Avatar", ".AVT", ReadAvatar},
    {"wwv", "WWIV", ".WWV", ReadWwiv},
    {"an1", "Renegade", ".AN1", ReadRenegade},
    {"tnd", "TundraDraw", ".TND", ReadTundra},
    {"idf", "iCEDraw", ".IDF", ReadIdf},
};

bool ListHolds(const char* list, const std::string& word) {
  const std::string padded = std::string(" ") + list + " ";
  return padded.find(" " + word + " ") != std::string::npos;
}

FormatResult Load(PictureInput& input, const PictureFormat& format, LoadedPicture& loaded,
                  const LoadSettings& settings) {
  loaded.ownColours = false;
  loaded.notes.clear();
  loaded.sauce = input.Sauce();
  loaded.picture.Reset(settings.columns > 0 ? settings.columns : kPageColumns);
  if (settings.columnsOverRecord) input.PreferColumns(settings.columns);
  input.PreferEncoding(settings.encoding);
  loaded.height = 0;
  loaded.fontHeight = 16;
  loaded.highFont.reset();
  loaded.fontNotes = 0;
  loaded.direct.Clear();
  loaded.iceColours.reset();
  const FormatResult result = format.read(input, loaded);
  // A file of no size of its own has the record's.
  if (loaded.height == 0 && loaded.sauce) loaded.height = SauceRows(loaded.sauce->record);
  return result;
}

}  // namespace

std::span<const PictureFormat> PictureFormats() { return kFormats; }

const PictureFormat& FormatForName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return kFormats[0];
  const std::string extension = UpperCase(path.substr(dot));
  for (const PictureFormat& format : kFormats)
    if (ListHolds(format.extensions, extension)) return format;
  return kFormats[0];
}

const PictureFormat* FormatNamed(const std::string& name) {
  const std::string wanted = UpperCase(name) == "ANSI" ? "ANS" : UpperCase(name);
  for (const PictureFormat& format : kFormats)
    if (wanted == UpperCase(format.name)) return &format;
  return nullptr;
}

FormatResult LoadPicture(const std::string& path, const PictureFormat& format, LoadedPicture& loaded,
                         const LoadSettings& settings) {
  PictureInput input;
  FormatResult opened = input.Open(path);
  if (!opened.ok()) return opened;
  return Load(input, format, loaded, settings);
}

FormatResult DecodePicture(ByteSpan file, const PictureFormat& format, LoadedPicture& loaded,
                           const LoadSettings& settings) {
  PictureInput input(file);
  return Load(input, format, loaded, settings);
}

}  // namespace kolbrix
