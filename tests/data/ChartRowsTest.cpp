/*
 * Checks the steps that turn a stored chart line into a loaded def, each on its own and without a
 * database. A line is unscrambled with a key, split into cells, paired with the header's names,
 * and finally loaded into a def. The token list is a buffer passed in by the caller and reused
 * from row to row, so several checks look at what is left in it. Keys come from the settings of
 * the running runtime, so the tests that do not pass a key themselves create a TestRuntime first.
 */
#include "data/ChartRows.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/defs/BaseDef.h"
#include "support/TestRuntime.h"

namespace {

using Cells = std::vector<std::string>;

// Starts with a stale cell in the list, so each case also shows that Tokenize clears what it is
// given.
Cells TokensOf(std::string_view line) {
  Cells tokens{"left over"};
  ChartRows::Tokenize(line, tokens);
  return tokens;
}

// Quotes toggle a stretch in which commas are plain text, and they are dropped from the cell:
// a"b,c"d is the single cell ab,cd. An empty line has no cells, while a lone comma has two.
TEST(ChartRowsTest, TokenizerCellRules) {
  struct {
    std::string line;
    Cells want;
  } cases[] = {
      {"1,\"x,y\",`z", {"1", "x,y", "\"z"}},
      {"a,b,", {"a", "b", ""}},
      {",a", {"", "a"}},
      {"", {}},
      {",", {"", ""}},
      {"a,,b", {"a", "", "b"}},
      {"a\"b,c\"d", {"ab,cd"}},
      {"\"\"", {""}},                       // two quotes are an empty stretch
      {"\"a`b\",c", {"a\"b", "c"}},         // a backtick inside a stretch is a quote too
      {"a,\"b,c", {"a"}},                   // unclosed last stretch: the cell is lost
      {"a,\"", {"a"}},                      // an opening quote at the end
      {"a,b\"", {"a"}},                     // a quote after text opens a stretch that never ends
      {"\"a\"", {"a"}},                     // closing quote as last character ends the cell
      {"Лес,поляна", {"Лес", "поляна"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(TokensOf(c.line), c.want);
  }
}

// Each bad byte is replaced separately, so the three bytes of an encoded surrogate become three
// replacement characters. Commas still split as usual.
TEST(ChartRowsTest, InvalidUtf8ReadsAsReplacementCharacter) {
  struct {
    std::string line;
    Cells want;
  } cases[] = {
      {"a\xFF,b", {"a\xEF\xBF\xBD", "b"}},
      {"\xED\xA0\x80,x", {"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "x"}},  // an encoded surrogate
      {"x,\xD0", {"x", "\xEF\xBF\xBD"}},                                      // cut at the end
      {"\xEF\xBF\xBD,\xD0\x9B", {"\xEF\xBF\xBD", "\xD0\x9B"}},                     // valid text stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(TokensOf(c.line), c.want);
  }
}

TEST(ChartRowsTest, RowMapPairsHeaderNamesWithCells) {
  const Cells header{"DefID", "DefName"};
  Cells tokens;
  // Cells beyond the header are ignored. The buffer is handed back empty, ready for the next row.
  const ParsableDefBase::RowMap row = ChartRows::ParseRow("7,Seven,extra", header, tokens);
  EXPECT_EQ(row, (ParsableDefBase::RowMap{{"DefID", "7"}, {"DefName", "Seven"}}));
  EXPECT_TRUE(tokens.empty());

  // Too few cells throw, and even then the buffer is left empty. A column name used twice throws a
  // different type.
  EXPECT_THROW(ChartRows::ParseRow("7", header, tokens), std::out_of_range);
  EXPECT_TRUE(tokens.empty());
  EXPECT_THROW(ChartRows::ParseRow("7,8", Cells{"DefID", "DefID"}, tokens), std::invalid_argument);
}

// Values made by the content script's scrambler (Python), so both sides are held to one format.
TEST(ChartRowsTest, ScramblingMatchesTheContentScript) {
  struct {
    std::string plain, key, stored;
  } cases[] = {
      {"-100", "kV7#rQ", "RmcHEw=="},
      {"1001", "kV7#rQ", "WmYHEg=="},
      {"DefID,DefName,BundleID", "d9!X-100", "IFxHEWkddFUCd0A1SB1yRQpdTT1kdQ=="},
      {"1001,Лесная поляна,`q`", "d9!X1001", "VQkRaR3Qq9CF0bDRmdCJ0a540I7QjtCL0b7RmdCJDThAUA=="},
      {"kV7#rQ", "kV7#rQ", "AAAAAAAA"},  // every unit XORs to U+0000
      {"a\xF0\x9F\x98\x80"
       "b",
       "d9!X7", "BfCRiKE6"},  // a surrogate pair stays a pair
  };
  // For "-100" the first unit is '-' XOR 'k', 0x2D ^ 0x6B = 0x46; all four give 46 67 07 13, in
  // base64 RmcHEw==. The key advances per UTF-16 unit, so a surrogate pair uses up two key
  // characters.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(ChartRows::XorEncrypt(true, c.plain, c.key), c.stored);
    EXPECT_EQ(ChartRows::XorDecrypt(true, c.stored, c.key), c.plain);
  }
  EXPECT_EQ(ChartRows::XorEncrypt(false, "1001", "kV7#rQ"), "1001");
  EXPECT_EQ(ChartRows::XorDecrypt(false, "WmYHEg==", "kV7#rQ"), "WmYHEg==");
}

TEST(ChartRowsTest, XorKeepsZeroUnitsAndLength) {
  // The key followed by its own first two characters, so the key has to wrap around after six
  // units.
  const std::u16string text = u"kV7#rQkV";
  const std::u16string mixed = ChartRows::XorEncryptOrDecrypt(text, u"kV7#rQ");
  ASSERT_EQ(mixed.size(), 8u);
  EXPECT_EQ(mixed.substr(0, 6), std::u16string(6, u'\0'));
  EXPECT_EQ(ChartRows::XorEncryptOrDecrypt(mixed, u"kV7#rQ"), text);
  // An empty key leaves the text as it is.
  EXPECT_EQ(ChartRows::XorEncryptOrDecrypt(text, u""), text);
}

TEST(ChartRowsTest, BadBase64IsAnErrorNotAText) {
  for (const char* stored : {"WmYHEg=", "Wm*HEg==", "=WmYHEg=", "WmYH===="}) {
    SCOPED_TRACE(stored);
    EXPECT_THROW(ChartRows::XorDecrypt(true, stored, "kV7#rQ"), std::invalid_argument);
  }
}

TEST(ChartRowsTest, KeysComeFromTheBuildSettings) {
  {
    // The block ends this runtime before the second one, with other settings, is created.
    TestRuntime rt;
    EXPECT_EQ(ChartRows::ScrambleDefId(true, "-100"), "RmcHEw==");
    EXPECT_EQ(ChartRows::UnscrambleData(true, "IFxHEWkddFUCd0A1SB1yRQpdTT1kdQ==", "-100"),
              "DefID,DefName,BundleID");
    EXPECT_EQ(ChartRows::UnscrambleDefId(false, "1001"), "1001");
  }
  Engine::RuntimeOptions options;
  options.settings["chartIdKey"] = "Zz";
  options.settings["chartDataKeyPrefix"] = "";
  TestRuntime rt(1.0 / 60.0, options);
  EXPECT_EQ(ChartRows::IdKey(), "Zz");
  EXPECT_EQ(ChartRows::DataKey("12"), "d9!X12");  // an empty setting keeps the default
  EXPECT_EQ(ChartRows::UnscrambleDefId(true, ChartRows::ScrambleDefId(true, "1001")), "1001");
}

class CountingDef : public BaseDef {
 public:
  // The number is read between the base fields and After, so a failure there leaves a def that is
  // half loaded.
  void LoadEntry() override {
    BaseDef::LoadEntry();
    number = LoadInt("Number");
    after = LoadString("After");
  }
  int32_t number = 0;
  std::string after = "unset";
};

TEST(ChartRowsTest, AFailingLoadIsLoggedAndKeepsWhatWasRead) {
  TestRuntime rt;
  const Cells header{"DefID", "DefName", "Number", "After"};
  Cells tokens;
  CountingDef def;
  const std::string line = "AbC,Name,notanumber,x";
  // The bad number must not throw out of this call. Fields read before it stay, the id in small
  // letters, while After keeps "unset"; the raw cells and the chart's name are there too.
  ChartRows::LoadParsedDef(def, ChartRows::ParseRow(line, header, tokens), "CountingChart", line);
  EXPECT_EQ(def.defID, "abc");
  EXPECT_EQ(def.defName, "Name");
  EXPECT_EQ(def.after, "unset");
  EXPECT_EQ(def.parentChartName, "CountingChart");
  EXPECT_EQ(def.headerNameToDataDict.at("Number"), "notanumber");
  EXPECT_EQ(rt.log().Count("Above exception occured when parsing line AbC,Name,notanumber,x in chart CountingChart"),
            1u);
}

}  // namespace
