/*
 * Measures time and allocations per item for turning one long reply line into den item states, and
 * for a plain split with integer parsing of the same line. DenStateLine() builds the text, OwnDen
 * sets up the global state that the full parse looks things up in, and Report() divides the totals
 * by the items handled. Both benchmarks read the allocation count after their setup, so that only
 * the loop is charged.
 */
#include "support/BenchDenState.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "data/defs/BaseDef.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/den/DenReplyMessages.h"
#include "support/AllocationCounter.h"

namespace BenchSupport {

namespace {

constexpr int kDenItems = 500;

// Positions are spread by remainders and stay within -1500 to 1499: item 1 gets 7 - 1500 = -1493
// and 13 - 1500 = -1487. The shift binds tighter than the or, so its packed field is 512 +
// 268435456 = 268435968.
std::string DenStateLine() {
  std::string line = "ds%-1%" + std::to_string(kDenItems);
  for (int i = 0; i < kDenItems; ++i)
    line += "%1%601%" + std::to_string(1000 + i) + "%" + std::to_string(i * 7 % 3000 - 1500) + "%0%" +
            std::to_string(i * 13 % 3000 - 1500) + "%" + std::to_string(i % 360 << 9 | 1 << 28) +
            "%-1%-1%0%c1%c2%c3%c4%0%%%";
  return line;
}

// The runtime, a den item def behind the item def seam, and the local player owning every item
// of the line, shown in the own den.
struct OwnDen {
  OwnDen() {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-den-state";
    rt = std::make_unique<Engine::Runtime>(o);
    ResetCoreStatics();
    def = std::make_shared<BaseDef>();
    def->defID = "601";
    def->defName = "chair";
    ItemDefs::Hooks().getDef = [this](InventoryType, std::string_view id) {
      return id == "601" ? def : std::shared_ptr<BaseDef>();
    };
    DenItemManager::SetLimits(1, 0.5f, 2);
    me = UserInfo::Create("bench", UserNameStatus::Moderated, 1);
    UserInfo::Me::SetUser(me);
    for (int i = 0; i < kDenItems; ++i) {
      auto record = std::make_shared<DenAccessoryInfo>(def, "c1", "c2", "c3", "c4");
      // Must match the ids in DenStateLine(), where item 3 is also 1003; the warm parse compares
      // records by position.
      record->invId = 1000 + i;
      me->AddDenAccessory(record);
    }
    DenManager::SetShownDen(true, me);
  }
  // Undoes the global state while the runtime still exists: rt is the first member, so it is
  // destroyed last. The getDef hook captures this and must be reset before def goes.
  ~OwnDen() {
    DenManager::SetShownDen(false, nullptr);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    DenItemManager::Reset();
    ItemDefs::ResetHooks();
    ResetCoreStatics();
  }
  std::unique_ptr<Engine::Runtime> rt;
  std::shared_ptr<BaseDef> def;
  std::shared_ptr<UserInfo> me;
};

// Pass the allocation count read just before the loop. Ten iterations make 5000 items, so 15000
// allocations since then report 3 per item.
void Report(benchmark::State& state, int64_t before) {
  const double items = static_cast<double>(state.iterations()) * kDenItems;
  state.SetItemsProcessed(static_cast<int64_t>(items));
  state.counters["allocs_per_item"] = benchmark::Counter(static_cast<double>(AllocationCount() - before) / items);
  state.counters["ns_per_item"] = benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

void DenStateParse(benchmark::State& state) {
  OwnDen den;
  const std::string line = DenStateLine();
  {
    // One parse outside the measurement checks the result and keeps first-use allocations out of
    // the count.
    DenStateMessage warm(XtReader::Split(line));
    for (size_t i = 0; i < warm.StateList.size(); ++i)
      if (warm.StateList[i]->record() != den.me->denAccessories()[i]) state.SkipWithError("a record was made");
    if (warm.StateList.size() != static_cast<size_t>(kDenItems)) state.SkipWithError("states missing");
  }
  const int64_t before = AllocationCount();
  for (auto _ : state) {
    DenStateMessage message(XtReader::Split(line));
    benchmark::DoNotOptimize(message.StateList.data());
  }
  Report(state, before);
}

void BaselineDenStateSplitFromChars(benchmark::State& state) {
  const std::string line = DenStateLine();
  const int64_t before = AllocationCount();
  for (auto _ : state) {
    const auto fields = XtReader::Split(line);
    int64_t sum = 0;
    for (const std::string& field : *fields) {
      int32_t value = 0;
      // Fields that don't start with an integer, such as "ds", "c1" and the empty ones, return an
      // error and add nothing to the sum.
      if (std::from_chars(field.data(), field.data() + field.size(), value).ec == std::errc{}) sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  Report(state, before);
}

}  // namespace BenchSupport
