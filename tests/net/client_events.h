/*
 * Helpers for tests that wait on a CollabClient. NextEvent takes events off the client until the
 * wanted type comes, and CellsFromOthers builds on it to gather cells. An event passed over is
 * gone for later calls, so tests must ask in the order of arrival.
 */
#pragma once
#include <chrono>
#include <optional>
#include <vector>

#include "net/collab_client.h"

namespace kolbrix::testing {

// The next event of type T from the client, passing over the others (kept in `passed`).
template <class T>
std::optional<T> NextEvent(CollabClient& client, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000),
                           std::vector<ClientEvent>* passed = nullptr) {
  // The deadline is fixed once, so unwanted events do not lengthen the wait: if one comes after
  // 4000 of 10000 ms, at most 6000 remain.
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    std::optional<ClientEvent> event = client.WaitEvent(left);
    if (!event) return std::nullopt;
    if (auto* wanted = std::get_if<T>(&*event)) return std::move(*wanted);
    if (passed) passed->push_back(std::move(*event));
  }
}

// Cells from CellsDrawn events until `count` have come.
inline std::vector<CellAt> CellsFromOthers(CollabClient& client, std::size_t count,
                                           std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
  // The timeout runs anew for each event. The result is shorter than `count` after a timeout, and
  // longer if the last event brings extra cells.
  std::vector<CellAt> cells;
  while (cells.size() < count) {
    std::optional<CellsDrawn> drawn = NextEvent<CellsDrawn>(client, timeout);
    if (!drawn) break;
    cells.insert(cells.end(), drawn->cells.begin(), drawn->cells.end());
  }
  return cells;
}

inline JoinOptions OptionsFor(const std::string& url, const std::string& nick) {
  JoinOptions options;
  options.url = url;
  options.nick = nick;
  options.group = "tests";
  options.firstRetry = std::chrono::milliseconds(100);
  options.longestRetry = std::chrono::milliseconds(500);
  return options;
}

}  // namespace kolbrix::testing
