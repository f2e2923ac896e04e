#include "kolconv/kolconv_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <getopt.h>

#include "formats/source_export.h"
#include "page/picture.h"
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
    "                          exe, png, apng or gif (an animation: its frames, and blink),\n"
    "                          utf8 (24-bit colour ANSI for today's terminals),\n"
    "                          or the BBS colour codes pcb, avt, wwv, an1 (Renegade);\n"
    "                          by default taken from the extension of FILE\n"
    "      --from FORMAT       read every input as ans, bin, adf, pip, xb, pcb, avt, wwv,\n"
    "                          an1, tnd or idf\n"
    "      --input-encoding E  ANSI inputs are cp437, utf8 (as today's terminal editors\n"
    "                          write them) or auto (default: UTF-8 when the file is\n"
    "                          valid UTF-8 of glyphs code page 437 has, and no SAUCE\n"
    "                          record names a font)\n"
    "      --ansi-header KIND  header of ANSI and EXE output: clear (default), home, none\n"
    "      --ascii-80          ASCII output keeps the 80th column\n"
    "      --exe-stub KIND     how an EXE types the picture: dos (default; one DOS write,\n"
    "                          shown by any DOS console) or fast (INT 29h, for ANSI.SYS)\n"
    "      --name ID           identifier of C, Pascal and assembler output (2 to 20\n"
    "                          letters, digits and _; by default from the input's name)\n"
    "      --sauce-title TEXT  the title of the SAUCE record that follows the output\n"
    "                          (ans, asc, bin, adf, xb, pcb, avt); the input's own record\n"
    "                          is kept, its fields under these\n"
    "      --sauce-author TEXT   ... its author\n"
    "      --sauce-group TEXT    ... its group\n"
    "      --no-sauce          keep no record of the input (a BIN of another width than 80\n"
    "                          still gets one: its width has no other place)\n"
    "      --safe-controls     text output (ans, asc, exe and the BBS codes) writes the\n"
    "                          nearest other glyph for those of control bytes, which\n"
    "                          other programs take as controls\n"
    "      --columns N         read ANSI, BIN, PIP and BBS-code inputs N columns wide\n"
    "                          (1 to 4096), also when their SAUCE record gives a width;\n"
    "                          by default the record's width, else 80\n"
    "      --crop              ans, asc, adf and BBS-code output of a wider picture keeps\n"
    "                          its left 80 columns (c, pas, asm, exe: its top 400 rows too)\n"
    "      --frames            PNG: one numbered image per frame of an ANSI animation\n"
    "                          (before each clear of the screen; see --baud)\n"
    "      --baud N            frames as a modem of N bits a second shows them: one every\n"
    "                          tenth of a second (png --frames, apng, gif)\n"
    "      --dots 8|9          PNG cell width in dots (default 8)\n"
    "      --9                 the same as --dots 9\n"
    "      --scale N           PNG pixels per dot, 1 to 8 (default 1)\n"
    "      --retina            the same as --scale 2\n"
    "      --blink             PNG and utf8: attribute bit 7 blinks (a PNG shows the\n"
    "                          first frame; backgrounds 0 to 7 only)\n"
    "      --ice               PNG and utf8: attribute bit 7 is a bright background (the default)\n"
    "      --font 8x16|8x8     PNG: the VGA's 8x16 font (default) or its 8x8 font in\n"
    "                          8-line cells, as in 50-row text; an ADF, XBin or iCEDraw\n"
    "                          picture's own font is drawn in 16-line cells\n"
    "      --sauce             PNG: letter spacing, blink (iCE colours off) and font\n"
    "                          (IBM VGA, IBM VGA50) from the input's SAUCE record; the\n"
    "                          switches above win over it\n"
    "      --info              print size, last used row and SAUCE fields of each input\n"
    "  -j, --jobs N            convert N pictures at a time (default: one per core)\n"
    "  -q, --quiet             no progress bar and no summary\n"
    "      --force             replace an output file of your own that is write-protected\n"
    "  -h, --help              show this help and exit\n"
    "      --version           show the version and exit\n"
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
  if (Lower(name) == "png") return kPngImage;
  if (Lower(name) == "apng") return kApngImage;
  if (Lower(name) == "gif") return kGifImage;
  if (const PictureWriter* writer = WriterNamed(name)) return OutputFormat{writer};
  return std::nullopt;
}

std::optional<OutputFormat> OutputFormatForPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  return OutputFormatNamed(path.substr(dot + 1));
}

std::string ExtensionFor(OutputFormat format) {
  if (format.IsImage())
    return format.image == ImageKind::kGif ? ".gif" : format.image == ImageKind::kApng ? ".apng" : ".png";
  return Lower(format.writer->extension);
}

bool IsBinary(OutputFormat format) { return format.IsImage() || format.writer->binary; }

