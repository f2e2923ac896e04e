#pragma once
#include <string>
#include <vector>

#include "shared_canvas/share_request.h"

namespace kolbrix {

enum class HostChoice { kAny, kWindow, kTerminal };

// The options of a Unix command line ("--help", "--window"...), taken out of the arguments;
// the DOS switches and the file name stay for the editor. Anywhere on the line, up to a "--"
// after which everything is the editor's. An option's text follows it ("--nick Ann") or is
// joined to it with "=" ("--nick=Ann"); --serve and --share take the two arguments after them.
struct LongOptions {
  bool help = false;                   // "--help" or "-h"
  bool version = false;                // "--version"
  HostChoice host = HostChoice::kAny;  // "--window" or "--terminal", the last one given
  ShareRequest share;                  // "--join", "--serve", "--share" and their options
  std::string unknown;                 // the first option not known, empty when all are
  std::string error;                   // what is wrong with the options known, if anything
  std::vector<std::string> arguments;  // the editor's
};
LongOptions TakeLongOptions(const std::vector<std::string>& arguments);

// What "--help" prints: the switches' help, then the options and the environment variables.
std::vector<std::string> LongHelp();

// The program and its version, as "--version" prints it.
std::string VersionLine();

// A line for standard error, "kolbrix: " and the message, whose control bytes (from a file name
// or the environment) are shown as \xNN instead of reaching the terminal.
std::string ErrorLine(const std::string& message);

}  // namespace kolbrix
