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
//   BM_AvatarLookRoundTrip  an avatar look with 30 accessories written and read back (also against
//                           the same work done on plain records, "x_same_work")
//   BM_SameWorkLookRoundTrip the same-work round trip alone
//   BM_BareBlockBase64      OpenSSL's Base64 decode of a version-2 block build of 100,000 blocks
//                           plus one pass over its bytes
//   BM_DecodeBlockBuild     the same answer read by BlockData::Parse into its block list
//   BM_CacheEvictionPass    the object cache's eviction pass over three groups of 200
//                           instances that all stay, with heap allocations per frame counted
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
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

// The work a look's round trip must do, on plain records: the look's ids as decimal texts made
// 32-bit integers and back, its texts length-prefixed, the items' metadata kept as key and text
// entries found by key (each custom-data slot's key built and looked for, the flavours' texts
// read as integers), the record padded to its buffer's power-of-two size and Base64-coded by
// OpenSSL into a string and back; then every item made anew as a shared record with its texts.
class SameWorkLook {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;
  struct Item {
    std::string def, c1, c2, c3, c4;
    std::vector<std::string> upgrades;
    Entries meta;
  };
  struct Look {
    std::string name, def, body1, body2, pattern, eye, eyeShape, patternId;
    bool lashes = false;
    int32_t extra = 0;
    std::vector<std::shared_ptr<Item>> items;
    std::vector<std::string> upgrades;
    Entries attributes, meta;
  };

  explicit SameWorkLook(const AvatarInfo& avatar) {
    look_.name = avatar.LocalizedNameText();
    look_.def = avatar.defID();
    look_.body1 = avatar.colorBody1DefID();
    look_.body2 = avatar.colorBody2DefID();
    look_.pattern = avatar.colorPatternDefID();
    look_.eye = avatar.colorEyeDefID();
    look_.eyeShape = avatar.eyeDefID();
    look_.patternId = avatar.patternDefID();
    look_.lashes = avatar.hasEyelashes();
    look_.extra = avatar.ExtraAvatarOptions();
    look_.upgrades = avatar.upgrades();
    for (const auto& [attribute, trait] : avatar.Attributes) look_.attributes.emplace_back(attribute, trait);
    look_.meta.emplace_back("SelectedUpgrade", avatar.GetMetaDataString("SelectedUpgrade").value_or(""));
    for (const auto& accessory : avatar.GetEquippedAccessories()) {
      auto item = std::make_shared<Item>();
      item->def = accessory->def->defID;
      item->c1 = accessory->color1DefID();
      item->c2 = accessory->color2DefID();
      item->c3 = accessory->color3DefID();
      item->c4 = accessory->color4DefID();
      item->upgrades = accessory->upgrades();
      for (const auto& [slot, text] : accessory->GetCustomData())
        item->meta.emplace_back("customData" + std::to_string(slot), text);
      item->meta.emplace_back("gummyFlavor", std::to_string(accessory->GetGummyFlavor()));
      item->meta.emplace_back("SelectedUpgrade", accessory->GetMetaDataString("SelectedUpgrade").value_or(""));
      look_.items.push_back(std::move(item));
    }
  }

