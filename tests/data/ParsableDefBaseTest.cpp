/*
 * Checks the typed cell readers of ParsableDefBase against rows built in memory, so no chart file
 * is loaded. Nearly every test fills a row map, wraps it in a def and reads the cells back as
 * numbers, dates, lists, colours, vectors, tuples, enums or JSON objects. The recurring theme is
 * how an absent column, an empty cell, "-1" and malformed text differ, since each reader treats
 * them in its own way. Tests that count log messages create a TestRuntime first. The last group
 * resolves def ids through a fake chart whose static state the fixture resets around each test.
 */
#include "data/defs/ParsableDefBase.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/defs/BaseDef.h"
#include "data/defs/DefJson.h"
#include "engine/MemberTableBuilder.h"
#include "engine/TypeRegistry.h"
#include "support/TestRuntime.h"
#include "util/InvariantNumber.h"

namespace {

// Puts the row straight into the map the loaders read, bypassing any chart parsing. The row is
// taken by value so that it can be moved into the def.
ParsableDefBase DefWithRow(ParsableDefBase::RowMap row) {
  ParsableDefBase def;
  def.headerNameToDataDict = std::move(row);
  return def;
}

using List = std::vector<std::string>;

TEST(ParsableDefBaseTest, ScalarLoaders) {
  const ParsableDefBase def = DefWithRow(
      {{"Hex", "ff"}, {"Hex0x", "0x10"}, {"Neg", "FFFFFFFFFFFFFFFF"}, {"Int", "-42"}, {"Float", "2.5"},
       {"One", "1"}, {"Two", "2"}, {"Zero", "0"}, {"MinusOne", "-1"}, {"Text", "x"}, {"Empty", ""}});
  EXPECT_EQ(def.LoadLong("Hex"), 255);
  EXPECT_EQ(def.LoadLong("Hex0x"), 16);
  // Sixteen hex F digits set all 64 bits, which reads as -1 in two's complement. That equals the
  // result for an absent column, so a caller cannot tell the two apart by value.
  EXPECT_EQ(def.LoadLong("Neg"), -1);
  EXPECT_EQ(def.LoadLong("Absent"), -1);
  EXPECT_EQ(def.LoadInt("Int"), -42);
  EXPECT_EQ(def.LoadInt("Absent"), -1);
  EXPECT_FLOAT_EQ(def.LoadFloat("Float"), 2.5f);
  EXPECT_FLOAT_EQ(def.LoadFloat("Absent"), -1.0f);
  EXPECT_FLOAT_EQ(def.LoadFloat("Absent", 2.5f), 2.5f);
  EXPECT_TRUE(def.LoadBool("One"));
  // Of the numbers tried here only 1 reads as true: 2 and -1 are false, unlike the usual nonzero
  // test in C++.
  EXPECT_FALSE(def.LoadBool("Two"));
  EXPECT_FALSE(def.LoadBool("Zero"));
  EXPECT_FALSE(def.LoadBool("MinusOne"));
  EXPECT_TRUE(def.LoadBool("Absent", true));
  EXPECT_EQ(def.LoadString("Text"), "x");
  // An empty cell is still a present cell, so the default "d" is not used; the default applies to
  // an absent column.
  EXPECT_EQ(def.LoadString("Empty", "d"), "");
  EXPECT_EQ(def.LoadString("Absent"), "Missing");
  // Text that is present but no number throws instead of falling back to the default, and an empty
  // cell does the same for LoadFloat.
  EXPECT_THROW(def.LoadInt("Text"), Invariant::FormatError);
  EXPECT_THROW(def.LoadFloat("Empty"), Invariant::FormatError);
  EXPECT_THROW(def.LoadLong("Text"), Invariant::FormatError);
  EXPECT_THROW(def.LoadBool("Text"), Invariant::FormatError);
}

TEST(ParsableDefBaseTest, Dates) {
  // Supplies the log that the counts below read.
  TestRuntime rt;
  // Ticks are units of 100 nanoseconds. For example 13:45 is 49,500 seconds, or 495,000,000,000
  // ticks, which added to the midnight value 638712000000000000 gives 638712495000000000.
  struct {
    std::string cell;
    int64_t ticks;
  } cases[] = {
      {"12/31/2024", 638712000000000000},
      {"1/2/2024", 638397504000000000},
      {"12/31/2024 13:45", 638712495000000000},
      {"12/31/2024 1:45:30 PM", 638712495300000000},
      {"12/31/2024 12:00 AM", 638712000000000000},
      {"2024-12-31", 638712000000000000},
      {"2024-12-31T13:45:00", 638712495000000000},
      {" 12/31/24 ", 638712000000000000},
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    // One row serves both readers, so LoadDate and LoadDateTime must agree on each accepted
    // format.
    const ParsableDefBase def = DefWithRow({{"Date", c.cell}});
    EXPECT_EQ(def.LoadDate("Date"), c.ticks);
    EXPECT_EQ(def.LoadDateTime("Date").Ticks(), c.ticks);
  }
  // Counted after the whole table, so the empty cell is covered too: it gives 0 ticks without a
  // message.
  EXPECT_EQ(rt.log().Count("Invalid Date Format"), 0u);
  EXPECT_EQ(DefWithRow({}).LoadDate("Date"), 0);

  // Each cell breaks in its own way: month 31, a 30th of February, hour 25, a word, no year, and
  // an unknown AM/PM mark. All of them give 0 ticks, the same value as an empty or absent cell, so
  // only the log tells them apart.
  for (const char* bad : {"31/12/2024", "2/30/2024", "12/31/2024 25:00", "tomorrow", "12/31", "12/31/2024 1 XM"}) {
    SCOPED_TRACE(bad);
    // Cleared for each cell so that the count of one belongs to this cell alone.
    rt.log().Clear();
    EXPECT_EQ(DefWithRow({{"Date", bad}}).LoadDate("Date"), 0);
    EXPECT_EQ(rt.log().Count("Invalid Date Format: " + std::string(bad)), 1u) << rt.log().Dump();
  }
}

TEST(ParsableDefBaseTest, StringLists) {
  // Separators are never merged: "a&&b" has an empty middle element and "a&" an empty last one.
  const ParsableDefBase def = DefWithRow({{"L", "a&&b"},
                                          {"None", "-1"},
                                          {"Empty", ""},
                                          {"Dyn", "Chart&x&y"},
                                          {"Bar", "a|b|"},
                                          {"Trail", "a&"}});
  EXPECT_EQ(def.LoadStringList("L"), (List{"a", "", "b"}));
  // Three cases that are easy to confuse: "-1" is an empty list, an empty cell is a list holding
  // one empty string, and an absent column is nullopt.
  EXPECT_EQ(def.LoadStringList("None"), List{});
  EXPECT_EQ(def.LoadStringList("Empty"), List{""});
  // With true the first element, here "Chart", is dropped and only the ids after it are returned.
  EXPECT_EQ(def.LoadStringList("Dyn", true), (List{"x", "y"}));
  // A character argument replaces the default separator '&'.
  EXPECT_EQ(def.LoadStringList("Bar", '|'), (List{"a", "b", ""}));
  EXPECT_EQ(def.LoadStringList("Trail"), (List{"a", ""}));
  EXPECT_EQ(def.LoadStringList("Absent"), std::nullopt);
}

TEST(ParsableDefBaseTest, ColorsAndColorRefLists) {
  const ParsableDefBase def = DefWithRow({{"C", "255,0,0"}, {"Five", "a&b&c&d&e"}, {"Eight", "1&2&3&4&5&6&7&8"},
                                          {"None", "-1"}});
  // Components are divided by 255, and a missing fourth part gives alpha 1.
  EXPECT_EQ(def.LoadColor("C"), Engine::Color(1, 0, 0, 1));
  // An absent column gives magenta, whereas an empty string handed to LoadColorAsString gives
  // white.
  EXPECT_EQ(def.LoadColor("Absent"), Engine::Color(1, 0, 1, 1));
  EXPECT_EQ(ParsableDefBase::LoadColorAsString("255,0,0,128"), Engine::Color(1, 0, 0, 128.0f / 255.0f));
  // Without commas the text is read as hex digit pairs.
  EXPECT_EQ(ParsableDefBase::LoadColorAsString("00FF00"), Engine::Color(0, 1, 0, 1));
  EXPECT_EQ(ParsableDefBase::LoadColorAsString(""), Engine::Color(1, 1, 1, 1));
  EXPECT_EQ(ParsableDefBase::LoadColorAsString("510,0,0"), Engine::Color(2, 0, 0, 1));  // not clamped
  // The two notations fail with different exception types: bad hex digits throw
  // std::invalid_argument, a bad decimal part throws Invariant::FormatError. A caller that guards
  // against both must catch both.
  EXPECT_THROW(ParsableDefBase::LoadColorAsString("GG0000"), std::invalid_argument);
  EXPECT_THROW(ParsableDefBase::LoadColorAsString("1,x,3"), Invariant::FormatError);

  // Items are taken in groups of four. Five items do not divide evenly and give an empty result,
  // not one group and a remainder, while eight give two groups.
  EXPECT_TRUE(def.LoadColorRefList("Five").empty());
  EXPECT_EQ(def.LoadColorRefList("Eight"), (std::vector<List>{{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}));
  EXPECT_TRUE(def.LoadColorRefList("None").empty());
  EXPECT_TRUE(def.LoadColorRefList("Absent").empty());
}

TEST(ParsableDefBaseTest, VectorsLogEachBadPart) {
  TestRuntime rt;
  const ParsableDefBase def = DefWithRow({{"V", "1,x,3"}, {"Short", "1,2"}, {"Two", "0.5,y"}, {"Good", "1,2,3"}});
  // A part that cannot be read becomes 0 and its neighbours keep their values. The message names
  // the column and quotes the whole cell.
  EXPECT_EQ(def.LoadVector3("V"), Engine::Vector3(1, 0, 3));
  EXPECT_EQ(rt.log().Count("!!!!!!!!!!!!!!!!!!! Errors in chart: V : 1,x,3"), 1u);
  // Cleared so that the zero count further down covers just the short, absent and good cells.
  rt.log().Clear();
  // Too few parts give the zero vector without a message, so a short cell looks like an absent
  // one. The same "1,2" is complete for LoadVector2 below.
  EXPECT_EQ(def.LoadVector3("Short"), Engine::Vector3(0, 0, 0));
  EXPECT_EQ(def.LoadVector3("Absent"), Engine::Vector3(0, 0, 0));
  EXPECT_EQ(def.LoadVector3("Good"), Engine::Vector3(1, 2, 3));
  EXPECT_EQ(rt.log().Count("Errors in chart"), 0u);
  EXPECT_EQ(def.LoadVector2("Two"), Engine::Vector2(0.5f, 0));
  EXPECT_EQ(def.LoadVector2("Short"), Engine::Vector2(1, 2));
  EXPECT_EQ(rt.log().Count("Errors in chart: Two : 0.5,y"), 1u);
}

TEST(ParsableDefBaseTest, TupleLists) {
  const ParsableDefBase def = DefWithRow({{"T", "p#1&q&r#2#3"}, {"Bad", "a#x"}, {"None", "-1"}, {"Empty", ""}});
  // Items are split on '&', then each on '#'. An item needs exactly two parts for its value to
  // count: "q" has one and "r#2#3" has three, so both keep their name but get 0, or "" in the
  // string form.
  EXPECT_EQ(def.LoadTupleListInt("T"), (std::vector<std::pair<std::string, int32_t>>{{"p", 1}, {"q", 0}, {"r", 0}}));
  EXPECT_EQ(def.LoadTupleListString("T"),
            (std::vector<std::pair<std::string, std::string>>{{"p", "1"}, {"q", ""}, {"r", ""}}));
  // Unlike LoadInt, an unreadable number in a tuple does not throw; the name is kept with 0.
  EXPECT_EQ(def.LoadTupleListInt("Bad"), (std::vector<std::pair<std::string, int32_t>>{{"a", 0}}));
  EXPECT_TRUE(def.LoadTupleListInt("None").empty());
  EXPECT_TRUE(def.LoadTupleListInt("Empty").empty());
  EXPECT_TRUE(def.LoadTupleListInt("Absent").empty());
}

// Declared out of numeric order on purpose of the default checks: ascending order is Apple 1, Pear
// 3, Plum 7, which differs from the order of declaration.
enum class Fruit : int32_t { Pear = 3, Apple = 1, Plum = 7 };
KVRT_REGISTER_ENUM(Fruit, "Tests.Fruit", {{"Pear", 3}, {"Apple", 1}, {"Plum", 7}});
// Has no registered name table, so LoadEnum must throw for it.
enum class Unlisted : int32_t { One = 1 };

TEST(ParsableDefBaseTest, Enums) {
  const ParsableDefBase def = DefWithRow({{"F", "Plum"}, {"N", "3"}, {"Lower", "plum"}});
  EXPECT_EQ(def.LoadEnum<Fruit>("F"), Fruit::Plum);
  // A cell may hold the number in place of the name: "3" is Pear.
  EXPECT_EQ(def.LoadEnum<Fruit>("N"), Fruit::Pear);
  EXPECT_EQ(def.LoadEnum<Fruit>("Absent"), Fruit::Apple);     // the smallest value
  EXPECT_EQ(def.LoadEnum<Fruit>("Absent", 2), Fruit::Plum);   // position 2 in ascending order
  // Positions run from 0 to 2 for three members, so 3 selects none and the load fails instead of
  // returning a default.
  EXPECT_THROW(def.LoadEnum<Fruit>("Absent", 3), std::invalid_argument);  // "Missing" is no member
  // Names are matched with their case, so "plum" is not Plum.
  EXPECT_THROW(def.LoadEnum<Fruit>("Lower"), std::invalid_argument);
  EXPECT_THROW(def.LoadEnum<Unlisted>("N"), std::invalid_argument) << "no table, no reading";
}

// The defaults 1 and "default" occur in none of the JSON cells, so a field that was read can be
// told from one left alone.
struct Settings {
  KVRT_MEMBERS(Settings)

 public:
  int32_t speed = 1;
  std::string name = "default";
};

// Ties JSON keys to fields. A key without an entry, such as "other" in the first cell, is passed
// over.
Engine::MemberTable Settings::MakeMemberTable() {
  return Engine::MemberTableBuilder<Settings>("Tests.Settings")
      .Field("speed", &Settings::speed)
      .Field("name", &Settings::name)
      .Build();
}

TEST(ParsableDefBaseTest, JsonCells) {
  TestRuntime rt;
  const ParsableDefBase def = DefWithRow({{"J", R"({"speed":5,"other":1})"},
                                          {"None", "-1"},
                                          {"Undefined", "undefined"},
                                          {"Array", "[1]"},
                                          {"Broken", "{\"speed\":"},
                                          {"Typed", R"({"speed":"fast","name":"typed"})"}});
  // LoadJSON starts from a new Settings, so keys missing from the cell keep the defaults of the
  // type.
  const auto read = def.LoadJSON<Settings>("J");
  EXPECT_EQ(read->speed, 5);
  EXPECT_EQ(read->name, "default");
  // "-1" gives a default object, not null. Null comes from the absent column when the second
  // argument is true.
  EXPECT_EQ(def.LoadJSON<Settings>("None")->speed, 1);
  EXPECT_EQ(def.LoadJSON<Settings>("Absent", true), nullptr);
  // An array is well-formed JSON but no object, so it yields a default object and a message. Text
  // that does not parse at all throws.
  EXPECT_EQ(def.LoadJSON<Settings>("Array")->speed, 1);
  EXPECT_EQ(rt.log().Count("Invalid JSON on LoadJSON: [1]"), 1u);
  EXPECT_THROW(def.LoadJSON<Settings>("Broken"), std::invalid_argument);
  const auto typed = def.LoadJSON<Settings>("Typed");  // a wrong value is skipped, the rest read
  EXPECT_EQ(typed->speed, 1);
  EXPECT_EQ(typed->name, "typed");

  // The overwriting form writes into an existing object, so the missing "name" keeps "kept" and
  // not the type's default.
  Settings target{9, "kept"};
  def.LoadJSONOverwrite("J", target);
  EXPECT_EQ(target.speed, 5);
  EXPECT_EQ(target.name, "kept");
  // None of these three calls touches the target. Broken text is logged here, whereas LoadJSON
  // throws on it.
  def.LoadJSONOverwrite("Undefined", target);
  def.LoadJSONOverwrite("Absent", target);
  def.LoadJSONOverwrite("Broken", target);
  EXPECT_EQ(target.speed, 5);
  EXPECT_EQ(rt.log().Count("Exception in JSON\n{\"speed\":"), 1u);
  def.LoadJSONOverwrite("Array", target);
  EXPECT_EQ(rt.log().Count("Exception in JSON\n[1]"), 1u);
  def.LoadJSONOverwrite("Typed", target);
  EXPECT_EQ(target.speed, 5);
  EXPECT_EQ(target.name, "typed");
}

// A chart class as the generic loaders see it: statics answering from a fixed table.
class FakeDef : public BaseDef {};
// All state is static, so it outlives a test and the fixture must fill and clear it.
struct FakeChart {
  static inline std::map<std::string, std::shared_ptr<FakeDef>> defs;
  // Records each id before the lookup, misses included, which lets tests prove both the order of
  // lookups and that none took place.
  static inline std::vector<std::string> asked;
  static std::shared_ptr<FakeDef> GetDefWithDefID(const std::string& id, bool) {
    asked.push_back(id);
    const auto it = defs.find(id);
    return it == defs.end() ? nullptr : it->second;
  }
  // Leaves out ids that are not found, so the result can be shorter than the list of ids. It goes
  // through GetDefWithDefID, so these lookups are recorded as well.
  static std::vector<std::shared_ptr<FakeDef>> GetDefsWithDefIDs(const std::vector<std::string>& ids, bool) {
    std::vector<std::shared_ptr<FakeDef>> out;
    for (const auto& id : ids)
      if (auto d = GetDefWithDefID(id, true)) out.push_back(d);
    return out;
  }
};

// Fills the fake chart with defs "1" and "2"; id "9" in the rows is deliberately unknown.
class GenericLoaders : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"1", "2"}) {
      auto d = std::make_shared<FakeDef>();
      d->defID = id;
      FakeChart::defs[id] = d;
    }
    FakeChart::asked.clear();
    // The accessor returns a reference to a replaceable function, which the by-name loaders call
    // with a chart name and an id. An unknown chart name gives null.
    ParsableDefBase::GenericGetDefWithDefIDByName() = [](const std::string& chart, const std::string& id) {
      if (chart != "FakeChartData") return std::shared_ptr<BaseDef>();
      return std::static_pointer_cast<BaseDef>(FakeChart::GetDefWithDefID(id, true));
    };
  }
  void TearDown() override {
    FakeChart::defs.clear();
    // Removes the function so that later tests do not resolve names through the fake chart.
    ParsableDefBase::GenericGetDefWithDefIDByName() = nullptr;
  }
  // Wraps the call because the comma between the template arguments would otherwise split it into
  // two macro arguments inside EXPECT_EQ.
  std::shared_ptr<FakeDef> LoadOne(std::string_view column) const {
    return def_.LoadGenericDef<FakeDef, FakeChart>(column);
  }
  std::vector<std::shared_ptr<FakeDef>> LoadTogether(std::string_view column) const {
    return def_.LoadGenericDefList<FakeDef, FakeChart>(column);
  }
  const ParsableDefBase def_ = DefWithRow({{"One", "1"}, {"Miss", "9"}, {"None", "-1"}, {"Empty", ""},
                                           {"Ids", "2&9&1"},  {"Dyn", "FakeChartData&1&9"},
                                           {"DynName", "FakeChartData"}});
};

