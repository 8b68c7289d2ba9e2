#pragma once
// The local database of bundle names and build stamps: "<platform>_new_bundles.db" in the chart
// cache folder, table BundleDBEntry (bundleName text key, engineHash text). The file is opened
// read-write on first use and never created: without it every look-up answers none. One
// statement per query is prepared and kept with the connection; names reach SQLite only as
// bound parameters.
//   BundleDbUtils::GetFullBundleName("ui/x")   // "ui_x.<stamp>.bundle" when a row "ui_x" exists
// Threads: main thread only.
#include <optional>
#include <string>
#include <string_view>

struct BundleDBEntry {
  std::string bundleName;
  std::string engineHash;
};

class BundleDbUtils {
 public:
  static std::optional<std::string> BundleDbPath();
  // Opens the file when it exists and no connection is open; false without one.
  static bool LoadBundleDbIfNull();
  static void CloseBundleDbConnection();
  // Closes the connection first.
  static void DeleteBundleDb();
  // The row of the name without its bundle extension; none without one (or without the file).
  static std::optional<BundleDBEntry> GetBundleEntry(std::string_view name);
  // The existing row or a new one named without the extension, given the stamp, written.
  static bool InsertBundleDbEntry(std::string_view name, std::string_view stamp);
  // The path with '\' and '/' as '_', + "." + stamp + the bundle extension; none, logged, without
  // a row.
  static std::optional<std::string> GetFullBundleName(std::string_view bundlePath);

 private:
  static std::string WithoutExtension(std::string_view name);
};
