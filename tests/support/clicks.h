#pragma once
// A person's clicks, scripted: a moment after what came before, the primary button down for a
// few retraces on a 1-based screen cell, then up, as the dialogs see them.
#include "host/headless/headless_host.h"

namespace kolbrix::testing {

inline HeadlessHost& ClickAt(HeadlessHost& host, int column, int row) {
  return host.WaitRetraces(1)
      .MouseAt(column - 1, row - 1, 1)
      .WaitRetraces(3)
      .MouseAt(column - 1, row - 1, 0)
      .WaitRetraces(3);
}

// Two clicks well within the double-click time.
inline HeadlessHost& DoubleClickAt(HeadlessHost& host, int column, int row) {
  return ClickAt(ClickAt(host, column, row), column, row);
}

}  // namespace kolbrix::testing
