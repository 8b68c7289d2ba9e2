/*
 * Checks access to class members by name: two sample classes describe themselves through a
 * builder, and the tests list, read, write and call their members through the resulting table.
 * Values travel boxed, and a member takes a box only when the type inside is exactly its own. The
 * child's table links to the table of its sample base, so a lookup on the child also finds
 * inherited members, which sit behind a padding base in the object. A failed field access shows in
 * the return value, a failed call throws.
 */
#include "engine/MemberTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTableBuilder.h"

namespace {

// Attribute records of the kinds the column loaders and handler registries read.
struct ColumnRecord : Engine::Attribute {
  explicit ColumnRecord(std::string c) : column(std::move(c)) {}
  std::string column;
};
// Carries no data: a lookup by type finds it or returns null, and its presence is the whole
// message.
struct HandlerRecord : Engine::Attribute {};
struct TableRecord : Engine::Attribute {};

class MemberTableSample {
  // The macro has to declare MakeMemberTable, defined below, and StaticMembers, through which the
  // tests get the table.
  KVRT_MEMBERS(MemberTableSample)

 public:
  virtual ~MemberTableSample() = default;

  int32_t count = 1;
  float speed = 0.5f;
  std::string label = "box";

  std::string Describe(int32_t times) const { return label + " x" + std::to_string(count * times); }
};

// The fields are listed in the order the class declares them, which InDeclarationOrder checks. A
// new field belongs at the same place in both lists.
Engine::MemberTable MemberTableSample::MakeMemberTable() {
  return Engine::MemberTableBuilder<MemberTableSample>("MemberTableSample")
      .Attributes({std::make_shared<TableRecord>()})
      .Field("count", &MemberTableSample::count)
      .Field("speed", &MemberTableSample::speed)
      .Field("label", &MemberTableSample::label, {std::make_shared<ColumnRecord>("Label")})
      .Method("Describe", &MemberTableSample::Describe, {std::make_shared<HandlerRecord>()})
      .Build();
}

// A base before the sample puts the sample's part away from the start of the object.
struct MemberTablePadding {
  // With a virtual destructor and three doubles in front, the address of a child differs from that
  // of its sample part. Member access that ignored the shift would touch these bytes instead of
  // the sample's fields.
  virtual ~MemberTablePadding() = default;
  double pad[3] = {};
};

class MemberTableChild : public MemberTablePadding, public MemberTableSample {
  KVRT_MEMBERS(MemberTableChild)

