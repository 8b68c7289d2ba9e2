// Chart look-ups on the sample chart databases (served on 127.0.0.1, downloaded by the chart
// manager as at start-up): ids, id lists, names, the cache, the misses and the registry.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ChartFixture.h"
#include "data/ChartDataManager.h"
#include "data/charts/ChatChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/IAPBoxChartData.h"
#include "data/charts/ErrorChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/BaseDef.h"
#include "data/defs/BundledDef.h"
#include "engine/Object.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"

using charttest::OptionsFor;
using charttest::StartSplash;

namespace {

// Every test here runs against a complete splash start over loopback, with the charts taken from
// the scrambled sample databases. The tests can therefore look up real ids straight away, and what
// they see has passed through download, unscrambling and parsing.
class ChartDataObjectTest : public ::testing::Test {
 protected:
  // The server has to stand before the runtime, because its base URL goes into the runtime's
  // options. StartSplash also returns when a reset was asked for, and a fatal check inside it ends
  // that helper alone, so the loaded state is checked again here before any test body runs.
  void SetUp() override {
    charttest::FreshState();
    host_ = std::make_unique<TestSupport::ChartHost>(TestSupport::SampleChartsPath("scrambled"));
    t_ = std::make_unique<TestRuntime>(1.0 / 60.0, OptionsFor(host_->BaseUrl()));
    StartSplash(*t_);
    ASSERT_TRUE(SplashCore::Loaded()) << t_->log().Dump();
  }
  // The runtime goes before the server whose URL it was given, and the class-level state is
  // cleared last, once nothing is left running. A test may have reset both pointers already;
  // resetting an empty unique_ptr does nothing.
  void TearDown() override {
    t_.reset();
    host_.reset();
    charttest::FreshState();
  }
  // Counts over the whole life of the current runtime, start-up included, so the tests compare
  // running totals: a second identical message would show as 2.
  size_t Logged(const std::string& text) const { return t_->log().Count(text); }

  // Declared before t_, so plain member destruction also takes the runtime down ahead of the
  // server.
  std::unique_ptr<TestSupport::ChartHost> host_;
  std::unique_ptr<TestRuntime> t_;
};

// Every def of GlobalChart as its row map, by id.
std::map<std::string, ParsableDefBase::RowMap> GlobalRows() {
  // The rows are copied out of the defs, so the result stays usable after the runtime and its
  // charts are gone. A repeated id would overwrite the earlier row and show up as a smaller map.
  std::map<std::string, ParsableDefBase::RowMap> out;
  for (const auto& def : GlobalChartData::instance()->defList()) out[def->defID] = def->headerNameToDataDict;
  return out;
}

}  // namespace

