#include "formats/picture_loader.h"

#include "formats/adf.h"
#include "formats/ansi_reader.h"
#include "formats/bin.h"
#include "formats/pip.h"
#include "text/upper_case.h"

namespace kolbrix {

PictureReader ReaderForName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return PictureReader::Ansi;
  const std::string extension = UpperCase(path.substr(dot));
  if (extension == ".BIN") return PictureReader::Bin;
  if (extension == ".ADF") return PictureReader::Adf;
  if (extension == ".PIP") return PictureReader::Pip;
  return PictureReader::Ansi;
}

const char* ReaderLabel(PictureReader reader) {
  switch (reader) {
    case PictureReader::Bin: return "BIN";
    case PictureReader::Adf: return "ADF";
    case PictureReader::Pip: return "PIP";
    case PictureReader::Ansi: break;
  }
  return "ANSI";
}

FormatResult LoadPicture(const std::string& path, PictureReader reader, PageBuffer& page,
                         Palette& palette, Font& font) {
  switch (reader) {
    case PictureReader::Bin: return ReadBin(path, page);
    case PictureReader::Adf: return ReadAdf(path, page, palette, font);
    case PictureReader::Pip: return ReadPip(path, page);
    case PictureReader::Ansi: break;
  }
  return ReadAnsi(path, page);
}

}  // namespace kolbrix
