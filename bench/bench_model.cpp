// Owned items read from a reply and found again by inventory id, beside their bare baselines.
//   BM_BareFieldWalk        an XtReader walk over the fields of 2,000 clothing items
//   BM_ReadItems            the same 2,000 items read with CreateOrGetFromInventory (metadata and
//                           upgrades stay text until first used)
//   BM_ReadItemsAndUse      the same, then each record's upgrades and one metadata key read once
//                           (also against the walk that parses the metadata and splits the upgrades)
//   BM_BareMapLookup        2,000 hits in an std::unordered_map from inventory id to record, each
//                           handing the record back shared, as the look-up does
//   BM_LookupByInvId        2,000 look-ups of the local player's clothing by inventory id
//   BM_BareBase64           OpenSSL's Base64 encode and decode of an avatar look's bytes alone
//   BM_AvatarLookRoundTrip  an avatar look with 30 accessories written and read back
//   BM_BareBlockBase64      OpenSSL's Base64 decode of a version-2 block build of 100,000 blocks
//                           plus one pass over its bytes
//   BM_DecodeBlockBuild     the same answer read by BlockData::Parse into its block list
//   BM_CacheEvictionPass    the object cache's eviction pass over three groups of 200
//                           instances that all stay, with heap allocations per frame counted
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/cache/CacheManager.h"
#include "data/defs/BaseDef.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "model/AvatarInfo.h"
#include "support/AllocationCounter.h"
#include "support/Ratio.h"
#include "util/Base64.h"
#include "engine/Log.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/MasterBlockItemInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"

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

// The reader's walk over every field of the items, nothing kept.
void WalkFields(const XtReader& source) {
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

// The same walk doing the work a use of each record needs: the metadata text parsed by the JSON
// library into its ordered form and its key looked up, the upgrade list split at ',' into texts
// of a reused list.
void WalkAndUseFields(const XtReader& source) {
  XtReader reader = source;
  int64_t sum = 0;
  std::vector<std::string> upgrades;
  for (int i = 0; i < kItems; ++i) {
    sum += static_cast<int64_t>(reader.ReadDefId().size());
    sum += reader.ReadInt();
    sum += reader.ReadInt();
    const auto meta = nlohmann::ordered_json::parse(reader.ReadString(), nullptr, false);
    sum += meta.is_object() && meta.contains("fav") ? 1 : 0;
    const std::string list = reader.ReadString();
    upgrades.clear();
    const std::string_view inner = std::string_view(list).substr(1, list.size() - 2);
    for (size_t at = 0; at <= inner.size();) {
      const size_t comma = std::min(inner.find(',', at), inner.size());
      upgrades.emplace_back(inner.substr(at, comma - at));
      at = comma + 1;
    }
    sum += static_cast<int64_t>(upgrades.size());
    for (int c = 0; c < 4; ++c) sum += static_cast<int64_t>(reader.ReadDefId().size());
  }
  benchmark::DoNotOptimize(sum);
}

void BM_BareFieldWalk(benchmark::State& state) {
  const XtReader source = XtReader::FromPayload(Payload());
  for (auto _ : state) WalkFields(source);
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_ReadItems(benchmark::State& state) {
  InstallDefs();
  const XtReader source = XtReader::FromPayload(Payload());
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    XtReader reader = source;
    for (int i = 0; i < kItems; ++i)
      benchmark::DoNotOptimize(
          InventoryItemInfo::CreateOrGetFromInventory(InventoryType::AvatarAccessory, false, true, reader));
  }
  clock.Stop();
  BenchSupport::ReportRatio(state, clock, kItems, [&] { WalkFields(source); }, kItems);
  state.SetItemsProcessed(state.iterations() * kItems);
  ItemDefs::ResetHooks();
}

void BM_ReadItemsAndUse(benchmark::State& state) {
  InstallDefs();
  const XtReader source = XtReader::FromPayload(Payload());
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    XtReader reader = source;
    for (int i = 0; i < kItems; ++i) {
      auto item = InventoryItemInfo::CreateOrGetFromInventory(InventoryType::AvatarAccessory, false, true, reader);
      benchmark::DoNotOptimize(item->upgrades().size());
      benchmark::DoNotOptimize(item->GetMetaDataBool("fav", false));
    }
  }
  clock.Stop();
  BenchSupport::ReportRatio(state, clock, kItems, [&] { WalkFields(source); }, kItems);
  BenchSupport::ReportRatio(state, clock, kItems, [&] { WalkAndUseFields(source); }, kItems, "x_same_work");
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

// An avatar with every section and 30 accessories, each with colours, an upgrade, custom data,
// a flavour and a selected upgrade.
std::shared_ptr<AvatarInfo> LookAvatar() {
  InstallDefs();
  ItemDefs::Hooks().globalInt = [](std::string_view, int32_t) { return 4; };
  auto avatar = std::make_shared<AvatarInfo>(1);
  avatar->SetLocalizedName("Benchmark");
  avatar->setDefID("300");
  for (auto setter : {&ActorInfo::setColorBody1DefID, &ActorInfo::setColorBody2DefID, &ActorInfo::setColorPatternDefID,
                      &ActorInfo::setColorEyeDefID, &ActorInfo::setEyeDefID, &ActorInfo::setPatternDefID})
    ((*avatar).*setter)("2965");
  avatar->addUpgrade("80668");
  avatar->Attributes = {{"85706", "85705"}};
  avatar->SetMetaData("SelectedUpgrade", "80668");
  for (int i = 0; i < 30; ++i) {
    auto item = std::make_shared<ClothingInfo>(nullptr, "101", "102", "103", "104");
    item->def = ItemDefs::GetDef(InventoryType::AvatarAccessory, "300");
    item->invId = 10 + i;
    item->addUpgrade("81067");
    item->SetCustomData({{0, "note"}});
    item->SetGummyFlavor(2);
    item->SetMetaData("SelectedUpgrade", "81067");
    avatar->AppendEquipped(item);
  }
  return avatar;
}

// OpenSSL's encode and decode of a look's bytes, into kept buffers.
class BareLookBase64 {
 public:
  BareLookBase64()
      : bytes_(Base64::Decode(LookAvatar()->ToBase64String(nullptr))),
        text_(4 * ((bytes_.size() + 2) / 3) + 1, '\0'),
        back_(bytes_.size() + 3, '\0') {}
  void Run() {
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text_.data()),
                                  reinterpret_cast<const unsigned char*>(bytes_.data()), static_cast<int>(bytes_.size()));
    const int m = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(back_.data()),
                                  reinterpret_cast<const unsigned char*>(text_.data()), n);
    benchmark::DoNotOptimize(m);
  }
  size_t size() const { return bytes_.size(); }

 private:
  std::string bytes_, text_, back_;
};

