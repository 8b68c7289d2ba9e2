// The tower-defense server tick beside the bare read of the same line in the same run. The tick
// has 12 tower records (every tower fires) and 4 lanes of 60 phantom records (every fifth one
// attacks a gate); the phantoms are live, so each record is applied, and no health runs out, so
// every iteration applies the same tick.
//   BM_TowerDefenseTick  MultiplayerTowerDefenseGame::OnPathUpdate of the split reply; counters:
//                        x_baseline (its time over the bare read's, per field), allocs_per_tick
//   Baseline read        the same line split at '%' into views of a reused list and every field
//                        after the code read with the invariant parser (Int32, or Single where the
//                        field holds a point)
// A touch frame, then the object pool's hand-out and give-back, both in the shared runtime:
//   BM_MultiTouchFrame   one MultiTouchEvents step over five fingers, each raising its event to a
//                        listener; allocs_per_frame
//   BM_PoolSpawnDespawn  one Spawn by name and one Despawn on a pool of 64 copies; x_baseline: its
//                        time over a bare hand-out (an unordered_map look-up by the name, then a
//                        deque pop and push of the same pointer); x_same_work: over the same work
//                        on bare records (a weak handle from the queue, the placement under the
//                        parent's pose, the active flags with the parent's, the handle queued back)
// The match-three board's per-frame match search on a full 8 × 8 board without a match (kind
// (col + 2 × row) mod 5: no cell has a neighbour of its kind, so every start tries all eight):
//   BM_Match3MatchSearch GameBoard::BoardHasMatch (the kinds read from the tiles, then the search
//                        with reused marks and path); x_baseline: its time over a bare recursive
//                        depth-first search over the same kinds in a plain array; allocs_per_frame
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "minigames/framework/MultiTouchEvents.h"
#include "minigames/framework/SceneObjectPoolManager.h"
#include "minigames/matchthree/BoardTile.h"
#include "minigames/matchthree/GameBoard.h"
#include "minigames/towerdefense/MpTDPath.h"
#include "minigames/towerdefense/MpTdTower.h"
#include "minigames/towerdefense/MultiplayerTowerDefenseGame.h"
#include "support/AllocationCounter.h"
#include "support/Ratio.h"
#include "util/InvariantNumber.h"
#include "world/RoomManager.h"

namespace {

using MiniGames::TowerDefense::MpTDPath;
using MiniGames::TowerDefense::MpTDPhantom;
using MiniGames::TowerDefense::MpTdTower;
using MiniGames::TowerDefense::MultiplayerTowerDefenseGame;

constexpr int32_t kTowers = 12;
constexpr int32_t kLanes = 4;
constexpr int32_t kPhantomsPerLane = 60;

template <class T>
T* Part(const std::string& name, Engine::Transform* parent) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  return go->AddComponent<T>();
}

struct Arena {
  Engine::Runtime runtime{Engine::RuntimeOptions{}};
  MultiplayerTowerDefenseGame* game = nullptr;
  std::vector<std::string> fields;
  std::string line;

  Arena() {
    Engine::GameObject::Create("RoomManager")->AddComponent<RoomManager>()->InitInternal();
    Engine::GameObject* go = Engine::GameObject::Create("TowerDefense");
    game = go->AddComponent<MultiplayerTowerDefenseGame>();
    game->_miniGameData.DeltaTime = 100;
    for (int32_t i = 0; i < kTowers; ++i) game->towers.emplace_back(Part<MpTdTower>("Tower", go->transform()));
    fields = {"mm", "-1", "pu", std::to_string(kTowers)};
    for (int32_t i = 0; i < kTowers; ++i)
      for (std::string f : {std::string("1"), std::to_string(i % kLanes), std::to_string(i * 5), std::string("7")})
        fields.push_back(f);
    fields.push_back(std::to_string(kLanes));
    for (int32_t lane = 0; lane < kLanes; ++lane) {
      MpTDPath* path = Part<MpTDPath>("Lane", go->transform());
      game->paths.emplace_back(path);
      fields.push_back("0");
      fields.push_back(std::to_string(kPhantomsPerLane));
      for (int32_t p = 0; p < kPhantomsPerLane; ++p) {
        MpTDPhantom* phantom = Part<MpTDPhantom>("Phantom", path->transform());
        phantom->Initialize(path, p, 0.02f, 100);
        path->phantomList[p] = phantom;
        fields.push_back(std::to_string(p));
        fields.push_back("0." + std::to_string(100 + p * 13));
        if (p % 5 == 0) {
          fields.push_back("1");
          fields.push_back("4");
        } else {
          fields.push_back("-1");
        }
        fields.push_back("90");
      }
    }
    for (const std::string& f : fields) line += f + "%";
    line.pop_back();
  }
  // The game leaves before the room manager it is managed by.
  ~Arena() { Engine::Object::DestroyImmediate(game->gameObject()); }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
};

