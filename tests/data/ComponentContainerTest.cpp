/*
 * Checks a container that files components in lists by type and finds or walks them by type, then
 * the way a def loads its components from a chart row. A small chain of derived parts shows how
 * exact type and inheritance each affect storage, look-up and removal. In the def tests components
 * are attached first and the parsed row is loaded afterwards, because loading is what hands the
 * row's values to them. Some of the state used here is static, such as the recorded events and the
 * table of bundle roots, so the tests clear it themselves.
 */
#include "data/defs/ComponentContainer.h"

#include <gtest/gtest.h>

#include <string>

#include "data/ChartRows.h"
#include "data/defs/DefComponent.h"
#include "engine/MemberTableBuilder.h"
#include "support/TestRuntime.h"

namespace {

// PartA, PartB and PartC form one inheritance chain, and the number in each instance tells them
// apart in the expected walk orders.
class PartA : public ComponentBase {
  KVRT_TYPE(PartA, ComponentBase, "PartA")

 public:
  // The default argument lets the derived parts be built without a value, which adding a PartC by
  // its type alone relies on.
  explicit PartA(int v = 0) : value(v) {}
  int value;
};
class PartB : public PartA {
  KVRT_TYPE(PartB, PartA, "PartB")

 public:
  using PartA::PartA;
};
class PartC : public PartB {
  KVRT_TYPE(PartC, PartB, "PartC")
};
// Carries type information but does not derive from ComponentBase, so the container can be asked
// for a type it must refuse.
class NotAPart {
  KVRT_TYPE_ROOT(NotAPart, "NotAPart")