bool TakesSauce(OutputFormat format) { return !format.IsImage() && format.writer->takesSauce; }

namespace {

// Every option by its long name; the short ones take the letter as getopt_long's value, the
// others a number past any character.
constexpr int kLongOnly = 256;
// Eight pixels a dot already draw an 80-column picture 5 760 pixels wide.
constexpr int kMaxScale = 8;
const option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"directory", required_argument, nullptr, 'd'},
    {"to", required_argument, nullptr, 't'},
    {"from", required_argument, nullptr, kLongOnly},
    {"input-encoding", required_argument, nullptr, kLongOnly},
    {"ansi-header", required_argument, nullptr, kLongOnly},
    {"ascii-80", no_argument, nullptr, kLongOnly},
    {"exe-stub", required_argument, nullptr, kLongOnly},
    {"name", required_argument, nullptr, kLongOnly},
    {"sauce-title", required_argument, nullptr, kLongOnly},
    {"sauce-author", required_argument, nullptr, kLongOnly},
    {"sauce-group", required_argument, nullptr, kLongOnly},
    {"no-sauce", no_argument, nullptr, kLongOnly},
    {"safe-controls", no_argument, nullptr, kLongOnly},
    {"frames", no_argument, nullptr, kLongOnly},
    {"baud", required_argument, nullptr, kLongOnly},
    {"columns", required_argument, nullptr, kLongOnly},
    {"dots", required_argument, nullptr, kLongOnly},
    {"9", no_argument, nullptr, kLongOnly},
    {"scale", required_argument, nullptr, kLongOnly},
    {"retina", no_argument, nullptr, kLongOnly},
    {"blink", no_argument, nullptr, kLongOnly},
    {"ice", no_argument, nullptr, kLongOnly},
    {"font", required_argument, nullptr, kLongOnly},
    {"sauce", no_argument, nullptr, kLongOnly},
    {"crop", no_argument, nullptr, kLongOnly},
    {"info", no_argument, nullptr, kLongOnly},
    {"jobs", required_argument, nullptr, 'j'},
    {"quiet", no_argument, nullptr, 'q'},
    {"force", no_argument, nullptr, kLongOnly},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kLongOnly},
    {nullptr, 0, nullptr, 0},
};
// Leading ':' so that a missing value comes back as ':' rather than as a printed complaint.
const char kShortOptions[] = ":o:d:t:j:qh";

