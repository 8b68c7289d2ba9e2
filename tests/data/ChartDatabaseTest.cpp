// The read-only SQLite wrapper on real database files.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/ChartDatabase.h"
#include "data/ChartRows.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;

namespace {

// Writes a database with the given tables of (defId, data) rows and a "DBSettings" table.
void WriteChartDatabase(const fs::path& path, const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>& tables) {
  // ASSERT_* leaves only the function it stands in. A failure inside the exec lambda below is
  // recorded, but this helper carries on with the next statement.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  auto exec = [db](const std::string& sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; };
  exec("CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)");
  exec("INSERT INTO DBSettings VALUES ('encrypted', '', 'false')");
  for (const auto& [table, rows] : tables) {
    std::string quoted = "\"";
    // Table names cannot be bound as parameters, so they are quoted by hand: each inner quote is
    // doubled, and Odd"Name is written as "Odd""Name".
    for (char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += '"';
    exec("CREATE TABLE " + quoted + " (defId TEXT, template TEXT, data TEXT)");
    for (const auto& [id, data] : rows) {
      sqlite3_stmt* s = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, ("INSERT INTO " + quoted + " VALUES (?, '', ?)").c_str(), -1, &s, nullptr), SQLITE_OK);
      // Ids and data are bound, so quotes and backslashes in them need no escaping.
      // SQLITE_TRANSIENT has SQLite take its own copy of the text.
      sqlite3_bind_text(s, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 2, data.c_str(), -1, SQLITE_TRANSIENT);
      ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
      // Each statement must be finalized before the close below, because sqlite3_close refuses to
      // close a connection that still has open statements.
      sqlite3_finalize(s);
    }
  }
  sqlite3_close(db);
}

// Gives each test its own small database in a temporary directory.
class ChartDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.path() / "charts.db";
    // Row "2" stands before "1" so that table order differs from sorted order, "-100" is the
    // header row, and the last id mixes both kinds of quote with a backslash.
    WriteChartDatabase(path_, {{"GlobalChart", {{"-100", "DefID,DefName"}, {"2", "2,b"}, {"1", "1,a"}, {"x'y\"z\\", "3,odd"}}},
                               {"Odd\"Name", {{"7", "7,seven"}}}});
  }
  TempDir dir_;
  fs::path path_;
};

}  // namespace

// Statements are cached per table and kind of query. Three SelectData calls on GlobalChart share
// one; the id list, the id list with an exclusion, SelectData on the second table and the settings
// query add four, making 5. Repeating a query adds none.
TEST_F(ChartDatabaseTest, ReadsRowsInTableOrderWithOneStatementPerTableAndQuery) {
  auto db = ChartDatabase::OpenReadOnly(path_.string());
  EXPECT_EQ(db->SelectData("GlobalChart", "1"), "1,a");
  EXPECT_EQ(db->SelectData("GlobalChart", "2"), "2,b");
  EXPECT_EQ(db->SelectData("GlobalChart", "9"), std::nullopt);
  EXPECT_EQ(db->PreparedCount(), 1u);
  EXPECT_EQ(db->SelectDefIds("GlobalChart"), (std::vector<std::string>{"-100", "2", "1", "x'y\"z\\"}));
  EXPECT_EQ(db->SelectDefIds("GlobalChart", "-100"), (std::vector<std::string>{"2", "1", "x'y\"z\\"}));
  EXPECT_EQ(db->SelectData("Odd\"Name", "7"), "7,seven");
  EXPECT_EQ(db->ReadSetting("encrypted"), "false");
  EXPECT_EQ(db->ReadSetting("useNewDb"), std::nullopt);
  EXPECT_EQ(db->PreparedCount(), 5u);
  for (int i = 0; i < 3; ++i) db->SelectData("GlobalChart", "1");
  EXPECT_EQ(db->PreparedCount(), 5u);
}