Arena& Shared() {
  static Arena arena;
  return arena;
}

// The bare read: split at '%' into a reused list of views, each field after the code parsed.
int64_t BareRead(const std::string& line, std::vector<std::string_view>& views) {
  views.clear();
  size_t at = 0;
  while (true) {
    const size_t cut = line.find('%', at);
    views.emplace_back(line.data() + at, (cut == std::string::npos ? line.size() : cut) - at);
    if (cut == std::string::npos) break;
    at = cut + 1;
  }
  int64_t sum = 0;
  for (size_t i = 3; i < views.size(); ++i) {
    if (views[i].find('.') != std::string_view::npos) {
      float f = 0;
      Invariant::TryParseSingle(views[i], f);
      sum += static_cast<int64_t>(f * 1000);
    } else {
      int32_t n = 0;
      Invariant::TryParseInt32(views[i], n);
      sum += n;
    }
  }
  return sum;
}

void BM_TowerDefenseTick(benchmark::State& state) {
  Arena& arena = Shared();
  const auto perTick = static_cast<double>(arena.fields.size() - 3);
  arena.game->OnPathUpdate(arena.fields);  // the shot records grow once; later ticks reuse them
  for (const auto& tower : arena.game->towers) tower->shots.reserve(1u << 20);
  const int64_t before = BenchSupport::AllocationCount();
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    arena.game->OnPathUpdate(arena.fields);
    for (const auto& tower : arena.game->towers) tower->shots.clear();
  }
  clock.Stop();
  state.counters["allocs_per_tick"] =
      static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(state.iterations());
  std::vector<std::string_view> views;
  views.reserve(arena.fields.size());
  BenchSupport::ReportRatio(state, clock, perTick, [&] { benchmark::DoNotOptimize(BareRead(arena.line, views)); },
                            perTick);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(perTick));
}
BENCHMARK(BM_TowerDefenseTick);

void BM_BareTickRead(benchmark::State& state) {
  Arena& arena = Shared();
  std::vector<std::string_view> views;
  views.reserve(arena.fields.size());
  for (auto _ : state) benchmark::DoNotOptimize(BareRead(arena.line, views));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(arena.fields.size() - 3));
}
BENCHMARK(BM_BareTickRead)->Name("Baseline_TickRead");


// The step is the script's frame work; the probe calls it without running a whole frame.
struct TouchProbe : MiniGames::MultiTouchEvents {
  using MiniGames::MultiTouchEvents::Update;
};

// The touch script and its five beginning fingers, made once in the shared arena's runtime.
TouchProbe& SharedTouch(int64_t& raised) {
  static TouchProbe* const touch = [&raised] {
    Arena& arena = Shared();
    auto* made = Engine::GameObject::Create("Touch")->AddComponent<TouchProbe>();
    made->onTouchBegin.Add([&raised](const MiniGames::MultiTouchInfo& info) { raised += info.fingerId; });
    for (int finger = 0; finger < 5; ++finger)
      Engine::Input::BeginTouch(finger, {100.0f * static_cast<float>(finger), 200});
    arena.runtime.RunFrames(1);  // the five fingers are this frame's touches, each beginning
    return made;
  }();
  return *touch;
}

void BM_MultiTouchFrame(benchmark::State& state) {
  static int64_t raised = 0;
  TouchProbe& touch = SharedTouch(raised);
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) touch.Update();
  state.counters["allocs_per_frame"] =
      static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(raised);
}
BENCHMARK(BM_MultiTouchFrame);

