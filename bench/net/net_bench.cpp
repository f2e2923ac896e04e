// Drawing together under load: 8 clients each draw 2 000 cells as fast as they can into one
// server, the Kolbrix server and then the peer server (../shared/oracles/moebius-server).
// Measured: the time from the start until every client holds every cell of the others, the
// server's processor time and peak memory, and the time from one client's change to its
// arrival at each other client (median, 99th percentile, maximum; goal: 99th under 50 ms).
//
// Usage: bench_net [--clients N] [--cells N] [--runs N] [--only kolbrix|peer] [--pace-us N]
// (--pace-us: each client draws a cell every N microseconds instead of all at once)
// (bench_net --serve PORT FILE is the Kolbrix server it starts.)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/canvas_file.h"
#include "net/collab_client.h"
#include "net/collab_server.h"
#include "net_test_support.h"

namespace kolbrix {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kColumns = 80;

struct Settings {
  int clients = 8;
  int cells = 2000;
  int runs = 3;
  int paceMicroseconds = 0;  // between one client's cells; 0: as fast as it can
  std::string only;
};

struct RunFigures {
  double allCellsSeconds = -1;  // -1: not every cell arrived
  double serverCpuSeconds = 0;
  double serverPeakMiB = 0;
  double clientsCpuSeconds = 0;  // all eight, with their network threads
  double medianMs = 0, p99Ms = 0, maxMs = 0;
  std::size_t samples = 0;
};

// utime + stime of a process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long ticks[2] = {0, 0};
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) ticks[0] = std::atol(field.c_str());
    if (i == 15) ticks[1] = std::atol(field.c_str());
  }
  return double(ticks[0] + ticks[1]) / double(::sysconf(_SC_CLK_TCK));
}

// VmHWM, the peak resident size, in MiB.
double OwnCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// The clients draw and wait; the server runs in `pid`.
RunFigures Measure(const Settings& settings, const std::string& url, pid_t pid) {
  const int total = settings.clients * settings.cells;
  const int rows = (total + kColumns - 1) / kColumns;
  // Each client draws its own cells: the one at `index` is client index / cells's.
  std::vector<std::atomic<int64_t>> sentAt(static_cast<std::size_t>(total));
  std::vector<std::unique_ptr<CollabClient>> clients;
  for (int i = 0; i < settings.clients; ++i) {
    JoinOptions options;
    options.url = url;
    options.nick = "bench" + std::to_string(i);
    clients.push_back(std::make_unique<CollabClient>(options));
    clients.back()->Start();
  }
  for (auto& client : clients) {
    bool joined = false;
    for (auto end = Clock::now() + 30s; !joined && Clock::now() < end;)
      if (auto event = client->WaitEvent(1000ms)) joined = std::holds_alternative<Joined>(*event);
    if (!joined) {
      std::fprintf(stderr, "a client did not join %s\n", url.c_str());
      return {};
    }
  }
  // Joins of the others come in first; let them settle.
  std::this_thread::sleep_for(500ms);
  for (auto& client : clients) client->TakeEvents();
  (void)rows;

  const double cpuBefore = CpuSeconds(pid);
  const double ownBefore = OwnCpuSeconds();
  std::atomic<bool> go{false};
  std::vector<std::vector<double>> latencies(std::size_t(settings.clients));
  std::vector<double> finished(std::size_t(settings.clients), -1);
  Clock::time_point start;
  std::vector<std::thread> threads;
  // Each client draws on one thread and takes what the others drew on another.
  for (int i = 0; i < settings.clients; ++i) {
    threads.emplace_back([&, i] {
      CollabClient& client = *clients[std::size_t(i)];
      while (!go) std::this_thread::yield();
      for (int n = 0; n < settings.cells; ++n) {
        const int index = i * settings.cells + n;
        sentAt[std::size_t(index)] = Clock::now().time_since_epoch().count();
        client.SendCells({{index % kColumns, index / kColumns, Cell{uint8_t(0xB0 + i % 3), uint8_t(1 + i)}}});
        if (settings.paceMicroseconds > 0)
          std::this_thread::sleep_until(start + std::chrono::microseconds(int64_t(settings.paceMicroseconds) * (n + 1)));
      }
    });
    threads.emplace_back([&, i] {
      CollabClient& client = *clients[std::size_t(i)];
      const int expected = total - settings.cells;
      int received = 0;
      auto& mine = latencies[std::size_t(i)];
      mine.reserve(std::size_t(expected));
      while (!go) std::this_thread::yield();
      const auto giveUp = Clock::now() + 60s;
      while (received < expected && Clock::now() < giveUp) {
        std::optional<ClientEvent> event = client.WaitEvent(100ms);
        if (!event) continue;
        const auto* drawn = std::get_if<CellsDrawn>(&*event);
        if (!drawn) continue;
        const int64_t now = Clock::now().time_since_epoch().count();
        for (const CellAt& cell : drawn->cells) {
          const int index = cell.y * kColumns + cell.x;
          mine.push_back(double(now - sentAt[std::size_t(index)]) / 1e6);
          ++received;
        }
      }
      if (received >= expected)
        finished[std::size_t(i)] = std::chrono::duration<double>(Clock::now() - start).count();
    });
  }
  start = Clock::now();
  go = true;
  for (auto& thread : threads) thread.join();

  RunFigures figures;
  figures.serverCpuSeconds = CpuSeconds(pid) - cpuBefore;
  figures.clientsCpuSeconds = OwnCpuSeconds() - ownBefore;
  figures.serverPeakMiB = PeakMiB(pid);
  if (std::all_of(finished.begin(), finished.end(), [](double t) { return t >= 0; }))
    figures.allCellsSeconds = *std::max_element(finished.begin(), finished.end());
  std::vector<double> all;
  for (const auto& mine : latencies) all.insert(all.end(), mine.begin(), mine.end());
  std::sort(all.begin(), all.end());
  figures.samples = all.size();
  if (!all.empty()) {
    figures.medianMs = all[all.size() / 2];
    figures.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    figures.maxMs = all.back();
  }
  return figures;
}

