/*
 * Checks the way from chart text to typed values. LoadCSV cuts a text into header names and raw
 * lines keyed by their first cell, decrypting it first if it is marked; the item loaders then turn
 * single cells into numbers, lists, dates, vectors and defs. CSVUniques is tested apart from that,
 * as a record of values already seen in columns that must not repeat. Its tables and the lookup
 * hook for defs by chart name are static, so the tests that use them reset them at the end.
 */
#include "data/CSVReader.h"

#include <gtest/gtest.h>

#include "data/CSVUniques.h"
#include "data/defs/BaseDef.h"
#include "support/TestRuntime.h"

namespace {

using Lines = std::unordered_map<std::string, std::string>;
using Names = std::vector<std::string>;

// The key is lowercased and cut off, and the rest of the line is kept raw with its quotes:
// AbC,x,"q" is stored as x,"q" under abc. A line break inside quotes doesn't end a line, a
// trailing comma in the header makes an empty name, and a header without rows is still a valid
// result.
TEST(CSVReaderTest, CutsHeaderAndKeyedLines) {
  TestRuntime rt;
  struct {
    std::string text;
    Names header;
    Lines lines;
  } cases[] = {
      {"DefID,Name,\nAbC,x,\"q\"\n", {"DefID", "Name", ""}, {{"abc", "x,\"q\""}}},
      {"DefID,Name\r\n1,a\r\n2,b", {"DefID", "Name"}, {{"1", "a"}, {"2", "b"}}},
      {"DefID,Name,Notes\n1,\"two\nlines\",n\n", {"DefID", "Name", "Notes"}, {{"1", "\"two\nlines\",n"}}},
      {"OnlyAHeader,Here", {"OnlyAHeader", "Here"}, {}},
      {"DefID,Name\n\n1,a\nnokey\n", {"DefID", "Name"}, {{"1", "a"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto out = CSVReader<int>::LoadCSV("Test", c.text, false);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->headerNames, c.header);
    EXPECT_EQ(out->defLines, c.lines);
  }
  // The blank line in the last case is passed over silently, whereas a line without a comma is
  // skipped with this message.
  EXPECT_EQ(rt.log().Count("Test chart line without a key: nokey"), 1u);
}

TEST(CSVReaderTest, BlankShortAndRepeatedKeys) {
  TestRuntime rt;
  // Refused for its length and not for lacking rows: the longer OnlyAHeader,Here above has no rows
  // either and is accepted.
  EXPECT_FALSE(CSVReader<int>::LoadCSV("Tiny", "DefID,Name", false).has_value());
  EXPECT_EQ(rt.log().Count("Tiny chart is blank or too short! Skipping..."), 1u);
  EXPECT_FALSE(CSVReader<int>::LoadCSV("Blank", "", false).has_value());
  // A and a become the same key once lowercased, and a repeated key throws instead of overwriting
  // the first line.
  EXPECT_THROW(CSVReader<int>::LoadCSV("Twice", "DefID,Name,X\nA,1\na,2", false), std::invalid_argument);
}

TEST(CSVReaderTest, MarkedTextsAreDecryptedAndPlainOnesRefusedWhenRequired) {
  TestRuntime rt;
  const std::string marked =
      "%%Uj1JU1STBnL2%%+yYtyhsFk4V9ZbWm8ULP4VBed72+GjZe5QFWL9Zkq6E=";  // "DefID,Name\r\n1,Лес\n2,\"a\nb\""
  const auto out = CSVReader<int>::LoadCSV("Marked", marked, true);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->headerNames, (Names{"DefID", "Name"}));
  // After decryption the text takes the usual path, so the CRLF is removed and the quoted line
  // break survives.
  EXPECT_EQ(out->defLines, (Lines{{"1", "Лес"}, {"2", "\"a\nb\""}}));

  // The last argument demands marked text. The same kind of plain chart loads when it is false;
  // here it is refused, with both a message and a reset logged.
  EXPECT_FALSE(CSVReader<int>::LoadCSV("Plain", "DefID,Name\n1,apple\n", true).has_value());
  EXPECT_EQ(rt.log().Count("Found unencrypted chart but this isn't allowed on this build: Plain"), 1u);
  EXPECT_EQ(rt.log().Count("Reset: UNENCRYPTED_CHART"), 1u);
}

// Builds a record by hand, each name pointing at the cell of the same position. There may be more
// names than cells, which is how ItemLoaders gets a column that lies past the end of its record.
CSVReaderItemBase Item(std::vector<std::string> names, std::vector<std::string> cells) {
  std::map<std::string, int32_t, std::less<>> index;
  for (size_t i = 0; i < names.size(); ++i) index[names[i]] = static_cast<int32_t>(i);
  CSVReaderItemBase item;
  item.Init(std::move(index), std::move(cells));
  return item;
}

TEST(CSVReaderTest, ItemLoaders) {
  TestRuntime rt;
  const CSVReaderItemBase item =
      Item({"I", "Manual", "L", "Date", "V", "Hex", "Past"}, {"12", "manual", "a&&b", "12/31/2024", "1,x,3", "ff"});
  EXPECT_EQ(item.LoadInt("I"), 12);
  // Text that is no number and a column that doesn't exist both read as -1.
  EXPECT_EQ(item.LoadInt("Manual"), -1);
  EXPECT_EQ(item.LoadInt("Absent"), -1);
  EXPECT_EQ(item.LoadLong("Hex"), 255);
  // Empty parts are kept, so a&&b has three elements, while an absent column gives no list at all.
  EXPECT_EQ(item.LoadStringList("L", false), (Names{"a", "", "b"}));
  EXPECT_EQ(item.LoadStringList("Absent", false), std::nullopt);
  // Month comes first. The result counts 100 ns ticks from the start of year 1: 739250 days times
  // 864000000000 ticks a day.
  EXPECT_EQ(item.LoadDate("Date"), 638712000000000000);
  // Just the unreadable component falls to 0 and the others stay, with one error logged for the
  // cell.
  EXPECT_EQ(item.LoadVector3("V"), Engine::Vector3(1, 0, 3));
  EXPECT_EQ(rt.log().Count("!!!!!!!!!!!!!!!!!!! Errors in chart: V : 1,x,3"), 1u);
  EXPECT_EQ(item.LoadString("Past", "d"), "d");  // indexed past the record: absent
  EXPECT_EQ(item.LoadColor("Absent"), Engine::Color(1, 0, 1, 1));
}

// The order matters here: the first two checks must run before the TestRuntime is created, since
// its presence is what makes the defs resolve.
TEST(CSVReaderTest, DefListsResolveByChartNameOnlyWhilePlaying) {
  const CSVReaderItemBase item = Item({"Ids", "Dyn", "Name"}, {"1&9", "HatChartData&1&9", "HatChartData"});
  EXPECT_TRUE(item.LoadGenericDefList<BaseDef>("HatChartData", "Ids").empty());  // no runtime: not playing
  EXPECT_EQ(item.LoadGenericDynamicDefList<BaseDef>("Dyn"), std::vector<std::shared_ptr<BaseDef>>{});

  TestRuntime rt;
  const auto hat = std::make_shared<BaseDef>();
  // Stands in for the lookup across charts and knows a single pair, HatChartData with id 1.
  ParsableDefBase::GenericGetDefWithDefIDByName() = [&](const std::string& chart, const std::string& id) {
    return chart == "HatChartData" && id == "1" ? hat : nullptr;
  };
  // The unknown id 9 keeps its place as null, so results line up with the ids in the cell.
  const std::vector<std::shared_ptr<BaseDef>> want{hat, nullptr};
  EXPECT_EQ(item.LoadGenericDefList<BaseDef>("HatChartData", "Ids"), want);
  EXPECT_EQ(item.LoadGenericDynamicDefList<BaseDef>("Dyn"), want);
  // For a dynamic list the first part of the cell is the chart name. A cell with nothing after it
  // gives an empty list, but an absent column gives no value.
  EXPECT_EQ(item.LoadGenericDynamicDefList<BaseDef>("Name"), std::vector<std::shared_ptr<BaseDef>>{});
  EXPECT_EQ(item.LoadGenericDynamicDefList<BaseDef>("Absent"), std::nullopt);
  ParsableDefBase::GenericGetDefWithDefIDByName() = nullptr;
}

TEST(CSVUniquesTest, RepeatsInUniqueColumnsAreRefused) {
  TestRuntime rt;
  CSVUniques::clearData();
  EXPECT_TRUE(CSVUniques::checkUnique("Sheet", "Name", "x"));  // no unique keys yet
  // Column names are matched without regard to case, so these two calls register one key and not
  // two.
  CSVUniques::addUnique("Sheet", "NAME");
  CSVUniques::addUnique("Sheet", "name");
  // Passes although x was checked before, because values are recorded only once the column is
  // marked unique. From here on x counts as seen, and the third try is refused.
  EXPECT_TRUE(CSVUniques::checkUnique("Sheet", "Name", "x"));
  EXPECT_TRUE(CSVUniques::checkUnique("Sheet", "Other", "x"));
  EXPECT_FALSE(CSVUniques::checkUnique("Sheet", "name", "x"));
  EXPECT_EQ(rt.log().Count("sheet Sheet, column name, value x"), 2u);
  EXPECT_TRUE(CSVUniques::checkUnique("Sheet", "Name", "y"));
  // Clearing a sheet forgets its unique columns as well as the values seen, so the column has to
  // be added again before x is accepted as new.
  CSVUniques::clearData("Sheet");
  CSVUniques::addUnique("Sheet", "Name");
  EXPECT_TRUE(CSVUniques::checkUnique("Sheet", "Name", "x"));
  CSVUniques::clearData();
}

}  // namespace