// Both the id "-1" and the empty id answer null whatever the flag says; the flag decides just
// whether an error is logged. The empty id is reported as NULL instead of as empty brackets.
TEST_F(ChartDataObjectTest, InvalidIdsLogOnlyWithErrorsShown) {
  struct Case {
    std::string id;
    bool showErrors;
    const char* logged;  // nullptr: nothing
  };
  const std::vector<Case> cases = {
      {"-1", true, "GetDefWithDefID: Undefined DefID (-1)"},
      {"", true, "GetDefWithDefID: Undefined DefID NULL"},
      {"-1", false, nullptr},
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + (c.showErrors ? " shown" : " silent"));
    // An empty search text counts errors of any wording, so the silent cases also fail if some
    // other error is logged, and the shown cases fail if more than the one expected error appears.
    const size_t before = t_->log().Count("", Engine::LogLevel::Error);
    EXPECT_EQ(GlobalChartData::GetDefWithDefID(c.id, c.showErrors), nullptr);
    const size_t after = t_->log().Count("", Engine::LogLevel::Error);
    if (c.logged) {
      EXPECT_EQ(Logged(c.logged), c.id == "-1" ? 1u : 1u);
      EXPECT_EQ(after, before + 1);
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

// A well-formed id that the chart lacks follows another rule than an invalid one. The count of the
// message goes 0, 1, 1 over three look-ups of 999: the first miss says nothing even with errors
// shown, the second logs, and the third is kept quiet by its false flag.
TEST_F(ChartDataObjectTest, FirstMissIsSilentAndLaterOnesLog) {
  EXPECT_EQ(GlobalChartData::GetDefWithDefID("999", true), nullptr);
  EXPECT_EQ(Logged("Unable to find DefID: 999 on GlobalChart"), 0u);
  EXPECT_EQ(GlobalChartData::GetDefWithDefID("999", true), nullptr);
  EXPECT_EQ(Logged("Unable to find DefID: 999 on GlobalChart"), 1u);
  EXPECT_EQ(GlobalChartData::GetDefWithDefID("999", false), nullptr);
  EXPECT_EQ(Logged("Unable to find DefID: 999 on GlobalChart"), 1u);
}

TEST_F(ChartDataObjectTest, CachedDefIsTheSameObjectUntilTheCacheIsCleared) {
  // This pointer is held until the end of the test. That keeps the old def alive, so the def
  // parsed after the clearing cannot land on the same address and the inequality below means a new
  // object.
  const auto first = GlobalChartData::GetDefWithDefID("17398");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->defName, "MinimumFreeSpace");
  EXPECT_EQ(GlobalChartData::GetDefWithDefID("17398"), first);
  // Drops the parsed defs but not the chart's data: the next look-up of the same id parses the row
  // again and yields an equal but separate def.
  GlobalChartData::instance()->ClearParsedDefs();
  const auto again = GlobalChartData::GetDefWithDefID("17398");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
  EXPECT_EQ(first->defName, "MinimumFreeSpace") << "a def outlives its chart's cache";
}

// The bulk look-up follows the list it is given, not the table: "garden" asked twice comes back
// twice, once on each side of "hello".
TEST_F(ChartDataObjectTest, IdListsAnswerInTheAskedOrderWithRepeats) {
  // The chat dictionary's def ids are its words.
  std::vector<std::string> names;
  for (const auto& def : ChatChartData::GetDefsWithDefIDs({"garden", "hello", "garden"})) names.push_back(def->defID);
  EXPECT_EQ(names, (std::vector<std::string>{"garden", "hello", "garden"}));
  EXPECT_TRUE(ChatChartData::GetDefsWithDefIDs({}).empty());
  // An unknown id is left out and no null stands in its place, so the answer can be shorter than
  // the list: three ids asked, two defs returned. Callers cannot match results to ids by position.
  std::vector<std::string> withMiss;
  for (const auto& def : ChatChartData::GetDefsWithDefIDs({"friend", "zzz", "hello"})) withMiss.push_back(def->defID);
  EXPECT_EQ(withMiss, (std::vector<std::string>{"friend", "hello"}));
}

TEST_F(ChartDataObjectTest, NamesListsAndIds) {
  // Names are matched with their case: the same name in small letters misses on the next line.
  // Unlike the look-up by id, a miss by name is logged the first time when errors are shown.
  EXPECT_EQ(GlobalChartData::GetDefWithDefName("MinimumFreeSpace")->defID, "17398");
  EXPECT_EQ(GlobalChartData::GetDefWithDefName("minimumfreespace", true), nullptr);
  EXPECT_EQ(Logged("Unable to find DefName: minimumfreespace on GlobalChart"), 1u);
  // The ids come unsorted, 62791 standing before 20352, so a change that sorts them fails here.
  // The sample chart has 80 defs; adding or moving one means editing this list, the names below
  // and the counts of 80 in the later tests.
  EXPECT_EQ(GlobalChartData::GetDefIDs(), (std::vector<std::string>{"17398", "51352", "62791", "20352", "90001",
                                                                     "90002", "58086", "72126", "87317", "25827",
                                                                     "90004", "17379", "19009", "19011",
                                                                     "19010", "29830", "29833", "29832", "29831",
                                                                     "91682", "70386", "17726", "38735",
                                                                     "17727", "81254", "19650", "38576", "21173", "28073", "90005", "90006", "45253",
                                                                     "90131", "90132", "90133", "26504", "28882", "3158", "59110",
                                                                     "18136", "64322", "17486", "45623", "69454",
                                                                     "17457", "27288", "64122", "17487", "17484", "87299", "87300",
                                                                     "93169", "78319", "90741", "60086", "57758",
                                                                     "69950", "77010", "77011", "98002", "81196", "21811", "34426", "29595", "37702", "35598", "97232",
                                                                     "78072", "84744", "76623", "43030", "30380",
                                                                     "49279", "49228", "49255", "49254", "52754", "78074", "76247", "71632"}));
  // Runs parallel to the id list: the first entry of each is the pair 17398 and MinimumFreeSpace,
  // which the look-up by name has just confirmed.
  EXPECT_EQ(GlobalChartData::GetDefNames(),
            (std::vector<std::string>{"MinimumFreeSpace", "Chat_DoNotAutoCorrect", "5thCakeParticleCollision",
                                      "MaintenanceModeTimer", "Greeting_RU", "Quote_Test", "Pet_XP_To_Next_Level",
                                      "Pet_Cost_To_Next_Level", "FitCheck_MaxItemsPerAvatar", "CustomKeyboard",
                                      "Flag_On", "StoreVersion", "Gems_Pawful", "Gems_SmallPile",
                                      "Gems_MediumPile", "Sapphires_SM", "Sapphires_MD", "Sapphires_LG",
                                      "Sapphires_XL", "QuickSaleDuration", "AlphaItemsEnabled",
                                      "DefaultRecycleGemsPercentage", "DefaultRecycleTicketsPercentage",
                                      "DefaultRecycleSapphiresMultiplier", "MemberEarlyAccessPeriod",
                                      "UpdateInProgress", "PruneBundleCacheAtStart", "LoadingTimeout", "RootHeight",
                                      "RootManualHeight_Android_1920x1080", "RootManualHeight_Android_1440x1080",
                                      "FrameRateControl", "UseTarDownloader", "UseTGZTarBundles",
                                      "MaxConcurrentTarBundles", "TarBundleDownloadTimeout", "UUIDPattern",
                                      "Regex_UserName", "Regex_UserName_RU", "Regex_Chat", "Regex_Chat_RU",
                                      "Regex_Email", "Regex_PackName", "Chat_Mentions",
                                      "MaxChatTextLength", "MaxQuibTextLength", "ChatUseDictionary", "UserNameLengthMax",
                                      "UserNameLengthMin", "FitCheck_Enabled", "FitCheck_Beta", "ClassicCameraKillSwitch",
                                      "MissionsButton_On", "TradeListMaxItems", "LiveTradeMaxItems",
                                      "MyShopMaxItems", "NameTagsHideIfAboveLocalPlayer", "UI_LargeNameTags",
                                      "UI_SmallNameTags", "TouchSettings", "TreasureHuntSettings",
                                      "DenAccessoriesRoomMax", "DenPetsRoomMax", "DenMaxStackDistance", "HotSpotItemDetection",
                                      "GiftCalendarLaunchDayBuffer",
                                      "GiftCalendarLaunchDoorsOpen", "GiftCalendarMemberGiftsForAll", "Ads_Forced", "HUD_LoadingIcon",
                                      "Language_RussianSupported", "Inventory_MaxQuibs",
                                      "ColorCloud_ActivationDistance", "ColorCloud_SequenceSeconds",
                                      "ColorCloud_PaintDelaySeconds", "ColorCloud_OthersColorDelaySeconds",
                                      "PaintSeedTreeHarvestAmount", "AirdropWindowMinutes",
                                      "IceCavernCountdownSpan", "PetToAvatarMinimumLevel"}));
  // The pick is random, so being non-null is all that can be checked.
  ASSERT_NE(GlobalChartData::GetRandomDef(), nullptr);
  // A chart whose table the database lacks: no defs, no random def, no crash.
  EXPECT_EQ(ErrorChartData::GetRandomDef(), nullptr);
  // The look-up by id must cope with the absent table as well and answer null.
  EXPECT_EQ(ErrorChartData::GetDefWithDefID("1"), nullptr);
}

TEST_F(ChartDataObjectTest, CellsOfTheStoredLinesReachTheDefs) {
  const auto rows = GlobalRows();
  // Fatal on purpose: the at() calls below throw on an absent row, and a wrong count explains the
  // trouble better than an exception would.
  ASSERT_EQ(rows.size(), 80u);
  // The commas belong to the cell, so the stored line must have it in quotes; unquoted, the text
  // would fall apart into three cells and shift the columns after it.
  EXPECT_EQ(rows.at("51352").at("String"), "lol,brb,omg");
  // An empty cell still gets its key in the row map. Were the column dropped, at() would throw
  // instead of giving empty text.
  EXPECT_EQ(rows.at("62791").at("Description"), "");
  EXPECT_EQ(rows.at("90001").at("String"), "Привет, мир");
  EXPECT_EQ(rows.at("90001").at("Description"), "Приветствие на главном экране");
  // Plain quotes only delimit and vanish in parsing. Literal quotes in a cell come from backticks
  // in the stored line, which the tokenizer turns into quotes.
  EXPECT_EQ(rows.at("90002").at("String"), "\"quoted\" text");
}

TEST_F(ChartDataObjectTest, ScrambledDatabaseGivesTheDefsOfItsPlainTwin) {
  // Taken before the teardown below, since the charts it reads from do not survive it.
  const auto scrambled = GlobalRows();
  // Same order as in TearDown: runtime, server, class-level state. The second start must not meet
  // charts or settings left by the first, or the comparison could be between the scrambled data
  // and itself.
  t_.reset();
  host_.reset();
  charttest::FreshState();
  // The host is a local declared before the runtime, so at the end of the test the runtime is
  // destroyed first here too.
  TestSupport::ChartHost plainHost(TestSupport::SampleChartsPath("plain"));
  TestRuntime plain(1.0 / 60.0, OptionsFor(plainHost.BaseUrl()));
  StartSplash(plain);
  ASSERT_TRUE(SplashCore::Loaded()) << plain.log().Dump();
  // Compares ids, column names and cell texts of all rows at once, so a fault in unscrambling any
  // one of them shows.
  EXPECT_EQ(GlobalRows(), scrambled);
  // Two empty maps would be equal as well; the count rules that out.
  EXPECT_EQ(GlobalRows().size(), 80u);
}

TEST_F(ChartDataObjectTest, LookUpByChartClassName) {
  // The chart is chosen at run time by its class name, as text. An unknown name answers null and
  // logs the id together with the name.
  EXPECT_EQ(CoreChartDataManager::GenericGetDefWithDefID<BaseDef>("NoSuchChartData", "1"), nullptr);
  EXPECT_EQ(Logged("Unable to find 1 in chart NoSuchChartData"), 1u);
  // Baseline for the bulk form: the comparison below is of totals before and after, so errors
  // logged earlier in the test or at start-up do not disturb it.
  const size_t errors = t_->log().Count("", Engine::LogLevel::Error);
  // The optional holds a value even though the chart is unknown, so a caller must test the list
  // for emptiness and not just the optional.
  const auto none = CoreChartDataManager::GenericGetDefsWithDefIDs<BaseDef>("NoSuchChartData", {"1"});
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(t_->log().Count("", Engine::LogLevel::Error), errors) << "the bulk form answers empty silently";
  const auto hello = CoreChartDataManager::GenericGetDefWithDefID<BaseDef>("ChatChartData", "hello");
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->defID, "hello");
  // Found, but not of the asked type.
  EXPECT_EQ(CoreChartDataManager::GenericGetDefWithDefID<BundledDef>("ChatChartData", "hello"), nullptr);
}

