#include "formats/exe_export.h"

#include "formats/ansi_writer.h"
#include "formats/picture_file_io.h"

namespace kolbrix {

std::optional<ByteVector> EncodeExe(ByteSpan ansi) {
  if (ansi.size() > kViewerDataLimit) return std::nullopt;
  const uint8_t lo = uint8_t(ansi.size() & 0xFF);
  const uint8_t hi = uint8_t(ansi.size() >> 8);
  ByteVector out = {
      0xBE, 0x0F, 0x01,  // MOV SI, 010Fh: the data follows the stub
      0xB9, lo,   hi,    // MOV CX, count
      0xFC,              // CLD
      0xAC,              // LODSB
      0xCD, 0x29,        // INT 29h: fast console output
      0x49,              // DEC CX
      0x75, 0xFA,        // JNZ to the LODSB
      0xCD, 0x20,        // INT 20h
  };
  // A count of 0 would run the loop 65536 times: jump straight to the INT 20h instead.
  if (ansi.empty()) {
    out[6] = 0xEB;  // JMP SHORT +5
    out[7] = 0x05;
  }
  out.insert(out.end(), ansi.begin(), ansi.end());
  return out;
}

FormatResult ExportExe(const std::string& path, const PageBuffer& page,
                       const FormatSettings& settings) {
  const ByteVector ansi = EncodeAnsi(page, settings.ansiSavingMethod);
  auto program = EncodeExe(ansi);
  if (!program)
    return FormatResult::Failure("the picture's ANSI data is " + std::to_string(ansi.size()) +
                                 " bytes; a self-typing program holds at most 65535");
  return WriteFileReplacing(path, *program);
}

}  // namespace kolbrix
