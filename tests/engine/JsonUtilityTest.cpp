/*
 * Checks reading JSON text into C++ records and writing records out again, where member tables
 * tell the utility which names belong to which members. The reading tests hand a text and a record
 * to FromJsonOverwrite, then look at the fields and at the messages caught by the fixture's log
 * sink. They pin down two levels of failure: a text that cannot be read as an object changes
 * nothing, while a wrong value inside a readable text costs only its own field. The writing test
 * compares ToJson's output character by character and feeds it back through FromJson.
 */
#include "engine/JsonUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"

namespace {

// In JSON the enum is its number, not its name: Gold is read from 2 and written as 2.
enum class JsonShade : int32_t { Plain = 0, Gold = 2 };

// Has to stay an aggregate with item before amount, because the writing test fills it by position,
// as in {"gem", 4}.
struct JsonReward {
  // The macro supplies the declaration of MakeMemberTable, which is defined after the struct.
  KVRT_MEMBERS(JsonReward)

 public:
  std::string item;
  int32_t amount = 0;
};

Engine::MemberTable JsonReward::MakeMemberTable() {
  return Engine::MemberTableBuilder<JsonReward>("Tests.JsonReward")
      .Field("item", &JsonReward::item)
      .Field("amount", &JsonReward::amount)
      .Build();
}

struct JsonTuningBase {
  KVRT_MEMBERS(JsonTuningBase)

 public:
  virtual ~JsonTuningBase() = default;
  // The failure tests use this inherited field as their witness: it turns from 5 to 1 when the
  // rest of a text was applied, and stays 5 when the text was refused as a whole.
  int32_t lives = 5;
};

Engine::MemberTable JsonTuningBase::MakeMemberTable() {
  return Engine::MemberTableBuilder<JsonTuningBase>("Tests.JsonTuningBase").Field("lives", &JsonTuningBase::lives).Build();
}

// A tuning record with a field of every kind the utility reads.
struct JsonTuning : JsonTuningBase {
  KVRT_MEMBERS(JsonTuning)

 public:
  float speed = 1;
  double ratio = 0.25;
  bool fast = false;
  uint8_t level = 1;
  int64_t big = 0;
  std::string title = "start";
  JsonShade shade = JsonShade::Plain;
  Engine::Vector2 size{1, 1};
  Engine::Vector3 pos{0, 0, 0};
  Engine::Quaternion turn{};
  Engine::Color tint{1, 1, 1, 1};
  JsonReward bonus;
  std::vector<int32_t> steps;
  std::vector<JsonReward> rewards;
  // Listed in the table after rewards, yet the expected text in the writing test goes from rewards
  // straight to lives, so this unset reference leaves no trace in the output.
  Engine::Ref<Engine::Object> target;
};

Engine::MemberTable JsonTuning::MakeMemberTable() {
  // The order of the Field calls is the order of the written text, so moving one breaks the exact
  // comparison in the writing test. The base is named first, but its lives is written last.
  return Engine::MemberTableBuilder<JsonTuning>("Tests.JsonTuning")
      .Base<JsonTuningBase>()
      .Field("speed", &JsonTuning::speed)
      .Field("ratio", &JsonTuning::ratio)
      .Field("fast", &JsonTuning::fast)
      .Field("level", &JsonTuning::level)
      .Field("big", &JsonTuning::big)
      .Field("title", &JsonTuning::title)
      .Field("shade", &JsonTuning::shade)
      .Field("size", &JsonTuning::size)
      .Field("pos", &JsonTuning::pos)
      .Field("turn", &JsonTuning::turn)
      .Field("tint", &JsonTuning::tint)
      .Field("bonus", &JsonTuning::bonus)
      .Field("steps", &JsonTuning::steps)
      .Field("rewards", &JsonTuning::rewards)
      .Field("target", &JsonTuning::target)
      .Build();
}

// A record with a value behind a setter that counts its calls and refuses negatives.
class JsonGauge {
  KVRT_MEMBERS(JsonGauge)

