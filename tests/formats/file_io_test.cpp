#include "formats/picture_input.h"

#include <gtest/gtest.h>

#include "format_test_support.h"

namespace kolbrix {
namespace {

TEST(PictureInput, MissingOrDirectory) {
  testing::TempDir dir;
  PictureInput missing;
  FormatResult result = missing.Open(dir / "NONE.BIN");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("NONE.BIN"), std::string::npos);
  PictureInput directory;
  EXPECT_FALSE(directory.Open(dir.path().string()).ok());
}

}  // namespace
}  // namespace kolbrix
