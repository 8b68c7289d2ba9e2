/*
 * Checks what GameObject::Instantiate makes of a template: the copied hierarchy and fields, where
 * references point afterwards, when the copy wakes, what a failed copy leaves behind and where a
 * copy lands under a parent. Small behaviours serve as probes: one holds references, one records
 * its callbacks and one cannot be copied. Each test builds a template, instantiates it and
 * compares the copy with the template or the surroundings.
 */
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

// Holds references in three forms, to a game object, to a component and in a vector, so that
// retargeting is checked for each of them.
class Linker : public Behaviour {
  KVRT_TYPE(Linker, Behaviour, "Tests.Linker")
 public:
  Ref<GameObject> target;
  Ref<Linker> peer;
  std::vector<Ref<Transform>> list;
  int value = 0;
};

// The deleted copy constructor is what makes Instantiate throw. Declaring it also suppresses the
// implicit default constructor, which AddComponent needs, hence the explicit one.
class NotCopyable : public Behaviour {
 public:
  NotCopyable() = default;
  NotCopyable(const NotCopyable&) = delete;
};

TEST(GameObjectInstantiateTest, CopiesHierarchyFieldsAndRetargetsInnerReferences) {
  TestRuntime t;
  auto* outside = GameObject::Create("outside");
  auto* tpl = GameObject::CreateTemplate("tpl");
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(tpl->transform());
  child->SetLayer(5);
  child->SetTag("Player");
  auto* l1 = tpl->AddComponent<Linker>();
  auto* l2 = child->AddComponent<Linker>();
  l1->target = child;
  l1->peer = l2;
  // One entry inside the template and one outside it: in the copy the first must point at the new
  // child, while the second stays as it is.
  l1->list = {child->transform(), outside->transform()};
  l1->value = 42;
  l2->target = outside;

  auto* copy = GameObject::Instantiate(*tpl);
  ASSERT_NE(copy, tpl);
  auto* c1 = copy->GetComponent<Linker>();
  auto* copyChild = copy->transform()->GetChild(0)->gameObject();
  auto* c2 = copyChild->GetComponent<Linker>();
  EXPECT_EQ(c1->value, 42);
  EXPECT_EQ(c1->target.get(), copyChild);
  EXPECT_EQ(c1->peer.get(), c2);
  EXPECT_EQ(c1->list[0].get(), copyChild->transform());
  EXPECT_EQ(c1->list[1].get(), outside->transform());  // outside the copy: unchanged
  EXPECT_EQ(c2->target.get(), outside);
  EXPECT_EQ(copyChild->layer(), 5);
  EXPECT_EQ(copyChild->tag(), "Player");
  EXPECT_EQ(copy->name(), "tpl");
  // The template itself still points at its own objects.
  EXPECT_EQ(l1->target.get(), child);
}

TEST(GameObjectInstantiateTest, CopyOfActiveTemplateWakesInsideTheCall) {
  // Declared before the runtime so that it outlives the recorders that were given its address.
  EventList list;
  TestRuntime t;
  auto* tpl = GameObject::CreateTemplate("tpl");
  tpl->AddComponent<Recorder>(&list);
  EXPECT_TRUE(list.events.empty());  // templates are never awake
  auto* copy = GameObject::Instantiate(*tpl);
  EXPECT_EQ(list.events, (std::vector<std::string>{"awake", "enable"}));
  // The copy takes over the template's inactive state, so it neither wakes nor is enabled and the
  // list stays empty.
  tpl->SetActive(false);
  list.Clear();
  auto* inactive = GameObject::Instantiate(*tpl);
  EXPECT_TRUE(list.events.empty());
  EXPECT_FALSE(inactive->activeSelf());
  // Given a component, Instantiate returns the copy's component. The source object is active, so
  // the two events are the new recorder's awake and enable.
  auto* r = GameObject::Instantiate(*copy->GetComponent<Recorder>());
  EXPECT_NE(r, copy->GetComponent<Recorder>());
  EXPECT_EQ(list.events.size(), 2u);
}

TEST(GameObjectInstantiateTest, UncopyableComponentThrowsAndLeavesNothing) {
  TestRuntime t;
  auto* tpl = GameObject::CreateTemplate("tpl");
  tpl->AddComponent<NotCopyable>();
  // Counted after the template is complete, so that anything left over from the abandoned copy
  // shows up as a difference.
  const size_t before = Object::LiveCount();
  EXPECT_THROW(GameObject::Instantiate(*tpl), std::logic_error);
  EXPECT_EQ(Object::LiveCount(), before);
}

TEST(GameObjectInstantiateTest, InstantiateUnderParent) {
  TestRuntime t;
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({5, 0, 0});
  auto* tpl = GameObject::CreateTemplate("tpl");
  tpl->transform()->SetLocalPosition({1, 0, 0});
  // By default the template's local position is kept: 5 + 1 = 6 in the world. With true as the
  // last argument the world position is kept instead, so x stays 1 under a parent at 5.
  auto* local = GameObject::Instantiate(*tpl, parent->transform());
  EXPECT_EQ(local->transform()->parent(), parent->transform());
  EXPECT_EQ(local->transform()->position(), Vector3(6, 0, 0));
  auto* world = GameObject::Instantiate(*tpl, parent->transform(), true);
  EXPECT_EQ(world->transform()->position(), Vector3(1, 0, 0));
}

}  // namespace