 public:
  Engine::Vector2 range() const { return range_; }
  // Counts before it checks, so a refused value still raises sets; that lets a test tell "called
  // and refused" from "not called".
  void SetRange(Engine::Vector2 v) {
    ++sets;
    if (v.x >= 0) range_ = v;
  }
  // Registered without a setter. A text that names it still reads successfully and adds nothing to
  // sets.
  Engine::Vector2 readOnly() const { return {7, 7}; }
  float label = 0;
  // Shares the table name "label" with the field above. If reading took this property instead of
  // the field, label would stay 0 and sets would go up.
  float labelProperty() const { return -1; }
  void SetLabelProperty(float) { ++sets; }
  int sets = 0;

 private:
  Engine::Vector2 range_{1, 2};
};

Engine::MemberTable JsonGauge::MakeMemberTable() {
  return Engine::MemberTableBuilder<JsonGauge>("JsonGauge")
      .Field("label", &JsonGauge::label)
      .Property("range", &JsonGauge::range, &JsonGauge::SetRange)
      .Property("readOnly", &JsonGauge::readOnly)
      .Property("label", &JsonGauge::labelProperty, &JsonGauge::SetLabelProperty)
      .Build();
}

class JsonUtilityTest : public ::testing::Test {
 protected:
  // Debug is given the address of log_, so TearDown has to remove it before the fixture is
  // destroyed. GoogleTest builds a new fixture for each test, so no messages carry over.
  void SetUp() override { Engine::Debug::AddSink(&log_); }
  void TearDown() override { Engine::Debug::RemoveSink(&log_); }
  Engine::RecordingLogSink log_;
};

TEST_F(JsonUtilityTest, OverwriteSetsTheNamedFieldsAndKeepsTheOthers) {
  JsonTuning t;
  t.lives = 5;
  // The unknown key holds a nested array and object, so skipping it means stepping over a whole
  // value, not a single token.
  ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(R"({"speed": 2, "unknown": [1, {"a": 2}]})", t));
  EXPECT_EQ(t.speed, 2.0f);
  EXPECT_EQ(t.lives, 5);
  EXPECT_EQ(t.title, "start");

  // Several values sit where a careless reader would slip. 200 needs the upper half of uint8_t,
  // and -9007199254740993 is -(2^53 + 1), which a trip through double would round to
  // -9007199254740992. Partial objects such as {"w": 0.5} must leave the other components as they
  // were.
  ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(
      R"({"pos": {"x": 1, "y": 2, "z": 3}, "turn": {"w": 0.5}, "size": {"y": 4}, "lives": 9,
          "shade": 2, "bonus": {"item": "gem"}, "steps": [3, 1, 2],
          "rewards": [{"item": "hat", "amount": 2}, {}], "fast": true, "level": 200,
          "big": -9007199254740993, "ratio": 0.1, "title": "caf\u00e9", "tint": {"g": 0.5}})",
      t));
  EXPECT_EQ(t.pos.x, 1.0f);
  EXPECT_EQ(t.pos.y, 2.0f);
  EXPECT_EQ(t.pos.z, 3.0f);
  EXPECT_EQ(t.turn.w, 0.5f);
  EXPECT_EQ(t.turn.x, 0.0f);
  EXPECT_EQ(t.size.x, 1.0f);
  EXPECT_EQ(t.size.y, 4.0f);
  EXPECT_EQ(t.lives, 9);
  EXPECT_EQ(t.shade, JsonShade::Gold);
  EXPECT_EQ(t.bonus.item, "gem");
  EXPECT_EQ(t.steps, (std::vector<int32_t>{3, 1, 2}));
  ASSERT_EQ(t.rewards.size(), 2u);
  EXPECT_EQ(t.rewards[0].item, "hat");
  EXPECT_EQ(t.rewards[0].amount, 2);
  EXPECT_EQ(t.rewards[1].item, "");
  EXPECT_TRUE(t.fast);
  EXPECT_EQ(t.level, 200);
  EXPECT_EQ(t.big, -9007199254740993);
  EXPECT_EQ(t.ratio, 0.1);
  EXPECT_EQ(t.title, "caf\xc3\xa9");
  EXPECT_EQ(t.tint.g, 0.5f);
  EXPECT_EQ(t.tint.r, 1.0f);
  // The log was not cleared between the two reads, so this also shows that the unknown key raised
  // no warning.
  EXPECT_EQ(log_.Count("JSON", Engine::LogLevel::Warning), 0u);
}

