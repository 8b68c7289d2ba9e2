// Catalogue queries on chart databases of the size the store windows meet.
//   BM_AttachPointQuery        GetListOfDefsForAttachPoint on 6,000 loaded accessories
//   BM_PlainLoopOverDefs       baseline: a plain loop over the same loaded defs, collecting a match
//   BM_AvailableAndCost        IsAvailableToBuy + GetCost per item of a 500-item store, with
//                              early-access shelves and a quick-sale index kept per chart load
//   BM_FourCachedLookups       baseline: four cached GetDefWithDefID look-ups per item
//   BM_DefFromIdInNinthChart   GetPurchasableDefFromDefID of a prize: nine item charts miss first
//   BM_TenCachedLookups        baseline: ten cached GetDefWithDefID look-ups
//   BM_SortBadgesByDifficulty  SortBadgesByDifficulty of 200 badges over 100 missions with 10-badge
//                              prizes: the one scan of missions and prizes, then the keyed sort
//   BM_SortBadgesKeyedOnly     the keyed sort alone, difficulties gathered before the loop
//   BM_SortBadgesByInteger     baseline: the same badges stable-sorted by a precomputed integer
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/ChartDataManager.h"
#include "support/Ratio.h"
#include "support/BenchChartSession.h"
#include "data/ChartRows.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/BadgeChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/PrizeChartData.h"
#include "util/SharedUtils.h"
#include "data/defs/CatalogueNeighbours.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"

namespace fs = std::filesystem;

namespace {

// Builds one synthetic SQLite chart database, loads it once through a shared session, and times
// catalogue queries against simpler loops over the same data. Each benchmark calls Charts() first;
// the first call writes the tables, places them and fixes the world clock, and later calls reuse
// the result. The sizes here shape both the generated rows and the item counts reported. Several
// benchmarks abort when the data does not give the expected result, so a change to the generator
// must keep those checks true.
constexpr int kAccessories = 6000;
constexpr int kStoreItems = 500;
constexpr int kBadges = 200;
constexpr int kMissions = 100;
constexpr int kPrizeItems = 10;

// Adds 10000 to the index, so Id(7) is "10007" and Id(31000) is "41000". Accessories and den items
// both start at index 0 and share ids, but they sit in different tables.
std::string Id(int i) { return Invariant::ToString(static_cast<int32_t>(10000 + i)); }

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// Writes one chart table. The row with id -100 carries the comma-separated column names, and each
// later row's data must list its fields in that same order. Lists inside a field are joined with &
// because the comma already separates columns.
void AddTable(sqlite3* db, const std::string& table, const std::string& header,
              const std::vector<std::pair<std::string, std::string>>& rows) {
  Exec(db, ("CREATE TABLE " + table + " (defId TEXT, template TEXT, data TEXT)").c_str());
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, ("INSERT INTO " + table + " VALUES (?, '', ?)").c_str(), -1, &insert, nullptr);
  auto add = [&](const std::string& id, const std::string& data) {
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not depend
    // on how long the strings live.
    sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, data.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  };
  add("-100", header);
  for (const auto& [id, data] : rows) add(id, data);
  sqlite3_finalize(insert);
  Exec(db, ("CREATE INDEX " + table + "_defId ON " + table + " (defId)").c_str());
}

