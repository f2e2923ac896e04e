#pragma once
#include <array>
#include <cstdint>

namespace kolbrix {

// The twelve user options, in the byte order of KOLBRIX.CFG.
struct ConfigRecord {
  uint8_t tabJumpLength = 5;
  uint8_t sortFileList = 1;
  uint8_t confirmOnDeletion = 1;
  uint8_t confirmOnOverwrite = 1;
  uint8_t confirmToClearPage = 1;
  uint8_t systemBeeps = 1;
  uint8_t ansiSavingMethod = 1;  // 1 clear screen, 2 home cursor, 3 none
  uint8_t ansiLineLength = 68;
  uint8_t save80thColumnInAscii = 0;
  uint8_t useSauceInformation = 3;  // 1 enabled, 2 disabled, 3 ask
  uint8_t leftHandedMouse = 0;
  uint8_t wrapCursorAtLastColumn = 1;

  std::array<uint8_t, 12> Bytes() const {
    return {tabJumpLength,        sortFileList,     confirmOnDeletion,   confirmOnOverwrite,
            confirmToClearPage,   systemBeeps,      ansiSavingMethod,    ansiLineLength,
            save80thColumnInAscii, useSauceInformation, leftHandedMouse, wrapCursorAtLastColumn};
  }
  static ConfigRecord FromBytes(const std::array<uint8_t, 12>& b) {
    return {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11]};
  }
};

}  // namespace kolbrix