TEST_F(GenericLoaders, SingleDefs) {
  EXPECT_EQ(LoadOne("One"), FakeChart::defs["1"]);
  EXPECT_EQ(LoadOne("Miss"), nullptr);
  EXPECT_EQ(LoadOne("None"), nullptr);
  EXPECT_EQ(LoadOne("Empty"), nullptr);
  EXPECT_EQ(LoadOne("Absent"), nullptr);
  // "-1" and the empty cell return null without asking the chart. An absent column does ask, with
  // the id "Missing".
  EXPECT_EQ(FakeChart::asked, (List{"1", "9", "Missing"}));
}

TEST_F(GenericLoaders, Lists) {
  // The order follows the cell, not the chart, and the unknown "9" is left out: "2&9&1" gives defs
  // 2 and 1.
  const auto together = LoadTogether("Ids");
  EXPECT_EQ(together, (std::vector<std::shared_ptr<FakeDef>>{FakeChart::defs["2"], FakeChart::defs["1"]}));
  EXPECT_TRUE(LoadTogether("None").empty());
  EXPECT_TRUE(LoadTogether("Absent").empty());

  // The form that takes a chart name keeps a null where an id is unknown, so positions still match
  // the cell. Its callers must check each element.
  const auto byName = def_.LoadGenericDefList<FakeDef>("FakeChartData", "Ids");
  EXPECT_EQ(byName, (std::vector<std::shared_ptr<FakeDef>>{FakeChart::defs["2"], nullptr, FakeChart::defs["1"]}));
  EXPECT_TRUE(def_.LoadGenericDefList<FakeDef>("NoSuchChartData", "None").empty());

  // In the dynamic form the first element names the chart and the rest are ids:
  // "FakeChartData&1&9" gives def 1 and a null.
  EXPECT_EQ(def_.LoadGenericDynamicDefList<FakeDef>("Dyn"),
            (std::vector<std::shared_ptr<FakeDef>>{FakeChart::defs["1"], nullptr}));
  // A chart name without ids is a present but empty list; "-1" and an absent column give nullopt.
  EXPECT_EQ(def_.LoadGenericDynamicDefList<FakeDef>("DynName"), std::vector<std::shared_ptr<FakeDef>>{});
  EXPECT_EQ(def_.LoadGenericDynamicDefList<FakeDef>("None"), std::nullopt);
  EXPECT_EQ(def_.LoadGenericDynamicDefList<FakeDef>("Absent"), std::nullopt);
}