void WriteDatabase(const fs::path& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  // One transaction spans all the tables, which spares SQLite a separate commit for each of the
  // thousands of inserts.
  Exec(db, "BEGIN");
  Exec(db, "CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)");
  Exec(db, "INSERT INTO DBSettings VALUES ('encrypted','','false')");
  std::vector<std::pair<std::string, std::string>> accessories, items;
  for (int i = 0; i < kAccessories; ++i) {
    // Attach points cycle through 10, 20, up to 60: accessory 0 gets 10, accessory 5 gets 60 and
    // accessory 6 gets 10 again. Each point therefore has exactly 1,000 of the 6,000 accessories,
    // the count BM_AttachPointQuery checks for.
    const std::string point = Invariant::ToString(static_cast<int32_t>(10 * (1 + i % 6)));
    accessories.emplace_back(Id(i), Id(i) + ",Accessory_" + Id(i) + ",hat,17599,100,0," + point + ",2212&17,-1");
  }
  // Every item costs 250 and has dates from 6/1/2024 to 6/30/2025, a span that contains the fixed
  // world clock.
  for (int i = 0; i < kStoreItems; ++i)
    items.emplace_back(Id(i), Id(i) + ",Item_" + Id(i) + ",bed,17599,250,0,6/1/2024,6/30/2025,-1,3");
  AddTable(db, "AvatarAccessoryChart", "DefID,DefName,BundleID,LocalizedName,StoreCost,StoreCurrencyType,AttachPoint,SortTag,BelongsToSet", accessories);
  // The early-access pet store's shelf holds every tenth item; item 7 has a quick sale.
  std::string shelf;
  // The separator is left out before the first id, giving "10000&10010&10020" and so on up to
  // 10490, 50 ids in all.
  for (int i = 0; i < kStoreItems; i += 10) shelf += (shelf.empty() ? "" : "&") + Id(i);
  AddTable(db, "StoreChart", "DefID,DefName,StoreAccessoryRef", {{"81267", "81267,EarlyAccess_Pet,30000"}});
  AddTable(db, "StoreAccessoriesChart", "DefID,DefName,Accessories", {{"30000", "30000,Shelf," + shelf}});
  // SaleItem names the chart and the id together, here DenAccessoryChartData&10007, and
  // CalendarRef 31001 points to the row added next. That row's start, 10:00 on 6/15/2024, is two
  // hours before the fixed world clock.
  AddTable(db, "QuickSaleChart", "DefID,DefName,SaleItem,CalendarRef,CurrencyType,StoreCost",
           {{"31000", "31000,Sale,DenAccessoryChartData&" + Id(7) + ",31001,0,50"}});
  AddTable(db, "CalendarChart", "DefID,DefName,Date,RangeStart,RangeEnd,SpecificDay,SpecificDayTime",
           {{"31001", "31001,Sale_Start,9,,,6/15/2024,10:00"}});
  // Mission m (sort order m) gives a prize whose one chest holds badges 2m .. 2m + 9 (mod 200).
  std::vector<std::pair<std::string, std::string>> badges, missions, prizes, chests;
  for (int i = 0; i < kBadges; ++i) badges.emplace_back(Id(20000 + i), Id(20000 + i) + ",Badge_" + Id(i) + ",17599");
  for (int m = 0; m < kMissions; ++m) {
    std::string list;
    // The modulo wraps the last missions round to the first badges: mission 99 holds badges 198,
    // 199 and 0 to 7. Each badge thus appears in exactly five missions, badge 0 in missions 0 and
    // 96 to 99, and none is left without a prize. BM_SortBadgesKeyedOnly relies on this when it
    // expects 200 difficulties.
    for (int k = 0; k < kPrizeItems; ++k) list += (k ? "&" : "") + Id(20000 + (2 * m + k) % kBadges);
    const std::string mission = Id(30000 + m), prize = Id(31000 + m), chest = Id(32000 + m);
    // The mission row refers to the prize and the prize row to the chest, so getting from a
    // mission to its badges takes both links.
    missions.emplace_back(mission, mission + ",Mission_" + mission + ",0," + Invariant::ToString(static_cast<int32_t>(m)) + "," + prize + ",-1");
    prizes.emplace_back(prize, prize + ",Prize_" + prize + "," + chest);
    chests.emplace_back(chest, chest + ",Chest_" + chest + "," + list + ",1,12");
  }
  AddTable(db, "BadgeChart", "DefID,DefName,Title", badges);
  AddTable(db, "MissionsChart", "DefID,DefName,IsDisabled,SortId,PrizeRef,CalendarRef", missions);
  AddTable(db, "PrizeChart", "DefID,DefName,PrizeChestRefArray", prizes);
  AddTable(db, "PrizeChestChart", "DefID,DefName,BadgeRefArray,Multiplier,ChestType", chests);
  AddTable(db, "DenAccessoryChart", "DefID,DefName,BundleID,LocalizedName,StoreCost,StoreCurrencyType,DateAdd,DateRemove,SaleCalendarRef,BehaviorType", items);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

// The session is a member, so it exists before the constructor body asks it for a path. The
// database must be written and closed before PlaceCharts is called.
struct BenchCharts {
  BenchChartSession session{"catalogue"};

  BenchCharts() {
    WriteDatabase(session.CachePath("charts_shared", "plain"));
    session.PlaceCharts();
    // A fixed noon keeps date-dependent answers the same on every run, whatever the machine's
    // date.
    CoreDateUtils::SetWorldClock([] { return DateTime(2024, 6, 15, 12, 0, 0); });
  }
  ~BenchCharts() { CatalogueNeighbours::Env() = {}; }
};

BenchCharts& Charts() {
  static BenchCharts charts;
  return charts;
}

void BM_AttachPointQuery(benchmark::State& state) {
  Charts();
  // This first query also keeps any work done only on first use out of the timed loop.
  if (AvatarAccessoryChartData::GetListOfDefsForAttachPoint(ActorMeshAccessoryAttachPoint::head).size() != 1000)
    std::abort();
  for (auto _ : state)
    benchmark::DoNotOptimize(AvatarAccessoryChartData::GetListOfDefsForAttachPoint(ActorMeshAccessoryAttachPoint::head));
  // Items are the accessories in the chart, not the 1,000 matches, so the rate compares with
  // BM_PlainLoopOverDefs.
  state.SetItemsProcessed(state.iterations() * kAccessories);
}
BENCHMARK(BM_AttachPointQuery);

void BM_PlainLoopOverDefs(benchmark::State& state) {
  Charts();
  const std::vector<std::shared_ptr<AvatarAccessoryDef>> defs = AvatarAccessoryChartData::instance()->defList();
  for (auto _ : state) {
    // The result is rebuilt in each iteration, so growing the vector and copying 1,000 shared
    // pointers are part of the baseline's cost.
    std::vector<std::shared_ptr<AvatarAccessoryDef>> out;
    for (const auto& def : defs)
      if (def->attachPoint == ActorMeshAccessoryAttachPoint::head) out.push_back(def);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * kAccessories);
}
BENCHMARK(BM_PlainLoopOverDefs);

void BM_AvailableAndCost(benchmark::State& state) {
  Charts();
  // The store charts keep the early-access shelves' ids and the quick-sale index per load.
  CatalogueNeighbours& env = CatalogueNeighbours::Env();
  // Env() is shared state, so the hook set here would reach later benchmarks if it were not
  // cleared after the loop.
  env.localPlayer = [] { return std::optional(CatalogueNeighbours::LocalPlayer{true, 20}); };
  std::vector<std::shared_ptr<DenAccessoryDef>> store;
  // The defs are fetched before timing, so the loop measures only the availability and cost calls,
  // not finding each item by id.
  for (int i = 0; i < kStoreItems; ++i) store.push_back(DenAccessoryChartData::GetDefWithDefID(Id(i)));
  for (auto _ : state) {
    int64_t total = 0;
    for (const auto& def : store)
      if (def->IsAvailableToBuy()) total += def->GetCost();
    benchmark::DoNotOptimize(total);
  }
  env = {};
  state.SetItemsProcessed(state.iterations() * kStoreItems);
}
BENCHMARK(BM_AvailableAndCost);

void BM_FourCachedLookups(benchmark::State& state) {
  Charts();
  std::vector<std::string> ids;
  for (int i = 0; i < kStoreItems; ++i) ids.push_back(Id(i));
  // One untimed pass over the ids, so that the timed look-ups find defs already fetched.
  for (const std::string& id : ids) DenAccessoryChartData::GetDefWithDefID(id);
  for (auto _ : state) {
    for (const std::string& id : ids)
      for (int k = 0; k < 4; ++k) benchmark::DoNotOptimize(DenAccessoryChartData::GetDefWithDefID(id));
  }
  state.SetItemsProcessed(state.iterations() * kStoreItems);
}
BENCHMARK(BM_FourCachedLookups);

void BM_DefFromIdInNinthChart(benchmark::State& state) {
  Charts();
  // This is "41000", the prize of mission 0. The check requires both the general look-up and the
  // prize chart itself to find it, so the loop cannot end up timing a failed search.
  const std::string prize = Id(31000);
  if (!SharedUtils::GetPurchasableDefFromDefID(prize) || !PrizeChartData::GetDefWithDefID(prize)) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(SharedUtils::GetPurchasableDefFromDefID(prize));
}
BENCHMARK(BM_DefFromIdInNinthChart);

void BM_TenCachedLookups(benchmark::State& state) {
  Charts();
  const std::string id = Id(7);
  DenAccessoryChartData::GetDefWithDefID(id);
  for (auto _ : state)
    for (int k = 0; k < 10; ++k) benchmark::DoNotOptimize(DenAccessoryChartData::GetDefWithDefID(id));
}
BENCHMARK(BM_TenCachedLookups);

std::vector<std::shared_ptr<BadgeDef>> AllBadges() {
  std::vector<std::shared_ptr<BadgeDef>> out;
  for (int i = 0; i < kBadges; ++i) out.push_back(BadgeChartData::GetDefWithDefID(Id(20000 + i)));
  return out;
}

// The same badges stable-sorted by a precomputed integer.
class IntegerSort {
 public:
  // Difficulties are joined to the badges here, outside Run, so the baseline pays for no look-up.
  // The at() call throws if a badge has no difficulty.
  IntegerSort() {
    const auto keys = BadgeChartData::BadgeDifficulties();
    for (const auto& badge : AllBadges()) keyed_.emplace_back(keys.at(badge->defID), badge);
  }
  void Run() {
    // Sorting a copy keeps keyed_ in its first order, so every run does the same work. The copy is
    // timed, as it is in the badge benchmarks. Larger keys come first, and equal keys keep their
    // id order.
    auto sorted = keyed_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    benchmark::DoNotOptimize(sorted);
  }

 private:
  std::vector<std::pair<int32_t, std::shared_ptr<BadgeDef>>> keyed_;
};

void BM_SortBadgesByDifficulty(benchmark::State& state) {
  Charts();
  const auto badges = AllBadges();
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    // The sort works in place, so each iteration needs a fresh copy; otherwise all but the first
    // would sort a list already in order.
    auto sorted = badges;
    BadgeChartData::SortBadgesByDifficulty(sorted);
    benchmark::DoNotOptimize(sorted);
  }
  // The clock stops before the baseline is built, because IntegerSort's constructor gathers the
  // difficulties again and that must not count towards the measured loop.
  clock.Stop();
  IntegerSort bare;
  BenchSupport::ReportRatio(state, clock, kBadges, [&] { bare.Run(); }, kBadges);
  state.SetItemsProcessed(state.iterations() * kBadges);
}
BENCHMARK(BM_SortBadgesByDifficulty);

void BM_SortBadgesKeyedOnly(benchmark::State& state) {
  Charts();
  const auto badges = AllBadges();
  // Gathering the keys once up front is the only difference from BM_SortBadgesByDifficulty, so the
  // gap between the two times is the cost of gathering them.
  const auto keys = BadgeChartData::BadgeDifficulties();
  if (keys.size() != static_cast<size_t>(kBadges)) std::abort();
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    auto sorted = badges;
    BadgeChartData::SortBadgesByDifficulty(sorted, keys);
    benchmark::DoNotOptimize(sorted);
  }
  clock.Stop();
  IntegerSort bare;
  BenchSupport::ReportRatio(state, clock, kBadges, [&] { bare.Run(); }, kBadges);
  state.SetItemsProcessed(state.iterations() * kBadges);
}
BENCHMARK(BM_SortBadgesKeyedOnly);

void BM_SortBadgesByInteger(benchmark::State& state) {
  Charts();
  // Built outside the loop, so only the copy and the integer sort are timed.
  IntegerSort bare;
  for (auto _ : state) bare.Run();
  state.SetItemsProcessed(state.iterations() * kBadges);
}
BENCHMARK(BM_SortBadgesByInteger);

}  // namespace

BENCHMARK_MAIN();
