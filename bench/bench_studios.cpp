// Reading and building a player's block model beside the bare decode of its text in the same run.
// The model fills every cell of a 16 x 16 x 16 grid, neighbours in different palette colours so
// that every cell is a run of its own (the longest version 2 text of that grid).
//   BM_BareBase64Decode    EVP_DecodeBlock of the model's version 2 block text, bytes summed
//   BM_ReadAndBuildModel   MasterBlockItemInfo::BlockData::Parse of the creation string, then
//                          MasterBlockBuilder::Instantiate of one mesh (destroyed again); the
//                          counter x_bare is its time over the bare decode's, timed in the same run
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/charts/GlobalChartData.h"
#include "engine/Log.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "minigames/studios/BlockSaveData.h"
#include "minigames/studios/MasterBlockBuilder.h"
#include "model/MasterBlockItemInfo.h"

namespace {

constexpr int32_t kEdge = 16;

struct Studio {
  Engine::Runtime runtime{Engine::RuntimeOptions{}};
  GlobalChartData* globals = nullptr;
  std::string creation;
  std::string blockText;

  Studio() {
    globals = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals->SetInstance();
    SetInt("61476", kEdge);
    SetInt("62008", 2);
    MasterBlockBuilder::Cleanup();
    BlockSaveData model;
    model.name = "full";
    const int32_t half = kEdge / 2;
    for (int32_t x = -half; x < half; ++x)
      for (int32_t y = 0; y < kEdge; ++y)
        for (int32_t z = -half; z < half; ++z) {
          model.positions.push_back({x, y, z});
          model.colors.push_back(MasterBlockBuilder::GetColorFromIndex(1 + (x * 7 + y * 3 + z + 1000) % 200));
        }
    creation = MasterBlockBuilder::Export(model);
    blockText = creation.substr(creation.rfind('%') + 1);
    if (blockText.empty()) std::abort();
  }
  void SetInt(const char* id, int32_t value) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    globals->CacheDef(def);
  }
};

Studio& Shared() {
  static Studio studio;
  return studio;
}

uint32_t BareDecode(const std::string& text, std::string& bytes) {
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  uint32_t sum = 0;
  for (int i = 0; i < n; ++i) sum += static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
  return sum;
}

// Nanoseconds per bare decode of the text, the best of five rounds of 2,000.
double BareNanoseconds(const std::string& text) {
  std::string bytes(text.size(), '\0');
  double best = 0;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) benchmark::DoNotOptimize(BareDecode(text, bytes));
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / 2000;
    if (round == 0 || ns < best) best = ns;
  }
  return best;
}

void BuildOnce(const std::string& creation) {
  const auto data = MasterBlockItemInfo::BlockData::Parse(creation);
  if (!data || !data->blocks || data->blocks->size() != static_cast<size_t>(kEdge * kEdge * kEdge)) std::abort();
  const auto built = MasterBlockBuilder::Instantiate(*data, nullptr, 1.0f, 0, nullptr);
  benchmark::DoNotOptimize(built.mesh);
  Engine::Object::DestroyImmediate(built.sceneObject);
  Engine::Object::DestroyImmediate(built.mesh);
}

void BM_BareBase64Decode(benchmark::State& state) {
  const std::string& text = Shared().blockText;
  std::string bytes(text.size(), '\0');
  for (auto _ : state) benchmark::DoNotOptimize(BareDecode(text, bytes));
  state.counters["text_bytes"] = static_cast<double>(text.size());
}

void BM_ReadAndBuildModel(benchmark::State& state) {
  Studio& studio = Shared();
  const double bare = BareNanoseconds(studio.blockText);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) BuildOnce(studio.creation);
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  state.counters["bare_ns"] = bare;
  state.counters["x_bare"] = ns / bare;
  state.counters["blocks"] = kEdge * kEdge * kEdge;
}

}  // namespace

BENCHMARK(BM_BareBase64Decode);
BENCHMARK(BM_ReadAndBuildModel)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
