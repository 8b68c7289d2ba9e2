// A den at its room limit beside a bare loop over the same transforms, in the same run. One
// iteration is one frame of a full den: a den state list of 200 items already placed (moves
// only) applied by the den item manager, then one managed update of each of the 200 items.
//   BM_DenStateMovesAndItemUpdates  DenItemManager::OnDenState (find each item, apply its state:
//                                   position, rotations, scale, flags, the state message) and
//                                   200 DenItem::MUpdate (shadow test against the avatar, parts)
//   x_baseline                      the same transforms set to the same placement and the same
//                                   height test, written out by hand
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "support/Ratio.h"

namespace {

using Engine::GameObject;

constexpr int kItems = 200;  // the room limit of setting "21811" in use

struct BenchDen {
  Engine::Runtime rt{[] {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-dens";
    return o;
  }()};
  MessageManager* bus = nullptr;
  DenItemManager::States moves[2];

  BenchDen() {
    CoreMessageManager::FastPlayModeReset();
    bus = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus->InitInternal();
    bus->Init();
    DenItemManager::Reset();
    DenItemManager::SetLimits(0.5f, 0.5f, 2.0f);
    const auto owner = UserInfo::Create("owner", UserNameStatus::Moderated, 7);
    DenManager::SetShownDen(false, owner);
    auto def = std::make_shared<DenAccessoryDef>();
    def->defID = "1101";
    def->defName = "Floor_Chair";
    for (int i = 0; i < kItems; ++i) {
      auto record = std::make_shared<DenAccessoryInfo>(def, "1", "2", "3", "4");
      record->invId = 1000 + i;
      DenItemState::Placement where;
      where.position = {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)};
      DenItemManager::denItems().emplace_back(DenItem::Create(def, record, where));
      // Two placements a frame apart: every frame moves every item.
      for (int frame = 0; frame < 2; ++frame) {
        DenItemState::Placement to = where;
        to.position.x += 0.5f * static_cast<float>(frame);
        to.rotation = {0, 90.0f * static_cast<float>(frame), 0};
        moves[frame].push_back(std::make_shared<DenItemState>(record, true, to));
      }
    }
  }
  ~BenchDen() {
    DenItemManager::Reset();
    DenManager::ClearShownDen();
    UserInfo::Clear();
    bus->DeinitInternal();
    CoreMessageManager::FastPlayModeReset();
  }
};

BenchDen& Den() {
  static BenchDen den;
  return den;
}

void BM_DenStateMovesAndItemUpdates(benchmark::State& state) {
  BenchDen& d = Den();
  int frame = 0;
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    DenItemManager::OnDenState(d.moves[frame]);
    for (const auto& item : DenItemManager::denItems()) item->MUpdate();
    frame ^= 1;
  }
  clock.Stop();
  if (DenItemManager::denItems().size() != static_cast<size_t>(kItems)) state.SkipWithError("an item was spawned");
  std::vector<Engine::Transform*> transforms;
  for (const auto& item : DenItemManager::denItems()) transforms.push_back(item->transform());
  int bareFrame = 0;
  int casting = 0;
  BenchSupport::ReportRatio(
      state, clock, 1,
      [&] {
        const auto& list = d.moves[bareFrame];
        for (size_t i = 0; i < transforms.size(); ++i) {
          const DenItemState::Placement& to = list[i]->placement();
          transforms[i]->SetPosition(to.position + to.offset);
          transforms[i]->SetRotation(Engine::Quaternion::Euler(to.wallRotation));
          transforms[i]->SetLocalScale(to.scale);
          casting += transforms[i]->position().y <= 1.0f ? 1 : 0;
        }
        bareFrame ^= 1;
        benchmark::DoNotOptimize(casting);
      },
      1);
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_DenStateMovesAndItemUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