  // The look's text.
  std::string Write() const {
    bytes_.clear();
    Text(look_.name);
    for (const std::string* id : {&look_.def, &look_.body1, &look_.body2, &look_.pattern, &look_.eye, &look_.eyeShape,
                                  &look_.patternId})
      Id(*id);
    bytes_.push_back(look_.lashes ? 1 : 0);
    Int(look_.extra);
    bytes_.push_back(static_cast<char>(look_.items.size()));
    for (const auto& item : look_.items) {
      for (const std::string* id : {&item->def, &item->c1, &item->c2, &item->c3, &item->c4}) Id(*id);
      Ids(item->upgrades);
      const std::string* slots[4] = {};
      int32_t present = 0;
      for (int slot = 0; slot < 4; ++slot) {
        char key[24] = "customData";
        const char* end = std::to_chars(key + 10, key + sizeof key, slot).ptr;
        if ((slots[slot] = Find(item->meta, std::string_view(key, static_cast<size_t>(end - key))))) ++present;
      }
      Int(present);
      for (int slot = 0; slot < 4; ++slot)
        if (slots[slot]) {
          Int(slot);
          Text(*slots[slot]);
        }
      Int(Number(item->meta, "gummyFlavor"));
      Int(Number(item->meta, "sweetHeartFlavor"));
      const std::string* selected = Find(item->meta, "SelectedUpgrade");
      Text(selected ? *selected : std::string());
    }
    Ids(look_.upgrades);
    Int(static_cast<int32_t>(look_.attributes.size()));
    for (const auto& [attribute, trait] : look_.attributes) {
      Id(attribute);
      Id(trait);
    }
    Int(Number(look_.meta, "gummyFlavor"));
    Int(Number(look_.meta, "sweetHeartFlavor"));
    const std::string* selected = Find(look_.meta, "SelectedUpgrade");
    Text(selected ? *selected : std::string());
    size_t padded = 256;
    while (padded < bytes_.size()) padded *= 2;
    bytes_.resize(padded, '\0');
    std::string text(4 * ((bytes_.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes_.data()),
                    static_cast<int>(bytes_.size()));
    return text;
  }

  // The look read back from its text.
  std::shared_ptr<Look> Read(const std::string& text) const {
    std::string bytes(text.size() / 4 * 3, '\0');
    EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    const char* at = bytes.data();
    auto look = std::make_shared<Look>();
    look->name = ReadText(at);
    for (std::string* id : {&look->def, &look->body1, &look->body2, &look->pattern, &look->eye, &look->eyeShape,
                            &look->patternId})
      *id = ReadId(at);
    look->lashes = *at++ != 0;
    look->extra = ReadInt(at);
    const auto count = static_cast<uint8_t>(*at++);
    for (int i = 0; i < count; ++i) {
      auto item = std::make_shared<Item>();
      for (std::string* id : {&item->def, &item->c1, &item->c2, &item->c3, &item->c4}) *id = ReadId(at);
      for (int32_t n = ReadInt(at); n > 0; --n) item->upgrades.push_back(ReadId(at));
      for (int32_t n = ReadInt(at); n > 0; --n) {
        const int32_t slot = ReadInt(at);
        char key[24] = "customData";
        const char* end = std::to_chars(key + 10, key + sizeof key, slot).ptr;
        item->meta.emplace_back(std::string(key, static_cast<size_t>(end - key)), ReadText(at));
      }
      for (const char* key : {"gummyFlavor", "sweetHeartFlavor"})
        if (const int32_t flavour = ReadInt(at); flavour != -1) item->meta.emplace_back(key, ReadIdText(flavour));
      if (std::string selected = ReadText(at); !selected.empty()) item->meta.emplace_back("SelectedUpgrade", std::move(selected));
      look->items.push_back(std::move(item));
    }
    for (int32_t n = ReadInt(at); n > 0; --n) look->upgrades.push_back(ReadId(at));
    for (int32_t n = ReadInt(at); n > 0; --n) {
      std::string attribute = ReadId(at);
      look->attributes.emplace_back(std::move(attribute), ReadId(at));
    }
    for (const char* key : {"gummyFlavor", "sweetHeartFlavor"})
      if (const int32_t flavour = ReadInt(at); flavour != -1) look->meta.emplace_back(key, ReadIdText(flavour));
    if (std::string selected = ReadText(at); !selected.empty()) look->meta.emplace_back("SelectedUpgrade", std::move(selected));
    return look;
  }

 private:
  static const std::string* Find(const Entries& entries, std::string_view key) {
    for (const auto& [k, v] : entries)
      if (k == key) return &v;
    return nullptr;
  }
  static int32_t Number(const Entries& entries, std::string_view key) {
    const std::string* text = Find(entries, key);
    int32_t value = -1;
    if (text) std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
  }
  void Int(int32_t value) const {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
  }
  void Id(const std::string& id) const {
    int32_t value = 0;
    std::from_chars(id.data(), id.data() + id.size(), value);
    Int(value);
  }
  void Ids(const std::vector<std::string>& ids) const {
    Int(static_cast<int32_t>(ids.size()));
    for (const std::string& id : ids) Id(id);
  }
  void Text(std::string_view text) const {
    bytes_.push_back(static_cast<char>(text.size()));  // the looks' texts are short
    bytes_.append(text);
  }
  static int32_t ReadInt(const char*& at) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(at[i])) << (8 * i);
    at += 4;
    return static_cast<int32_t>(bits);
  }
  static std::string ReadIdText(int32_t value) {
    char digits[12];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  }
  static std::string ReadId(const char*& at) { return ReadIdText(ReadInt(at)); }
  static std::string ReadText(const char*& at) {
    const auto length = static_cast<uint8_t>(*at++);
    std::string text(at, length);
    at += length;
    return text;
  }

  Look look_;
  mutable std::string bytes_;
};

void BM_BareBase64(benchmark::State& state) {
  BareLookBase64 bare;
  for (auto _ : state) bare.Run();
  state.counters["bytes"] = static_cast<double>(bare.size());
}

void BM_SameWorkLookRoundTrip(benchmark::State& state) {
  const SameWorkLook same(*LookAvatar());
  for (auto _ : state) benchmark::DoNotOptimize(same.Read(same.Write()));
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
  const SameWorkLook same(*avatar);
  if (same.Write() != avatar->ToBase64String(nullptr)) {
    state.SkipWithError("the same-work look writes another text");
    return;
  }
  BenchSupport::ReportRatio(state, clock, 1, [&] { benchmark::DoNotOptimize(same.Read(same.Write())); }, 1, "x_same_work");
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
BENCHMARK(BM_SameWorkLookRoundTrip);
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
