#include "app/command_line.h"

namespace kolbrix {

namespace {
bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }
}  // namespace

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const std::string& argument : arguments) joined += argument;
  if (joined.size() > 80) joined.resize(80);
  return joined;
}

CommandLineSwitches FindSwitches(const std::string& commandLine) {
  return {Contains(commandLine, "/?"), Contains(commandLine, "/Q"), Contains(commandLine, "/M"),
          Contains(commandLine, "/T")};
}

const std::vector<std::string>& CommandLineHelp() {
  static const std::vector<std::string> lines = {
      "",
      "Kolbrix(tm) Command Line Options: ",
      "----------------------------------",
      "Syntax:",
      "  KOLBRIX [switches] <FILENAME.EXT>",
      "",
      "Switches:",
      "  /Q        Load up Quickly, Skipping all Opening Effects",
      "  /M        Disable Mouse Support",
      "  /T        Disable Timeslicing while Idle",
      "  /?        This Help Screen",
      "",
      "FILENAME.EXT - The File you would like to load at Startup",
      "",
      " * Type of File Loaded will be determined by its Extension",
  };
  return lines;
}

int TitlePictureFor(int n) {
  if (n <= 9) return 1;
  if (n <= 18) return 2;
  if (n <= 27) return 3;
  if (n <= 36) return 4;
  if (n <= 45) return 5;
  return 6;
}

}  // namespace kolbrix
