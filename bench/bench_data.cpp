// Chart look-ups on a 100,000-row database, beside the bare prepared SELECT they are built on.
//   BM_BareSelect             one prepared SELECT of a row's data by id (sqlite3 directly)
//   BM_BareSelectPlusParse    the same, then the row parsed into a def (tokenizer, row map, load)
//   BM_UncachedLookup         GetDefWithDefID of an id not yet cached (query + parse + cache)
//   BM_UncachedLookupScrambled  the same on a scrambled copy (ids and data unscrambled)
//   BM_CachedLookup           GetDefWithDefID of a cached id
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/ChartDataManager.h"
#include "support/BenchChartSession.h"
#include "data/ChartRows.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/BaseDef.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "util/InvariantNumber.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 100000;

std::string Id(int i) { return Invariant::ToString(static_cast<int32_t>(10000 + i)); }

std::string Line(int i) {
  return Id(i) + ",Def_" + Invariant::ToString(static_cast<int32_t>(i)) + ",\"a, quoted cell\"," +
         Invariant::ToString(static_cast<int32_t>(i * 7)) + ",Some description text of moderate length";
}

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The chart database as the content script writes it: DBSettings, a header row, one row per def,
// an index on defId.
void WriteDatabase(const fs::path& path, bool scrambled) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  Exec(db, "BEGIN");
  Exec(db, "CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)");
  Exec(db, scrambled ? "INSERT INTO DBSettings VALUES ('encrypted','','true')" : "INSERT INTO DBSettings VALUES ('encrypted','','false')");
  Exec(db, "CREATE TABLE GlobalChart (defId TEXT, template TEXT, data TEXT)");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO GlobalChart VALUES (?, '', ?)", -1, &insert, nullptr);
  auto add = [&](const std::string& id, const std::string& data) {
    const std::string storedId = ChartRows::ScrambleDefId(scrambled, id);
    const std::string storedData = ChartRows::ScrambleData(scrambled, data, id);
    sqlite3_bind_text(insert, 1, storedId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, storedData.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  };
  add("-100", "DefID,DefName,Quoted,Value,Description");
  for (int i = 0; i < kRows; ++i) add(Id(i), Line(i));
  sqlite3_finalize(insert);
  Exec(db, "CREATE INDEX GlobalChart_defId ON GlobalChart (defId)");
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

// A runtime with a chart manager whose "charts_shared" entry points at the bench database.
struct BenchCharts {
  BenchChartSession session{"data"};

  explicit BenchCharts(bool scrambled) {
    WriteDatabase(session.CachePath("charts_shared", scrambled ? "scrambled" : "plain"), scrambled);
    session.PlaceCharts();
  }
  std::string Path() { return *session.manager->GetDBEntry("charts_shared")->DBFileCachedPath(); }
};

BenchCharts& Plain() {
  static BenchCharts charts(false);
  return charts;
}

void BM_BareSelect(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Plain().Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT data FROM GlobalChart WHERE defId = ?1", -1, &select, nullptr);
  int i = 0;
  for (auto _ : state) {
    const std::string id = Id(i++ % kRows);
    sqlite3_bind_text(select, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    if (sqlite3_step(select) != SQLITE_ROW) std::abort();
    benchmark::DoNotOptimize(sqlite3_column_text(select, 0));
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSelect);

void BM_BareSelectPlusParse(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Plain().Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT data FROM GlobalChart WHERE defId = ?1", -1, &select, nullptr);
  const std::vector<std::string> header = {"DefID", "DefName", "Quoted", "Value", "Description"};
  std::vector<std::string> tokens;
  int i = 0;
  for (auto _ : state) {
    const std::string id = Id(i++ % kRows);
    sqlite3_bind_text(select, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    if (sqlite3_step(select) != SQLITE_ROW) std::abort();
    const std::string line(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    sqlite3_reset(select);
    auto def = std::make_shared<BaseDef>();
    ChartRows::LoadParsedDef(*def, ChartRows::ParseRow(line, header, tokens), "GlobalChart", line);
    benchmark::DoNotOptimize(def);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSelectPlusParse);

void Uncached(benchmark::State& state, BenchCharts& charts) {
  (void)charts;
  GlobalChartData* chart = GlobalChartData::instance();
  chart->ClearParsedDefs();
  int i = 0;
  for (auto _ : state) {
    if (i == kRows) {
      state.PauseTiming();
      chart->ClearParsedDefs();
      i = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(GlobalChartData::GetDefWithDefID(Id(i++)));
  }
}

void BM_UncachedLookup(benchmark::State& state) { Uncached(state, Plain()); }
BENCHMARK(BM_UncachedLookup);

void BM_CachedLookup(benchmark::State& state) {
  Plain();
  const std::string id = Id(1234);
  if (!GlobalChartData::GetDefWithDefID(id)) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(GlobalChartData::GetDefWithDefID(id));
}
BENCHMARK(BM_CachedLookup);

// Last: it replaces the plain charts' runtime by one of its own.
void BM_UncachedLookupScrambled(benchmark::State& state) {
  static BenchCharts* scrambled = nullptr;
  if (!scrambled) {
    Plain().session.EndRuntime();
    scrambled = new BenchCharts(true);
  }
  Uncached(state, *scrambled);
}
BENCHMARK(BM_UncachedLookupScrambled);

}  // namespace

BENCHMARK_MAIN();
