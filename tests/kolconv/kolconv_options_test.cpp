#include "kolconv/kolconv_options.h"

#include <gtest/gtest.h>

#include "kolconv/conversion.h"

namespace kolbrix::kolconv {
namespace {

ParsedCommandLine Parse(std::vector<std::string> arguments) { return ParseCommandLine(arguments); }
OutputFormat Written(const char* name) { return OutputFormat{WriterNamed(name)}; }

TEST(KolconvOptions, OutputFormatFromToOrExtension) {
  struct Case {
    std::vector<std::string> arguments;
    OutputFormat expected;
  };
  const Case cases[] = {
      {{"a.ans", "-o", "b.PNG"}, kPngImage},
      {{"a.ans", "-o", "dir.x/b.cpp"}, Written("c")},
      {{"a.ans", "-o", "b.c"}, Written("c")},
      {{"a.ans", "-o", "b.txt", "--to", "asc"}, Written("asc")},
      {{"a.ans", "--to=utf8"}, Written("utf8")},
      {{"a.ans", "b.ans", "-d", "out", "-t", "BIN"}, Written("bin")},
      {{"a.bin", "-o", "b.exe"}, Written("exe")},
      {{"a.bin", "-o", "b.pas"}, Written("pas")},
      {{"a.bin", "-o", "b.asm"}, Written("asm")},
      {{"a.bin", "-o", "b.adf"}, Written("adf")},
      {{"a.bin", "-o", "b.XB"}, Written("xb")},
      {{"a.bin", "-o", "b", "--to", "xbin"}, Written("xb")},
      {{"a.bin", "-o", "b.PCB"}, Written("pcb")},
      {{"a.bin", "-o", "b.avt"}, Written("avt")},
      {{"a.bin", "-o", "b.wwv"}, Written("wwv")},
      {{"a.bin", "-o", "b.an1"}, Written("an1")},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = Parse(c.arguments);
    ASSERT_EQ(parsed.error, "") << c.arguments[0];
    ASSERT_TRUE(parsed.options.to);
    EXPECT_EQ(*parsed.options.to, c.expected) << c.arguments[2];
  }
}

TEST(KolconvOptions, Settings) {
  ParsedCommandLine parsed =
      Parse({"--ansi-header", "home", "--ascii-80", "--name", "pic", "--dots", "9", "--scale=2",
             "--sauce-title", "T", "-j", "3", "-q", "--to", "ans", "x.pip", "--", "-odd.ans", "-o", "y.ans"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_EQ(o.ansiSavingMethod, 2);
  EXPECT_TRUE(o.ascii80);
  EXPECT_EQ(o.name, "PIC");
  EXPECT_EQ(o.dots, 9);
  EXPECT_EQ(o.scale, 2);
  EXPECT_EQ(o.sauceTitle, "T");
  EXPECT_EQ(o.jobs, 3);
  EXPECT_TRUE(o.quiet);
  // After "--" everything is an input, also what looks like an option.
  EXPECT_EQ(o.inputs, (std::vector<std::string>{"x.pip", "-odd.ans", "-o", "y.ans"}));
}

// Short options bundle and take their value attached, long ones take it after '=', and inputs
// may stand between the options.
TEST(KolconvOptions, TheGnuForms) {
  struct Case {
    std::vector<std::string> arguments;
    OutputFormat to;
    int jobs;
    bool quiet;
  };
  const Case cases[] = {
      {{"-qj2", "--to=png", "a.ans"}, kPngImage, 2, true},
      {{"-tutf8", "a.ans"}, Written("utf8"), 0, false},
      {{"a.ans", "-j4", "-t", "bin"}, Written("bin"), 4, false},
      {{"--jobs=3", "a.ans", "--quiet", "--to", "xb"}, Written("xb"), 3, true},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = Parse(c.arguments);
    ASSERT_EQ(parsed.error, "") << c.arguments[0];
    EXPECT_EQ(parsed.options.to, c.to) << c.arguments[0];
    EXPECT_EQ(parsed.options.jobs, c.jobs) << c.arguments[0];
    EXPECT_EQ(parsed.options.quiet, c.quiet) << c.arguments[0];
    EXPECT_EQ(parsed.options.inputs, std::vector<std::string>{"a.ans"}) << c.arguments[0];
  }
  EXPECT_TRUE(Parse({"--version"}).options.version);
  // The hint to --help is the caller's, once: the messages themselves carry none.
  EXPECT_EQ(Parse({"a.ans", "--to", "jpg"}).error, "unknown output format 'jpg'");
  EXPECT_EQ(Parse({"a.ans", "-z"}).error, "unknown option -z");
  EXPECT_EQ(Parse({"a.ans", "--to"}).error, "--to needs a value");
}

TEST(KolconvOptions, Errors) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"a.ans"},                              // no output format
      {"a.ans", "-o", "b.xyz"},               // unknown extension
      {"a.ans", "b.ans", "-o", "c.png"},      // -o with several inputs
      {"a.ans", "-o", "c.png", "-d", "dir"},  // both
      {"a.ans", "--to", "jpg"},
      {"a.ans", "--to"},
      {"a.ans", "--to", "png", "--dots", "10"},
      {"a.ans", "--to", "png", "--scale", "0"},
      {"a.ans", "--to", "png", "--scale", "9"},
      {"a.ans", "--to", "png", "--columns", "0"},
      {"a.ans", "--to", "png", "--columns", "4097"},
      {"a.ans", "--to", "c", "--name", "X"},
      // Written into the source as given: only an identifier.
      {"a.ans", "--to", "c", "--name", "\x1b]2;X\a"},
      {"a.ans", "--to", "c", "--name", "MY PIC"},
      {"a.ans", "--to", "c", "--name", "9LIVES"},
      {"a.ans", "--to", "c", "--name", "A*/X"},
      {"a.ans", "--to", "png", "--sauce-title", "T"},  // a record cannot follow a PNG image
      {"a.ans", "--to", "ans", "--ansi-header", "top"},
      {"a.ans", "--to", "exe", "--exe-stub", "bios"},
      {"a.ans", "--to", "ans", "--from", "rip"},
      {"a.ans", "--to", "ans", "--bogus"},
      {"a.ans", "--to", "ans", "-j", "0"},
  };
  for (const auto& arguments : bad) {
    ParsedCommandLine parsed = Parse(arguments);
    EXPECT_NE(parsed.error, "") << (arguments.empty() ? "" : arguments.back());
  }
  EXPECT_EQ(Parse({"a.ans", "--info"}).error, "");
  EXPECT_EQ(Parse({"a.ans", "--to", "c", "--name", "my_pic2"}).options.name, "MY_PIC2");
  EXPECT_EQ(Parse({"a.ans", "-o", "a.exe"}).options.exeStub, ExeStub::kDosWrite);
  EXPECT_EQ(Parse({"a.ans", "-o", "a.exe", "--exe-stub=FAST"}).options.exeStub, ExeStub::kFast);
  EXPECT_TRUE(Parse({"--help"}).options.help);
}

// The common renderers' names beside kolconv's own; the last of two that set one thing wins.
TEST(KolconvOptions, DrawingSwitches) {
  struct Case {
    std::vector<std::string> switches;
    int dots, scale, columns;
  };
  const Case cases[] = {
      {{}, 8, 1, 0},
      {{"--9"}, 9, 1, 0},
      {{"--9", "--dots", "8"}, 8, 1, 0},
      {{"--retina"}, 8, 2, 0},
      {{"--retina", "--scale", "8"}, 8, 8, 0},
      {{"--scale=8", "--retina"}, 8, 2, 0},
      {{"--columns", "160"}, 8, 1, 160},
      {{"--columns=4096", "--columns", "1"}, 8, 1, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.switches;
    arguments.insert(arguments.end(), {"a.ans", "-o", "a.png"});
    ParsedCommandLine parsed = Parse(arguments);
    ASSERT_EQ(parsed.error, "") << ::testing::PrintToString(c.switches);
    EXPECT_EQ(parsed.options.dots.value_or(8), c.dots) << ::testing::PrintToString(c.switches);
    EXPECT_EQ(parsed.options.scale, c.scale) << ::testing::PrintToString(c.switches);
    EXPECT_EQ(parsed.options.columns, c.columns) << ::testing::PrintToString(c.switches);
  }
}

TEST(KolconvOptions, OutputPathsAndIdentifiers) {
  Options o;
  o.to = kPngImage;
  o.directory = "out";
  EXPECT_EQ(OutputPathFor(o, "/pics/ELM.ANS"), "out/ELM.png");
  EXPECT_EQ(OutputPathFor(o, "noext"), "out/noext.png");
  EXPECT_EQ(OutputPathFor(o, "a.tar.ans"), "out/a.tar.png");

  EXPECT_EQ(DefaultIdentifier("dir/ns-bp09.ans"), "NS_BP09");
  EXPECT_EQ(DefaultIdentifier("43-25ln01.ans"), "_43_25LN01");
  EXPECT_EQ(DefaultIdentifier("x.ans"), "PICTURE");
  EXPECT_EQ(DefaultIdentifier("WHATHAPPENEDWITHLUCIANOAYRES.ANS"), "WHATHAPPENEDWITHLUCI");
}

}  // namespace
}  // namespace kolbrix::kolconv
