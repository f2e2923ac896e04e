#include "host/window/dropped_files.h"

namespace kolbrix {

bool TakeDroppedFile(const SDL_Event& event, std::deque<std::string>& dropped) {
  if (event.type != SDL_DROPFILE && event.type != SDL_DROPTEXT) return false;
  char* name = event.drop.file;
  const bool file = event.type == SDL_DROPFILE && name;
  if (file) dropped.emplace_back(name);
  SDL_free(name);
  return file;
}

}  // namespace kolbrix
