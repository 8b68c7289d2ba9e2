/*
 * Exercises the object tree: parents and children, lookup by path, name and type, sibling order,
 * poses across a change of parent, and type information. Each test but the last builds its objects
 * inside a TestRuntime, whose scene holds them and whose log shows refused operations. Recorder
 * serves here as an ordinary component to search for; its events are not checked.
 */
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
// Rotations leave small rounding errors, so positions are compared by distance and not exactly.
bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; }
}  // namespace

TEST(Hierarchy, ParentChildrenAndActiveInHierarchy) {
  TestRuntime t;
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->transform()->SetParent(root->transform());
  b->transform()->SetParent(a->transform());
  EXPECT_EQ(b->transform()->parent(), a->transform());
  EXPECT_EQ(b->transform()->root(), root->transform());
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  EXPECT_EQ(root->transform()->Find("a/missing"), nullptr);
  // A path is followed from a root object, while a bare name also finds an object deep in the
  // tree.
  EXPECT_EQ(GameObject::Find("root/a/b"), b);
  EXPECT_EQ(GameObject::Find("b"), b);
  root->SetActive(false);
  // Switching off the root leaves b's own flag alone; only its state in the hierarchy changes.
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("b"), nullptr);  // Find sees active objects only
  EXPECT_EQ(root->scene(), b->scene());
  // Objects that gain a parent stop counting as roots, which leaves one of the three.
  EXPECT_EQ(root->scene()->rootCount(), 1);
}

TEST(Hierarchy, SiblingOrder) {
  TestRuntime t;
  auto* p = GameObject::Create("p");
  for (const char* n : {"x", "y", "z"}) GameObject::Create(n)->transform()->SetParent(p->transform());
  // The last child moves to the front and the others shift back: x, y, z becomes z, x, y.
  p->transform()->GetChild(2)->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0)->gameObject()->name(), "z");
  EXPECT_EQ(p->transform()->GetChild(1)->gameObject()->name(), "x");
  EXPECT_EQ(p->transform()->GetChild(0)->GetSiblingIndex(), 0);
  // An index past the end answers null.
  EXPECT_EQ(p->transform()->GetChild(5), nullptr);
}

TEST(Hierarchy, ReparentingKeepsWorldOrLocalPose) {
  TestRuntime t;
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("child");
  child->transform()->SetPosition({10, 0, 4});

  // Keeps the world pose, so the local one is worked out: the offset (0, 0, 4) turned back by 90
  // degrees is (-4, 0, 0), and halved by the parent's scale it is (-2, 0, 0). The local scale must
  // shrink to a half for the world scale to stay 1.
  child->transform()->SetParent(parent->transform(), true);
  EXPECT_TRUE(Near(child->transform()->position(), {10, 0, 4}));
  EXPECT_TRUE(Near(child->transform()->localPosition(), {-2, 0, 0}));
  EXPECT_TRUE(Near(child->transform()->lossyScale(), {1, 1, 1}));

  auto* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({1, 0, 0});
  // Keeps the local pose, so the world one changes: (1, 0, 0) is doubled, turned to (0, 0, -2) and
  // added to the parent's (10, 0, 0).
  other->transform()->SetParent(parent->transform(), false);
  EXPECT_TRUE(Near(other->transform()->localPosition(), {1, 0, 0}));
  EXPECT_TRUE(Near(other->transform()->position(), {10, 0, -2}));
}

TEST(Hierarchy, CannotParentToOwnDescendant) {
  TestRuntime t;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  b->transform()->SetParent(a->transform());
  // This would close a loop, so it is refused with a log line and a stays a root.
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_TRUE(t.log().Contains("own descendant"));
}

TEST(Hierarchy, ComponentsAndFindObjectsOfType) {
  // Declared before the runtime so that it is destroyed after it, since recorders may still write
  // while the runtime is torn down.
  EventList list;
  TestRuntime t;
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(root->transform());
  auto* r1 = root->AddComponent<Recorder>(&list);
  auto* r2 = child->AddComponent<Recorder>(&list);
  EXPECT_EQ(root->GetComponent<Recorder>(), r1);
  EXPECT_EQ(root->GetComponent<Transform>(), root->transform());
  // The recorder and the transform that each object here starts with.
  EXPECT_EQ(root->components().size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r1, r2}));
  child->SetActive(false);
  // The search skips inactive children unless told to include them.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  // The search upward begins at the component's own object, even though that object is inactive
  // here.
  EXPECT_EQ(r2->GetComponentInParent<Recorder>(), r2);
  auto* tpl = GameObject::CreateTemplate("tpl");
  tpl->AddComponent<Recorder>(&list);
  // Only r1 is left: the child is inactive and the other recorder sits on a template.
  EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{r1}));
  EXPECT_EQ(FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{r1, r2}));  // never templates
  EXPECT_EQ(FindObjectOfType<Recorder>(), r1);
  EXPECT_EQ(r2->name(), "child");
  child->SetName("renamed");
  // A component has no name of its own; it reads that of its object, so a rename shows at once.
  EXPECT_EQ(r2->name(), "renamed");
}

TEST(Hierarchy, TypeInfoNames) {
  EXPECT_EQ(Recorder::StaticType().name, "Recorder");
  EXPECT_EQ(Recorder::StaticType().fullName, "Tests.Recorder");
  // Type records are compared by address, so there has to be exactly one for each class.
  EXPECT_EQ(Recorder::StaticType().base, &Behaviour::StaticType());
  EXPECT_TRUE(Recorder::StaticType().Is(Component::StaticType()));
  EXPECT_EQ(TypeInfo::ShortName("A.B+Inner"), "Inner");
  Recorder r;
  // Asked through the base class, the object still answers with its actual type.
  const Object& o = r;
  EXPECT_EQ(o.GetType().name, "Recorder");
  // The platform layer's own classes carry the layer's own names, up the whole chain.
  std::vector<std::string_view> chain;
  // The root type has a null base, which ends the walk.
  for (const TypeInfo* t = &Recorder::StaticType(); t; t = t->base) chain.push_back(t->fullName);
  EXPECT_EQ(chain, (std::vector<std::string_view>{"Tests.Recorder", "Engine.Behaviour", "Engine.Component",
                                                   "Engine.Object"}));
  EXPECT_EQ(Transform::StaticType().fullName, "Engine.Transform");
  EXPECT_EQ(GameObject::StaticType().fullName, "Engine.GameObject");
}
