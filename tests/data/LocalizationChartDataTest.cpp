// Texts: gender forms of a def, the look-up order over the localised and system charts, the
// language's database and column, and composite formatting of stored texts.
#include "data/charts/LocalizationChartData.h"

#include <gtest/gtest.h>

#include "ChartSession.h"
#include "core/CoreGlobalSettingsManager.h"
#include "data/charts/SystemLocalizationChartData.h"
#include "data/defs/LocalizationDef.h"
#include "util/core/CoreSharedUtils.h"
#include "util/core/DateUtils.h"

namespace {

// Builds a def without a chart. LoadEntry reads the cells from headerNameToDataDict, so the row
// has to be in place before the call.
LocalizationDef LocalizationDefWithRow(ParsableDefBase::RowMap row) {
  LocalizationDef def;
  def.headerNameToDataDict = std::move(row);
  def.LoadEntry();
  return def;
}

TEST(LocalizationDefTest, GenderForms) {
  struct Case {
    const char* text;
    const char* male;
    const char* female;
    bool isFemale;
  } cases[] = {
      {"Brave$Fearless", "Brave", "Fearless", false},
      {"Lune$f", "Lune", "f", true},
      {"a$b$c", "a", "b", false},
      {"plain", "plain", "plain", false},
      {"ends$", "ends", "", false},
      {"$female", "", "female", true},
      {"", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LocalizationDef def = LocalizationDefWithRow({{"DefID", "1"}, {"String", c.text}});
    EXPECT_EQ(def.GetAsMaleOrFemale(false), c.male);
    EXPECT_EQ(def.GetAsMaleOrFemale(true), c.female);
    EXPECT_EQ(def.IsFemale(), c.isFemale);
  }
}

TEST(LocalizationDefTest, TextColumnAndInvalidTexts) {
  // Without a settings manager the language is English.
  EXPECT_EQ(LocalizationDefWithRow({{"DefID", "7"}, {"en", "Hi"}, {"fr", "Salut"}}).localizedString, "Hi");
  // A String cell wins over the language's own column.
  EXPECT_EQ(LocalizationDefWithRow({{"DefID", "7"}, {"String", "S"}, {"en", "Hi"}}).localizedString, "S");
  // Only the current language's column is read; a French text does not stand in for a missing
  // English one.
  EXPECT_EQ(LocalizationDefWithRow({{"DefID", "7"}, {"fr", "Salut"}}).localizedString, "Missing");
  // Both values count as no text. The answer then carries the id in lower case, so AB7 becomes
  // ab7.
  for (const char* invalid : {"", "-1"}) {
    SCOPED_TRACE(invalid);
    EXPECT_EQ(LocalizationDefWithRow({{"DefID", "AB7"}, {"String", invalid}})
                  .GetLocalizedStringWithLanguage(Engine::SystemLanguage::English),
              "UNLOCALIZED: ab7");
  }
}

TEST(LocalizationChartDataCodesTest, LanguageCodes) {
  using Engine::SystemLanguage;
  EXPECT_EQ(LocalizationChartData::GetLanguageAbbreviation(SystemLanguage::Portuguese), "pt");
  // A language without a code gives "en", and an unknown code gives English, so neither direction
  // can fail.
  EXPECT_EQ(LocalizationChartData::GetLanguageAbbreviation(SystemLanguage::Japanese), "en");
  EXPECT_EQ(LocalizationChartData::GetSystemLanguageByAbbreviation("ru"), SystemLanguage::Russian);
  EXPECT_EQ(LocalizationChartData::GetSystemLanguageByAbbreviation("xx"), SystemLanguage::English);
  EXPECT_TRUE(LocalizationChartData::HasLanguage(SystemLanguage::German));
  EXPECT_FALSE(LocalizationChartData::HasLanguage(SystemLanguage::Romanian));
}

class LocalizationChartDataTest : public charttest::ChartSession {};

TEST_F(LocalizationChartDataTest, LookUpOrderAndMisses) {
  EXPECT_EQ(LocalizationChartData::GetString("17599"), "New!");
  EXPECT_EQ(LocalizationChartData::GetString("90200"), "Only in the system chart");
  // The system chart is tried before a miss is reported, so a text found only there leaves no
  // error.
  EXPECT_EQ(Logged("Unable to find Localization defID: 90200"), 0u);
  // An id in neither chart gives "-1" and one log entry, while Get answers with the caller's own
  // text instead.
  EXPECT_EQ(LocalizationChartData::GetString("424242"), "-1");
  EXPECT_EQ(Logged("Unable to find Localization defID: 424242"), 1u);
  EXPECT_EQ(LocalizationChartData::Get("424242", "fallback"), "fallback");
  // This def exists but has no valid text, so it answers with the unlocalized mark and not with
  // the "-1" of a missing id.
  EXPECT_EQ(LocalizationChartData::GetString("90103"), "UNLOCALIZED: 90103");
  EXPECT_EQ(LocalizationChartData::GetCurrentLanguageAbbreviation(), "en");
}

TEST_F(LocalizationChartDataTest, SystemChartByIdThenByName) {
  EXPECT_EQ(SystemLocalizationChartData::GetString("32961"), "Something went wrong. Please try again.");
  // No id matches, so the same argument is tried as a DefName.
  EXPECT_EQ(SystemLocalizationChartData::GetString("System_Only"), "Only in the system chart");
  EXPECT_EQ(SystemLocalizationChartData::Get("Nothing_Here", "x"), "x");
  EXPECT_EQ(SystemLocalizationChartData::Format("90200", {}), "Only in the system chart");
}

TEST_F(LocalizationChartDataTest, FormatFillsPlaceholders) {
  // The stored text is "Level {0} of {1,3}". The 3 is a minimum width, filled with spaces on the
  // left, so 10 becomes " 10" and two spaces follow "of".
  EXPECT_EQ(LocalizationChartData::Format("90105", {3, 10}), "Level 3 of  10");
  EXPECT_EQ(LocalizationChartData::Format("21027", {"0"}), "0 days left");
  // A missing id answers as GetString does, and its arguments are ignored.
  EXPECT_EQ(LocalizationChartData::Format("424242", {1}), "-1");
}

// A stored text that does not fit its arguments is answered as it is, with an error logged.
TEST_F(LocalizationChartDataTest, FormatOfABrokenTextAnswersTheText) {
  // The first placeholder is never closed, so nothing is filled in, not even the valid {1}.
  EXPECT_EQ(LocalizationChartData::Format("90104", {1, 2}), "Level {0 of {1}");
  EXPECT_EQ(Logged("Unable to format the text of 90104"), 1u);
  // The text is sound here, but it asks for argument 1 and only argument 0 is given. The raw text
  // comes back whole, without a half-filled "Level 1".
  EXPECT_EQ(LocalizationChartData::Format("90105", {1}), "Level {0} of {1,3}");
  EXPECT_EQ(Logged("Unable to format the text of 90105"), 1u);
}

TEST_F(LocalizationChartDataTest, LowerLayersReadTextsAndSettingsThroughTheHooks) {
  // Stops the test before an unset hook would be called.
  ASSERT_TRUE(CoreSharedUtils::Env().localizedString);
  EXPECT_EQ(CoreSharedUtils::Env().localizedString("2672"), "The server did not answer.");
  ASSERT_TRUE(DateUtils::Env().format);
  EXPECT_EQ(DateUtils::Env().format("20340", "4"), "4 days");
  EXPECT_EQ(DateUtils::Env().getString("20335"), "1 day");
  // The row's 2.5 wins over the default 1; the next id has no row, so its default 1.5 is answered.
  EXPECT_FLOAT_EQ(DateUtils::Env().getFloatWithDefID("90004", 1), 2.5f);
  EXPECT_FLOAT_EQ(DateUtils::Env().getFloatWithDefID("777777", 1.5f), 1.5f);
  ASSERT_TRUE(CoreSharedUtils::Env().urlDefProd);
  EXPECT_EQ(CoreSharedUtils::Env().urlDefProd("59109"), "http://127.0.0.1/prod/help");
}

TEST_F(LocalizationChartDataTest, FrenchReadsItsOwnDatabase) {
  // Starts the session in French. The language, the database name and the texts all have to
  // follow.
  Start("French");
  EXPECT_EQ(CoreGlobalSettingsManager::language(), Engine::SystemLanguage::French);
  EXPECT_EQ(LocalizationChartData::instance()->DatabaseFilenameNoExtension(), "charts_localized_fr");
  EXPECT_EQ(LocalizationChartData::GetString("17599"), "Nouveau !");
  // The width of 3 applies here too: 5 gets two spaces in front, which makes three after "sur".
  EXPECT_EQ(LocalizationChartData::Format("90105", {2, 5}), "Niveau 2 sur   5");
  // Not in the French texts, but in the system chart.
  EXPECT_EQ(LocalizationChartData::GetString("90200"), "Only in the system chart");
  // English has a text for this id, but neither the French texts nor the system chart do. The
  // English texts are no fallback for single ids.
  EXPECT_EQ(LocalizationChartData::GetString("2672"), "-1");
}

TEST_F(LocalizationChartDataTest, ALanguageWithoutTextsFallsBackToEnglish) {
  Start("Japanese");
  // The fallback changes the language itself and not just single texts, so everything that asks
  // for the language sees English.
  EXPECT_EQ(CoreGlobalSettingsManager::language(), Engine::SystemLanguage::English);
  EXPECT_EQ(LocalizationChartData::GetString("17599"), "New!");
}

}  // namespace
