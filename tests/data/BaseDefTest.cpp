/*
 * Checks how chart rows turn into base, bundled and localized-name defs, and how an id is resolved
 * across several charts. The column cases push a single CSV line through ChartRows with Parsed, so
 * they need no real chart, while DefIdMapTest installs a made-up chart list and counts how often
 * it is asked for. The chart list hook, the def cache and the bundle root table are static and
 * outlive a test, so whoever fills them must clear them again. Tests that parse rows create a
 * TestRuntime first, and its log is what the message counts read.
 */
#include "data/defs/BaseDef.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/ChartRows.h"
#include "data/defs/BundledDef.h"
#include "data/defs/LocalizedNameBundledDef.h"
#include "engine/GameObject.h"
#include "support/TestRuntime.h"

namespace {

// Loads one def the way a chart row is loaded, passing both the split row and the raw line. The
// token buffer is declared here so that it lives until loading is done. The chart name matters to
// bundled defs, which use it to find their root folder.
template <class TDef>
std::shared_ptr<TDef> Parsed(const std::vector<std::string>& header, std::string_view line,
                             std::string_view chart = "TestChart") {
  auto def = std::make_shared<TDef>();
  std::vector<std::string> tokens;
  ChartRows::LoadParsedDef(*def, ChartRows::ParseRow(line, header, tokens), chart, line);
  return def;
}

TEST(BaseDefTest, IdAndNameColumns) {
  TestRuntime rt;
  const auto def = Parsed<BaseDef>({"DefID", "DefName"}, "AbC,Forest Hat");
  // Ids are lowercased on load, AbC becoming abc, while the name keeps its case and gets a
  // separate lowercase copy.
  EXPECT_EQ(def->defID, "abc");
  EXPECT_EQ(def->defName, "Forest Hat");
  EXPECT_EQ(def->lowerDefName, "forest hat");
  EXPECT_EQ(def->ToString(), "Forest Hat");

  // A missing column reads as "Missing", which the id's lowercasing turns into "missing". A def
  // that was never loaded has "-1" in all three fields, so the two states can be told apart.
  const auto noColumns = Parsed<BaseDef>({"Other"}, "x");
  EXPECT_EQ(noColumns->defID, "missing");
  EXPECT_EQ(noColumns->defName, "Missing");
  EXPECT_EQ(noColumns->lowerDefName, "missing");

  const BaseDef fresh;
  EXPECT_EQ(fresh.defID, "-1");
  EXPECT_EQ(fresh.defName, "-1");
  EXPECT_EQ(fresh.lowerDefName, "-1");
}

TEST(BaseDefTest, EqualityIsById) {
  TestRuntime rt;
  const auto a = Parsed<BaseDef>({"DefID", "DefName"}, "7,A");
  const auto b = Parsed<BaseDef>({"DefID", "DefName"}, "7,B");
  const auto c = Parsed<BaseDef>({"DefID", "DefName"}, "8,A");
  EXPECT_TRUE(*a == *b);
  EXPECT_FALSE(*a == *c);
  // The pointer form takes null on either side: two nulls are equal, and a null never equals a
  // def.
  EXPECT_TRUE(BaseDef::AreEqual(nullptr, nullptr));
  EXPECT_FALSE(BaseDef::AreEqual(a.get(), nullptr));
  EXPECT_FALSE(BaseDef::AreEqual(nullptr, a.get()));
  EXPECT_TRUE(BaseDef::AreEqual(a.get(), b.get()));
}

// Just the empty string and "-1" count as invalid ids. Other negative numbers pass, and so does
// "Missing" as a bundle id, which is why an absent BundleID column still yields a path in
// FullBundleIdFromTheChartRoot.
TEST(BaseDefTest, ValidIds) {
  for (const char* id : {"", "-1"}) EXPECT_FALSE(BaseDef::isValidDefID(id)) << id;
  for (const char* id : {"0", "1", "-2", "abc"}) EXPECT_TRUE(BaseDef::isValidDefID(id)) << id;
  EXPECT_FALSE(BaseDef::IsValidBundleID("-1"));
  EXPECT_TRUE(BaseDef::IsValidBundleID("Missing"));
}

TEST(BaseDefTest, ChartTypeIsNotOverridden) {
  TestRuntime rt;
  const BundledDef def;
  EXPECT_EQ(def.ChartType(), nullptr);
  EXPECT_EQ(rt.log().Count("Chart type not overridden on BundledDef"), 1u);
}

TEST(BaseDefTest, FromJson) {
  const auto def = BaseDef::FromJson(nlohmann::json{{"defID", "12"}, {"defName", "Twelve"}});
  EXPECT_EQ(def->defID, "12");
  EXPECT_EQ(def->defName, "Twelve");

  // Unknown keys such as x are ignored and absent ones keep their defaults. The empty component
  // object still counts as an entry, hence a size of two.
  const auto serialized = nlohmann::json::parse(
      R"({"templateClass":"HatDef","components":[{"componentClass":"Lock","componentIsCustom":true},{}],"x":1})")
                              .get<BaseDef::ChartSerializedJSON>();
  EXPECT_EQ(serialized.templateClass, "HatDef");
  EXPECT_EQ(serialized.templateFormatHash, "");
  ASSERT_EQ(serialized.components.size(), 2u);
  EXPECT_EQ(serialized.components[0].componentClass, "Lock");
  EXPECT_TRUE(serialized.components[0].componentIsCustom);
  EXPECT_FALSE(serialized.components[1].componentIsCustom);
}

// Charts as the chart manager lists them: scene objects with a fixed id table.
class DefIdMapTest : public ::testing::Test {
 protected:
  struct Chart {
    Engine::GameObject* object;
    std::vector<std::string> ids;
    int walks = 0;
  };
  void SetUp() override {
    charts_.push_back({Engine::GameObject::Create("First"), {"1", "2"}});
    charts_.push_back({Engine::GameObject::Create("Second"), {"2", "3"}});
    // The entries hold references to elements of charts_, so no chart may be added once this hook
    // has been used: growing the vector would move the elements away.
    BaseDef::ChartDataObjects() = [this] {
      ++builds_;
      std::vector<BaseDef::ChartEntry> entries;
      for (Chart& chart : charts_) {
        // A test that destroys a chart's object also nulls this pointer, so that the next build
        // leaves the chart out.
        if (!chart.object) continue;
        BaseDef::ChartEntry e;
        e.anchor = chart.object->Anchor();
        e.getAllDefIDs = [&chart] { return chart.ids; };
        e.getDef = [&chart](const std::string& id, bool) {
          auto def = std::make_shared<BaseDef>();
          def->defID = id;
          // Naming the def after its chart lets a test see which chart answered for an id.
          def->defName = chart.object->name();
          return def;
        };
        entries.push_back(std::move(e));
      }
      return entries;
    };
  }
  // The hook captures this, and cached entries refer to charts_, so both must go before the
  // fixture is destroyed.
  void TearDown() override {
    BaseDef::ChartDataObjects() = nullptr;
    BaseDef::ClearDefCache();
  }
  // Declared first so that the runtime exists before SetUp creates scene objects and is destroyed
  // after the other members.
  TestRuntime rt_;
  std::vector<Chart> charts_;
  int builds_ = 0;
};

TEST_F(DefIdMapTest, AnIdBelongsToTheLastChartHoldingIt) {
  EXPECT_EQ(BaseDef::GetDef("1")->defName, "First");
  // Both charts list id 2, and the later one wins.
  EXPECT_EQ(BaseDef::GetDef("2")->defName, "Second");
  EXPECT_EQ(BaseDef::GetDef("9"), nullptr);
  // The result follows the order asked for, 3 then 1, and the unknown 9 is dropped without leaving
  // a null.
  const auto defs = BaseDef::GetDefs({"3", "9", "1"});
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0]->defID, "3");
  EXPECT_EQ(defs[1]->defID, "1");
  // One build serves all the lookups above, including the misses: an unknown id doesn't cause a
  // rebuild.
  EXPECT_EQ(builds_, 1);
}