TEST_F(GenericLoaders, LazyFormsResolveOnFirstRead) {
  const LazyDef<FakeDef> one = def_.template LoadLazyDef<FakeDef, FakeChart>("One");
  const LazyDef<FakeDef> absent = def_.template LoadLazyDef<FakeDef, FakeChart>("Absent");
  const LazyDefList<FakeDef> ids = def_.LoadLazyDefList<FakeDef, FakeChart>("Ids");
  EXPECT_EQ(one.DefID(), "1");
  EXPECT_EQ(absent.DefID(), "Missing");
  EXPECT_EQ(ids.DefIDs(), (List{"2", "9", "1"}));
  // Creating the lazy objects and reading their ids must not query the chart; the Def and Defs
  // calls below are the first to do so.
  EXPECT_TRUE(FakeChart::asked.empty());
  EXPECT_EQ(one.Def(), FakeChart::defs["1"]);
  // Three ids but two defs: the unknown "9" is dropped on resolving, though DefIDs still lists it.
  EXPECT_EQ(ids.Defs().size(), 2u);
  EXPECT_TRUE((def_.LoadLazyDefList<FakeDef, FakeChart>("Absent").DefIDs().empty()));
  EXPECT_TRUE((def_.LoadLazyDefList<FakeDef, FakeChart>("None").Defs().empty()));
}

}  // namespace
