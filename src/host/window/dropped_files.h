#pragma once
#include <SDL.h>

#include <deque>
#include <string>

namespace kolbrix {

// A file dropped on the window goes to the list the program opens them from, by its name as
// the system gives it; answers whether the event dropped one. SDL leaves the name for the host
// to free, text dropped as well, which is not taken.
bool TakeDroppedFile(const SDL_Event& event, std::deque<std::string>& dropped);

}  // namespace kolbrix
