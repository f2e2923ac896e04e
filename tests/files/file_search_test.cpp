#include "files/file_search.h"

#include <gtest/gtest.h>

namespace kolbrix {
namespace {

TEST(MatchesMask, Table) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  const Case cases[] = {
      {"PIC.ANS", "*.*", true},       {"README", "*.*", true},
      {"pic.ans", "*.ANS", true},     {"old.pic.ans", "*.ANS", true},
      {"PIC.BIN", "*.ANS", false},    {"PIC.ANSI", "*.ANS", false},
      {"PIC", "PIC.*", true},         {"PIC", "*.", true},
      {"PIC.ANS", "*.", false},       {"PICTURE.ANS", "P*E.A*", true},
      {"PICTURE.ANS", "P*X.A*", false}, {"A.B", "?.?", true},
      {"AB.B", "?.?", false},         {"PIC.ANS", "*", true},
      {"PIC.ANS", "PIC*", true},      {"XPIC.ANS", "PIC*", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " / " << c.mask;
}

TEST(IsPageFileName, OnlyPg1ToPg9) {
  for (const char* name : {"KOLBRIX.PG1", "X.PG9", "y.pg5"}) EXPECT_TRUE(IsPageFileName(name)) << name;
  for (const char* name : {"X.PG", "X.P", "X.PG0", "X.PGA", "PG1", "X.PG10"})
    EXPECT_FALSE(IsPageFileName(name)) << name;
}

TEST(SortByName, LetterCaseIgnoredThenUpperCaseFirst) {
  std::vector<std::string> names = {"b.ans", "a.ans", "B1", "A.ANS", "ab", "Ab", "\x80X", "Z"};
  SortByName(names);
  EXPECT_EQ(names, (std::vector<std::string>{"A.ANS", "a.ans", "Ab", "ab", "b.ans", "B1", "Z",
                                             "\x80X"}));
  std::vector<std::string> keepFirst = {"..", "b", "A"};
  SortByName(keepFirst, 1);
  EXPECT_EQ(keepFirst, (std::vector<std::string>{"..", "A", "b"}));
}

}  // namespace
}  // namespace kolbrix
