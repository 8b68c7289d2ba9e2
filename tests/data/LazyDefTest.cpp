/*
 * Pins down when a lazy def reference calls its resolver, by counting the calls. Reading the id
 * never resolves; the first read of the def does, and a def once found is kept for later reads. A
 * null answer is not kept, so the next read asks again. The list form resolves all its ids in one
 * call, and InChart takes a chart class as the resolver.
 */
#include "data/LazyDef.h"

#include <gtest/gtest.h>

#include "data/defs/BaseDef.h"

namespace {

struct Counter {
  int calls = 0;
  // Null until a test sets it, so a fresh Counter acts as a chart without the def.
  std::shared_ptr<BaseDef> answer;
};

TEST(LazyDefTest, ResolvesOnFirstReadAndKeepsTheDef) {
  Counter counter;
  counter.answer = std::make_shared<BaseDef>();
  LazyDef<BaseDef> ref("42", [&](const std::string& id) {
    ++counter.calls;
    EXPECT_EQ(id, "42");
    return counter.answer;
  });
  EXPECT_EQ(ref.DefID(), "42");
  EXPECT_EQ(static_cast<const std::string&>(ref), "42");
  EXPECT_EQ(counter.calls, 0);
  const auto first = ref.Def();
  counter.answer = std::make_shared<BaseDef>();  // a reloaded chart's new object
  EXPECT_EQ(static_cast<std::shared_ptr<BaseDef>>(ref), first);
  EXPECT_EQ(counter.calls, 1);
}

TEST(LazyDefTest, AMissAsksAgainEachTime) {
  Counter counter;
  LazyDef<BaseDef> ref("9", [&](const std::string&) {
    ++counter.calls;
    return counter.answer;
  });
  EXPECT_EQ(ref.Def(), nullptr);
  EXPECT_EQ(ref.Def(), nullptr);
  EXPECT_EQ(counter.calls, 2);
}

TEST(LazyDefTest, ListResolvesOnce) {
  int calls = 0;
  LazyDefList<BaseDef> list({"1", "2"}, [&](const std::vector<std::string>& ids) {
    ++calls;
    return LazyDefList<BaseDef>::List(ids.size(), std::make_shared<BaseDef>());
  });
  EXPECT_EQ(list.DefIDs(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(list.Defs().size(), 2u);
  EXPECT_EQ(list.Defs().size(), 2u);
  EXPECT_EQ(calls, 1);
}

struct TypedChart {
  // Static because InChart is given the chart as a type, so there is no object to hold the count.
  static inline int calls = 0;
  static std::shared_ptr<BaseDef> GetDefWithDefID(const std::string& id, bool showErrors) {
    ++calls;
    EXPECT_TRUE(showErrors);
    auto def = std::make_shared<BaseDef>();
    def->defID = id;
    return def;
  }
};

TEST(LazyDefTest, InChartAnswersItsIdAndLooksUpThere) {
  const auto ref = LazyDef<BaseDef>::InChart<TypedChart>("77");
  EXPECT_EQ(ref.DefID(), "77");
  EXPECT_EQ(TypedChart::calls, 0);
  EXPECT_EQ(ref.Def()->defID, "77");
  EXPECT_EQ(TypedChart::calls, 1);
}

}  // namespace
