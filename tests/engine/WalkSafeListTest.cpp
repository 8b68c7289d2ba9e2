#include "engine/WalkSafeList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct WalkEntry {
  std::string name;
};

std::vector<std::string> Names(Engine::WalkSafeList<WalkEntry*>& list) {
  std::vector<std::string> out;
  list.ForEachIncludingParked([&](WalkEntry* e) { out.push_back(e->name); });
  return out;
}

// A search that reaches the inserts parked during the walk it runs in.
TEST(WalkSafeListTest, AWalkIncludingParkedInsertsReachesThoseParkedMeanwhile) {
  WalkEntry a{"A"}, b{"B"}, c{"C"};
  Engine::WalkSafeList<WalkEntry*> list;
  list.Add(&a);
  std::vector<std::string> seen;
  list.ForEachIncludingParked([&](WalkEntry* x) {
    seen.push_back(x->name);
    if (x == &a) list.Add(&b);
    if (x == &b) list.Add(&c);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(list.Contains(&c));
}

// A walk over A B C D: at B it removes A (already visited) and C (not yet), adds E, and nests a
// second walk. Each live entry is visited once by each walk, the new one by neither, and the
// list is settled once the outer walk ends.
TEST(WalkSafeListTest, AWalkThatRemovesAddsAndNestsVisitsEachLiveEntryOnce) {
  WalkEntry a{"A"}, b{"B"}, c{"C"}, d{"D"}, e{"E"};
  Engine::WalkSafeList<WalkEntry*> list;
  for (WalkEntry* x : {&a, &b, &c, &d}) list.Add(x);
  std::vector<std::string> outer, inner;
  list.ForEach([&](WalkEntry* x) {
    outer.push_back(x->name);
    if (x != &b) return;
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_TRUE(list.Remove(&c));
    list.Add(&e);
    list.ForEach([&](WalkEntry* y) { inner.push_back(y->name); });
    EXPECT_TRUE(list.Walking());
  });
  EXPECT_EQ(outer, (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(inner, (std::vector<std::string>{"B", "D"}));
  EXPECT_FALSE(list.Walking());
  EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "D", "E"}));

  std::vector<std::string> next;
  list.ForEach([&](WalkEntry* x) { next.push_back(x->name); });
  EXPECT_EQ(next, (std::vector<std::string>{"B", "D", "E"}));
}

TEST(WalkSafeListTest, ParkedInsertsCanBeRemovedBeforeTheySettle) {
  WalkEntry a{"A"}, b{"B"}, c{"C"};
  Engine::WalkSafeList<WalkEntry*> list;
  list.Add(&a);
  list.ForEach([&](WalkEntry*) {
    list.Add(&b);
    list.Add(&c);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_TRUE(list.Remove(&b));
    EXPECT_FALSE(list.Remove(&b));
  });
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(list.RemoveAll([](WalkEntry*) { return true; }), 2u);
  EXPECT_EQ(list.Count(), 0u);
}

// An exception out of a callback still ends the walk (the guard settles the list).
TEST(WalkSafeListTest, AThrowingCallbackStillSettlesTheList) {
  WalkEntry a{"A"}, b{"B"};
  Engine::WalkSafeList<WalkEntry*> list;
  list.Add(&a);
  EXPECT_THROW(list.ForEach([&](WalkEntry*) {
    list.Add(&b);
    list.Remove(&a);
    throw std::runtime_error("listener failed");
  }),
               std::runtime_error);
  EXPECT_FALSE(list.Walking());
  EXPECT_EQ(Names(list), (std::vector<std::string>{"B"}));
}

// Owning entries: a removal during a walk frees the entry at once; the slot stays until the end.
TEST(WalkSafeListTest, OwningEntriesAreFreedWhenRemoved) {
  Engine::WalkSafeList<std::unique_ptr<WalkEntry>> list;
  list.Add(std::make_unique<WalkEntry>(WalkEntry{"A"}));
  list.Add(std::make_unique<WalkEntry>(WalkEntry{"B"}));
  std::vector<std::string> seen;
  list.ForEach([&](std::unique_ptr<WalkEntry>& x) {
    seen.push_back(x->name);
    if (x->name == "A") list.RemoveFirst([](const std::unique_ptr<WalkEntry>& y) { return y->name == "B"; });
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"A"}));
  EXPECT_EQ(list.TakeAll().size(), 1u);
}

}  // namespace