void BM_BareBase64(benchmark::State& state) {
  BareLookBase64 bare;
  for (auto _ : state) bare.Run();
  state.counters["bytes"] = static_cast<double>(bare.size());
}

void BM_AvatarLookRoundTrip(benchmark::State& state) {
  const auto avatar = LookAvatar();
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    const std::string text = avatar->ToBase64String(nullptr);
    ActorInfo::Accessories accessories;
    auto read = AvatarInfo::FromBase64String(text, true, true, true, true, true, true, accessories);
    benchmark::DoNotOptimize(read);
  }
  clock.Stop();
  BareLookBase64 bare;
  BenchSupport::ReportRatio(state, clock, 1, [&] { bare.Run(); }, 1);
}

// 100,000 blocks on a 64 x 64 grid: per 20,000 rounds a run of four, a single block and an empty cell.
std::string BlockBuildAnswer() {
  std::string bytes{'\x00', '\x40', '\x00', '\x40', '\x00'};
  for (int i = 0; i < 20000; ++i) bytes += std::string{'\x84', '\x03', '\x01', '\x00', '\x05', '\x02', '\x00', '\x00'};
  return "build%0%0%1%2%" + Base64::Encode(bytes);
}

void BM_BareBlockBase64(benchmark::State& state) {
  const std::string answer = BlockBuildAnswer();
  const std::string text = answer.substr(answer.rfind('%') + 1);
  std::string bytes(text.size(), '\0');
  for (auto _ : state) {
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    uint32_t sum = 0;
    for (int i = 0; i < n; ++i) sum += static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_DecodeBlockBuild(benchmark::State& state) {
  // The block builder's palette hooks the scene unload of a running runtime.
  Engine::RuntimeOptions options;
  options.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench";
  Engine::Runtime rt(options);
  const std::string answer = BlockBuildAnswer();
  size_t blocks = 0;
  for (auto _ : state) {
    const auto build = MasterBlockItemInfo::BlockData::Parse(answer);
    if (!build || !build->blocks) {
      state.SkipWithError("the block build did not read");
      break;
    }
    blocks = build->blocks->size();
    benchmark::DoNotOptimize(build);
  }
  state.counters["blocks"] = static_cast<double>(blocks);
}

void BM_CacheEvictionPass(benchmark::State& state) {
  Engine::RuntimeOptions options;
  options.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench";
  Engine::Runtime rt(options);
  CacheManager::ResetStatics();
  CacheManager* cache = Engine::GameObject::Create("CacheManager")->AddComponent<CacheManager>();
  cache->Init();
  Engine::GameObject* referrer = Engine::GameObject::Create("actor");
  for (CacheGroup group : {CacheGroup::Default, CacheGroup::ActorMesh, CacheGroup::ActorAnimationGroup}) {
    cache->GetCachedInstanceGroup(group)->maxCount = 1000;
    for (int i = 0; i < 200; ++i) {
      const std::string hash = "hash" + std::to_string(i);
      cache->SetInstanceWithHash(group, hash, Engine::GameObject::Create(hash), false);
      if (group == CacheGroup::ActorAnimationGroup) cache->GetReferenceWithHash(group, hash, referrer);
    }
  }
  const int64_t before = BenchSupport::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    cache->Evict(1.0f / 60);
    ++frames;
  }
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  cache->ClearCache();
}

BENCHMARK(BM_BareBase64);
BENCHMARK(BM_AvatarLookRoundTrip);
BENCHMARK(BM_BareBlockBase64);
BENCHMARK(BM_DecodeBlockBuild);
BENCHMARK(BM_CacheEvictionPass);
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
