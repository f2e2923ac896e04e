#include "core/fatal_error_report.h"

#include <map>

#include "ui/console.h"

#ifndef KOLBRIX_SUPPORT_ADDRESS
#define KOLBRIX_SUPPORT_ADDRESS "support@kolbrix.example"
#endif

namespace kolbrix {

namespace {

const std::map<int, const char*>& ErrorTexts() {
  static const std::map<int, const char*> texts = {
      {2, "File not found "},
      {3, "Path not found "},
      {4, "Too many open files "},
      {5, "File access denied "},
      {6, "Invalid file handle "},
      {8, "Insufficient memory "},
      {12, "Invalid file access code "},
      {15, "Invalid drive number "},
      {16, "Cannot remove current directory "},
      {17, "Cannot rename across drives "},
      {100, "Disk read error "},
      {101, "Disk write error "},
      {102, "File not assigned "},
      {103, "File not open "},
      {104, "File not open for input "},
      {105, "File not open for output "},
      {106, "Invalid numeric format "},
      {150, "Disk is write-protected "},
      {151, "Unknown unit "},
      {152, "Drive not ready "},
      {153, "Unknown command "},
      {154, "CRC error in data "},
      {155, "Bad drive request structure length "},
      {156, "Disk seek error "},
      {157, "Unknown media type "},
      {158, "Sector not found "},
      {159, "Printer out of paper "},
      {160, "Device write fault "},
      {161, "Device read fault "},
      {162, "Hardware failure "},
      {200, "Division by zero "},
      {201, "Range check error "},
      {202, "Stack overflow error "},
      {203, "Heap overflow error "},
      {204, "Invalid pointer operation "},
      {205, "Floating-point overflow "},
      {206, "Floating-point underflow "},
      {207, "Invalid floating-point operation "},
      {208, "Overlay manager not installed "},
      {209, "Overlay file read error "},
      {210, "Object not initialized "},
      {211, "Call to abstract method "},
      {212, "Stream register error "},
      {213, "Collection index out of range "},
      {214, "Collection overflow error "},
  };
  return texts;
}

}  // namespace

std::string ErrorText(int code) {
  const auto found = ErrorTexts().find(code);
  if (found != ErrorTexts().end()) return found->second;
  // A number the table does not know is still worth reporting.
  return "Unknown error " + std::to_string(code) + " ";
}

std::vector<std::string> FatalErrorReport(Context& ctx, ExitStatus& status) {
  if (!status.fatal) return {};
  std::vector<std::string> lines = {
      "Attention!! Kolbrix has come across an error!",
      std::string("Please write down this information and send it via Email to ") +
          KOLBRIX_SUPPORT_ADDRESS + ".",
      "Make sure to include information about when this error occured and any",
      "unusual behavior before the error. You will be notified and the problem will",
      "be fixxed. Thankyou for helping the development of Kolbrix.",
      "",
      "Error Type = " + ErrorText(status.code),
  };
  if (!status.file.empty()) lines.push_back("File = " + status.file);
  lines.insert(lines.end(), status.recovery.begin(), status.recovery.end());
  lines.push_back("");
  SetTextAttribute(ctx, 0x07);
  ctx.pc.vga.SetMode3();
  for (const std::string& line : lines) {
    ConsoleWrite(ctx, line);
    ConsoleWrite(ctx, "\r\n");
  }
  status.fatal = false;
  status.code = 1;
  return lines;
}

}  // namespace kolbrix
