#include "host/common/paste_text.h"

#include "text/cp437.h"
#include "text/utf8.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kolbrix {

PastedPiece PasteConverter::Add(std::string_view utf8) {
  PastedPiece piece;
  std::string joined;
  if (!partial_.empty()) {
    joined = std::exchange(partial_, {});
    joined.append(utf8);
    utf8 = joined;
  }
  const auto standIn = [&piece] {
    piece.text += char(kStandIn);
    ++piece.standIns;
  };
  std::size_t at = 0;
  while (at < utf8.size()) {
    const uint8_t byte = uint8_t(utf8[at]);
    const bool carriageReturn = byte == '\r';
    if (byte == '\n' && afterCarriageReturn_) {
      // The second half of CR LF: the line already ended.
    } else if (byte == '\r' || byte == '\n') {
      piece.text += char(13);
    } else if (byte == '\t') {
      piece.text += char(9);
    } else if (byte < 0x80) {
      if (const auto c = UnicodeToCp437(byte)) {
        piece.text += char(*c);
      } else {
        standIn();
      }
    } else {
      const Utf8Character decoded = DecodeUtf8(utf8.substr(at));
      if (decoded.status == Utf8Character::kIncomplete) {
        partial_.assign(utf8.substr(at));
        break;
      }
      const auto c = decoded.status == Utf8Character::kComplete ? UnicodeToCp437(decoded.codePoint)
                                                                 : std::nullopt;
      if (c) {
        piece.text += char(*c);
      } else {
        standIn();
      }
      afterCarriageReturn_ = false;
      at += std::max<std::size_t>(decoded.length, 1);
      continue;
    }
    afterCarriageReturn_ = carriageReturn;
    ++at;
  }
  return piece;
}

PastedPiece PasteConverter::Finish() {
  PastedPiece piece;
  if (!partial_.empty()) {
    partial_.clear();
    piece.text += char(kStandIn);
    piece.standIns = 1;
  }
  afterCarriageReturn_ = false;
  return piece;
}

PastedPiece ConvertPaste(std::string_view utf8) {
  PasteConverter converter;
  PastedPiece piece = converter.Add(utf8);
  const PastedPiece rest = converter.Finish();
  piece.text += rest.text;
  piece.standIns += rest.standIns;
  return piece;
}

}  // namespace kolbrix
