// Asking the local download manager for a content pack whose folder on the content server holds
// 10, 100, 1,000 and 10,000 files in its index.json, the pack naming every one of them: the query
// reads the index and finds each file's size and checksum in it. Goal: linear, so the time per
// file stays within twice its figure at 10 files as the index grows tenfold three times.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "core/run.h"
#include "engine/engine.h"
#include "frame_costs.h"
#include "services/local_downloads.h"

namespace {

using namespace qm;
namespace fs = std::filesystem;

constexpr const char* kHost = "content.bench.example";
constexpr const char* kFolder = "packs";

std::string FileName(int i) {
  return "pack_file_" + std::to_string(i) + "_sd_t-0123456789abcdef.tzar";
}

// A content server whose pack folder indexes `files` files (the files themselves are not needed
// to ask for them).
void WriteIndex(const fs::path& content, int files) {
  const fs::path folder = content / kHost / kFolder;
  fs::create_directories(folder);
  std::ofstream index(folder / "index.json");
  index << "{\"files\": {";
  for (int i = 0; i < files; ++i)
    index << (i ? ",\n" : "\n") << "  \"" << FileName(i) << "\": {\"size\": " << 4096 + i
          << ", \"crc32\": \"" << 2711312418u - static_cast<unsigned>(i) << "\"}";
  index << "\n}}\n";
}

std::vector<services::DownloadFile> PackFiles(int files) {
  std::vector<services::DownloadFile> list;
  for (int i = 0; i < files; ++i) {
    services::DownloadFile file;
    file.url = std::string(kFolder) + "/" + FileName(i);
    list.push_back(file);
  }
  return list;
}

// The time per file at each size, to set the larger ones beside the smallest.
std::map<int, double> per_file_us_at;

void BM_ContentPackQuery(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  bench::TempFolder folder("qm-content-index");
  WriteIndex(folder.path() / "content", files);
  const std::vector<services::DownloadFile> pack = PackFiles(files);
  ScopedRun run;
  double cpu_ms = 0;
  for (auto _ : state) {
    auto downloads =
        std::make_shared<services::LocalDownloads>(fs::path(), folder.path() / "content");
    downloads->SetBaseUrl(std::string("http://") + kHost);
    services::DownloadOptions options;
    options.hold = true;  // asked for, not transferred
    const double start = bench::FrameCostRecorder::ThreadCpuMs();
    downloads->Query("bench_pack", pack, options);
    cpu_ms += bench::FrameCostRecorder::ThreadCpuMs() - start;
    if (downloads->State("bench_pack") != services::DownloadState::Queued)
      state.SkipWithError("the pack was not queued");
  }
  const double per_file_us = cpu_ms * 1000 / static_cast<double>(state.iterations()) / files;
  per_file_us_at[files] = per_file_us;
  state.counters["us_per_file"] = per_file_us;
  const double smallest = per_file_us_at.begin()->second;
  const double growth = per_file_us / smallest;
  state.counters["per_file_vs_10"] = growth;
  bench::ReportGoal(state, "linear: time per file within 2x of that at 10 files", growth, "x",
                    growth <= 2);
}
BENCHMARK(BM_ContentPackQuery)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
