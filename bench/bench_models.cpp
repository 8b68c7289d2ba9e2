// Models of den items framed for the interface, beside the bare load of the same asset in the
// same run. One iteration places 100 copies, all started at once, frames run until every one
// arrived; the copies are destroyed again after the iteration.
//   BM_GetModel_CachedDenItem         SharedUtils::GetModel (the UI-scaled core) of a den item
//                                     whose data object the object cache holds (a holder keeps
//                                     its claim): data object, template, copy, pose, colliders
//   BM_LoadBundledAssetAndInstantiate the bundle manager's load of the same data bundle (from the
//                                     bundle cache on disk) and one copy of its template
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/BundleManager.h"
#include "content/cache/ObjectCacheManager.h"
#include "core/GlobalSettingsManager.h"
#include "core/routines/GCR.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/ManifestDef.h"
#include "world/DenAccessoryDataObject.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "support/BenchChartSession.h"
#include "support/BundleBytes.h"
#include "util/SharedUtils.h"

namespace {

using Engine::GameObject;

constexpr int kModels = 100;
constexpr const char* kDataPath = "DenAccessories/Shelf/Data";

// Any SQL error aborts the process, so no timing is taken on a half-written database.
void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// A shelf of 12 parts with its collision nodes.
std::string ShelfTemplate() {
  // These two nodes carry no leading comma, so each pass of the loop can put one before its part.
  // With the ten parts they make 12 children; i = 3 adds Part3 at x 3, y 1, z 0.
  std::string children = R"({"name":"collision"},{"name":"box_collider"})";
  for (int i = 0; i < 10; ++i)
    children += R"(,{"name":"Part)" + std::to_string(i) + R"(","position":{"x":)" + std::to_string(i) + R"(,"y":1,"z":0}})";
  return R"({"name":"Shelf","children":[)" + children + "]}";
}

// session is declared first, so it exists before the constructor body asks it for the database
// path.
struct BenchModels {
  BenchChartSession session{"models"};
  BundleManager* manager = nullptr;
  ObjectCacheManager* cache = nullptr;
  std::shared_ptr<DenAccessoryDef> def = std::make_shared<DenAccessoryDef>();
  // Not destroyed by either benchmark, so the claim lasts from setup through both runs.
  GameObject* holder = nullptr;

  BenchModels() {
    sqlite3* db = nullptr;
    if (sqlite3_open(session.CachePath("charts_bundles", "plain").c_str(), &db) != SQLITE_OK) std::abort();
    Exec(db, "BEGIN");
    Exec(db, "CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)");
    Exec(db, "INSERT INTO DBSettings VALUES ('encrypted','','false')");
    Exec(db, "CREATE TABLE ManifestChart (defId TEXT, template TEXT, data TEXT)");
    // This row names the comma-separated fields in the order the next row fills them: there, h1 is
    // the Timestamp and 4096 the Size.
    Exec(db, "INSERT INTO ManifestChart VALUES ('-100','','DefID,DefName,Timestamp,Size')");
    Exec(db, "INSERT INTO ManifestChart VALUES ('android_denaccessories_shelf_data','','"
             "android_denaccessories_shelf_data,DenAccessories_Shelf_Data,h1,4096')");
    Exec(db, "COMMIT");
    // Closed before the charts are placed and the managers start, so this connection no longer
    // holds the file.
    sqlite3_close(db);
    session.PlaceCharts();
    manager = Engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
    manager->InitInternal();
    Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>()->InitInternal();
    cache = Engine::GameObject::Create("ObjectCacheManager")->AddComponent<ObjectCacheManager>();
    cache->InitInternal();
    cache->loaded = true;
    cache->MStart();  // its per-frame sweep, as the game's manager start runs it
    Engine::Runtime::Current().RunFrames(2);
    // Looks up the row inserted above. Its def supplies the path the bundle is written to, so
    // without it there is nowhere to put the bundle and setup aborts.
    auto manifest = ManifestChartData::GetDefWithDefID("android_denaccessories_shelf_data");
    if (!manifest) std::abort();
    const std::string prefix = "assets/bundledassets/denaccessories/shelf/data/";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before any
    // load starts. The data asset names the prefab by the same prefixed path as the second entry,
    // so both must change together.
    std::ofstream(*manifest->BundleCacheFilePath(), std::ios::binary) << TestSupport::EncodeBundle(
        {{7, prefix + "data.asset", R"({"type":"DenAccessoryDataObject"})",
          R"({"asset":{"asset":")" + prefix + R"(shelf.prefab"}})"},
         {1, prefix + "shelf.prefab", "", ShelfTemplate()}});
    def->defID = "7001";
    def->defName = "Shelf_Item";
    def->bundleID = "Shelf";
    def->itemLocation = DenAccessoryDef::EItemLocation::WALL;
    def->uiScale = 0.5f;
    // The holder's claim keeps the data object in the object cache.
    holder = Engine::GameObject::Create("Holder");
    bool held = false;
    // The callback writes to a local by reference. That holds because the loop below leaves only
    // once held is true, or aborts. A null data object leaves held false and so ends in the abort.
    GCR::instance()->StartCoroutine(cache->GetCachedObject<DenAccessoryDataObject>(
        kDataPath, holder, BundleLoadType::LoadAsset, BundleQueue::DenItemData,
        [&held](DenAccessoryDataObject* data) { held = data != nullptr; }));
    for (int frames = 0; !held; ++frames) {
      if (frames > 1000) std::abort();
      Engine::Runtime::Current().RunFrames(1);
    }
  }
};

// Built on the first call, which both benchmarks make before their timed loop, so setup is not
// timed. Later calls, including repeated runs of the same benchmark, reuse the one instance.
BenchModels& Models() {
  static BenchModels models;
  return models;
}

// Takes done by reference because callbacks raise it while frames run. It also waits until no
// asset bundle is loaded, so the next iteration cannot reuse one still open from this one; those
// extra frames count towards the measured time. The frame limit turns a stalled load into an
// abort.
void RunUntil(const int& done, int expected) {
  for (int frames = 0; done < expected || !Engine::AssetBundle::GetAllLoadedAssetBundles().empty(); ++frames) {
    if (frames > 100000) std::abort();
    Engine::Runtime::Current().RunFrames(1);
  }
}

// Destroys at once instead of at a frame's end, so the work stays within the paused timer. The
// clear matters because the vector is reused: stale pointers would be destroyed again next time.
void DestroyAll(std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) Engine::Object::DestroyImmediate(o);
  objects.clear();
}

