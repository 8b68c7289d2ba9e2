// Loads from bundles already in the bundle cache, beside bare reads of the same files (the same
// run, the same 100 files of 16 KiB): one iteration is 1,000 loads, each bundle ten times, every
// bundle closed again at the end of the frame as the game's loads do. And the start of the main
// scene on the sample content, up to its core's "CoreLoaded".
//   BM_StartToCoreLoaded    a new runtime on a fresh data folder loads "Main": its chart manager
//                           downloads the four sample databases from a loopback host, the bundle
//                           manager reads the packaged manifest; frames run back to back
//   BM_LoadBundledAssetNow  manifest look-up, open, check, first asset, end-of-frame close
//   BM_BareFileRead         open and read the whole file into memory
//   BM_CoreBundleManager_LoadBundledAsset   1,000 other cached bundles through the first manager's
//                           load routine, all started at once, frames run until every handler heard
//   BM_CoreBundleManager2_LoadBundledAsset  the same 1,000 files through the second manager's
//                           scheduler routines (25 starts a frame), then every bundle unloaded
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <thread>

#include "app/ClientApp.h"
#include "content/BundleManager.h"
#include "content/CoreBundleManager2.h"
#include "core/GlobalSettingsManager.h"
#include "core/routines/GCR.h"
#include "core/Core.h"
#include "shared/CoreStatics.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/ManifestDef.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "support/BenchChartSession.h"
// After the client's headers: the cipher library's headers declare names our enumerations use.
#include <httplib.h>

namespace fs = std::filesystem;

namespace {

constexpr int kBundles = 100;
constexpr int kRounds = 10;
constexpr int kManyBundles = 1000;  // the two managers' loads

// Peak resident memory of the process so far, in MiB.
double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
  }
  return 0;
}

void ClearClientStatics() {
  ResetCoreStatics();
  CoreMessageManager::FastPlayModeReset();
  CoreBundleManager::FastPlayModeReset();
  PersistentDataPathUtil::Reset();
}