// Pins the manager's registration order. The positions are literal, so a chart inserted in the
// middle moves every later index and the total of 114.
TEST_F(ChartDataObjectTest, RegistryOrderNamesAndFiles) {
  auto* manager = ChartDataManager::instance();
  ASSERT_NE(manager, nullptr);
  const auto& slots = manager->Slots();
  ASSERT_EQ(slots.size(), 114u);
  EXPECT_EQ(slots.front().name, "loadingChartData");
  EXPECT_EQ(slots[3].name, "collectionChartData");
  EXPECT_EQ(slots[91].name, "iapBoxChartData");
  EXPECT_EQ(slots[102].name, "loreBookChartData");
  EXPECT_EQ(slots[103].name, "manifestChartData");
  EXPECT_EQ(slots[106].name, "urlChartData");
  EXPECT_EQ(slots.back().name, "imageChartData");
  std::vector<std::string> databases;
  // Pairs each entry's key with its file name. The chat and localized files carry the language and
  // the bundles file the platform, while the shared file has no suffix. The sequence is not
  // alphabetical, so the entries must not be moved into a container sorted by name.
  for (const auto& [name, entry] : manager->DBEntries()) databases.push_back(name + " " + entry->DatabaseFilenameNoExtension());
  EXPECT_EQ(databases, (std::vector<std::string>{"charts_shared charts_shared", "charts_chat charts_chat_en",
                                                 "charts_bundles charts_bundles_android",
                                                 "charts_localized charts_localized_en"}));
  EXPECT_EQ(ManifestChartData::instance()->ChartName(), "ManifestChart");
  // The hash file is named after the database file, language included, with "_hash.txt" in place
  // of an extension.
  EXPECT_EQ(LocalizationChartData::instance()->DatabaseHashFilename(), "charts_localized_en_hash.txt");
  EXPECT_EQ(GlobalChartData::instance()->gameObject()->name(), "GlobalChartData");
  // The chart's object hangs below the manager's, which is why destroying the manager's object
  // takes the charts along in the next test.
  EXPECT_EQ(GlobalChartData::instance()->gameObject()->parentObject(), manager->gameObject());
}

