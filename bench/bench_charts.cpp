// The typed chart getters callers use most, on cached defs, beside the cached GetDefWithDefID
// they are built on (the same run, the same databases).
//   BM_CachedGetDefWithDefID   GlobalChartData::GetDefWithDefID of a cached id
//   BM_GetIntWithDefID         GlobalChartData::GetIntWithDefID of a cached id
//   BM_GetString               LocalizationChartData::GetString of a cached id
//   BM_IsAvailable             CalendarChartData::GetDefWithDefID + IsAvailable of a cached range
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ChartDataManager.h"
#include "support/BenchChartSession.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "util/core/CoreDateUtils.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Builds two small chart databases on disk, then times static chart getters against them. The
// first benchmark to run creates one shared fixture, which writes the databases, places the charts
// in its session and fixes the world clock; later benchmarks reuse it. Each benchmark first makes
// its call once outside the timed loop, which aborts the program on a wrong answer and leaves the
// def loaded for the loop.
void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// A plain chart database with the given tables (a header row first in each).
void WriteDatabase(const fs::path& path, const std::vector<std::pair<std::string, Rows>>& tables) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  // One transaction spans every table, so SQLite does not commit each insert separately.
  Exec(db, "BEGIN");
  Exec(db, "CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)");
  Exec(db, "INSERT INTO DBSettings VALUES ('encrypted','','false')");
  for (const auto& [table, rows] : tables) {
    Exec(db, ("CREATE TABLE " + table + " (defId TEXT, template TEXT, data TEXT)").c_str());
    sqlite3_stmt* insert = nullptr;
    // A table name cannot be a bound parameter, so it is joined into the SQL; ids and data are
    // bound, so their commas and quotes need no escaping.
    sqlite3_prepare_v2(db, ("INSERT INTO " + table + " VALUES (?, '', ?)").c_str(), -1, &insert, nullptr);
    for (const auto& [id, data] : rows) {
      sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, data.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      // A stepped statement must be reset before new values can be bound for the next row.
      sqlite3_reset(insert);
    }
    // Each table has its own statement, finalized here because sqlite3_close refuses to close a
    // connection with statements still open.
    sqlite3_finalize(insert);
  }
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

struct BenchCharts {
  BenchChartSession session{"charts"};

  BenchCharts() {
    // Cells follow the header's order: in "17398,Space,200,0,,0" the third cell, 200, falls under
    // Int, the value BM_GetIntWithDefID checks.
    WriteDatabase(session.CachePath("charts_shared", "plain"),
                  {{"GlobalChart", {{"-100", "DefID,DefName,Int,Float,String,Bool"}, {"17398", "17398,Space,200,0,,0"}}},
                   {"CalendarChart",
                    {{"-100", "DefID,DefName,Date,RangeStart,RangeEnd,SpecificDay,SpecificDayTime"},
                     {"90400", "90400,June,7,6/1/2024,6/30/2024,6/1/2024,18:00"}}},
                   {"SystemLocalizationChart", {{"-100", "DefID,DefName,String"}}}});
    WriteDatabase(session.CachePath("charts_localized", "plain"),
                  {{"LocalizationChart", {{"-100", "DefID,DefName,String"}, {"17599", "17599,New,New!"}}}});
    session.PlaceCharts();
    // Pins the time to noon on 10 June 2024, inside the 6/1 to 6/30 range of row 90400, so
    // availability does not depend on the day of the run.
    CoreDateUtils::SetWorldClock([] { return DateTime(2024, 6, 10, 12, 0, 0); });
  }
  ~BenchCharts() { CoreDateUtils::SetWorldClock(nullptr); }
};

// Built on the first call and kept until exit, so repeated runs of a benchmark function do not
// rewrite the databases.
BenchCharts& Charts() {
  static BenchCharts charts;
  return charts;
}

void BM_CachedGetDefWithDefID(benchmark::State& state) {
  Charts();
  if (!GlobalChartData::GetDefWithDefID("17398")) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(GlobalChartData::GetDefWithDefID("17398"));
}
BENCHMARK(BM_CachedGetDefWithDefID);

void BM_GetIntWithDefID(benchmark::State& state) {
  Charts();
  if (GlobalChartData::GetIntWithDefID("17398") != 200) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(GlobalChartData::GetIntWithDefID("17398"));
}
BENCHMARK(BM_GetIntWithDefID);

void BM_GetString(benchmark::State& state) {
  Charts();
  if (LocalizationChartData::GetString("17599") != "New!") std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(LocalizationChartData::GetString("17599"));
}
BENCHMARK(BM_GetString);

void BM_IsAvailable(benchmark::State& state) {
  Charts();
  auto probe = CalendarChartData::GetDefWithDefID("90400");
  // Also proves the def exists, which the loop relies on when it dereferences each result
  // unchecked.
  if (!probe || !probe->IsAvailable()) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(CalendarChartData::GetDefWithDefID("90400")->IsAvailable());
}
BENCHMARK(BM_IsAvailable);

}  // namespace

BENCHMARK_MAIN();
