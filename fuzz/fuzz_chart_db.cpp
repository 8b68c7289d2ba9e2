// A chart database file from outside: the input is written as the file, opened read-only and
// read the way the chart manager and the charts read it. Every failure must be a
// ChartDatabaseError; when a table reads, its forms must agree: the id read lists the rows of the
// full read in the same order, and a single or bulk look-up answers only rows of the asked ids.
// (A NULL or BLOB id reads as text but matches no text parameter, so a look-up may miss it.)
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzInput.h"
#include "data/ChartDatabase.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const fs::path* folder = [] {
    std::string pattern = (fs::temp_directory_path() / "kvrt-fuzz-chart-db-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return new fs::path(pattern);
  }();
  return *folder;
}

void ReadTable(ChartDatabase& db, const std::string& table) {
  std::vector<DBSqlTableEntry> rows;
  try {
    rows = db.SelectAll(table);
  } catch (const ChartDatabaseError&) {
    return;
  }
  const std::vector<std::string> ids = db.SelectDefIds(table);
  FUZZ_CHECK(ids.size() == rows.size());
  std::multimap<std::string, std::string> byId;
  for (size_t i = 0; i < rows.size(); ++i) {
    FUZZ_CHECK(ids[i] == rows[i].defId);
    byId.emplace(rows[i].defId, rows[i].data);
  }
  const auto isRowOf = [&byId](const std::string& id, const std::string& data) {
    auto [from, to] = byId.equal_range(id);
    for (auto it = from; it != to; ++it)
      if (it->second == data) return true;
    return false;
  };
  std::vector<std::string> asked;
  for (const auto& [id, data] : byId) {
    if (const auto single = db.SelectData(table, id)) FUZZ_CHECK(isRowOf(id, *single));
    asked.push_back(id);
  }
  const auto bulk = db.SelectWhereDefIdIn(table, asked);
  FUZZ_CHECK(bulk.size() <= rows.size());
  for (const auto& row : bulk) FUZZ_CHECK(isRowOf(row.defId, row.data));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = Folder() / "chart.db";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    auto db = ChartDatabase::OpenReadOnly(file.string());
    try {
      db->Probe();
      db->ReadSetting("encrypted");
    } catch (const ChartDatabaseError&) {
    }
    for (const char* table : {"GlobalChart", "ChatChart", "DBSettings"}) ReadTable(*db, table);
  } catch (const ChartDatabaseError&) {
  }
  return 0;
}
