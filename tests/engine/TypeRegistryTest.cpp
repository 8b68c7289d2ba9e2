/*
 * Registers two related types, one type without a default constructor and one enum, then checks
 * what the registry reports about them. The KVRT macros and each MakeMemberTable supply the data:
 * a builder lists fields, methods, properties and attributes under a full name, and the tests
 * reach the result through TypeRegistry or StaticMembers. Texts become typed values on two paths,
 * InvokeWithText for method arguments and ParseValue for fields, and refused input must leave the
 * object as it was. The fixture records the log, because some failures show their cause only
 * there.
 */
#include "engine/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/MemberTableBuilder.h"

namespace {

// Attribute records as a chart template, a console command and a game's handler mark carry them.
struct RegistryTemplateMark : Engine::Attribute {};
// Put on RegistryGame alone, so the search by attribute must return exactly one table.
struct RegistryCommandMark : Engine::Attribute {};
struct RegistryHandlerMark : Engine::Attribute {
  explicit RegistryHandlerMark(std::string c) : command(std::move(c)) {}
  std::string command;
};

// The 16-bit signed underlying type sets the range for numeric text: -2 fits, 70000 does not. The
// values are out of numeric order, so a sorted entry list would differ from the declared one.
enum class RegistryMood : int16_t { Calm = 0, Happy = 3, Grumpy = -2 };
KVRT_REGISTER_ENUM(RegistryMood, "Tests.Registry+Mood", {{"Calm", 0}, {"Happy", 3}, {"Grumpy", -2}});

class RegistryBase {
  KVRT_MEMBERS(RegistryBase)

 public:
  virtual ~RegistryBase() = default;
  // The non-zero default lets the creation test see that a constructor really ran.
  int32_t hp = 10;
  std::string lastCall;

  // Leaves a trace of both arguments: Say(3, "x") stores "x*3". A call that never reaches the body
  // leaves the former text in place.
  void Say(int32_t times, std::string word) { lastCall = word + "*" + std::to_string(times); }
  static int32_t Twice(int32_t v) { return v * 2; }
};

Engine::MemberTable RegistryBase::MakeMemberTable() {
  // The short name is what follows the '+', here "Base". For a name without '+', such as
  // Tests.RegistryNeedsArgument, it is what follows the dot.
  return Engine::MemberTableBuilder<RegistryBase>("Tests.Registry+Base")
      .Field("hp", &RegistryBase::hp)
      .Method("Say", &RegistryBase::Say, {std::make_shared<RegistryCommandMark>()})
      .StaticMethod("Twice", &RegistryBase::Twice)
      .Build();
}
KVRT_REGISTER_TYPE(RegistryBase);

class RegistryGame : public RegistryBase {
  KVRT_MEMBERS(RegistryGame)

 public:
  float speed = 1.5f;
  RegistryMood mood = RegistryMood::Calm;
  bool flying = false;
  // Holds 0 to 255, which makes "256" and "-1" the nearest texts outside the range.
  uint8_t lives = 3;
  int32_t score() const { return score_; }
  void SetScore(int32_t s) { score_ = s; }

  // The handler bodies are empty because only the attributes attached in MakeMemberTable matter:
  // one on OnJump, two on OnTwice, none on Unmarked.
  void OnJump(std::vector<std::string>) {}
  void OnTwice(std::vector<std::string>) {}
  void Unmarked() {}

 private:
  // Reached through the "score" property only, so it does not appear in the list of field names.
  int32_t score_ = 0;
};

Engine::MemberTable RegistryGame::MakeMemberTable() {
  // Base links this table to RegistryBase's, which is how hp, Say and Twice are found from here
  // without being listed again.
  return Engine::MemberTableBuilder<RegistryGame>("Tests.Registry+Game")
      .Base<RegistryBase>()
      .Attributes({std::make_shared<RegistryTemplateMark>()})
      .Field("speed", &RegistryGame::speed)
      .Field("mood", &RegistryGame::mood)
      .Field("flying", &RegistryGame::flying)
      .Field("lives", &RegistryGame::lives)
      .Property("score", &RegistryGame::score, &RegistryGame::SetScore)
      .Method("OnJump", &RegistryGame::OnJump, {std::make_shared<RegistryHandlerMark>("jump")})
      .Method("OnTwice", &RegistryGame::OnTwice,
              {std::make_shared<RegistryHandlerMark>("a"), std::make_shared<RegistryHandlerMark>("b")})
      .Method("Unmarked", &RegistryGame::Unmarked)
      .Build();
}
KVRT_REGISTER_TYPE(RegistryGame);

// Registered but not constructible without arguments.
class RegistryNeedsArgument {
  KVRT_MEMBERS(RegistryNeedsArgument)

