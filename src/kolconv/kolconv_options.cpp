#include "kolconv/kolconv_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "text/upper_case.h"

namespace kolbrix::kolconv {

const char kUsage[] =
    "Usage: kolconv [OPTION]... INPUT... [-o OUTPUT | -d DIR]\n"
    "Convert text-mode pictures between the formats of Kolbrix, or draw them as PNG.\n"
    "\n"
    "Inputs are read by extension as the editor loads them: .BIN, .ADF, .XB, .PIP, .PCB,\n"
    ".AVT, .WWV, .AN1, .TND and .IDF in any case, everything else as ANSI (with WWIV's heart\n"
    "codes when it has them and no escape sequence). Without -o or -d the result goes to\n"
    "standard output.\n"
    "\n"
    "  -o, --output FILE       write to FILE (one input only; - is standard output)\n"
    "  -d, --directory DIR     write one file per input into DIR, named after the input\n"
    "  -t, --to FORMAT         output format: ans, asc, bin, adf, xb, c (or cpp), pas, asm,\n"
    "                          exe, png, utf8 (24-bit colour ANSI for today's terminals),\n"
    "                          or the BBS colour codes pcb, avt, wwv, an1 (Renegade);\n"
    "                          by default taken from the extension of FILE\n"
    "      --from FORMAT       read every input as ans, bin, adf, pip, xb, pcb, avt, wwv,\n"
    "                          an1, tnd or idf\n"
    "      --ansi-header KIND  header of ANSI and EXE output: clear (default), home, none\n"
    "      --ascii-80          ASCII output keeps the 80th column\n"
    "      --exe-stub KIND     how an EXE types the picture: dos (default; one DOS write,\n"
    "                          shown by any DOS console) or fast (INT 29h, for ANSI.SYS)\n"
    "      --name ID           identifier of C, Pascal and assembler output (2 to 20\n"
    "                          characters; by default from the input's name)\n"
    "      --sauce-title TEXT  append a SAUCE record with this title (ans, asc, bin, adf)\n"
    "      --sauce-author TEXT   ... and this author\n"
    "      --sauce-group TEXT    ... and this group\n"
    "      --dots 8|9          PNG cell width in dots (default 8)\n"
    "      --scale N           PNG pixels per dot, 1 to 4 (default 1)\n"
    "      --info              print size, last used row and SAUCE fields of each input\n"
    "  -j, --jobs N            convert N pictures at a time (default: one per core)\n"
    "  -q, --quiet             no progress bar and no summary\n"
    "      --force             replace an output file of your own that is write-protected\n"
    "  -h, --help              show this help and exit\n"
    "\n"
    "Exit status: 0 when every input was converted, 1 when any failed, 2 for a bad\n"
    "command line.\n";

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::optional<int> Integer(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "ans, bin, adf or pip"
std::string FormatNames() {
  std::string names;
  const auto formats = PictureFormats();
  for (std::size_t i = 0; i < formats.size(); ++i)
    names += (i == 0 ? "" : i + 1 == formats.size() ? " or " : ", ") + std::string(formats[i].name);
  return names;
}

}  // namespace

std::optional<OutputFormat> OutputFormatNamed(std::string name) {
  name = Lower(name);
  if (name == "ans" || name == "ansi") return OutputFormat::Ansi;
  if (name == "asc" || name == "ascii") return OutputFormat::Ascii;
  if (name == "bin") return OutputFormat::Bin;
  if (name == "adf") return OutputFormat::Adf;
  if (name == "xb" || name == "xbin") return OutputFormat::Xbin;
  if (name == "c" || name == "cpp") return OutputFormat::C;
  if (name == "pas") return OutputFormat::Pascal;
  if (name == "asm") return OutputFormat::Asm;
  if (name == "exe") return OutputFormat::Exe;
  if (name == "png") return OutputFormat::Png;
  if (name == "utf8") return OutputFormat::Utf8;
  if (name == "pcb" || name == "pcboard") return OutputFormat::Pcb;
  if (name == "avt" || name == "avatar") return OutputFormat::Avatar;
  if (name == "wwv" || name == "wwiv") return OutputFormat::Wwiv;
  if (name == "an1" || name == "renegade") return OutputFormat::Renegade;
  return std::nullopt;
}

std::optional<OutputFormat> OutputFormatForPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  return OutputFormatNamed(path.substr(dot + 1));
}

std::string ExtensionFor(OutputFormat format) {
  switch (format) {
    case OutputFormat::Ansi: return ".ans";
    case OutputFormat::Ascii: return ".asc";
    case OutputFormat::Bin: return ".bin";
    case OutputFormat::Adf: return ".adf";
    case OutputFormat::Xbin: return ".xb";
    case OutputFormat::C: return ".cpp";
    case OutputFormat::Pascal: return ".pas";
    case OutputFormat::Asm: return ".asm";
    case OutputFormat::Exe: return ".exe";
    case OutputFormat::Png: return ".png";
    case OutputFormat::Utf8: return ".utf8";
    case OutputFormat::Pcb: return ".pcb";
    case OutputFormat::Avatar: return ".avt";
    case OutputFormat::Wwiv: return ".wwv";
    case OutputFormat::Renegade: return ".an1";
  }
  return "";
}

bool IsBinary(OutputFormat format) {
  return format == OutputFormat::Bin || format == OutputFormat::Adf ||
         format == OutputFormat::Xbin || format == OutputFormat::Exe || format == OutputFormat::Png;
}