 public:
  virtual ~NotAPart() = default;
};

// Walking as PartA also visits the derived parts, so the result shows the whole walk order of a
// container of parts.
std::vector<int> Values(ComponentContainer& c) {
  std::vector<int> out;
  c.Foreach<PartA>([&](PartA& p) { out.push_back(p.value); });
  return out;
}

TEST(ComponentContainerTest, WalkOrderIsTypeOrderThenInsertion) {
  ComponentContainer c;
  // Even a look-up that finds nothing gives PartA its place in the type order. Without this line
  // PartB's list would come first and the walk would give 1, 3, 2.
  EXPECT_FALSE(c.HasComponent<PartA>());
  c.AddComponent<PartB>(std::make_shared<PartB>(1));
  c.AddComponent<PartA>(std::make_shared<PartA>(2));
  c.AddComponent<PartB>(std::make_shared<PartB>(3));
  // The look-up above asked for PartA first, so PartA's list leads the walk.
  EXPECT_EQ(Values(c), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(c.AllOf<PartB>().size(), 2u);
}

TEST(ComponentContainerTest, LookupTriesTheExactListThenTheWalk) {
  ComponentContainer c;
  auto derived = std::make_shared<PartB>(7);
  c.AddComponent<PartA>(derived);  // stored under PartA
  EXPECT_EQ(c.GetComponent<PartA>(), derived);
  EXPECT_EQ(c.GetComponent<PartB>(), derived);  // second step: the walk finds it as a PartB
  // The stored object is exactly a PartB, so asking for the more derived PartC finds nothing in
  // either step.
  EXPECT_EQ(c.GetComponent<PartC>(), nullptr);
  EXPECT_EQ(c.GetComponent(PartB::StaticType()), derived);
  // A type outside the component family raises an error, whereas a valid type that is merely
  // absent answers null.
  EXPECT_THROW(c.GetComponent(NotAPart::StaticType()), ComponentTypeError);
  try {
    c.AddComponent(NotAPart::StaticType());
    FAIL();
  } catch (const ComponentTypeError& e) {
    EXPECT_STREQ(e.what(), "Component (NotAPart) is not of type ComponentBase");
  }
  // Adding by runtime type names no constructor, so the factory for PartC is registered before the
  // call.
  ComponentContainer::RegisterFactory<PartC>();
  const auto made = c.AddComponent(PartC::StaticType());
  EXPECT_EQ(made->GetType().name, "PartC");
  EXPECT_EQ(c.GetComponent<PartC>(), made);
}

TEST(ComponentContainerTest, RemovalDuringAWalkEmptiesThenRaises) {
  ComponentContainer c;
  c.AddComponent<PartA>(std::make_shared<PartA>(1));
  c.AddComponent<PartB>(std::make_shared<PartB>(2));
  c.AddComponent<PartB>(std::make_shared<PartB>(3));
  std::vector<int> seen;
  try {
    c.Foreach<PartA>([&](PartA& p) {
      seen.push_back(p.value);
      // The removal itself takes effect at once; the walk fails only when it tries to go on, so
      // the callback has seen just the value 1.
      c.RemoveComponent<PartB>();
    });
    FAIL();
  } catch (const CollectionModifiedError& e) {
    EXPECT_STREQ(e.what(), "Collection was modified; enumeration operation may not execute.");
  }
  EXPECT_EQ(seen, std::vector<int>{1});
  // The exception must also end the walk's bookkeeping, or the container would still count as
  // being enumerated.
  EXPECT_FALSE(c.IsEnumerating());
  EXPECT_EQ(c.GetComponentListForType<PartB>().size(), 0u);
  EXPECT_EQ(c.TypeCount(), 2u);  // the emptied list stays

  // A look-up whose walk stops at its first find leaves no walk behind.
  c.RemoveComponent<PartA>();
  c.AddComponent<PartB>(std::make_shared<PartB>(4));
  c.AddComponent<PartB>(std::make_shared<PartB>(5));
  EXPECT_EQ(c.GetComponent<PartA>()->value, 4);
  // Only the list filed under PartA is emptied. Parts 4 and 5 are PartA by inheritance but were
  // stored as PartB, so they stay.
  EXPECT_NO_THROW(c.RemoveComponent<PartA>());
  EXPECT_EQ(Values(c), (std::vector<int>{4, 5}));
}

class RecordingComponent : public DefComponent {
  KVRT_TYPE(RecordingComponent, DefComponent, "RecordingComponent")

 public:
  // Shared by all instances, so that the calls of two components appear in one sequence; a test
  // clears it before it loads.
  static inline std::vector<std::string> events;
  using DefComponent::LoadEntry;
  void LoadEntry() override { events.push_back("load " + defID()); }
  void OnLoaded() override { events.push_back("loaded " + defName()); }
};

TEST(DefComponentTest, AllComponentLoadsBeforeAnyOnLoaded) {
  TestRuntime rt;
  BaseDef def;
  def.AddComponent<RecordingComponent>();
  def.AddComponent<RecordingComponent>();
  RecordingComponent::events.clear();
  std::vector<std::string> tokens;
  ChartRows::LoadParsedDef(def, ChartRows::ParseRow("4,Four", {"DefID", "DefName"}, tokens), "C", "4,Four");
  EXPECT_EQ(RecordingComponent::events, (std::vector<std::string>{"load 4", "load 4", "loaded Four", "loaded Four"}));

  // A def without components must load without raising an error.
  BaseDef bare;
  EXPECT_NO_THROW(bare.Load());
  EXPECT_FALSE(bare.HasComponent<RecordingComponent>());
}

TEST(DefComponentTest, BundledComponentRepairsAgainstItsChartRoot) {
  TestRuntime rt;
  // The root is looked up by chart name, so it is set before the load that names AudioChart.
  BundledDefComponent::bundleIDRootFromChartName()["AudioChart"] = "Audio/";
  struct {
    // "Foo" gains the root, lower case and outer slashes to become "/audio/foo/"; "A//B" also has
    // its doubled slash reduced to one; "-1" passes through unchanged.
    std::string cell, want;
  } cases[] = {{"Foo", "/audio/foo/"}, {"-1", "-1"}, {"A//B", "/audio/a/b/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    BaseDef def;
    auto part = def.AddComponent<BundledDefComponent>();
    std::vector<std::string> tokens;
    ChartRows::LoadParsedDef(def, ChartRows::ParseRow("1," + c.cell, {"DefID", "BundleID"}, tokens), "AudioChart", "");
    // The cell is kept as written; only the full id is repaired.
    EXPECT_EQ(part->bundleID, c.cell);
    EXPECT_EQ(part->FullBundleID(), c.want);
  }
  // The table is static and would otherwise carry the root into later tests.
  BundledDefComponent::bundleIDRootFromChartName().clear();
}

class SpeedComponent : public JSONDefComponent {
  KVRT_TYPE(SpeedComponent, JSONDefComponent, "SpeedComponent")
  KVRT_MEMBERS(SpeedComponent)

 public:
  int32_t speed = 1;
  std::string label = "plain";

 protected:
  // Pairs the member table with this instance, so the JSON reader knows which keys exist and which
  // object to write to.
  JsonTarget JsonFields() override { return {&StaticMembers(), this}; }
};

Engine::MemberTable SpeedComponent::MakeMemberTable() {
  return Engine::MemberTableBuilder<SpeedComponent>("Tests.SpeedComponent")
      .Field("speed", &SpeedComponent::speed)
      .Field("label", &SpeedComponent::label)
      .Build();
}

TEST(DefComponentTest, JsonComponentReadsDataJson) {
  TestRuntime rt;
  BaseDef def;
  auto part = def.AddComponent<SpeedComponent>();
  std::vector<std::string> tokens;
  // Backquotes take the place of JSON's double quotes, and the outer quotes keep the comma inside
  // one cell. The key "other" has no field and is ignored.
  ChartRows::LoadParsedDef(def, ChartRows::ParseRow(R"(1,"{`speed`:4,`other`:1}")", {"DefID", "DataJSON"}, tokens), "C", "");
  EXPECT_EQ(part->speed, 4);
  EXPECT_EQ(part->label, "plain") << "absent keys keep the field";

  BaseDef typed;
  auto typedPart = typed.AddComponent<SpeedComponent>();
  ChartRows::LoadParsedDef(typed, ChartRows::ParseRow(R"(3,"{`speed`:`fast`,`label`:`x`}")", {"DefID", "DataJSON"}, tokens),
                           "C", "");
  EXPECT_EQ(typedPart->speed, 1) << "a wrong type is skipped";
  EXPECT_EQ(typedPart->label, "x");

  // Without the DataJSON column the component's load fails, but the error ends up in the log and
  // does not leave LoadParsedDef.
  BaseDef noColumn;
  noColumn.AddComponent<SpeedComponent>();
  ChartRows::LoadParsedDef(noColumn, ChartRows::ParseRow("2", {"DefID"}, tokens), "C", "2");
  EXPECT_EQ(rt.log().Count("Above exception occured when parsing line 2 in chart C"), 1u);
}

}  // namespace
