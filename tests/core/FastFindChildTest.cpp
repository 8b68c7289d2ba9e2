/*
 * Checks how a component finds transforms below a parent by name. A first search builds a map
 * whose keys ignore case and drop "_jnt", and later searches reuse it until it is reset or an
 * entry turns out to be destroyed. A name that is no key can still be found by a fuzzy search for
 * contained text. The fixture starts from a single chain of nodes, to which some tests add
 * branches.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

#include "CoreTestSupport.h"

namespace {

using namespace coretest;

// Returns the new node's transform, so the result can serve as the parent of the next call.
Engine::Transform* Child(Engine::Transform* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent);
  return go->transform();
}

class ManagedBehaviourFindChildTest : public ::testing::Test {
 protected:
  FreshStatics fresh_;
  TestRuntime t;
  Engine::Transform* root = nullptr;
  Engine::Transform* spine = nullptr;
  Engine::Transform* head = nullptr;
  Engine::Transform* hat = nullptr;
  // Sits on an object outside the searched tree. It keeps the map between calls, and its object's
  // name is the one quoted in the log messages.
  ManagedProbe* finder = nullptr;

  // Builds the chain Body_Root, Spine_jnt, Head_JNT, HatAttach_jnt_01, so "_jnt" occurs in both
  // cases, at the end and in the middle of a name.
  void SetUp() override {
    root = Engine::GameObject::Create("Body_Root")->transform();
    spine = Child(root, "Spine_jnt");
    head = Child(spine, "Head_JNT");
    hat = Child(head, "HatAttach_jnt_01");
    finder = Engine::GameObject::Create("Finder")->AddComponent<ManagedProbe>();
  }
};

TEST_F(ManagedBehaviourFindChildTest, FindsByNameInAnyCaseIgnoringJnt) {
  struct Case {
    const char* wanted;
    Engine::Transform* expected;
  };
  const Case cases[] = {
      {"spine", spine},
      {"SPINE", spine},
      {"hatattach_01", hat},
      {"head", head},
      {"body_root", root},
  };
  // "_jnt" is cut wherever it stands: HatAttach_jnt_01 has the key "hatattach_01". The parent is
  // found as well, since it is not excluded by default.
  for (const auto& c : cases) EXPECT_EQ(finder->FastFindChildByName(root, c.wanted), c.expected) << c.wanted;
  // Keys drop "_jnt"; the searched name keeps it.
  EXPECT_EQ(finder->FastFindChildByName(root, "head_jnt"), nullptr);
  // The miss above stays silent because the call did not ask for an error.
  EXPECT_FALSE(t.log().Contains("Failed to find child"));
}

TEST_F(ManagedBehaviourFindChildTest, ParentOnlyWhenNotExcluded) {
  EXPECT_EQ(finder->FastFindChildByName(root, "Body_Root", false), root);
  // The same finder has just returned the parent, so excluding it must work for each call and not
  // depend on how the map was built.
  EXPECT_EQ(finder->FastFindChildByName(root, "Body_Root", true), nullptr);
}

TEST_F(ManagedBehaviourFindChildTest, FuzzySearchAndMissingError) {
  // Not a key: fuzzy search matches a contained name among the children, depth first.
  EXPECT_EQ(finder->FastFindChildByName(root, "attach", true, true), hat);
  // With the parent allowed, a parent whose name contains the text wins (and is logged).
  EXPECT_EQ(finder->FastFindChildByName(root, "body", false, true), root);
  EXPECT_TRUE(t.log().Contains("Found child slow: body in Finder"));
  // The last three arguments exclude the parent, allow the fuzzy search and ask for an error when
  // nothing is found.
  EXPECT_EQ(finder->FastFindChildByName(root, "tail", true, true, true), nullptr);
  EXPECT_EQ(t.log().Count("Failed to find child: tail in Finder", Engine::LogLevel::Error), 1u);
}

TEST_F(ManagedBehaviourFindChildTest, ManyNamesAtOnceAnswerAsOneByOneExcludingTheParent) {
  Engine::Transform* tail = Child(root, "Tail_Accessory_Attach_Base");
  const std::string_view names[] = {"spine",       "hatattach_01", "attach", "body_root", "accessory_attach",
                                    "tail_accessory_attach_base", "wing", "jnt_01"};
  // "attach" is contained in both the hat's and the tail's name; the hat wins because the spine
  // branch comes first. "jnt_01" is no key, but the fuzzy search sees the full name
  // HatAttach_jnt_01. "body_root" is the excluded parent.
  Engine::Transform* const expected[] = {spine, hat, hat, nullptr, tail, tail, nullptr, hat};
  Engine::Transform* found[std::size(names)] = {};
  finder->FastFindChildrenByName(root, names, found);
  for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(found[i], expected[i]) << names[i];
  EXPECT_FALSE(t.log().Contains("Failed to find child"));
  EXPECT_FALSE(t.log().Contains("Found child slow"));

  // A stale entry is rebuilt as a single search does.
  Engine::Object::DestroyImmediate(tail->gameObject());
  // Has the same key as the destroyed tail, so the old map still leads to the dead node until it
  // is rebuilt.
  Engine::Transform* newTail = Child(spine, "tail_accessory_attach_base");
  const std::string_view again[] = {"Tail_Accessory_Attach_Base", "accessory"};
  Engine::Transform* foundAgain[2] = {};
  finder->FastFindChildrenByName(root, again, foundAgain);
  EXPECT_EQ(foundAgain[0], newTail);
  EXPECT_EQ(foundAgain[1], newTail) << "the new node under the spine";
  // One rebuild serves the whole call, not one per name.
  EXPECT_EQ(t.log().Count("FastFindChild hit a null entry, rebuilding dictionary"), 1u);
}

TEST_F(ManagedBehaviourFindChildTest, RebuildsAfterAStaleEntryAndOnReset) {
  ASSERT_EQ(finder->FastFindChildByName(root, "head"), head);  // builds the map
  Engine::Object::DestroyImmediate(spine->gameObject());
  // The replacement is not in the map yet. It is found because the dead entry under the same key,
  // "spine", forces a rebuild.
  Engine::Transform* newSpine = Child(root, "spine");
  EXPECT_EQ(finder->FastFindChildByName(root, "Spine"), newSpine);
  EXPECT_EQ(t.log().Count("FastFindChild hit a null entry, rebuilding dictionary"), 1u);

  // The map stays until reset, whatever parent later calls pass.
  Engine::Transform* other = Engine::GameObject::Create("Other")->transform();
  Engine::Transform* arm = Child(other, "Arm");
  // Arm exists, but the map still describes the first root, and a plain miss does not rebuild it.
  EXPECT_EQ(finder->FastFindChildByName(other, "arm"), nullptr);
  finder->ResetFastFindChildByName();
  EXPECT_EQ(finder->FastFindChildByName(other, "arm"), arm);
}

}  // namespace
