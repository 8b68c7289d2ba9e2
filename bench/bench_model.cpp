// Owned items read from a reply and found again by inventory id, beside their bare baselines.
//   BM_BareFieldWalk        an XtReader walk over the fields of 2,000 clothing items
//   BM_ReadItems            the same 2,000 items read with CreateOrGetFromInventory (metadata and
//                           upgrades stay text until first used)
//   BM_ReadItemsAndUse      the same, then each record's upgrades and one metadata key read once
//   BM_BareMapLookup        2,000 hits in an std::unordered_map from inventory id to record, each
//                           handing the record back shared, as the look-up does
//   BM_LookupByInvId        2,000 look-ups of the local player's clothing by inventory id
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "data/defs/BaseDef.h"
#include "engine/Log.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/XtReader.h"

namespace {

constexpr int kItems = 2000;

// One def for every id: the look-up is not what is measured.
void InstallDefs() {
  static const auto def = [] {
    auto d = std::make_shared<BaseDef>();
    d->defID = "300";
    return d;
  }();
  ItemDefs::Hooks().getDef = [](InventoryType, std::string_view) { return def; };
}

// def id, inv id, store id, metadata, upgrades, four colours per item.
std::string Payload() {
  std::string text;
  for (int i = 0; i < kItems; ++i) {
    if (i) text += '%';
    text += "300%" + std::to_string(1000 + i) + "%0%{\"fav\":\"1\"}%[71930,81067]%101%102%103%104";
  }
  return text;
}

void BM_BareFieldWalk(benchmark::State& state) {
  const XtReader source = XtReader::FromPayload(Payload());
  for (auto _ : state) {
    XtReader reader = source;
    int64_t sum = 0;
    for (int i = 0; i < kItems; ++i) {
      sum += static_cast<int64_t>(reader.ReadDefId().size());
      sum += reader.ReadInt();
      sum += reader.ReadInt();
      sum += static_cast<int64_t>(reader.ReadString().size());
      sum += static_cast<int64_t>(reader.ReadString().size());
      for (int c = 0; c < 4; ++c) sum += static_cast<int64_t>(reader.ReadDefId().size());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_ReadItems(benchmark::State& state) {
  InstallDefs();
  const XtReader source = XtReader::FromPayload(Payload());
  for (auto _ : state) {
    XtReader reader = source;
    for (int i = 0; i < kItems; ++i)
      benchmark::DoNotOptimize(
          InventoryItemInfo::CreateOrGetFromInventory(InventoryType::AvatarAccessory, false, true, reader));
  }
  state.SetItemsProcessed(state.iterations() * kItems);
  ItemDefs::ResetHooks();
}

void BM_ReadItemsAndUse(benchmark::State& state) {
  InstallDefs();
  const XtReader source = XtReader::FromPayload(Payload());
  for (auto _ : state) {
    XtReader reader = source;
    for (int i = 0; i < kItems; ++i) {
      auto item = InventoryItemInfo::CreateOrGetFromInventory(InventoryType::AvatarAccessory, false, true, reader);
      benchmark::DoNotOptimize(item->upgrades().size());
      benchmark::DoNotOptimize(item->GetMetaDataBool("fav", false));
    }
  }
  state.SetItemsProcessed(state.iterations() * kItems);
  ItemDefs::ResetHooks();
}

void BM_BareMapLookup(benchmark::State& state) {
  std::unordered_map<int32_t, std::shared_ptr<ClothingInfo>> map;
  for (int i = 0; i < kItems; ++i) {
    auto item = std::make_shared<ClothingInfo>();
    item->invId = 1000 + i;
    map.emplace(item->invId, item);
  }
  for (auto _ : state)
    for (int i = 0; i < kItems; ++i) {
        std::shared_ptr<ClothingInfo> hit = map.find(1000 + (i * 7919) % kItems)->second;
        benchmark::DoNotOptimize(hit);
      }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_LookupByInvId(benchmark::State& state) {
  UserInfo::Clear();
  auto me = UserInfo::Create("bench", UserNameStatus::Moderated, 1);
  for (int i = 0; i < kItems; ++i) {
    auto item = std::make_shared<ClothingInfo>();
    item->invId = 1000 + i;
    me->AddAvatarAccessory(item);
  }
  for (auto _ : state)
    for (int i = 0; i < kItems; ++i) {
      std::shared_ptr<ClothingInfo> hit = me->GetAvatarAccessoryByInvId(1000 + (i * 7919) % kItems);
      benchmark::DoNotOptimize(hit);
    }
  state.SetItemsProcessed(state.iterations() * kItems);
  UserInfo::Clear();
}

}  // namespace

BENCHMARK(BM_BareFieldWalk);
BENCHMARK(BM_ReadItems);
BENCHMARK(BM_ReadItemsAndUse);
BENCHMARK(BM_BareMapLookup);
BENCHMARK(BM_LookupByInvId);

int main(int argc, char** argv) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
