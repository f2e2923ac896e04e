#pragma once
#include <string>
#include <vector>

namespace kolbrix {

// All arguments joined without separators, cut to 80 characters: switches are looked for
// anywhere in it, so "A/" followed by "Q" counts as "/Q".
std::string JoinCommandLine(const std::vector<std::string>& arguments);

struct CommandLineSwitches {
  bool help = false;         // "/?": the help text, then exit code 0
  bool quick = false;        // "/Q": no title picture
  bool noMouse = false;      // "/M"
  bool noTimeslice = false;  // "/T": the dimmer keeps the processor
};
// Case-sensitive: "/q" is not "/Q".
CommandLineSwitches FindSwitches(const std::string& commandLine);

// The command-line help, one console line each.
const std::vector<std::string>& CommandLineHelp();

// Which title picture (1..6) a random number 0..53 picks.
int TitlePictureFor(int n);

}  // namespace kolbrix