TEST_F(ChartDatabaseTest, IdsAreBoundNeverPartOfTheStatement) {
  auto db = ChartDatabase::OpenReadOnly(path_.string());
  // Spliced into the SQL, this text would match every row. Bound, it is one odd id that no row
  // has, hence no value.
  EXPECT_EQ(db->SelectData("GlobalChart", "1' OR '1'='1"), std::nullopt);
  EXPECT_EQ(db->SelectData("GlobalChart", "x'y\"z\\"), "3,odd");
  std::vector<std::string> ids;
  // Rows come back in table order, not in the order asked: "2" is asked last and comes first. The
  // header row stays out, so the third id did not widen the condition.
  for (const auto& row : db->SelectWhereDefIdIn("GlobalChart", {"x'y\"z\\", "1", "1') OR 1=1 --", "2"})) ids.push_back(row.defId);
  EXPECT_EQ(ids, (std::vector<std::string>{"2", "1", "x'y\"z\\"}));
  EXPECT_TRUE(db->SelectWhereDefIdIn("GlobalChart", {}).empty());
}

TEST_F(ChartDatabaseTest, ErrorsNameTheStepTheFileAndTheTable) {
  struct Case {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> inMessage;
  };
  const fs::path missing = dir_.path() / "missing.db";
  const fs::path garbage = dir_.path() / "garbage.db";
  // SQLite puts off reading a file until it is first used, so the expected "open" error shows that
  // the wrapper reads something while opening and does not leave the failure to the first query.
  std::ofstream(garbage) << "this is not a database file at all, just some text that is long enough";
  const fs::path empty = dir_.path() / "empty.db";
  // A file of zero bytes counts as an empty database for SQLite. It opens without error, and only
  // Probe notices that the settings table is absent.
  std::ofstream{empty};
  const std::vector<Case> cases = {
      {"missing file", [&] { ChartDatabase::OpenReadOnly(missing.string()); }, {"open", missing.string()}},
      {"not a database", [&] { ChartDatabase::OpenReadOnly(garbage.string()); }, {"open", garbage.string(), "not a database"}},
      {"missing table", [&] { ChartDatabase::OpenReadOnly(path_.string())->SelectData("NoSuchChart", "1"); },
       {"prepare NoSuchChart", path_.string(), "no such table"}},
      {"empty file without settings", [&] { ChartDatabase::OpenReadOnly(empty.string())->Probe(); }, {"DBSettings", "no such table"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only ChartDatabaseError is caught. Another exception type leaves the test body and is
    // reported by the test framework as a failure.
    try {
      c.run();
      ADD_FAILURE() << "no error";
    } catch (const ChartDatabaseError& error) {
      for (const std::string& part : c.inMessage) EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
    }
  }
  EXPECT_FALSE(fs::exists(missing)) << "a read-only open never creates a file";
}

// The content script scrambles every stored id, the header's "-100" too, and each data with the
// key of its own id; the plain twin stores readable text.
TEST(ChartDatabaseSampleTest, ScrambledSampleHidesEveryColumnOfItsPlainTwin) {
  const auto file = [](const char* kind) {
    return (TestSupport::SampleChartsPath(kind) / "Dev/charts/charts_shared.db").string();
  };
  auto plain = ChartDatabase::OpenReadOnly(file("plain"));
  auto scrambled = ChartDatabase::OpenReadOnly(file("scrambled"));
  EXPECT_EQ(plain->ReadSetting("encrypted"), "false");
  EXPECT_EQ(scrambled->ReadSetting("encrypted"), "true");
  const auto plainRows = plain->SelectAll("GlobalChart");
  const auto scrambledRows = scrambled->SelectAll("GlobalChart");
  // Fatal, since the loop uses one index for both lists.
  ASSERT_EQ(plainRows.size(), scrambledRows.size());
  ASSERT_EQ(plainRows.front().defId, "-100");
  for (size_t i = 0; i < plainRows.size(); ++i) {
    SCOPED_TRACE(plainRows[i].defId);
    EXPECT_NE(scrambledRows[i].defId, plainRows[i].defId);
    EXPECT_NE(scrambledRows[i].data, plainRows[i].data);
    // The id has to be unscrambled first, because the key for the data is built from the plain id.
    const std::string id = ChartRows::UnscrambleDefId(true, scrambledRows[i].defId);
    EXPECT_EQ(id, plainRows[i].defId);
    EXPECT_EQ(ChartRows::UnscrambleData(true, scrambledRows[i].data, id), plainRows[i].data);
  }
  // The wrapper compares stored text as it is and knows nothing of scrambling; to find a row here,
  // the id must be scrambled before the call.
  EXPECT_EQ(scrambled->SelectData("GlobalChart", "-100"), std::nullopt);
}