TEST_F(JsonUtilityTest, PropertiesAreSetThroughTheirSettersOnce) {
  JsonGauge g;
  // range starts at (1, 2). The y from the text is merged with the current x first, and the setter
  // then gets (1, 5) in a single call.
  ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(R"({"range": {"y": 5}, "readOnly": {"x": 1}, "label": 3})", g));
  EXPECT_EQ(g.range().x, 1.0f) << "a missing component keeps its value";
  EXPECT_EQ(g.range().y, 5.0f);
  EXPECT_EQ(g.label, 3.0f) << "the field of the same name is read";
  EXPECT_EQ(g.sets, 1) << "one setter call, none for the field's namesake";

  ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(R"({"range": {"x": "wide"}})", g));
  EXPECT_EQ(g.sets, 1) << "a value that does not read calls no setter";
  // Counted over both reads, so the one warning belongs to "wide" and the read-only property
  // caused none.
  EXPECT_EQ(log_.Count("JSON", Engine::LogLevel::Warning), 1u);
  // The setter receives (-4, 9), counts the call and refuses it for its negative x, which leaves
  // (1, 5) in place.
  ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(R"({"range": {"x": -4, "y": 9}})", g));
  EXPECT_EQ(g.sets, 2);
  EXPECT_EQ(g.range().y, 5.0f) << "the setter decides";
}

TEST_F(JsonUtilityTest, AWrongValueIsLoggedAndLeavesItsFieldOnly) {
  struct Case {
    const char* json;
    const char* logged;
  };
  // Each text pairs one bad value with a good "lives": 1, placed before or after it, to show that
  // reading goes on past the error. The range cases lie just or far outside the type: 256 for
  // uint8_t, 2^64 - 1 for int64_t, and 1e300, a valid double far above the largest float.
  const std::vector<Case> cases = {
      {R"({"speed": "fast", "lives": 1})", "speed wants a number, not string"},
      {R"({"speed": 1e300, "lives": 1})", "speed is out of range for a float"},
      {R"({"level": 256, "lives": 1})", "level is out of range"},
      {R"({"level": -1, "lives": 1})", "level is out of range"},
      {R"({"big": 18446744073709551615, "lives": 1})", "big is out of range"},
      {R"({"lives": 1, "title": 7})", "title wants a text, not number"},
      {R"({"lives": 1, "fast": 1})", "fast wants a boolean, not number"},
      {R"({"lives": 1, "shade": 1.5})", "shade wants an integer, not number"},
      {R"({"lives": 1, "pos": {"x": 5, "y": "up"}})", "pos.y wants a number, not string"},
      {R"({"lives": 1, "pos": [1, 2, 3]})", "pos wants an object, not array"},
      {R"({"lives": 1, "steps": [1, "two"]})", "steps has an unreadable element"},
      {R"({"lives": 1, "steps": {"a": 1}})", "steps wants an array, not object"},
      {R"({"lives": 1, "bonus": {"amount": null}})", "bonus.amount wants an integer, not null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    log_.Clear();
    JsonTuning t;
    // A non-empty start tells an untouched list from one that was cleared or half filled: [1,
    // "two"] must leave {7}, not {} or {1}.
    t.steps = {7};
    ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(c.json, t));
    EXPECT_TRUE(log_.Contains(c.logged)) << log_.Dump();
    const JsonTuning fresh;
    EXPECT_EQ(t.lives, 1);
    EXPECT_EQ(t.speed, fresh.speed);
    EXPECT_EQ(t.level, fresh.level);
    EXPECT_EQ(t.big, fresh.big);
    EXPECT_EQ(t.title, fresh.title);
    EXPECT_EQ(t.fast, fresh.fast);
    EXPECT_EQ(t.shade, fresh.shade);
    EXPECT_EQ(t.pos.x, 0.0f);  // a vector is taken whole or not at all
    EXPECT_EQ(t.steps, (std::vector<int32_t>{7}));
    EXPECT_EQ(t.bonus.amount, 0);
  }
}