// "--output" for 'o' or for the long option at index.
std::string OptionName(int code, int index) {
  if (code == kLongOnly && index >= 0) return std::string("--") + kLongOptions[index].name;
  for (const option& o : kLongOptions)
    if (o.name != nullptr && o.val == code) return std::string("--") + o.name;
  return std::string("-") + char(code);
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  Options& o = parsed.options;
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  std::vector<std::string> words{"kolconv"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  optind = 0;  // glibc: start afresh, also when called again
  opterr = 0;
  for (;;) {
    int index = -1;
    const int code = getopt_long(int(words.size()), argv.data(), kShortOptions, kLongOptions, &index);
    if (code == -1) break;
    if (code == '?') {
      const std::string given = optopt != 0 ? std::string("-") + char(optopt) : argv[optind - 1];
      return fail("unknown option " + given);
    }
    if (code == ':') {
      const std::string given = optopt == kLongOnly ? std::string(argv[optind - 1]) : OptionName(optopt, -1);
      return fail(given.substr(0, given.find('=')) + " needs a value");
    }
    const std::string argument = OptionName(code, index);
    std::string value = optarg != nullptr ? optarg : "";

    if (argument == "--help") {
      o.help = true;
    } else if (argument == "--version") {
      o.version = true;
    } else if (argument == "--output") {
      o.output = value;
    } else if (argument == "--directory") {
      o.directory = value;
    } else if (argument == "--to") {
      o.to = OutputFormatNamed(value);
      if (!o.to) return fail("unknown output format '" + value + "'");
    } else if (argument == "--from") {
      o.from = FormatNamed(value);
      if (o.from == nullptr) return fail("unknown input format '" + value + "' (" + FormatNames() + ")");
    } else if (argument == "--input-encoding") {
      const std::string encoding = Lower(value);
      if (encoding == "auto") o.inputEncoding = TextEncoding::kAuto;
      else if (encoding == "cp437") o.inputEncoding = TextEncoding::kCp437;
      else if (encoding == "utf8" || encoding == "utf-8") o.inputEncoding = TextEncoding::kUtf8;
      else return fail("--input-encoding takes cp437, utf8 or auto, not '" + value + "'");
    } else if (argument == "--ansi-header") {
      const std::string h = Lower(value);
      if (h == "clear") o.ansiSavingMethod = 1;
      else if (h == "home") o.ansiSavingMethod = 2;
      else if (h == "none") o.ansiSavingMethod = 3;
      else return fail("--ansi-header takes clear, home or none, not '" + value + "'");
    } else if (argument == "--exe-stub") {
      const std::string kind = Lower(value);
      if (kind == "dos") o.exeStub = ExeStub::kDosWrite;
      else if (kind == "fast") o.exeStub = ExeStub::kFast;
      else return fail("--exe-stub takes dos or fast, not '" + value + "'");
    } else if (argument == "--ascii-80") {
      o.ascii80 = true;
    } else if (argument == "--name") {
      value = UpperCase(value);
      // Written into the source as it is: anything else would break it, or carry control bytes.
      if (!IsSourceIdentifier(value))
        return fail("--name takes an identifier of 2 to 20 letters, digits and _ (not first a "
                    "digit), not '" + value + "'");
      o.name = value;
    } else if (argument == "--sauce-title" || argument == "--sauce-author" ||
               argument == "--sauce-group") {
      (argument == "--sauce-title" ? o.sauceTitle
       : argument == "--sauce-author" ? o.sauceAuthor
                                      : o.sauceGroup) = value;
    } else if (argument == "--no-sauce") {
      o.noSauce = true;
    } else if (argument == "--safe-controls") {
      o.safeControls = true;
    } else if (argument == "--frames") {
      o.frames = true;
    } else if (argument == "--baud") {
      auto baud = Integer(value);
      if (!baud || *baud < 300 || *baud > 1000000) return fail("--baud takes 300 to 1000000");
      o.baud = *baud;
    } else if (argument == "--dots") {
      auto dots = Integer(value);
      if (!dots || (*dots != 8 && *dots != 9)) return fail("--dots takes 8 or 9");
      o.dots = *dots;
    } else if (argument == "--9") {
      o.dots = 9;
    } else if (argument == "--columns") {
      auto columns = Integer(value);
      if (!columns || *columns < 1 || *columns > kMaxPictureWidth)
        return fail("--columns takes 1 to " + std::to_string(kMaxPictureWidth));
      o.columns = *columns;
    } else if (argument == "--scale") {
      auto scale = Integer(value);
      if (!scale || *scale < 1 || *scale > kMaxScale)
        return fail("--scale takes 1 to " + std::to_string(kMaxScale));
      o.scale = *scale;
    } else if (argument == "--retina") {
      o.scale = 2;
    } else if (argument == "--blink" || argument == "--ice") {
      o.blink = argument == "--blink";
    } else if (argument == "--font") {
      const std::string font = Lower(value);
      if (font != "8x16" && font != "8x8") return fail("--font takes 8x16 or 8x8, not '" + value + "'");
      o.font8x8 = font == "8x8";
    } else if (argument == "--sauce") {
      o.useSauce = true;
    } else if (argument == "--crop") {
      o.crop = true;
    } else if (argument == "--info") {
      o.info = true;
    } else if (argument == "--jobs") {
      auto jobs = Integer(value);
      if (!jobs || *jobs < 1 || *jobs > 1024) return fail("--jobs takes a number from 1 to 1024");
      o.jobs = *jobs;
    } else if (argument == "--quiet") {
      o.quiet = true;
    } else if (argument == "--force") {
      o.force = true;
    }
  }
  // getopt_long moved the inputs behind the options.
  for (int i = optind; i < int(words.size()); ++i) o.inputs.push_back(argv[std::size_t(i)]);
  if (o.help || o.version) return parsed;

  if (o.inputs.empty()) return fail("no input files");
#ifndef KOLBRIX_HAVE_GIF
  if (o.to == kGifImage) return fail("this kolconv was built without giflib: no gif output");
#endif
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
  if (o.frames && o.to && !o.to->IsPng())
    return fail("--frames draws PNG images, one a frame (--to apng or gif makes one animation)");
  if (o.frames && (o.output.empty() || o.output == "-") && o.directory.empty())
    return fail("--frames writes numbered files: give -o FILE.png or -d DIR");
  if (o.baud > 0 && o.to && !o.to->IsImage())
    return fail("--baud times the frames of png --frames, apng and gif output");
  const bool newFields = o.sauceTitle || o.sauceAuthor || o.sauceGroup;
  if (newFields && o.to && !TakesSauce(*o.to)) {
    std::vector<std::string> takers;
    for (const PictureWriter& writer : PictureWriters())
      if (writer.takesSauce) takers.push_back(writer.name);
    std::string list;
    for (std::size_t i = 0; i < takers.size(); ++i)
      list += (i == 0 ? "" : i + 1 == takers.size() ? " and " : ", ") + takers[i];
    return fail("a SAUCE record can follow " + list + " output only");
  }
  return parsed;
}

}  // namespace kolbrix::kolconv