TEST_F(ChartDataObjectTest, NewLiveChartsStartEmptyAndTheManagersEndClearsEveryInstance) {
  auto* manager = ChartDataManager::instance();
  // Fills the cache of the present chart, so that the count of 0 on its successor shows that
  // parsed defs are not carried over.
  ASSERT_NE(GlobalChartData::GetDefWithDefID("17398"), nullptr);
  // Kept for its address alone; nothing is read through it once the instances have been replaced.
  GlobalChartData* before = GlobalChartData::instance();
  manager->SetChartObjectInstances();
  GlobalChartData* after = GlobalChartData::instance();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->CachedDefCount(), 0u);
  // After a frame the new chart finds the same id by itself, so replacing the instances needs no
  // new download or start-up by the caller.
  t_->Frames(1);
  EXPECT_NE(GlobalChartData::GetDefWithDefID("17398"), nullptr);

  // Just the manager's object is destroyed; the charts below it must go with it. The frame run
  // next lets the destruction take effect before the checks.
  Engine::Object::Destroy(manager->gameObject());
  t_->Frames(1);
  EXPECT_FALSE(GlobalChartData::HasInstance());
  EXPECT_FALSE(ChatChartData::HasInstance());
  // With no chart instance the static look-up still has to be callable. It answers null and logs
  // at once, without the silent first miss of a living chart.
  EXPECT_EQ(GlobalChartData::GetDefWithDefID("17398"), nullptr);
  EXPECT_EQ(Logged("instance is NULL: 17398"), 1u);
}

