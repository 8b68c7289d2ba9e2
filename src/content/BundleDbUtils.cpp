/*
 * Keeps one SQLite connection for the process and answers bundle-name reads and writes through it.
 * A query first calls LoadBundleDbIfNull, which opens the file on demand, and then Prepared, which
 * compiles a statement once and readies it for reuse. InsertBundleDbEntry and GetFullBundleName
 * both build on GetBundleEntry. Closing drops the connection and its statements together, so a
 * later query opens the file again.
 */
#include "content/BundleDbUtils.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "content/CoreBundleManager.h"
#include "core/logging/Dbg.h"
#include "data/CoreChartDataManager.h"
#include "data/charts/ManifestChartData.h"
#include "util/core/CoreSharedUtils.h"

namespace fs = std::filesystem;

namespace {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

constexpr const char* kSelect = "SELECT * FROM BundleDBEntry WHERE bundleName = ?";
constexpr const char* kInsert = "INSERT OR REPLACE INTO BundleDBEntry (bundleName, engineHash) VALUES (?, ?)";

// The connection and its statements (statements first, so they finalize before the close).
struct Connection {
  // Members are destroyed in reverse order of declaration, so db has to stay first: sqlite3_close
  // refuses with SQLITE_BUSY while a statement is still unfinalized.
  Db db;
  Statement select;
  Statement insert;
};
std::unique_ptr<Connection> _sqLiteConnection;

void LogSqlError(const std::string& what) {
  const char* message = _sqLiteConnection ? sqlite3_errmsg(_sqLiteConnection->db.get()) : "no connection";
  Dbg::LogError("Bundle database: " + what + ": " + message);
}

// Needs an open connection, which it uses without a check. When compiling fails the slot stays
// empty, so the next call tries again.
sqlite3_stmt* Prepared(Statement& slot, const char* sql) {
  if (!slot) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(_sqLiteConnection->db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
      sqlite3_finalize(raw);
      LogSqlError(std::string("unable to prepare ") + sql);
      return nullptr;
    }
    slot.reset(raw);
  }
  // A statement that was stepped must be reset before it accepts new bindings. Bindings survive a
  // reset, so they are cleared separately.
  sqlite3_reset(slot.get());
  sqlite3_clear_bindings(slot.get());
  return slot.get();
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text during the call. GetBundleEntry binds a temporary
  // string that is gone before sqlite3_step runs. Parameter indexes count from 1.
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Searches by name because the query is SELECT * and fixes no column order. A missing column and a
// NULL value both come back as empty text. The result is a copy, since SQLite's pointer ends with
// the next step or reset.
std::string ColumnText(sqlite3_stmt* statement, const char* column) {
  for (int i = 0; i < sqlite3_column_count(statement); ++i) {
    if (std::string_view(sqlite3_column_name(statement, i)) != column) continue;
    const unsigned char* text = sqlite3_column_text(statement, i);
    return text ? reinterpret_cast<const char*>(text) : "";
  }
  return {};
}

}  // namespace

std::optional<std::string> BundleDbUtils::BundleDbPath() {
  const auto folder = CoreChartDataManager::ChartCacheFolderPath();
  if (!folder) return std::nullopt;
  const std::string platform = CoreSharedUtils::FastToLower(ToString(CoreBundleManager::GetSimplePlatformFromRunTime()));
  return (fs::path(*folder) / (platform + "_new_bundles.db")).string();
}

bool BundleDbUtils::LoadBundleDbIfNull() {
  if (_sqLiteConnection) return true;
  const auto path = BundleDbPath();
  std::error_code ec;
  if (!path || !fs::is_regular_file(*path, ec)) return false;
  sqlite3* raw = nullptr;
  // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
  // the same time.
  const int rc = sqlite3_open_v2(path->c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite can hand back a handle even when the open fails. Owning it before the check closes it
  // on both paths, and it lives long enough for the error text.
  Db db(raw);
  if (rc != SQLITE_OK) {
    Dbg::LogError("Bundle database: unable to open " + *path + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory"));
    return false;
  }
  _sqLiteConnection = std::make_unique<Connection>();
  _sqLiteConnection->db = std::move(db);
  return true;
}

void BundleDbUtils::CloseBundleDbConnection() { _sqLiteConnection.reset(); }

void BundleDbUtils::DeleteBundleDb() {
  CloseBundleDbConnection();
  const auto path = BundleDbPath();
  std::error_code ec;
  if (path && fs::exists(*path, ec)) fs::remove(*path, ec);
}

std::string BundleDbUtils::WithoutExtension(std::string_view name) {
  if (name.ends_with(ManifestChartData::kBundleExtension)) name.remove_suffix(ManifestChartData::kBundleExtension.size());
  return std::string(name);
}

std::optional<BundleDBEntry> BundleDbUtils::GetBundleEntry(std::string_view name) {
  if (!LoadBundleDbIfNull()) return std::nullopt;
  sqlite3_stmt* select = Prepared(_sqLiteConnection->select, kSelect);
  if (!select || !BindText(select, 1, WithoutExtension(name))) return std::nullopt;
  const int rc = sqlite3_step(select);
  if (rc == SQLITE_ROW) return BundleDBEntry{ColumnText(select, "bundleName"), ColumnText(select, "engineHash")};
  // SQLITE_DONE only means that no row matched, an ordinary answer that is not logged.
  if (rc != SQLITE_DONE) LogSqlError("unable to read BundleDBEntry");
  return std::nullopt;
}

bool BundleDbUtils::InsertBundleDbEntry(std::string_view name, std::string_view stamp) {
  BundleDBEntry entry = GetBundleEntry(name).value_or(BundleDBEntry{WithoutExtension(name), {}});
  entry.engineHash = std::string(stamp);
  // GetBundleEntry above opens the database as a side effect, and value_or hides whether it
  // managed to, so the connection is checked only now.
  if (!_sqLiteConnection) return false;
  sqlite3_stmt* insert = Prepared(_sqLiteConnection->insert, kInsert);
  if (!insert || !BindText(insert, 1, entry.bundleName) || !BindText(insert, 2, entry.engineHash)) return false;
  if (sqlite3_step(insert) == SQLITE_DONE) return true;
  LogSqlError("unable to write BundleDBEntry " + entry.bundleName);
  return false;
}

std::optional<std::string> BundleDbUtils::GetFullBundleName(std::string_view bundlePath) {
  std::string name(bundlePath);
  for (char& c : name)
    if (c == '\\' || c == '/') c = '_';
  const auto entry = GetBundleEntry(name);
  if (!entry) {
    Dbg::Log("dbEntry null with bundlePath: " + std::string(bundlePath) + " - name queried: " + name);
    return std::nullopt;
  }
  return entry->bundleName + "." + entry->engineHash + std::string(ManifestChartData::kBundleExtension);
}
