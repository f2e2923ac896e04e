#include "formats/exe_export.h"

#include "formats/ansi_writer.h"
#include "formats/fitted_picture.h"

namespace kolbrix {

namespace {

constexpr uint8_t kDataOffsetLow = 0x0F, kDataOffsetHigh = 0x01;  // 010Fh: right after the stub

ByteVector FastStub(uint8_t lo, uint8_t hi, bool empty) {
  ByteVector stub = {
      0xBE, kDataOffsetLow, kDataOffsetHigh,  // MOV SI, 010Fh
      0xB9, lo,   hi,                         // MOV CX, count
      0xFC,                                   // CLD
      0xAC,                                   // LODSB
      0xCD, 0x29,                             // INT 29h: fast console output, raw in DOSBox
      0x49,                                   // DEC CX
      0x75, 0xFA,                             // JNZ to the LODSB
      0xCD, 0x20,                             // INT 20h
  };
  // A count of 0 would run the loop 65536 times: jump straight to the INT 20h instead.
  if (empty) {
    stub[6] = 0xEB;  // JMP SHORT +5
    stub[7] = 0x05;
  }
  return stub;
}

// One write to standard output goes through the CON driver, whose ANSI support interprets the
// escape sequences; a count of 0 writes nothing.
ByteVector DosWriteStub(uint8_t lo, uint8_t hi) {
  return {
      0xB4, 0x40,                             // MOV AH, 40h: write to a handle
      0xBB, 0x01, 0x00,                       // MOV BX, 1: standard output
      0xB9, lo,   hi,                         // MOV CX, count
      0xBA, kDataOffsetLow, kDataOffsetHigh,  // MOV DX, 010Fh
      0xCD, 0x21,                             // INT 21h
      0xCD, 0x20,                             // INT 20h
  };
}

}  // namespace

std::string ViewerTooLargeText(std::size_t dataSize) {
  return "its ANSI data is " + std::to_string(dataSize) + " bytes, over the " +
         std::to_string(kViewerDataLimit) + " a DOS program holds";
}

std::optional<ByteVector> EncodeExe(ByteSpan ansi, ExeStub stub) {
  if (ansi.size() > kViewerDataLimit) return std::nullopt;
  const uint8_t lo = uint8_t(ansi.size() & 0xFF);
  const uint8_t hi = uint8_t(ansi.size() >> 8);
  ByteVector out = stub == ExeStub::kFast ? FastStub(lo, hi, ansi.empty()) : DosWriteStub(lo, hi);
  out.insert(out.end(), ansi.begin(), ansi.end());
  return out;
}

std::string ViewerTooWideText(int columns) {
  return "the page is " + std::to_string(columns) + " columns wide, over the 80 a DOS console shows";
}

ExeProgram EncodeExePage(PictureView page, uint8_t ansiSavingMethod, ExeStub stub, bool allRows) {
  // DOS consoles wrap at column 80 from the start, and DOSBox's CON driver prints the wrap
  // switch as text; the fast stub keeps the stream exactly as an ANSI file holds it.
  const ByteVector ansi = EncodeAnsi(FittedPicture(page, allRows ? -1 : kPictureRows).view(),
                                     ansiSavingMethod, stub == ExeStub::kFast);
  auto program = EncodeExe(ansi, stub);
  if (!program) return ExeProgram{{}, ViewerTooLargeText(ansi.size())};
  return ExeProgram{std::move(*program), {}};
}

}  // namespace kolbrix
