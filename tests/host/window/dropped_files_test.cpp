#include "host/window/dropped_files.h"

#include <gtest/gtest.h>

namespace kolbrix {
namespace {

SDL_Event Drop(uint32_t type, const char* name) {
  SDL_Event event{};
  event.type = type;
  event.drop.file = name ? SDL_strdup(name) : nullptr;
  return event;
}

TEST(DroppedFiles, AFileGoesToTheListByItsNameAsGivenAndTextDoesNot) {
  std::deque<std::string> dropped;
  EXPECT_TRUE(TakeDroppedFile(Drop(SDL_DROPFILE, "/home/me/my pic\\*|04\xE9.ans"), dropped));
  EXPECT_FALSE(TakeDroppedFile(Drop(SDL_DROPTEXT, "some text"), dropped));
  EXPECT_FALSE(TakeDroppedFile(Drop(SDL_DROPBEGIN, nullptr), dropped));
  EXPECT_FALSE(TakeDroppedFile(Drop(SDL_KEYDOWN, nullptr), dropped));
  EXPECT_TRUE(TakeDroppedFile(Drop(SDL_DROPFILE, "/tmp/second.bin"), dropped));
  EXPECT_EQ(dropped, (std::deque<std::string>{"/home/me/my pic\\*|04\xE9.ans", "/tmp/second.bin"}));
}

}  // namespace
}  // namespace kolbrix