void BM_PoolSpawnDespawn(benchmark::State& state) {
  Arena& arena = Shared();
  static SceneObjectPoolManager* const pools = [] {
    Engine::GameObject* tile = Engine::GameObject::Create("Tile");
    auto* made = Engine::GameObject::Create("Pools")->AddComponent<SceneObjectPoolManager>();
    made->CreatePool(tile, 64);
    return made;
  }();
  arena.runtime.RunFrames(1);
  const std::string name = "Tile";
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    Engine::GameObject* copy = pools->Spawn(name, {1, 2, 3}, Engine::Quaternion::identity());
    benchmark::DoNotOptimize(copy);
    pools->Despawn(copy);
  }
  clock.Stop();
  std::unordered_map<std::string, std::deque<Engine::GameObject*>> bare;
  for (int32_t i = 0; i < 64; ++i) bare[name].push_back(pools->gameObject());
  BenchSupport::ReportRatio(state, clock, 1, [&] {
    std::deque<Engine::GameObject*>& ready = bare.find(name)->second;
    Engine::GameObject* copy = ready.front();
    ready.pop_front();
    benchmark::DoNotOptimize(copy);
    bare.find(name)->second.push_back(copy);
  }, 1);
  // The same work on bare records: the look-up by name and a weak handle taken from the ready
  // queue (its count up and down), the copy placed under its parent's world pose (the inverse
  // rotation and the scale division), shown and hidden again with the parent's state, the look-up
  // by name again and the handle queued on the give-back.
  struct BareCopy {
    Engine::Vector3 localPosition{}, parentPosition{}, parentScale{1, 1, 1};
    Engine::Quaternion localRotation = Engine::Quaternion::identity();
    Engine::Quaternion parentRotation = Engine::Quaternion::identity();
    bool activeSelf = false, activeInHierarchy = false, parentActive = true;
  };
  std::vector<std::shared_ptr<BareCopy>> owned;
  std::unordered_map<std::string, std::deque<std::weak_ptr<BareCopy>>> sameWork;
  for (int32_t i = 0; i < 64; ++i) {
    owned.push_back(std::make_shared<BareCopy>());
    sameWork[name].push_back(owned.back());
  }
  const Engine::Vector3 where{1, 2, 3};
  const Engine::Quaternion turn = Engine::Quaternion::identity();
  BenchSupport::ReportRatio(state, clock, 1, [&] {
    std::deque<std::weak_ptr<BareCopy>>& ready = sameWork.find(name)->second;
    const std::shared_ptr<BareCopy> copy = ready.front().lock();
    ready.pop_front();
    const Engine::Quaternion back = Engine::Quaternion::Inverse(copy->parentRotation);
    const Engine::Vector3 v = back * (where - copy->parentPosition);
    const Engine::Vector3 s = copy->parentScale;
    copy->localPosition = {s.x == 0.0f ? 0.0f : v.x / s.x, s.y == 0.0f ? 0.0f : v.y / s.y, s.z == 0.0f ? 0.0f : v.z / s.z};
    copy->localRotation = back * turn;
    copy->activeSelf = true;
    copy->activeInHierarchy = copy->parentActive && copy->activeSelf;
    benchmark::DoNotOptimize(copy.get());
    benchmark::ClobberMemory();
    copy->activeSelf = false;
    copy->activeInHierarchy = false;
    sameWork.find(name)->second.push_back(copy);
  }, 1, "x_same_work");
}
BENCHMARK(BM_PoolSpawnDespawn);

// A path of three cells of one kind from (c, r), depth first over the eight neighbours.
bool BareMatchFrom(const int8_t* kinds, int32_t c, int32_t r, int32_t depth, uint64_t visited) {
  if (depth == 3) return true;
  static constexpr int32_t kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int32_t kDy[8] = {0, 0, 1, -1, 1, -1, -1, 1};
  const int8_t kind = kinds[c + r * 8];
  for (int32_t n = 0; n < 8; ++n) {
    const int32_t nc = c + kDx[n], nr = r + kDy[n];
    if (nc < 0 || nr < 0 || nc >= 8 || nr >= 8) continue;
    const int32_t cell = nc + nr * 8;
    if (kinds[cell] != kind || (visited >> cell & 1u)) continue;
    if (BareMatchFrom(kinds, nc, nr, depth + 1, visited | (uint64_t{1} << cell))) return true;
  }
  return false;
}

bool BareHasMatch(const int8_t* kinds) {
  for (int32_t r = 0; r < 8; ++r)
    for (int32_t c = 0; c < 8; ++c)
      if (BareMatchFrom(kinds, c, r, 1, uint64_t{1} << (c + r * 8))) return true;
  return false;
}

void BM_Match3MatchSearch(benchmark::State& state) {
  Arena& arena = Shared();
  using MiniGames::Match3::BoardTileType;
  static MiniGames::Match3::GameBoard* const board = [] {
    auto* made = Engine::GameObject::Create("Board")->AddComponent<MiniGames::Match3::GameBoard>();
    std::string layout;
    for (int32_t line = 0; line < 8; ++line) {
      const int32_t row = 7 - line;
      for (int32_t col = 0; col < 8; ++col) layout += static_cast<char>('1' + (col + 2 * row) % 5);
      if (line < 7) layout += '\n';
    }
    made->Setup(MiniGames::Match3::BoardLayout{"no match", layout}, false);
    return made;
  }();
  arena.runtime.RunFrames(1);
  int8_t kinds[64];
  for (int32_t i = 0; i < 64; ++i) kinds[i] = static_cast<int8_t>(board->TileAt(i % 8, i / 8)->TileType());
  const int64_t before = BenchSupport::AllocationCount();
  BenchSupport::LoopClock clock;
  for (auto _ : state) benchmark::DoNotOptimize(board->BoardHasMatch());
  clock.Stop();
  state.counters["allocs_per_frame"] =
      static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(state.iterations());
  BenchSupport::ReportRatio(state, clock, 1, [&] { benchmark::DoNotOptimize(BareHasMatch(kinds)); }, 1);
}
BENCHMARK(BM_Match3MatchSearch);

}  // namespace

BENCHMARK_MAIN();