TEST_F(DefIdMapTest, RebuiltWhenItsFirstChartIsDestroyed) {
  EXPECT_NE(BaseDef::GetDef("1"), nullptr);
  Engine::Object::DestroyImmediate(charts_[0].object);
  charts_[0].object = nullptr;
  // This lookup notices the destroyed chart and triggers the second build; the lookup of 3 reuses
  // it. Clearing the cache then forces the third.
  EXPECT_EQ(BaseDef::GetDef("1"), nullptr);
  EXPECT_EQ(BaseDef::GetDef("3")->defName, "Second");
  EXPECT_EQ(builds_, 2);
  BaseDef::ClearDefCache();
  EXPECT_NE(BaseDef::GetDef("3"), nullptr);
  EXPECT_EQ(builds_, 3);
}

TEST(BundledDefTest, FullBundleIdFromTheChartRoot) {
  TestRuntime rt;
  BundledDef::bundleRootDict()["AudioMusicChart"] = "Audio/Music/";
  const std::vector<std::string> header{"DefID", "BundleID"};
  // The root and the id are joined, lowercased, wrapped in slashes and rid of the double slash:
  // Audio/Music/ plus Forest//Main gives /audio/music/forest/main/.
  EXPECT_EQ(Parsed<BundledDef>(header, "1,Forest//Main", "AudioMusicChart")->fullBundleID, "/audio/music/forest/main/");
  // An invalid bundle id gives an empty path, not the bare root folder.
  for (const char* line : {"1,-1", "1,"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Parsed<BundledDef>(header, line, "AudioMusicChart")->fullBundleID, "");
  }
  const auto absent = Parsed<BundledDef>({"DefID"}, "1", "AudioMusicChart");
  EXPECT_EQ(absent->bundleID, "Missing");
  EXPECT_EQ(absent->fullBundleID, "/audio/music/missing/");
  EXPECT_EQ(Parsed<BundledDef>(header, "1,Hat", "NoRootChart")->fullBundleID, "/hat/");
  // The root table is shared by all bundled defs, so an entry left here would leak into later
  // tests.
  BundledDef::bundleRootDict().clear();
}

TEST(BundledDefTest, RepairFlagsACarriageReturn) {
  TestRuntime rt;
  // Double slashes are replaced in a single pass, so three in a row become two and not one.
  EXPECT_EQ(BundledDef::RepairBundleIDString("A///B"), "/a//b/");
  EXPECT_EQ(rt.log().Count("Bad bundle ID"), 0u);
  // The carriage return is reported but stays in the result, and the message quotes the string
  // after repair.
  EXPECT_EQ(BundledDef::RepairBundleIDString("x\r"), "/x\r/");
  EXPECT_EQ(rt.log().Count("Bad bundle ID, contains hidden string/x\r/"), 1u);
}

TEST(BundledDefTest, LocalizedNameAfterTheBundleColumns) {
  TestRuntime rt;
  const auto def = Parsed<LocalizedNameBundledDef>({"DefID", "BundleID", "LocalizedName"}, "5,Hat,901");
  EXPECT_EQ(def->defID, "5");
  EXPECT_EQ(def->fullBundleID, "/hat/");
  EXPECT_EQ(def->localizedNameID, "901");
  EXPECT_EQ(Parsed<LocalizedNameBundledDef>({"DefID"}, "5")->localizedNameID, "Missing");
}

}  // namespace
