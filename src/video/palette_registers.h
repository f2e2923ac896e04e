#pragma once
#include <array>
#include <cstdint>

#include "state/context.h"

namespace kolbrix {

// The colour registers through the DAC ports, and the copies the editor keeps of them.
std::array<uint8_t, 3> ReadDacRegister(Context& ctx, int reg);
void WriteDacRegister(Context& ctx, int reg, uint8_t red, uint8_t green, uint8_t blue);
void ReadPalette(Context& ctx, Palette& into);
void WritePalette(Context& ctx, const Palette& from);

void CaptureWorkingPalette(Context& ctx);
void ApplyWorkingPalette(Context& ctx);
void CaptureDefaultPalette(Context& ctx);
void ApplyDefaultPalette(Context& ctx);
// WorkingPalette <-> SavedPalette; neither touches the DAC.
void BackupPalette(Context& ctx);
void RestorePalette(Context& ctx);

}  // namespace kolbrix
