// Loads from bundles already in the bundle cache, beside bare reads of the same files (the same
// run, the same 100 files of 16 KiB): one iteration is 1,000 loads, each bundle ten times, every
// bundle closed again at the end of the frame as the game's loads do.
//   BM_LoadBundledAssetNow  manifest look-up, open, check, first asset, end-of-frame close
//   BM_BareFileRead         open and read the whole file into memory
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content/BundleManager.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/ManifestDef.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "support/BenchChartSession.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBundles = 100;
constexpr int kRounds = 10;

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

std::string Name(int i) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "b%03d", i);
  return buffer;
}

void Put(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A bundle file of one text record in the tool's format.
std::string BundleBytes(const std::string& record, const std::string& blob) {
  std::string table;
  Put(table, 6, 1);
  Put(table, 0, 1);
  Put(table, record.size(), 2);
  Put(table, 0, 4);
  Put(table, blob.size(), 8);
  table += record;
  std::string body = "KVBUNDLE";
  Put(body, 1, 4);
  Put(body, 0, 4);
  Put(body, 1, 4);
  Put(body, table.size(), 4);
  Put(body, blob.size(), 8);
  body += table + blob;
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : body) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  Put(body, ~crc, 4);
  return body;
}

struct BenchBundles {
  BenchChartSession session{"bundles"};
  BundleManager* manager = nullptr;
  std::vector<std::string> paths;
  std::vector<std::string> files;

  BenchBundles() {
    sqlite3* db = nullptr;
    if (sqlite3_open(session.CachePath("charts_bundles", "plain").c_str(), &db) != SQLITE_OK) std::abort();
    Exec(db, "BEGIN");
    Exec(db, "CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)");
    Exec(db, "INSERT INTO DBSettings VALUES ('encrypted','','false')");
    Exec(db, "CREATE TABLE ManifestChart (defId TEXT, template TEXT, data TEXT)");
    Exec(db, "INSERT INTO ManifestChart VALUES ('-100','','DefID,DefName,Timestamp,Size')");
    for (int i = 0; i < kBundles; ++i) {
      const std::string id = "android_bench_" + Name(i);
      Exec(db, ("INSERT INTO ManifestChart VALUES ('" + id + "','','" + id + ",Bench_" + Name(i) + ",h1,16384')").c_str());
    }
    Exec(db, "COMMIT");
    sqlite3_close(db);
    session.PlaceCharts();
    manager = Engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
    manager->InitInternal();
    const std::string blob(16384, 'z');
    for (int i = 0; i < kBundles; ++i) {
      paths.push_back("/Bench/" + Name(i) + "/");
      auto def = ManifestChartData::GetDefWithDefID("android_bench_" + Name(i));
      if (!def) std::abort();
      files.push_back(*def->BundleCacheFilePath());
      std::ofstream(files.back(), std::ios::binary)
          << BundleBytes("assets/bundledassets/bench/" + Name(i) + "/text.txt", blob);
    }
  }
};

BenchBundles& Bundles() {
  static BenchBundles bundles;
  return bundles;
}

void BM_LoadBundledAssetNow(benchmark::State& state) {
  BenchBundles& b = Bundles();
  Engine::Runtime& rt = Engine::Runtime::Current();
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (const std::string& path : b.paths) {
        auto* text = b.manager->LoadBundledAssetNow<Engine::TextAsset>(path, BundleLoadType::LoadAsset,
                                                                       AssetQualityLevel::None);
        if (!text || text->text().size() != 16384) std::abort();
        Engine::Object::DestroyImmediate(text);  // the caller lets go of it
      }
      rt.RunFrames(1);  // the end-of-frame closes
    }
  }
  if (!Engine::AssetBundle::GetAllLoadedAssetBundles().empty()) std::abort();
  state.SetItemsProcessed(state.iterations() * kBundles * kRounds);
}
BENCHMARK(BM_LoadBundledAssetNow)->Unit(benchmark::kMillisecond);

void BM_BareFileRead(benchmark::State& state) {
  BenchBundles& b = Bundles();
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (const std::string& file : b.files) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() < 16384) std::abort();
        benchmark::DoNotOptimize(bytes.data());
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kBundles * kRounds);
}
BENCHMARK(BM_BareFileRead)->Unit(benchmark::kMillisecond);

}  // namespace

// The runtime ends before the static objects go.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Bundles().session.EndRuntime();
  return 0;
}