bool TakesSauce(OutputFormat format) {
  return format == OutputFormat::Ansi || format == OutputFormat::Ascii ||
         format == OutputFormat::Bin || format == OutputFormat::Adf;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  Options& o = parsed.options;
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  bool onlyInputs = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    if (onlyInputs || argument.empty() || argument[0] != '-' || argument == "-") {
      o.inputs.push_back(argument);
      continue;
    }
    if (argument == "--") {
      onlyInputs = true;
      continue;
    }
    // --option=value is the same as --option value.
    std::optional<std::string> attached;
    if (argument.rfind("--", 0) == 0) {
      if (std::size_t equals = argument.find('='); equals != std::string::npos) {
        attached = argument.substr(equals + 1);
        argument.resize(equals);
      }
    }
    std::string value;
    auto takeValue = [&]() -> bool {
      if (attached) {
        value = *attached;
        return true;
      }
      if (i + 1 >= arguments.size()) return false;
      value = arguments[++i];
      return true;
    };
    auto needsValue = [&](const char* what) { return fail(argument + " needs " + what); };

    if (argument == "-h" || argument == "--help") {
      o.help = true;
    } else if (argument == "-o" || argument == "--output") {
      if (!takeValue()) return needsValue("a file name");
      o.output = value;
    } else if (argument == "-d" || argument == "--directory") {
      if (!takeValue()) return needsValue("a directory");
      o.directory = value;
    } else if (argument == "-t" || argument == "--to") {
      if (!takeValue()) return needsValue("a format");
      o.to = OutputFormatNamed(value);
      if (!o.to) return fail("unknown output format '" + value + "' (see --help)");
    } else if (argument == "--from") {
      if (!takeValue()) return needsValue("a format");
      o.from = FormatNamed(value);
      if (o.from == nullptr) return fail("unknown input format '" + value + "' (" + FormatNames() + ")");
    } else if (argument == "--ansi-header") {
      if (!takeValue()) return needsValue("clear, home or none");
      const std::string h = Lower(value);
      if (h == "clear") o.ansiSavingMethod = 1;
      else if (h == "home") o.ansiSavingMethod = 2;
      else if (h == "none") o.ansiSavingMethod = 3;
      else return fail("--ansi-header takes clear, home or none, not '" + value + "'");
    } else if (argument == "--exe-stub") {
      if (!takeValue()) return needsValue("dos or fast");
      const std::string kind = Lower(value);
      if (kind == "dos") o.exeStub = ExeStub::kDosWrite;
      else if (kind == "fast") o.exeStub = ExeStub::kFast;
      else return fail("--exe-stub takes dos or fast, not '" + value + "'");
    } else if (argument == "--ascii-80") {
      o.ascii80 = true;
    } else if (argument == "--name") {
      if (!takeValue()) return needsValue("an identifier");
      value = UpperCase(value);
      if (value.size() < 2 || value.size() > 20)
        return fail("--name takes an identifier of 2 to 20 characters");
      o.name = value;
    } else if (argument == "--sauce-title" || argument == "--sauce-author" ||
               argument == "--sauce-group") {
      if (!takeValue()) return needsValue("a text");
      (argument == "--sauce-title" ? o.sauceTitle
       : argument == "--sauce-author" ? o.sauceAuthor
                                      : o.sauceGroup) = value;
      o.sauce = true;
    } else if (argument == "--dots") {
      if (!takeValue()) return needsValue("8 or 9");
      auto dots = Integer(value);
      if (!dots || (*dots != 8 && *dots != 9)) return fail("--dots takes 8 or 9");
      o.dots = *dots;
    } else if (argument == "--scale") {
      if (!takeValue()) return needsValue("a number");
      auto scale = Integer(value);
      if (!scale || *scale < 1 || *scale > 4) return fail("--scale takes 1 to 4");
      o.scale = *scale;
    } else if (argument == "--crop") {
      o.crop = true;
    } else if (argument == "--info") {
      o.info = true;
    } else if (argument == "-j" || argument == "--jobs") {
      if (!takeValue()) return needsValue("a number");
      auto jobs = Integer(value);
      if (!jobs || *jobs < 1 || *jobs > 1024) return fail("--jobs takes a number from 1 to 1024");
      o.jobs = *jobs;
    } else if (argument == "-q" || argument == "--quiet") {
      o.quiet = true;
    } else if (argument == "--force") {
      o.force = true;
    } else {
      return fail("unknown option " + argument + " (see --help)");
    }
  }
  if (o.help) return parsed;

  if (o.inputs.empty()) return fail("no input files (see --help)");
  if (!o.output.empty() && !o.directory.empty()) return fail("give -o or -d, not both");
  if (!o.output.empty() && o.output != "-" && o.inputs.size() > 1)
    return fail("-o takes one input; use -d DIR for several");
  const bool converting = !o.output.empty() || !o.directory.empty() || o.to || !o.info;
  if (converting && !o.to) {
    if (!o.output.empty() && o.output != "-") {
      o.to = OutputFormatForPath(o.output);
      if (!o.to) return fail("cannot tell the output format from '" + o.output + "': use --to");
    } else {
      return fail("no output format: use --to FORMAT or -o FILE.EXT");
    }
  }
  if (o.sauce && o.to && !TakesSauce(*o.to))
    return fail("a SAUCE record can follow ans, asc, bin and adf output only");
  return parsed;
}

}  // namespace kolbrix::kolconv
