// The local bundle database on a file made by the sqlite3 program in the chart cache: look-ups,
// insert or replace, a file that is absent (never created) or not a database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "content/BundleDbUtils.h"
#include "data/ChartFixture.h"
#include "support/CommandOutput.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;

namespace {

// Each test gets fresh chart state and its own runtime, and works on the file from two sides: the
// sqlite3 program writes or reads it from outside, BundleDbUtils from inside. The connection is
// reached through static calls and so outlives a test object, which is why it is closed both
// before and after each test.
class BundleDbUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    charttest::FreshState();
    BundleDbUtils::CloseBundleDbConnection();
    t_ = std::make_unique<TestRuntime>();
    // The path is optional; stopping here keeps the next line from dereferencing an empty one.
    ASSERT_TRUE(BundleDbUtils::BundleDbPath().has_value());
    path_ = *BundleDbUtils::BundleDbPath();
  }
  void TearDown() override {
    BundleDbUtils::CloseBundleDbConnection();
    t_.reset();
    charttest::FreshState();
  }
  // Runs SQL on the file with the sqlite3 program; its output.
  std::string Sqlite3(const std::string& sql) const {
    // The shell sees the SQL in double quotes, so statements can hold single-quoted literals but
    // no double quotes, dollar signs or backticks. Error text joins the output, so a failed
    // command shows up in a comparison.
    return CommandOutput("sqlite3 '" + path_ + "' \"" + sql + "\" 2>&1");
  }
  void MakeDatabase() const {
    Sqlite3("CREATE TABLE BundleDBEntry (bundleName TEXT PRIMARY KEY NOT NULL, engineHash TEXT);"
            "INSERT INTO BundleDBEntry VALUES ('ui_x', 'abc123'), ('den_items_chair', 'c0ffee');");
    // The output above is dropped, so this is what notices that the program did not run. It ends
    // only this helper, not the calling test.
    ASSERT_TRUE(fs::exists(path_));
  }

  std::unique_ptr<TestRuntime> t_;
  std::string path_;
};

TEST_F(BundleDbUtilsTest, TheFileLivesInTheChartCache) {
  EXPECT_EQ(fs::path(path_).filename(), "android_new_bundles.db");
  EXPECT_EQ(fs::path(path_).parent_path().filename(), "ChartCache");
}

TEST_F(BundleDbUtilsTest, FullNamesFromADatabaseMadeBySqlite3) {
  MakeDatabase();
  struct Case {
    const char* path;
    std::optional<std::string> full;
    // The name the miss message reports; on a row that is found, the message must not appear at
    // all. Slashes of both kinds turn into underscores while case is kept, so "UI/X" misses
    // "ui_x". The quoted row would match every entry if the name were spliced into the SQL instead
    // of bound.
    const char* queried;
  } cases[] = {
      {"ui/x", "ui_x.abc123.bundle", "ui_x"},
      {"ui\\x", "ui_x.abc123.bundle", "ui_x"},
      {"den/items/chair", "den_items_chair.c0ffee.bundle", "den_items_chair"},
      {"ui/x.bundle", "ui_x.abc123.bundle", "ui_x.bundle"},
      {"UI/X", std::nullopt, "UI_X"},
      {"ui/y", std::nullopt, "ui_y"},
      {"x' OR '1'='1", std::nullopt, "x' OR '1'='1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    t_->log().Clear();
    EXPECT_EQ(BundleDbUtils::GetFullBundleName(c.path), c.full);
    const std::string line =
        "dbEntry null with bundlePath: " + std::string(c.path) + " - name queried: " + std::string(c.queried);
    EXPECT_EQ(t_->log().Count(line), c.full ? 0u : 1u);
  }
  const auto entry = BundleDbUtils::GetBundleEntry("den_items_chair.bundle");
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->bundleName, "den_items_chair");
  EXPECT_EQ(entry->engineHash, "c0ffee");
}

TEST_F(BundleDbUtilsTest, InsertOrReplaceKeepsOneRowPerName) {
  MakeDatabase();
  EXPECT_TRUE(BundleDbUtils::InsertBundleDbEntry("ui_z.bundle", "s1"));
  EXPECT_EQ(BundleDbUtils::GetFullBundleName("ui/z"), std::optional<std::string>("ui_z.s1.bundle"));
  EXPECT_TRUE(BundleDbUtils::InsertBundleDbEntry("ui_z", "s2"));
  EXPECT_TRUE(BundleDbUtils::InsertBundleDbEntry("ui_x", "new"));
  EXPECT_EQ(BundleDbUtils::GetFullBundleName("ui/z"), std::optional<std::string>("ui_z.s2.bundle"));
  // Another process reads the rows next, so they show what reached the file.
  BundleDbUtils::CloseBundleDbConnection();
  EXPECT_EQ(Sqlite3("SELECT bundleName, engineHash FROM BundleDBEntry ORDER BY bundleName;"),
            "den_items_chair|c0ffee\nui_x|new\nui_z|s2\n");
}

TEST_F(BundleDbUtilsTest, AnAbsentFileIsNeverCreated) {
  EXPECT_FALSE(BundleDbUtils::LoadBundleDbIfNull());
  EXPECT_EQ(BundleDbUtils::GetFullBundleName("ui/x"), std::nullopt);
  EXPECT_EQ(t_->log().Count("dbEntry null with bundlePath: ui/x - name queried: ui_x"), 1u);
  EXPECT_FALSE(BundleDbUtils::InsertBundleDbEntry("ui_x", "abc"));
  EXPECT_FALSE(fs::exists(path_));

  // The failed look-ups above must not stick: the next one has to open the new file.
  MakeDatabase();
  EXPECT_TRUE(BundleDbUtils::GetBundleEntry("ui_x").has_value());
  // The look-up just before left the database in use, so the delete must also keep old rows from
  // being answered.
  BundleDbUtils::DeleteBundleDb();
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_FALSE(BundleDbUtils::GetBundleEntry("ui_x").has_value());
}

TEST_F(BundleDbUtilsTest, AFileThatIsNoDatabaseLogsAndAnswersNone) {
  struct Case {
    const char* name;
    // SQLite takes a zero-length file for an empty database, so there the missing table makes the
    // prepare fail; the text fails as a bad format.
    std::string bytes;
  } cases[] = {{"text", "this is not a database, only text that is long enough to pass for a header"},
               {"empty table missing", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BundleDbUtils::CloseBundleDbConnection();
    t_->log().Clear();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the look-up.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(BundleDbUtils::GetFullBundleName("ui/x"), std::nullopt);
    EXPECT_FALSE(BundleDbUtils::InsertBundleDbEntry("ui_x", "abc"));
    EXPECT_GE(t_->log().Count("Bundle database: unable to prepare SELECT * FROM BundleDBEntry WHERE bundleName = ?"), 1u);
  }
}

}  // namespace
