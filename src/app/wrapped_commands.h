#pragma once
#include <string>

#include "state/context.h"

namespace kolbrix {

// The commands that take over the whole screen, wrapped so that the picture's colours and font
// survive them, and the ones that need the mouse area set again afterwards.
void WrappedFontEditor(Context& ctx);         // ALT-F, only in video mode 1
void WrappedHelp(Context& ctx);               // ALT-H
void WrappedConfigScreen(Context& ctx);       // ALT-K
void WrappedLoad(Context& ctx);               // ALT-L
// A file dropped on the window: ALT-L's steps, with the file named.
void WrappedLoadNamed(Context& ctx, const std::string& path);
void WrappedSave(Context& ctx);               // ALT-S
void WrappedSelectScreenColors(Context& ctx); // ALT-A
void WrappedSwitchPage(Context& ctx);         // ALT-N

}  // namespace kolbrix
