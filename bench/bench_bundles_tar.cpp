// Archive bundles: a 100 MB gzip tar of 2,000 files (made by GNU tar at start) unpacked by the
// archive downloader's unpacker, beside GNU `tar -xzf` on the same archive into a fresh folder.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/archives/CoreTarDownloaderManager.h"

namespace fs = std::filesystem;

namespace {

// Times two ways of unpacking one gzip tar: the downloader's own extractor in process, and the
// system's tar command in a child process. Archive() builds the archive on first use, before
// either timed loop, and both benchmarks read that same file. Each one unpacks into its own
// folder, which TarBenchFresh empties while timing is paused. Throughput counts the compressed
// size, so the two rates compare directly.
constexpr int kFiles = 2000;
constexpr size_t kFileBytes = 50 * 1024;  // 2,000 x 50 KiB: about 100 MB, barely compressible

struct TarBenchArchive {
  fs::path root, archive;
  int64_t archiveBytes = 0;
};

const TarBenchArchive& Archive() {
  static const TarBenchArchive a = [] {
    TarBenchArchive out;
    out.root = fs::temp_directory_path() / "kvrt-bench-tar";
    fs::remove_all(out.root);
    const fs::path src = out.root / "src";
    // The state carries over from file to file, so no two files repeat a block that gzip could
    // reuse. The seed must not be zero, since xorshift would then yield only zeros.
    uint64_t x = 0x9E3779B97F4A7C15ull;  // xorshift: fixed content, gzip gains little
    std::vector<char> bytes(kFileBytes);
    for (int i = 0; i < kFiles; ++i) {
      // 100 files to a folder: file 1999 goes into folder19.
      const fs::path dir = src / ("folder" + std::to_string(i / 100));
      fs::create_directories(dir);
      for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        c = static_cast<char>(x & 0xff);
      }
      std::ofstream(dir / ("android_bench_" + std::to_string(i) + ".h.bundle"), std::ios::binary)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    out.archive = out.root / "archive.tgz";
    if (std::system(("tar -C " + src.string() + " -czf " + out.archive.string() + " .").c_str()) != 0) std::abort();
    fs::remove_all(src);
    out.archiveBytes = static_cast<int64_t>(fs::file_size(out.archive));
    return out;
  }();
  return a;
}

// The folder is made again after the removal because tar -C needs an existing directory.
void TarBenchFresh(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
}

void BM_ExtractTgzFile(benchmark::State& state) {
  const TarBenchArchive& a = Archive();
  const fs::path out = a.root / "ours";
  for (auto _ : state) {
    state.PauseTiming();
    TarBenchFresh(out);
    state.ResumeTiming();
    if (!CoreTarDownloaderManager::TarBundle::ExtractTgzFile(a.archive.string(), out.string())) std::abort();
  }
  state.SetBytesProcessed(state.iterations() * a.archiveBytes);
  state.counters["files"] = kFiles;
}
BENCHMARK(BM_ExtractTgzFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_GnuTarXzf(benchmark::State& state) {
  const TarBenchArchive& a = Archive();
  const fs::path out = a.root / "gnu";
  for (auto _ : state) {
    state.PauseTiming();
    TarBenchFresh(out);
    state.ResumeTiming();
    if (std::system(("tar -C " + out.string() + " -xzf " + a.archive.string()).c_str()) != 0) std::abort();
  }
  state.SetBytesProcessed(state.iterations() * a.archiveBytes);
  state.counters["files"] = kFiles;
}
// Wall time is used because tar works in a child process, whose CPU time this process's own clock
// would miss.
BENCHMARK(BM_GnuTarXzf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
