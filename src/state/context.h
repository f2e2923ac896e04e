#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "state/autosave.h"
#include "state/config_record.h"
#include "state/editor_state.h"
#include "state/remembered_file.h"
#include "state/tool_state.h"
#include "pc/folder_lock.h"
#include "state/undo_history.h"
#include "page/page_buffer.h"
#include "pc/pc.h"
#include "page/palette_font.h"

namespace kolbrix {

// A canvas shared with others over the network (src/shared_canvas), which the editing loop and
// the commands of that floor reach through the context; nothing below them looks inside.
class SharedCanvas;

// What the text console keeps between writes; the cursor is the PC's hardware cursor.
struct ConsoleState {
  uint8_t attribute = 0x07;
};

// The mouse layer's own state next to the driver.
struct MouseLayerState {
  uint8_t horizontalShift = 3;
  uint8_t verticalShift = 3;
  bool pointerShown = false;
};

// The palette and font copies the editor keeps for its whole run.
struct ColourCopies {
  Palette workingPalette{};
  Palette defaultPalette{};
  Palette savedPalette{};
  Palette greyscalePalette{};
  bool greyscaleShown = false;
  // The grey ALT-G of the editing loop made the working palette, while it still is that.
  Palette greyWorkingPalette{};
  bool greyWorking = false;
  Font defaultFont{};
  Font workingFont{};
  Glyph glyphBuffer{};
  // The font editor's copied glyph: empty at start, kept from one use of the editor to the next.
  Glyph glyphClipboard{};
};

// A file loaded on a page that shows only part of it: saving the page over that file would
// lose the rest.
struct CutPicture {
  std::string path;
  int width = 0;
  int rows = 0;
  uint8_t pageNumber = 1;
};

// The program context: the single instances the editor owns, and the PC it runs on. A test
// makes a fresh one over a fresh PC.
struct Context {
  explicit Context(Pc& pc) : pc(pc), page(std::make_unique<PageBuffer>()) {
    BlankPictureRows(*page);
    std::fill_n(page->Row(0), page->RowCells(0), kBlankCell);
  }

  Pc& pc;
  std::unique_ptr<PageBuffer> page;
  EditorState state;
  ToolState tools;
  ConfigRecord config;
  ConsoleState console;
  MouseLayerState mouse;
  ColourCopies colours;
  // Each page's undo and redo steps, from start-up until quit.
  UndoHistories undo;
  uint32_t savedFileSize = 0;
  std::optional<CutPicture> cutPicture;
  // The nine page files hold this run's pages (from start-up until quit).
  bool pageFilesCreated = false;
  // Held from start-up while this run owns the folder's page files.
  std::unique_ptr<FolderLock> folderLock;
  // From start-up: the changed pages in their recovery files within seconds.
  std::unique_ptr<Autosave> autosave;
  // By page number less one: the page changed since it was last saved or loaded.
  std::array<bool, UndoHistories::kPages> unsavedPages{};
  // By page number less one: the file each page was last saved to or loaded from.
  std::array<RememberedFile, UndoHistories::kPages> rememberedFiles{};
  // A paste is being typed, over several passes of the editing loop.
  bool pasting = false;
  // Passes of the main loop without a key before the colours dim.
  uint32_t idleThreshold = 2000;
  // The canvas a page is shared as, while the editor joins or hosts one; owned by the program.
  SharedCanvas* sharedCanvas = nullptr;
};

}  // namespace kolbrix