namespace {

// A chart with an init routine, counting its starts.
class CountingInitChartData : public ChartDataObject<BaseDef, CountingInitChartData> {
  KVRT_TYPE(CountingInitChartData, ChartDataObject<>, "CountingInitChartData")

 public:
  bool HasInit() const override { return true; }
  // The co_return makes this a coroutine that ends in its first run, so a count of 2 can only come
  // from a second start, never from a resumed one.
  Engine::Routine Init() override {
    ++starts;
    co_return;
  }
  // Belongs to the class, so it outlives every chart object and has to be set to 0 by the test
  // that reads it.
  inline static int starts = 0;
};

}  // namespace

TEST_F(ChartDataObjectTest, AChartsInitRoutineStartsOnceOnItsFirstReload) {
  CountingInitChartData::starts = 0;
  // Adding the component does not publish the chart: instance() stays null until SetInstance is
  // called on it.
  auto* chart = Engine::GameObject::Create("CountingInitChartData")->AddComponent<CountingInitChartData>();
  EXPECT_EQ(CountingInitChartData::instance(), nullptr);
  chart->SetInstance();
  EXPECT_EQ(CountingInitChartData::instance(), chart);
  // Two accesses before any frame has run, one through a look-up and one direct. Together they may
  // start the init routine once only, which the count of 1 after two frames confirms.
  CountingInitChartData::GetDefWithDefID("1");
  CountingInitChartData::instance();
  t_->Frames(2);
  EXPECT_EQ(CountingInitChartData::starts, 1);
  // Clearing the flag makes the next access count as a first one again, so the routine runs a
  // second time: once per reload, not once per object.
  chart->SetIsReloaded(false);
  CountingInitChartData::instance();
  t_->Frames(1);
  EXPECT_EQ(CountingInitChartData::starts, 2);
  Engine::Object::Destroy(chart->gameObject());
  t_->Frames(1);
  EXPECT_EQ(CountingInitChartData::instance(), nullptr);
}

// The prize boxes of the sample chart: the open one with its three prizes, the one whose calendar
// starts in 2100 upcoming.
TEST_F(ChartDataObjectTest, PrizeBoxesReadFromTheirChart) {
  ASSERT_NE(IAPBoxChartData::instance(), nullptr);
  const auto open = IAPBoxChartData::AvailableSuperBox();
  // Fatal, because open[0] is read right after it; the log in the message helps to tell a failed
  // start from a wrong choice of boxes.
  ASSERT_EQ(open.size(), 1u) << t_->log().Dump();
  EXPECT_EQ(open[0]->defID, "74900");
  // The prize ids are compared as a list, so their order counts as well.
  EXPECT_EQ(open[0]->prizeDefRefArray, (std::vector<std::string>{"96001", "96002", "96008"}));
  EXPECT_EQ(open[0]->calendarRef, "90401");
  // This box has no highlighted prize, and the accessor must answer null for that.
  EXPECT_EQ(open[0]->highlightDef(), nullptr);
  const auto upcoming = IAPBoxChartData::UpcomingSuperBox();
  ASSERT_EQ(upcoming.size(), 1u);
  EXPECT_EQ(upcoming[0]->defID, "74901");
}