 public:
  // Declaring this constructor removes the implicit default one, so the registry knows the type
  // but cannot make it from its name alone.
  explicit RegistryNeedsArgument(int32_t v) : value(v) {}
  int32_t value;
};

Engine::MemberTable RegistryNeedsArgument::MakeMemberTable() {
  return Engine::MemberTableBuilder<RegistryNeedsArgument>("Tests.RegistryNeedsArgument")
      .Field("value", &RegistryNeedsArgument::value)
      .Build();
}
KVRT_REGISTER_TYPE(RegistryNeedsArgument);

class TypeRegistryTest : public ::testing::Test {
 protected:
  // The sink is registered by address, so TearDown must remove it before log_ dies with the
  // fixture. Each test gets its own fixture and starts with an empty record.
  void SetUp() override { Engine::Debug::AddSink(&log_); }
  void TearDown() override { Engine::Debug::RemoveSink(&log_); }
  Engine::RecordingLogSink log_;
};

std::vector<std::string> RegistryFieldNames(const Engine::MemberTable& table) {
  std::vector<std::string> names;
  for (const Engine::FieldInfo& f : table.Fields()) names.emplace_back(f.name);
  return names;
}

TEST_F(TypeRegistryTest, FindsTypesByFullAndShortNameWithTheirBaseChain) {
  const Engine::MemberTable* game = Engine::TypeRegistry::Find("Tests.Registry+Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Engine::TypeRegistry::Find("Game"), game);
  // Lookups by full name, short name and type_info must give the same pointer: there is one table
  // per type, and identity can stand for equality.
  EXPECT_EQ(Engine::TypeRegistry::Find(typeid(RegistryGame)), game);
  EXPECT_EQ(game->shortName(), "Game");
  EXPECT_EQ(game->base(), Engine::TypeRegistry::Find("Base"));
  EXPECT_EQ(Engine::TypeRegistry::Find("Tests.Registry+Missing"), nullptr);

  const Engine::MemberTable& base = RegistryBase::StaticMembers();
  // The first argument is the type to assign to, the second the type of the object: a base accepts
  // a derived type, not the reverse.
  EXPECT_TRUE(Engine::TypeRegistry::IsAssignableFrom(base, *game));
  EXPECT_FALSE(Engine::TypeRegistry::IsAssignableFrom(*game, base));
  EXPECT_TRUE(Engine::TypeRegistry::IsAssignableFrom(*game, *game));

  // Own fields in declaration order, then the base's.
  EXPECT_EQ(RegistryFieldNames(*game), (std::vector<std::string>{"speed", "mood", "flying", "lives", "hp"}));
  RegistryGame object;
  EXPECT_TRUE(Engine::InDeclarationOrder(*game, &object));
  EXPECT_EQ(Engine::TypeRegistry::TypesWithAttribute<RegistryTemplateMark>(),
            (std::vector<const Engine::MemberTable*>{game}));
}

TEST_F(TypeRegistryTest, CreatesByNameOnlyWhatCanBeMade) {
  const Engine::MemberTable* table = nullptr;
  // The object comes back untyped. The table written to the second argument tells its type, and
  // the cast below is valid only because that is RegistryGame.
  std::shared_ptr<void> made = Engine::TypeRegistry::Create("Tests.Registry+Game", &table);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(table, &RegistryGame::StaticMembers());
  EXPECT_EQ(static_cast<RegistryGame*>(made.get())->hp, 10);

  // Both failures return null, so the log is what separates an unknown name from a known type that
  // cannot be made.
  EXPECT_EQ(Engine::TypeRegistry::Create("NoSuchType"), nullptr);
  EXPECT_TRUE(log_.Contains("No type named NoSuchType to create"));
  // Asked for by short name, yet the message gives the full name, so the lookup itself succeeded.
  EXPECT_EQ(Engine::TypeRegistry::Create("RegistryNeedsArgument"), nullptr);
  EXPECT_TRUE(log_.Contains("Type Tests.RegistryNeedsArgument cannot be created by name"));
}

TEST_F(TypeRegistryTest, InvokesByNameWithArgumentsReadFromText) {
  RegistryGame game;
  const Engine::MemberTable& table = RegistryGame::StaticMembers();
  const std::vector<std::string> args = {"3", "x"};
  table.InvokeWithText(&game, "Say", args);
  EXPECT_EQ(game.lastCall, "x*3");

  const std::vector<std::string> one = {"21"};
  // A static method needs no object, hence the null. any_cast throws unless the result is exactly
  // an int32_t, so the type is checked along with 21 * 2 = 42.
  EXPECT_EQ(std::any_cast<int32_t>(table.InvokeWithText(nullptr, "Twice", one)), 42);
  EXPECT_TRUE(table.FindMethod("Twice")->isStatic);

  const std::vector<std::string> bad = {"three", "x"};
  try {
    table.InvokeWithText(&game, "Say", bad);
    // Reached only if the call returns, so a missing exception fails the test.
    ADD_FAILURE() << "no error";
  } catch (const Engine::MemberAccessError& e) {
    EXPECT_STREQ(e.what(), "argument 0 of Say does not read \"three\"");
  }
  // Unchanged, as the arguments are converted before the method runs.
  EXPECT_EQ(game.lastCall, "x*3");
}

TEST_F(TypeRegistryTest, ReadsEachKindFromTextOrLeavesTheValue) {
  const Engine::MemberTable& table = RegistryGame::StaticMembers();
  struct Case {
    const char* field;
    const char* text;
    bool reads;
  };
  // Limits covered: 1e99 exceeds a float, 4294967296 is 2^32 and exceeds int32_t, 256 is one past
  // uint8_t. Outer spaces are accepted for speed, a decimal comma is not. An enum reads from its
  // exact name or a number, so "happy" fails on case alone.
  const std::vector<Case> cases = {
      {"speed", " 2.5 ", true},  {"speed", "2,5", false},   {"speed", "1e99", false}, {"speed", "", false},
      {"hp", "-7", true},        {"hp", "+7", true},        {"hp", "7.0", false},     {"hp", "4294967296", false},
      {"lives", "255", true},    {"lives", "256", false},   {"lives", "-1", false},   {"flying", "True", true},
      {"flying", "1", true},     {"flying", "yes", false},  {"mood", "Happy", true},  {"mood", "-2", true},
      {"mood", "happy", false},  {"mood", "70000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- '" + c.text + "'");
    // A new object per case, so a failed read can be compared with the defaults.
    RegistryGame game;
    const Engine::FieldInfo* f = table.FindField(c.field);
    ASSERT_NE(f, nullptr);
    const Engine::Boxed before = f->get(&game);
    const bool read = Engine::ParseValue(c.text, *f->valueType, f->At(&game));
    EXPECT_EQ(read, c.reads);
    // All five fields are compared, not just the target, so a write that spills into a neighbour
    // shows up too.
    if (!read) {
      RegistryGame fresh;
      EXPECT_EQ(game.speed, fresh.speed);
      EXPECT_EQ(game.hp, fresh.hp);
      EXPECT_EQ(game.lives, fresh.lives);
      EXPECT_EQ(game.flying, fresh.flying);
      EXPECT_EQ(game.mood, fresh.mood);
    }
  }
  // The cases above check only whether a text reads; these two check the stored value, including a
  // negative enum value.
  RegistryGame game;
  Engine::ParseValue("Grumpy", *table.FindField("mood")->valueType, table.FindField("mood")->At(&game));
  EXPECT_EQ(game.mood, RegistryMood::Grumpy);
  Engine::ParseValue("2.5", *table.FindField("speed")->valueType, table.FindField("speed")->At(&game));
  EXPECT_EQ(game.speed, 2.5f);
}

TEST_F(TypeRegistryTest, EnumerationsHaveNamesAndValuesInOrder) {
  const Engine::EnumInfo* mood = Engine::TypeRegistry::FindEnum("Mood");
  ASSERT_NE(mood, nullptr);
  EXPECT_EQ(Engine::TypeRegistry::FindEnum(typeid(RegistryMood)), mood);
  EXPECT_EQ(mood->fullName, "Tests.Registry+Mood");
  ASSERT_EQ(mood->entries.size(), 3u);
  // Entries keep the order of registration. Sorted by value, Grumpy (-2) would come first.
  EXPECT_EQ(mood->entries[2].first, "Grumpy");
  EXPECT_EQ(*mood->NameOf(3), "Happy");
  // A value without a name gives null, so callers must test the pointer before they dereference
  // it.
  EXPECT_EQ(mood->NameOf(9), nullptr);
  EXPECT_EQ(*mood->ValueOf("Grumpy"), -2);
  EXPECT_EQ(RegistryGame::StaticMembers().FindField("mood")->valueType->kind, Engine::ValueKind::Enum);
}

TEST_F(TypeRegistryTest, PropertiesReadAndWriteThroughTheirAccessors) {
  RegistryGame game;
  const Engine::PropertyInfo* score = RegistryGame::StaticMembers().FindProperty("score");
  ASSERT_NE(score, nullptr);
  EXPECT_TRUE(score->set(&game, Engine::Boxed(int32_t{12})));
  // The boxed type must match the property's: a double is refused even though 12.0 is a whole
  // number.
  EXPECT_FALSE(score->set(&game, Engine::Boxed(12.0)));
  EXPECT_EQ(game.score(), 12);
  EXPECT_EQ(std::any_cast<int32_t>(score->get(&game)), 12);
}

TEST_F(TypeRegistryTest, AMethodMarkedTwiceIsSkippedWithTheCallersError) {
  const char* error = "MinigameMessage Method cannot have more than one attribute assigned";
  const auto marked = RegistryGame::StaticMembers().MethodsWithAttribute<RegistryHandlerMark>(error);
  // OnJump alone remains: OnTwice carries two marks and is skipped, Unmarked has none.
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0].first->name, "OnJump");
  EXPECT_EQ(marked[0].second->command, "jump");
  // Logged once, for OnTwice; a method without the mark is not an error.
  EXPECT_EQ(log_.Count(error, Engine::LogLevel::Error), 1u);

  // Inherited methods are found too.
  const auto commands = RegistryGame::StaticMembers().MethodsWithAttribute<RegistryCommandMark>(error);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].first->name, "Say");
}

}  // namespace
