// Member lists and positions of registered enumerations, against the runtime's order printed by
// tests/vectors/ValueTextVectors.cs.
#include "util/core/EnumListAttribute.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/Random.h"
#include "engine/TypeRegistry.h"
#include "support/TestRuntime.h"
#include "support/client/VectorFile.h"
#include "util/InvariantNumber.h"
#include "util/core/EnumUtils.h"

namespace {

// Declared out of value order, so a list that merely kept the declaration would be caught: the
// expected order is B, A, C.
enum class Spread : int32_t { A = 10, B = 5, C = 20 };
// Members are ordered by their bits read as unsigned, so negatives come after the positives: Zero,
// Five, MinusTen, Neg.
enum class Signed : int32_t { Neg = -1, Zero = 0, Five = 5, MinusTen = -10 };
// The same rule in 8 bits: 1 and 127 come first, then -128 as 128 and -1 as 255.
enum class Small : int8_t { M = -128, N = -1, P = 1, Q = 127 };
// Uses both ends of the 64-bit range, which a detour through a narrower type or a double would
// spoil.
enum class Wide : int64_t { Low = INT64_MIN, Mid = 0, High = INT64_MAX, MinusTwo = -2 };
enum class Bits : int32_t { None = 0, One = 1, Two = 2, Four = 4 };
enum class Declared : int32_t { Third = 3, Second = 2, First = 1 };
// Left out of the registrations below on purpose, for the case of an enumeration the registry
// doesn't know.
enum class Unregistered : int32_t { X = 0 };

// The members are registered in declaration order, so sorting is left to the list. Names and
// numbers are written out again here and must follow any change to the enumerations above.
KVRT_REGISTER_ENUM(Spread, "Tests.Spread", {{"A", 10}, {"B", 5}, {"C", 20}});
KVRT_REGISTER_ENUM(Signed, "Tests.Signed", {{"Neg", -1}, {"Zero", 0}, {"Five", 5}, {"MinusTen", -10}});
KVRT_REGISTER_ENUM(Small, "Tests.Small", {{"M", -128}, {"N", -1}, {"P", 1}, {"Q", 127}});
KVRT_REGISTER_ENUM(Wide, "Tests.Wide", {{"Low", INT64_MIN}, {"Mid", 0}, {"High", INT64_MAX}, {"MinusTwo", -2}});
KVRT_REGISTER_ENUM(Bits, "Tests.Bits", {{"None", 0}, {"One", 1}, {"Two", 2}, {"Four", 4}});
KVRT_REGISTER_ENUM(Declared, "Tests.Declared", {{"Third", 3}, {"Second", 2}, {"First", 1}});

// Leads from the type names used in the vector file to the registered types. An enumeration added
// to the file needs an entry here, or the lookup with at() throws.
const std::map<std::string, const std::type_info*>& VectorEnums() {
  static const std::map<std::string, const std::type_info*> types = {
      {"Spread", &typeid(Spread)}, {"Signed", &typeid(Signed)},     {"Small", &typeid(Small)},
      {"Wide", &typeid(Wide)},     {"Bits", &typeid(Bits)},         {"Declared", &typeid(Declared)}};
  return types;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
  return out;
}

TEST(EnumListAttributeTest, OrderAndPositionsMatchTheRuntime) {
  int checked = 0;
  for (const auto& line : TestSupport::ReadVectorFile("value_text_vectors.txt")) {
    const std::string& kind = line.fields[0];
    // Lines of other kinds are passed over and don't add to the count checked at the end.
    if (kind != "names" && kind != "values" && kind != "index") continue;
    SCOPED_TRACE("line " + std::to_string(line.lineNumber));
    const std::type_info& type = *VectorEnums().at(line.fields[1]);
    const EnumMemberList* list = EnumListAttribute::MemberList(type);
    // The list is dereferenced below, so a type without one ends the test here.
    ASSERT_NE(list, nullptr);
    if (kind == "names") {
      EXPECT_EQ(Joined(list->names), line.fields[2]);
    }
    if (kind == "values") {
      std::vector<std::string> values;
      for (int64_t v : list->values) values.push_back(Invariant::ToString(v));
      EXPECT_EQ(Joined(values), line.fields[2]);
    }
    if (kind == "index") {
      const int64_t value = Invariant::ParseInt64(line.fields[2]);
      const int32_t index = Invariant::ParseInt32(line.fields[3]);
      EXPECT_EQ(EnumListAttribute::EnumValueToIndex(type, value), index);
      // Only a position that exists can be turned back into its value; a number that is no member
      // has a negative index and no way back.
      if (index >= 0) {
        EXPECT_EQ(EnumListAttribute::EnumIndexToValue(type, index), value);
      }
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(EnumListAttributeTest, TypedPositionsAndDefaults) {
  TestRuntime rt;
  EXPECT_EQ(EnumListAttribute::EnumValueToIndex(Spread::B), 0);
  EXPECT_EQ(EnumListAttribute::EnumValueToIndex(Spread::A), 1);
  EXPECT_EQ(EnumListAttribute::EnumValueToIndex(Spread::C), 2);
  EXPECT_EQ(EnumListAttribute::EnumValueToIndex(static_cast<Spread>(7)), -1);
  // The second argument is the fallback: index 2 exists and gives C, while 3 and -1 lie outside
  // the three members and return what was passed in.
  EXPECT_EQ(EnumListAttribute::EnumIndexToValue(2, Spread::B), Spread::C);
  EXPECT_EQ(EnumListAttribute::EnumIndexToValue(3, Spread::A), Spread::A);
  EXPECT_EQ(EnumListAttribute::EnumIndexToValue(-1, Spread::C), Spread::C);
  EXPECT_EQ(EnumListAttribute::EnumIndexToValue(1, Small::P), Small::Q);
  // An unknown value or index of a registered enumeration is an ordinary miss and logs nothing;
  // only the types below cause messages.
  EXPECT_FALSE(rt.log().Contains("must be an enum type"));

  EXPECT_EQ(EnumListAttribute::EnumValueToIndex(Unregistered::X), -1);
  EXPECT_EQ(EnumListAttribute::EnumValueToIndex(42), -1);
  EXPECT_EQ(EnumListAttribute::EnumIndexToValue(0, 9.5f), 9.5f);
  // One message for the unregistered enumeration and one for the plain int.
  EXPECT_EQ(rt.log().Count("EnumValueToIndex: Type "), 2u);
  EXPECT_EQ(rt.log().Count("IndexToEnumValue: Type float must be an enum type!"), 1u) << rt.log().Dump();
}

TEST(EnumListAttributeTest, AttributeFields) {
  struct Case {
    const char* name;
    const std::type_info* type;
    float share;
    float stored;
    bool isEnum;
  };
  // The share is clamped to 0 to 1 when stored, so 1.5 becomes 1 and -0.2 becomes 0. Neither a
  // type that isn't an enumeration nor a null type is an error: the share is kept and the names
  // stay unset.
  const Case cases[] = {
      {"enumeration", &typeid(Spread), 0.35f, 0.35f, true},
      {"share above 1", &typeid(Spread), 1.5f, 1.0f, true},
      {"share below 0", &typeid(Spread), -0.2f, 0.0f, true},
      {"not an enumeration", &typeid(int), 0.5f, 0.5f, false},
      {"no type", nullptr, 0.5f, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EnumListAttribute list(c.type, c.share);
    const SerializedEnumListAttribute serialized(c.type, c.share);
    // Both attribute classes are read through their common base, so they have to agree on every
    // field.
    for (const EnumListAttributeBase* a : {static_cast<const EnumListAttributeBase*>(&list),
                                           static_cast<const EnumListAttributeBase*>(&serialized)}) {
      EXPECT_EQ(a->labelWidthPercent, c.stored);
      EXPECT_EQ(a->isEnum, c.isEnum);
      EXPECT_EQ(a->enumNames.has_value(), c.isEnum);
      if (c.isEnum) {
        EXPECT_EQ(*a->enumNames, (std::vector<std::string>{"B", "A", "C"}));
      }
    }
  }
  EXPECT_FLOAT_EQ(EnumListAttribute(&typeid(Spread)).labelWidthPercent, 0.35f);
}

TEST(EnumUtilsTest, RandomValueIsOneIntegerDrawOverTheOrderedMembers) {
  TestRuntime rt;
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    SCOPED_TRACE(seed);
    Engine::Random::InitState(seed);
    // A trial draw from the same seed tells which index the picker must get; the upper end 4 is
    // excluded and matches the four members.
    const int index = Engine::Random::Range(0, 4);
    const Engine::RandomState after = Engine::Random::state();
    // Goes back to the seed so that the picker sees the same sequence as the trial draw.
    Engine::Random::InitState(seed);
    const Signed picked = EnumUtils::GetRandomValue<Signed>();
    const Signed ordered[] = {Signed::Zero, Signed::Five, Signed::MinusTen, Signed::Neg};
    EXPECT_EQ(picked, ordered[index]);
    // Equal states show that the picker used up exactly one draw; an extra one would shift every
    // later random number.
    EXPECT_EQ(Engine::Random::state(), after);
  }
}

}  // namespace
