/*
 * Runs read-only queries against one SQLite file and returns rows as owned strings. A query takes
 * its statement from Prepared, fills parameters through Bind, and lets Each step the rows while
 * Column copies cells out. The statements are shared by all calls on the connection, so a row
 * callback must not start the same query on the same table: that would reset the statement being
 * stepped. SQLite's own locking is off for the connection, so two threads must not use one object
 * at once.
 */
#include "data/ChartDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "util/InvariantNumber.h"

namespace {

// Statement texts; "%T" stands for the quoted table name. "Table order" is rowid order (an index
// on defId would otherwise decide the order of a plain SELECT).
constexpr const char* kSelectData = "SELECT data FROM %T WHERE defId = ?1 ORDER BY rowid LIMIT 1";
constexpr const char* kSelectIds = "SELECT defId FROM %T ORDER BY rowid";
// IS NOT keeps rows whose defId is NULL; with <> the comparison would yield NULL and drop them.
constexpr const char* kSelectIdsExcept = "SELECT defId FROM %T WHERE defId IS NOT ?1 ORDER BY rowid";
constexpr const char* kSelectAll = "SELECT defId, template, data FROM %T ORDER BY rowid";
// Id lists go in batches of bound parameters, far below SQLite's parameter limit; a batch takes
// the smallest of these statement sizes that holds it, its unused parameters bound to NULL
// (which matches no id), so a table has at most three such statements.
constexpr size_t kInSizes[] = {8, 64, 512};

// For 3 parameters the list reads (?1,?2,?3); the numbers match the 1-based indexes given to Bind.
std::string SelectInPattern(size_t parameters) {
  std::string sql = "SELECT defId, template, data FROM %T WHERE defId IN (?1";
  for (size_t i = 2; i <= parameters; ++i) sql += ",?" + Invariant::ToString(static_cast<int64_t>(i));
  return sql + ") ORDER BY rowid";
}

// The statement kind and text of each size, made once.
struct InStatement {
  std::string kind;
  std::string pattern;
};
// The list is built once and then left unchanged, so the returned reference and its pattern text
// stay valid.
const InStatement& InStatementFor(size_t index) {
  static const std::vector<InStatement> statements = [] {
    std::vector<InStatement> out;
    // The size is part of the kind ("in8", "in64", "in512"), which gives each text its own key in
    // the statement cache.
    for (size_t size : kInSizes) out.push_back({"in" + Invariant::ToString(static_cast<int64_t>(size)), SelectInPattern(size)});
    return out;
  }();
  return statements[index];
}

// SQLite can't bind a table name as a parameter, so it goes into the text quoted, with inner
// quotes doubled: a"b becomes "a""b".
std::string QuoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string Expand(const char* pattern, std::string_view table) {
  std::string sql = pattern;
  const size_t at = sql.find("%T");
  if (at != std::string::npos) sql.replace(at, 2, QuoteIdentifier(table));
  return sql;
}

// The text is fetched before its byte count because fetching may convert the value and change its
// length. The copy is needed since SQLite's pointer dies at the next step or reset. NULL comes
// back as an empty string.
std::string Column(sqlite3_stmt* statement, int index) {
  const unsigned char* text = sqlite3_column_text(statement, index);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, index)));
}

// Cells are read by position, so the SELECTs that use this must list defId, template, data in that
// order.
DBSqlTableEntry ReadRow(sqlite3_stmt* statement) { return {Column(statement, 0), Column(statement, 1), Column(statement, 2)}; }

}  // namespace

void ChartDatabase::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void ChartDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<ChartDatabase> ChartDatabase::OpenReadOnly(const std::string& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  // Ownership is taken before the result is checked: a failed open usually still yields a handle
  // that has to be closed.
  Db db(raw);
  if (rc != SQLITE_OK) {
    // The handle is null when SQLite could not allocate it; the message then comes from the result
    // code alone.
    const std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    throw ChartDatabaseError("open " + path + ": " + message);
  }
  // A file that is not a database opens fine; reading its schema tells.
  const int check = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  if (check != SQLITE_OK) throw ChartDatabaseError("open " + path + ": " + sqlite3_errmsg(raw));
  return std::unique_ptr<ChartDatabase>(new ChartDatabase(path, std::move(db)));
}

ChartDatabase::ChartDatabase(std::string path, Db db) : path_(std::move(path)), db_(std::move(db)) {}

ChartDatabase::~ChartDatabase() {
  statements_.clear();  // statements go before their connection
}

void ChartDatabase::Fail(std::string_view what, std::string_view table) const {
  throw ChartDatabaseError(std::string(what) + " " + std::string(table) + " in " + path_ + ": " + sqlite3_errmsg(db_.get()));
}

