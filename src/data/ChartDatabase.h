#pragma once
// A read-only connection to one chart database file. Each (table, query) pair has one prepared
// statement, made on first use and kept with the connection; every def id reaches SQLite as a
// bound parameter, and table names are quoted identifiers. Errors throw ChartDatabaseError with
// the failing step, the file or table and SQLite's own message.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/DBSqlTableEntry.h"

struct sqlite3;
struct sqlite3_stmt;

class ChartDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ChartDatabase {
 public:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, CloseDb>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  // Opens an existing file read-only (never creates one) and checks that it is a database.
  static std::unique_ptr<ChartDatabase> OpenReadOnly(const std::string& path);
  ~ChartDatabase();
  ChartDatabase(const ChartDatabase&) = delete;
  ChartDatabase& operator=(const ChartDatabase&) = delete;

  const std::string& path() const { return path_; }

  // `data` of the first row whose stored `defId` equals `storedId`; none without a row.
  std::optional<std::string> SelectData(std::string_view table, std::string_view storedId);
  // Stored `defId` of every row in table order; with `excluded`, rows whose stored id equals it
  // are left out.
  std::vector<std::string> SelectDefIds(std::string_view table, std::optional<std::string_view> excluded = {});
  // Every row in table order.
  std::vector<DBSqlTableEntry> SelectAll(std::string_view table);
  // The rows whose stored id is one of `storedIds`, in the order the database returns them
  // (table order within each batch of 512 ids; each id asked once).
  std::vector<DBSqlTableEntry> SelectWhereDefIdIn(std::string_view table, const std::vector<std::string>& storedIds);
  // `data` of the "DBSettings" row named `name`; none without such a row. A missing table throws.
  std::optional<std::string> ReadSetting(std::string_view name);
  // Reads one row of "DBSettings" (throws when the file or the table is unreadable).
  void Probe();

  // Number of statements prepared so far (one per table and query).
  size_t PreparedCount() const { return statements_.size(); }

 private:
  ChartDatabase(std::string path, Db db);
  // The kept statement for (table, kind), reset and with its bindings cleared.
  sqlite3_stmt* Prepared(std::string_view table, std::string_view kind, const char* sqlPattern);
  void Bind(sqlite3_stmt* statement, int index, std::string_view text, std::string_view table);
  // Steps through every row; false from `row` stops early.
  void Each(sqlite3_stmt* statement, std::string_view table, const std::function<bool(sqlite3_stmt*)>& row);
  [[noreturn]] void Fail(std::string_view what, std::string_view table) const;

  std::string path_;
  Db db_;
  std::map<std::string, Statement, std::less<>> statements_;  // key: kind + ' ' + table
};
