#pragma once
#include "net/canvas_document.h"
#include "net/json_fields.h"

namespace kolbrix {

// The document as the protocol carries it: the fields of a SAUCE record and the flags beside
// the size, the palette as 16 {r, g, b}, and the cells as three run-length lists of
// [value, repeats] (a run of n cells repeats its value n - 1 times), one each for the codes,
// the foregrounds and the backgrounds, row after row.
Json DocumentJson(const CanvasDocument& document);

// Reads such a document, or one with its cells as a plain list of {code, fg, bg} in "data".
// False when the size is not allowed, a run goes past the cells or a value is out of range;
// cells the runs leave out are blank, and a palette that is not 16 colours is the VGA's.
bool ReadDocumentJson(const Json& json, CanvasDocument& document);

}  // namespace kolbrix