// Runs before the benchmarks below start their shared runtime (one runtime at a time).
void BM_StartToCoreLoaded(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  httplib::Server host;
  if (!host.set_mount_point("/", KVRT_SAMPLE_CHARTS_DIR "/scrambled")) std::abort();
  const int port = host.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { host.listen_after_bind(); });
  while (!host.is_running()) std::this_thread::yield();
  const fs::path data = fs::temp_directory_path() / ("kvrt-bench-start-" + std::to_string(port));
  // The deciphered packaged manifest names every packaged bundle.
  size_t packaged = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(KVRT_SAMPLE_PACKAGE_DIR) / "BundleCache_android"))
    if (entry.path().extension() == ".bundle") ++packaged;
  if (packaged == 0) std::abort();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    ClearClientStatics();
    state.ResumeTiming();
    {
      Engine::RuntimeOptions o;
      o.dataRoot = data;
      o.packagedRoot = KVRT_SAMPLE_PACKAGE_DIR;
      o.settings["DevBaseURL"] = "http://127.0.0.1:" + std::to_string(port) + "/";
      o.clock = std::make_shared<Engine::SimulatedClock>(1.0 / 60.0);
      Engine::Runtime rt(std::move(o));
      RegisterClientScenes();
      Engine::SceneManager::LoadScene("Main");
      frames = 0;
      while (!Core::Loaded()) {
        rt.Frame();
        if (++frames > 1000000) std::abort();
      }
      if (CoreBundleManager::streamingAssetsFileList().size() != packaged) std::abort();
    }
  }
  ClearClientStatics();
  host.stop();
  serving.join();
  fs::remove_all(data);
  state.counters["frames"] = frames;
  state.counters["peak_rss_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_StartToCoreLoaded)->Unit(benchmark::kMillisecond)->Iterations(20);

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
  CoreBundleManager2* manager2 = nullptr;
  std::vector<std::string> paths;
  std::vector<std::string> manyPaths;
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
    for (int i = 0; i < kManyBundles; ++i) {
      const std::string id = "android_many_" + Name(i);
      Exec(db, ("INSERT INTO ManifestChart VALUES ('" + id + "','','" + id + ",Many_" + Name(i) + ",h1,16384')").c_str());
    }
    Exec(db, "CREATE INDEX ManifestChart_defId ON ManifestChart (defId)");  // as the chart tool makes them
    Exec(db, "COMMIT");
    sqlite3_close(db);
    session.PlaceCharts();
    manager = Engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
    manager->InitInternal();
    Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>()->InitInternal();
    manager2 = Engine::GameObject::Create("BundleManager2")->AddComponent<CoreBundleManager2>();
    manager2->InitInternal();
    GCR::instance()->StartCoroutine(manager2->InitRoutine());
    Engine::Runtime::Current().RunFrames(1);
    if (!manager2->BundleManagerGroup()) std::abort();
    const std::string blob(16384, 'z');
    for (int i = 0; i < kBundles; ++i) {
      paths.push_back("/Bench/" + Name(i) + "/");
      auto def = ManifestChartData::GetDefWithDefID("android_bench_" + Name(i));
      if (!def) std::abort();
      files.push_back(*def->BundleCacheFilePath());
      std::ofstream(files.back(), std::ios::binary)
          << BundleBytes("assets/bundledassets/bench/" + Name(i) + "/text.txt", blob);
    }
    for (int i = 0; i < kManyBundles; ++i) {
      manyPaths.push_back("many/" + Name(i));
      auto def = ManifestChartData::GetDefWithDefID("android_many_" + Name(i));
      if (!def) std::abort();
      std::ofstream(*def->BundleCacheFilePath(), std::ios::binary)
          << BundleBytes("assets/bundledassets/many/" + Name(i) + "/text.txt", blob);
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

// Runs frames until `heard` handlers have been called and no bundle is open; answers the frames run.
int RunUntilHeard(Engine::Runtime& rt, const int& heard, int expected) {
  int frames = 0;
  for (; heard < expected || !Engine::AssetBundle::GetAllLoadedAssetBundles().empty(); ++frames) {
    if (frames > 100000) std::abort();
    rt.RunFrames(1);
  }
  return frames;
}

// The handler lets go of the asset at once, as the game's callers that copy what they need do.
void TakeText(Engine::TextAsset* text, int& heard) {
  if (!text || text->text().size() != 16384) std::abort();
  Engine::Object::DestroyImmediate(text);
  ++heard;
}

void BM_CoreBundleManager_LoadBundledAsset(benchmark::State& state) {
  BenchBundles& b = Bundles();
  Engine::Runtime& rt = Engine::Runtime::Current();
  int64_t frames = 0;
  for (auto _ : state) {
    int heard = 0;
    for (const std::string& path : b.manyPaths)
      GCR::instance()->StartCoroutine(b.manager->LoadBundledAsset<Engine::TextAsset>(
          path, [&heard](Engine::TextAsset* text) { TakeText(text, heard); }, BundleLoadType::LoadAsset,
          BundleQueue::Default, AssetQualityLevel::None));
    frames += RunUntilHeard(rt, heard, kManyBundles);  // each bundle closes at the end of its frame
  }
  state.SetItemsProcessed(state.iterations() * kManyBundles);
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CoreBundleManager_LoadBundledAsset)->Unit(benchmark::kMillisecond);

void BM_CoreBundleManager2_LoadBundledAsset(benchmark::State& state) {
  BenchBundles& b = Bundles();
  Engine::Runtime& rt = Engine::Runtime::Current();
  int64_t frames = 0;
  for (auto _ : state) {
    int heard = 0;
    for (const std::string& path : b.manyPaths)
      CoreBundleManager2::LoadBundledAsset<Engine::TextAsset>(
          path, nullptr, [&heard](Engine::TextAsset* text) { TakeText(text, heard); }, AssetQualityLevel::Low);
    for (int run = 0; heard < kManyBundles; ++run, ++frames) {
      if (run > 100000) std::abort();
      rt.RunFrames(1);
    }
    // Every entry unloaded, as the first manager's end-of-frame closes do.
    CoreBundleManager2::ForceUnloadAllAssetBundles();
    frames += RunUntilHeard(rt, heard, kManyBundles);
  }
  state.SetItemsProcessed(state.iterations() * kManyBundles);
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CoreBundleManager2_LoadBundledAsset)->Unit(benchmark::kMillisecond);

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