TEST_F(JsonUtilityTest, TextsThatDoNotReadChangeNothing) {
  // One hundred nested arrays, well over the limit of 64 that the expected message names.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  struct Case {
    std::string json;
    const char* logged;
  };
  // Where the text is an object, lives comes before the trouble, so the 5 expected below proves
  // that no field is set until the whole text has been accepted. "[1, 2]" is valid JSON and fails
  // only because its root is not an object.
  const std::vector<Case> cases = {
      {"", "unreadable text"},
      {R"({"lives": 1)", "unreadable text"},
      {"{\"lives\": 1, \"title\": \"\xff\xfe\"}", "unreadable text"},
      {"[1, 2]", "wants an object, not array"},
      {"{\"lives\": 1, \"steps\": " + deep + "}", "nested deeper than 64"},
      {R"({"lives": 1} trailing)", "unreadable text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.substr(0, 40));
    log_.Clear();
    JsonTuning t;
    EXPECT_FALSE(Engine::JsonUtility::FromJsonOverwrite(c.json, t));
    EXPECT_TRUE(log_.Contains(c.logged)) << log_.Dump();
    EXPECT_EQ(t.lives, 5);
  }
  // A failed read gives no record at all, rather than one filled with defaults.
  EXPECT_EQ(Engine::JsonUtility::FromJson<JsonTuning>("nope"), std::nullopt);
}

TEST_F(JsonUtilityTest, WritesEveryKindInTableOrderAndReadsBackTheSameText) {
  JsonTuning t;
  // Neither 0.1f nor 1.0 / 3.0 is exact in binary. The expected text has the short forms 0.1 and
  // 0.3333333333333333, and these must read back to the same values.
  t.speed = 0.1f;
  t.ratio = 1.0 / 3.0;
  t.level = 255;
  t.big = -42;
  t.title = "a \"b\"\n\x01";
  t.shade = JsonShade::Gold;
  t.pos = {1, -2.5f, 3};
  t.bonus = {"gem", 4};
  t.steps = {1, 2};
  t.rewards = {{"hat", 1}};
  const std::string compact = Engine::JsonUtility::ToJson(t);
  // Whole floats keep a ".0" while integers do not, so size prints 1.0 and level prints 255.
  EXPECT_EQ(compact,
            R"({"speed":0.1,"ratio":0.3333333333333333,"fast":false,"level":255,"big":-42,)"
            R"("title":"a \"b\"\n\u0001","shade":2,"size":{"x":1.0,"y":1.0},"pos":{"x":1.0,"y":-2.5,"z":3.0},)"
            R"("turn":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"tint":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},)"
            R"("bonus":{"item":"gem","amount":4},"steps":[1,2],)"
            R"("rewards":[{"item":"hat","amount":1}],"lives":5})");

  const std::optional<JsonTuning> back = Engine::JsonUtility::FromJson<JsonTuning>(compact);
  ASSERT_TRUE(back.has_value());
  // Comparing the texts covers all the written fields at once, including those not checked one by
  // one below.
  EXPECT_EQ(Engine::JsonUtility::ToJson(*back), compact);
  EXPECT_EQ(back->speed, 0.1f);
  EXPECT_EQ(back->title, t.title);

  JsonReward empty;
  EXPECT_EQ(Engine::JsonUtility::ToJson(empty, true), "{\n    \"item\": \"\",\n    \"amount\": 0\n}");
  // In the indented form an empty list stays on one line as [].
  JsonTuning lists;
  EXPECT_NE(Engine::JsonUtility::ToJson(lists, true).find("\"steps\": [],\n    \"rewards\": [],"), std::string::npos);
}

}  // namespace