bool WaitForLine(testing::ChildProcess& process, const std::string& part) {
  return process.WaitFor([&](const std::string& line) { return line.find(part) != std::string::npos; }, 300000ms)
      .has_value();
}

void Print(const char* server, int run, const RunFigures& f) {
  std::printf("%-8s run %d: all cells %7.3f s   server CPU %6.3f s   peak %6.1f MiB   "
              "change to others: median %6.1f ms, 99th %7.1f ms, max %7.1f ms (%zu)   clients CPU %6.3f s\n",
              server, run, f.allCellsSeconds, f.serverCpuSeconds, f.serverPeakMiB, f.medianMs, f.p99Ms,
              f.maxMs, f.samples, f.clientsCpuSeconds);
  std::fflush(stdout);
}

void PrintMedian(const char* server, std::vector<RunFigures> runs) {
  if (runs.empty()) return;
  auto median = [&](auto field) {
    std::vector<double> values;
    for (const RunFigures& f : runs) values.push_back(f.*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  std::printf("%-8s median: all cells %7.3f s   server CPU %6.3f s   peak %6.1f MiB   "
              "change to others: median %6.1f ms, 99th %7.1f ms, max %7.1f ms\n",
              server, median(&RunFigures::allCellsSeconds), median(&RunFigures::serverCpuSeconds),
              median(&RunFigures::serverPeakMiB), median(&RunFigures::medianMs), median(&RunFigures::p99Ms),
              median(&RunFigures::maxMs));
}

std::string SelfPath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

int Main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--serve") == 0) {
    ServerOptions options;
    options.port = uint16_t(std::atoi(argv[2]));
    options.file = argv[3];
    options.log = [](const std::string& line) {
      if (line.rfind("serving", 0) == 0) std::printf("%s\n", line.c_str()), std::fflush(stdout);
    };
    return RunCollabServer(options);
  }
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--clients") settings.clients = std::atoi(argv[i + 1]);
    if (option == "--cells") settings.cells = std::atoi(argv[i + 1]);
    if (option == "--runs") settings.runs = std::atoi(argv[i + 1]);
    if (option == "--only") settings.only = argv[i + 1];
    if (option == "--pace-us") settings.paceMicroseconds = std::atoi(argv[i + 1]);
  }
  std::printf("%d clients, %d cells each (%s), on a %d-column canvas; %d runs per server\n",
              settings.clients, settings.cells,
              settings.paceMicroseconds > 0
                  ? ("one every " + std::to_string(settings.paceMicroseconds) + " us").c_str()
                  : "as fast as they can",
              kColumns, settings.runs);
  const int rows = (settings.clients * settings.cells + kColumns - 1) / kColumns;
  testing::TempFolder folder;

  if (settings.only != "peer") {
    std::vector<RunFigures> runs;
    for (int run = 1; run <= settings.runs; ++run) {
      const std::string file = folder.File("kolbrix" + std::to_string(run) + ".bin");
      SaveCanvasFile(file, BlankCanvas(kColumns, rows), CanvasFileFormat::kBin);
      const int port = testing::FreePort();
      testing::ChildProcess server({SelfPath(), "--serve", std::to_string(port), file});
      if (!WaitForLine(server, "serving")) return 1;
      runs.push_back(Measure(settings, "ws://127.0.0.1:" + std::to_string(port) + "/", pid_t(server.Pid())));
      Print("kolbrix", run, runs.back());
    }
    PrintMedian("kolbrix", runs);
  }

  const std::optional<std::string> shared = testing::SharedFolder();
  const std::string start = shared ? *shared + "/oracles/moebius-server/start" : "";
  if (settings.only != "kolbrix") {
    if (start.empty() || !std::filesystem::exists(start)) {
      std::printf("peer: no ../shared/oracles/moebius-server (set KOLBRIX_SHARED)\n");
      return 0;
    }
    std::vector<RunFigures> runs;
    for (int run = 1; run <= settings.runs; ++run) {
      const std::string file = folder.File("peer" + std::to_string(run) + ".bin");
      SaveCanvasFile(file, BlankCanvas(kColumns, rows), CanvasFileFormat::kBin);
      const int port = testing::FreePort();
      testing::ChildProcess server({"sh", "-c", "exec " + start + " " + std::to_string(port) + " " + file});
      if (!WaitForLine(server, "started")) return 1;
      runs.push_back(Measure(settings, "ws://127.0.0.1:" + std::to_string(port) + "/", pid_t(server.Pid())));
      Print("peer", run, runs.back());
    }
    PrintMedian("peer", runs);
  }
  return 0;
}

}  // namespace
}  // namespace kolbrix

int main(int argc, char** argv) { return kolbrix::Main(argc, argv); }
