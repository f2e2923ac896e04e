#pragma once
#include <string>

namespace kolbrix {

// Whether the file's permission bits let the caller write it: the write bit of the class the
// caller is in (owner, group or the others). The bits decide for root too, who could write any
// file: a file made read-only is left alone as the user who set the bits meant it. True only
// for a regular file whose bits say no; a missing file or a failed look says nothing against.
bool WriteBitsRefuse(const std::string& path);

}  // namespace kolbrix