 public:
  int32_t level = 7;
  void Raise(int32_t by) { level += by; }
};

// Lists only the child's own members; those of MemberTableSample come in through Base.
// MemberTablePadding has no table and stays unmentioned.
Engine::MemberTable MemberTableChild::MakeMemberTable() {
  return Engine::MemberTableBuilder<MemberTableChild>("MemberTableChild")
      .Base<MemberTableSample>()
      .Field("level", &MemberTableChild::level)
      .Method("Raise", &MemberTableChild::Raise)
      .Build();
}

// Copies the names into strings so that a comparison of two lists compares text. Fields() includes
// inherited fields, so the result does too.
std::vector<std::string> FieldNames(const Engine::MemberTable& table) {
  std::vector<std::string> names;
  for (const Engine::FieldInfo& f : table.Fields()) names.emplace_back(f.name);
  return names;
}

TEST(MemberTableTest, ListsFieldsSetsOneByNameAndInvokesAMethodByName) {
  const Engine::MemberTable& table = MemberTableSample::StaticMembers();
  MemberTableSample sample;
  EXPECT_EQ(FieldNames(table), (std::vector<std::string>{"count", "speed", "label"}));
  EXPECT_TRUE(Engine::InDeclarationOrder(table, &sample));

  // The explicit int32_t fixes the type in the box, which has to equal the type of count.
  EXPECT_TRUE(table.SetField(&sample, "count", Engine::Boxed(int32_t{3})));
  EXPECT_EQ(sample.count, 3);
  EXPECT_EQ(table.FindField("label")->Get<std::string>(&sample), "box");
  EXPECT_TRUE(table.FindField("speed")->Set(&sample, 2.25f));
  EXPECT_EQ(sample.speed, 2.25f);

  // The braces make a list of one boxed argument, not a vector of two empty ones. With count at 3
  // from the write above, 3 * 2 gives "box x6".
  const Engine::Boxed result = table.Invoke(&sample, "Describe", std::vector<Engine::Boxed>{int32_t{2}});
  EXPECT_EQ(std::any_cast<std::string>(result), "box x6");
}

TEST(MemberTableTest, AValueOfAnotherTypeChangesNothing) {
  const Engine::MemberTable& table = MemberTableSample::StaticMembers();
  MemberTableSample sample;
  struct Case {
    const char* field;
    Engine::Boxed value;
  };
  // No conversion is tried, even where the value would fit: 3 as an int64_t is refused by an
  // int32_t field.
  const std::vector<Case> cases = {
      {"count", Engine::Boxed(int64_t{3})},    // a long is not an int
      {"speed", Engine::Boxed(2.0)},           // a double is not a float
      {"label", Engine::Boxed("text")},        // a C string is not a string
      {"missing", Engine::Boxed(int32_t{1})},  // no such field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_FALSE(table.SetField(&sample, c.field, c.value));
  }
  // The four writes went to one sample, so finding the initial values here shows that none of them
  // left a trace.
  EXPECT_EQ(sample.count, 1);
  EXPECT_EQ(sample.speed, 0.5f);
  EXPECT_EQ(sample.label, "box");
  // Reading is as strict as writing: the wrong type yields nullopt, and an unknown name yields an
  // empty value instead of an exception.
  EXPECT_EQ(table.FindField("count")->Get<int64_t>(&sample), std::nullopt);
  EXPECT_FALSE(table.GetField(&sample, "missing").has_value());
}

TEST(MemberTableTest, WrongCallsThrowNamingTheMethod) {
  const Engine::MemberTable& table = MemberTableSample::StaticMembers();
  MemberTableSample sample;
  struct Case {
    const char* method;
    std::vector<Engine::Boxed> arguments;
    // Only the beginning of the expected text. The type message is cut after "is not a", which
    // leaves the spelling of the type name open.
    const char* message;
  };
  const std::vector<Case> cases = {
      {"Describe", {}, "Describe takes 1 arguments, not 0"},
      {"Describe", {Engine::Boxed(2.0f)}, "argument 0 of Describe is not a"},
      {"Vanish", {}, "MemberTableSample has no method Vanish"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      table.Invoke(&sample, c.method, c.arguments);
      // Reached only when Invoke returns normally, so a call that wrongly succeeds fails the test.
      ADD_FAILURE() << "no error";
    } catch (const Engine::MemberAccessError& e) {
      // rfind with position 0 can match only at the very start, so this is a prefix test.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(MemberTableTest, InheritedMembersFollowTheOwnOnesAndReachTheBasePart) {
  const Engine::MemberTable& table = MemberTableChild::StaticMembers();
  MemberTableChild child;
  EXPECT_EQ(FieldNames(table), (std::vector<std::string>{"level", "count", "speed", "label"}));
  EXPECT_EQ(table.OwnFields().size(), 1u);
  // Compares addresses: the child refers to the one static table of its base, not to a copy.
  EXPECT_EQ(table.base(), &MemberTableSample::StaticMembers());

  EXPECT_TRUE(table.SetField(&child, "label", Engine::Boxed(std::string("crate"))));
  EXPECT_TRUE(table.SetField(&child, "count", Engine::Boxed(int32_t{4})));
  EXPECT_EQ(child.label, "crate");
  EXPECT_EQ(child.count, 4);
  // The padding lies before the sample part, so a write with an unadjusted offset could show up
  // here.
  EXPECT_EQ(child.pad[0], 0.0);
  table.Invoke(&child, "Raise", std::vector<Engine::Boxed>{int32_t{5}});
  // Raise adds 5 to the initial 7. Describe, called next, is inherited and reads the label and
  // count set above: 4 * 1 gives "crate x4".
  EXPECT_EQ(child.level, 12);
  EXPECT_EQ(std::any_cast<std::string>(table.Invoke(&child, "Describe", std::vector<Engine::Boxed>{int32_t{1}})),
            "crate x4");
}

TEST(MemberTableTest, AttributesAreTypedRecordsOnTypesFieldsAndMethods) {
  const Engine::MemberTable& table = MemberTableSample::StaticMembers();
  EXPECT_NE(table.GetAttribute<TableRecord>(), nullptr);
  EXPECT_EQ(table.GetAttribute<ColumnRecord>(), nullptr);
  // ASSERT stops the test here on null, because the next line dereferences the result.
  ASSERT_NE(table.FindField("label")->GetAttribute<ColumnRecord>(), nullptr);
  EXPECT_EQ(table.FindField("label")->GetAttribute<ColumnRecord>()->column, "Label");
  EXPECT_EQ(table.FindField("count")->GetAttribute<ColumnRecord>(), nullptr);
  EXPECT_NE(table.FindMethod("Describe")->GetAttribute<HandlerRecord>(), nullptr);
  // The parameters are held as pointers to type_info; dereferencing compares the types themselves
  // rather than addresses.
  EXPECT_EQ(*table.FindMethod("Describe")->parameters.at(0), typeid(int32_t));
}

// The class declares count before speed, so listing speed first has to make the check fail. The
// table is a local one and leaves the static table of the class as it was.
TEST(MemberTableTest, ATableOutOfDeclarationOrderIsCaught) {
  const Engine::MemberTable swapped = Engine::MemberTableBuilder<MemberTableSample>("Swapped")
                                          .Field("speed", &MemberTableSample::speed)
                                          .Field("count", &MemberTableSample::count)
                                          .Build();
  MemberTableSample sample;
  EXPECT_FALSE(Engine::InDeclarationOrder(swapped, &sample));
}

}  // namespace

namespace {

// A handle ties a looked-up field to a C++ type once and then works on many objects without a box.
// A type mismatch or a name that was not found gives a handle that tests false, so it must be
// tested before use.
TEST(MemberTableTest, AHandleReachesItsFieldOnlyWithTheFieldsType) {
  const Engine::MemberTable& table = MemberTableChild::StaticMembers();
  MemberTableChild first, second;
  const Engine::FieldHandle<std::string> label(table.FindField("label"));
  ASSERT_TRUE(label);
  label.Set(&first, "crate");
  label.Set(&second, "barrel");  // the offset found on the first object holds for the next
  EXPECT_EQ(first.label, "crate");
  EXPECT_EQ(second.label, "barrel");
  EXPECT_EQ(label.Get(&second), "barrel");
  EXPECT_EQ(first.pad[0], 0.0);
  EXPECT_FALSE(Engine::FieldHandle<int64_t>(table.FindField("count")));
  EXPECT_FALSE(Engine::FieldHandle<int32_t>(table.FindField("missing")));
}

}  // namespace