// The key looks like "in8 AvatarChart". The pattern is read only on a cache miss, so a kind must
// always come with the same SQL text. A failed prepare stores nothing, and the next call tries
// again. The map keeps ownership of the returned statement.
sqlite3_stmt* ChartDatabase::Prepared(std::string_view table, std::string_view kind, const char* sqlPattern) {
  std::string key = std::string(kind) + ' ' + std::string(table);
  auto it = statements_.find(key);
  if (it == statements_.end()) {
    const std::string sql = Expand(sqlPattern, table);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
      Fail("prepare", table);
    it = statements_.emplace(std::move(key), Statement(raw)).first;
  }
  sqlite3_stmt* statement = it->second.get();
  sqlite3_reset(statement);
  // A reset alone keeps old bindings; clearing them to NULL is what the padded id lists rely on.
  sqlite3_clear_bindings(statement);
  return statement;
}

void ChartDatabase::Bind(sqlite3_stmt* statement, int index, std::string_view text, std::string_view table) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  if (sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
    Fail("bind", table);
}

void ChartDatabase::Each(sqlite3_stmt* statement, std::string_view table, const std::function<bool(sqlite3_stmt*)>& row) {
  for (;;) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      // Resetting after a failed step keeps that step's error on the connection, so Fail still
      // reads the right message.
      sqlite3_reset(statement);
      Fail("query", table);
    }
    if (!row(statement)) break;
  }
  // Also reached when the callback stops early; without the reset the statement would stay active
  // and hold its read lock.
  sqlite3_reset(statement);
}

// A row whose data is NULL gives an empty string; no value means no row matched.
std::optional<std::string> ChartDatabase::SelectData(std::string_view table, std::string_view storedId) {
  sqlite3_stmt* statement = Prepared(table, "data", kSelectData);
  Bind(statement, 1, storedId, table);
  std::optional<std::string> out;
  Each(statement, table, [&](sqlite3_stmt* s) {
    out = Column(s, 0);
    return false;
  });
  return out;
}

std::vector<std::string> ChartDatabase::SelectDefIds(std::string_view table, std::optional<std::string_view> excluded) {
  sqlite3_stmt* statement = excluded ? Prepared(table, "ids-except", kSelectIdsExcept) : Prepared(table, "ids", kSelectIds);
  if (excluded) Bind(statement, 1, *excluded, table);
  std::vector<std::string> out;
  Each(statement, table, [&](sqlite3_stmt* s) {
    out.push_back(Column(s, 0));
    return true;
  });
  return out;
}

std::vector<DBSqlTableEntry> ChartDatabase::SelectAll(std::string_view table) {
  sqlite3_stmt* statement = Prepared(table, "all", kSelectAll);
  std::vector<DBSqlTableEntry> out;
  Each(statement, table, [&](sqlite3_stmt* s) {
    out.push_back(ReadRow(s));
    return true;
  });
  return out;
}

std::vector<DBSqlTableEntry> ChartDatabase::SelectWhereDefIdIn(std::string_view table, const std::vector<std::string>& storedIds) {
  constexpr size_t kBatch = kInSizes[std::size(kInSizes) - 1];
  std::vector<DBSqlTableEntry> out;
  // Over several batches an id asked twice would answer its rows twice: ask each id once.
  std::vector<std::string_view> ids(storedIds.begin(), storedIds.end());
  // Within a single batch IN already ignores repeats, so the set is built only above 512 ids. The
  // first occurrence of each id stays.
  if (ids.size() > kBatch) {
    std::unordered_set<std::string_view> seen;
    std::erase_if(ids, [&seen](std::string_view id) { return !seen.insert(id).second; });
  }
  for (size_t start = 0; start < ids.size(); start += kBatch) {
    const size_t count = std::min(kBatch, ids.size() - start);
    // The count is at most 512, so the search ends inside the array. With 520 distinct ids the
    // first batch fills the 512 statement and the second, of 8, the smallest; 70 ids take the 512
    // one and leave 442 parameters NULL.
    size_t index = 0;
    while (kInSizes[index] < count) ++index;
    const InStatement& in = InStatementFor(index);
    sqlite3_stmt* statement = Prepared(table, in.kind, in.pattern.c_str());
    for (size_t i = 0; i < count; ++i) Bind(statement, static_cast<int>(i + 1), ids[start + i], table);
    Each(statement, table, [&](sqlite3_stmt* s) {
      out.push_back(ReadRow(s));
      return true;
    });
  }
  return out;
}

// Settings rows are laid out like chart rows, with the name in defId and the value in data.
std::optional<std::string> ChartDatabase::ReadSetting(std::string_view name) { return SelectData("DBSettings", name); }

// A missing table already fails at prepare, and the step then reads from the file itself. An empty
// table passes.
void ChartDatabase::Probe() {
  sqlite3_stmt* statement = Prepared("DBSettings", "probe", "SELECT defId FROM %T LIMIT 1");
  Each(statement, "DBSettings", [](sqlite3_stmt*) { return false; });
}