void BM_GetModel_CachedDenItem(benchmark::State& state) {
  BenchModels& m = Models();
  std::vector<GameObject*> targets;
  for (auto _ : state) {
    int done = 0;
    for (int i = 0; i < kModels; ++i) {
      targets.push_back(Engine::GameObject::Create("Frame"));
      // Only queues the work alongside the other 99. The callback refers to this iteration's done,
      // which stays valid because RunUntil waits for all of them.
      GCR::instance()->StartCoroutine(SharedUtils::GetModel(targets.back(), nullptr, m.def, SharedUtils::ModelColors{},
                                                            SharedUtils::ModelFlags{}, nullptr, nullptr, false,
                                                            [&done] { ++done; }));
    }
    RunUntil(done, kModels);
    state.PauseTiming();
    // The completion callback carries no result, so done alone would also count a model that
    // failed to appear. Exactly one child under each frame shows that a model was placed.
    for (GameObject* t : targets)
      if (t->transform()->childCount() != 1) std::abort();
    DestroyAll(targets);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kModels);
}
// Times are per iteration of 100 models: 5 ms shown means 0.05 ms a model.
BENCHMARK(BM_GetModel_CachedDenItem)->Unit(benchmark::kMillisecond);

void BM_LoadBundledAssetAndInstantiate(benchmark::State& state) {
  BenchModels& m = Models();
  std::vector<GameObject*> copies;
  for (auto _ : state) {
    int done = 0;
    for (int i = 0; i < kModels; ++i)
      GCR::instance()->StartCoroutine(m.manager->LoadBundledAsset<DenAccessoryDataObject>(
          kDataPath,
          [&done, &copies](DenAccessoryDataObject* data) {
            // A null data object, an empty asset or one that is not a GameObject all give null
            // here, and the run aborts instead of timing a failed load.
            auto* templ = data ? dynamic_cast<GameObject*>(data->asset.get()) : nullptr;
            if (!templ) std::abort();
            copies.push_back(SharedUtils::Instance(templ));
            ++done;
          },
          BundleLoadType::LoadAsset, BundleQueue::DenItemData, AssetQualityLevel::None));
    RunUntil(done, kModels);
    state.PauseTiming();
    DestroyAll(copies);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kModels);
}
BENCHMARK(BM_LoadBundledAssetAndInstantiate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
