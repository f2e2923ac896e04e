#pragma once
#include <string>
#include <vector>

#include "formats/format_result.h"
#include "formats/picture_input.h"
#include "kolconv/kolconv_options.h"

namespace kolbrix::kolconv {

// Where the output of `input` goes: the -o name, or DIR/<input name less its extension>.EXT.
std::string OutputPathFor(const Options& options, const std::string& input);

// The identifier of a source export made from `input` when --name is not given: its name
// less the extension, upper case, other characters than letters and digits made "_", at most
// 20 characters ("PICTURE" when fewer than 2 remain).
std::string DefaultIdentifier(const std::string& input);

// One input: read, then written to `outputPath`, or appended to `standardOutput` when the path
// is "-" or empty; with --info its description goes to `standardOutput` first. `work` is the
// worker's own, reused from picture to picture.
struct ConversionResult {
  std::string error;  // names the input and the reason; empty when it worked
  ByteVector standardOutput;
  // what the reader left out of the input and the writer could not keep, each naming the input
  std::vector<std::string> notes;
};
ConversionResult ConvertPicture(const Options& options, const std::string& input,
                                const std::string& outputPath, LoadedPicture& work);

}  // namespace kolbrix::kolconv
