/*
 * Checks that a vertical layout group working on plain records places its entries like the
 * engine's own group does with real children, and when it accepts a dirty mark. The first test
 * feeds the same sizes and settings to both groups and compares each of them with insets worked
 * out by hand. The engine's group is rebuilt on the spot, while the pooled one is marked dirty and
 * laid out in the next frame. The second test marks the group from inside a layout pass, outside
 * one and on an inactive object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "ui/framework/PooledVerticalLayoutGroup.h"

namespace {

using Engine::TextAnchor;

// Sizes for one entry, given both to an engine child and to a pooled record, so that the two
// groups work from the same numbers.
struct PooledEntry {
  float minH, prefH, flexH;
};

// Three entries, 50 wide: (min, preferred, flexible) heights.
const PooledEntry kEntries[] = {{20, 40, 0}, {10, 30, 1}, {0, 50, 0}};

// One setup and the places it should give. The height of an entry's slot can be read from the
// insets: in the first case the second slot is 245 - 54 - 4 = 187 high.
struct GroupCase {
  const char* name;
  float height;
  TextAnchor alignment;
  bool controlHeight, expandHeight;
  float x;                 // every entry's left inset
  std::vector<float> ys;   // each entry's top inset
};

// Padding left 0, top 10, bottom 5; spacing 4; width 200; width controlled, not expanded.
const GroupCase kGroupCases[] = {
    {"flexible entry takes the room", 300, TextAnchor::UpperLeft, true, false, 0, {10, 54, 245}},
    {"uncontrolled run centred", 300, TextAnchor::MiddleLeft, false, false, 0, {88.5f, 132.5f, 166.5f}},
    {"expanded share the room", 300, TextAnchor::UpperCenter, true, true, 75, {10, 106.333336f, 192.66667f}},
    {"short group shrinks towards minimum", 100, TextAnchor::UpperRight, true, false, 150, {10, 44.444443f, 68.88889f}},
};

// The pivot is the top left corner, so for a rectangle anchored there the anchored position is the
// left inset and the negated top inset, ready to compare with the table.
Engine::RectTransform* PooledRect(const char* name, Engine::Transform* parent, Engine::Vector2 size) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  Engine::RectTransform* r = go->AddComponent<Engine::RectTransform>();
  r->SetPivot({0, 1});
  r->SetSizeDelta(size);
  r->Refresh();
  return r;
}

TEST(PooledVerticalLayoutGroupTest, PlacesLikeTheEngineVerticalGroup) {
  // Preferred heights of 120, spacing of 8 and padding of 15 make 143, which leaves 157 of 300. In
  // the first case the one flexible entry takes it all and is 30 + 157 = 187 high. When expanded,
  // each entry takes 157 / 3 = 52.33, so the second starts at 10 + 92.33 + 4 = 106.33.
  for (const GroupCase& c : kGroupCases) {
    SCOPED_TRACE(c.name);
    TestRuntime t;
    // The engine's group over real children.
    Engine::RectTransform* engineRoot = PooledRect("engine", nullptr, {200, c.height});
    auto* group = engineRoot->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    group->padding = {0, 0, 10, 5};
    group->spacing = 4;
    group->childAlignment = c.alignment;
    group->childControlHeight = c.controlHeight;
    group->childForceExpandHeight = c.expandHeight;
    group->childForceExpandWidth = false;
    std::vector<Engine::RectTransform*> children;
    // The pooled group over records, two of them driving rectangles.
    Engine::RectTransform* pooledRoot = PooledRect("pooled", nullptr, {200, c.height});
    auto* pooled = pooledRoot->gameObject()->AddComponent<PooledVerticalLayoutGroup>();
    pooled->m_Padding = {0, 0, 10, 5};
    pooled->m_Spacing = 4;
    pooled->m_ChildAlignment = c.alignment;
    pooled->m_ChildControlHeight = c.controlHeight;
    pooled->m_ChildForceExpandHeight = c.expandHeight;
    pooled->m_ChildForceExpandWidth = false;
    for (const PooledEntry& e : kEntries) {
      // The child's real height equals its preferred height, so both groups start from the same
      // sizes when heights are not controlled.
      Engine::RectTransform* child = PooledRect("child", engineRoot->transform(), {50, e.prefH});
      auto* le = child->gameObject()->AddComponent<Engine::LayoutElement>();
      le->minWidth = 0;
      le->preferredWidth = 50;
      le->minHeight = e.minH;
      le->preferredHeight = e.prefH;
      le->flexibleHeight = e.flexH;
      children.push_back(child);
      // The reference is good for this turn of the loop only, because the next emplace_back may
      // move the records.
      PooledLayoutElement& p = pooled->m_childrenElements.emplace_back();
      p.minWidth = 0;
      p.preferredWidth = 50;
      p.minHeight = e.minH;
      p.preferredHeight = e.prefH;
      p.flexibleHeight = e.flexH;
    }
    // An ignored entry changes nothing.
    pooled->m_childrenElements.insert(pooled->m_childrenElements.begin() + 1, PooledLayoutElement{});
    // The insert shifts the later records by one, so the second table entry is now at index 2. If
    // this record were counted, its 500 and one more spacing would push the others out of place.
    pooled->m_childrenElements[1].ignoreLayout = true;
    pooled->m_childrenElements[1].preferredHeight = 500;
    Engine::RectTransform* driven = PooledRect("driven", pooledRoot->transform(), {7, 9});
    // Set after the insert, so the rectangle goes to the flexible entry, whose expected inset is
    // ys[1].
    pooled->m_childrenElements[2].rectTransform = driven;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engineRoot);
    pooled->SetDirty();
    t.Frames(1);
    EXPECT_FALSE(pooled->isDirty());
    // The tracked list leaves the ignored record out, so its indices match those of the table and
    // of the engine's children.
    ASSERT_EQ(pooled->trackedChildrenElements().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const PooledLayoutElement& p = *pooled->trackedChildrenElements()[i];
      // The centred run starts at 10 + 157 / 2 = 88.5. In the short group, 100 lies 47 / 90 of the
      // way from the minimum total of 53 to the preferred 143, so the first entry is 20 + 20 × 47
      // / 90 = 30.44 high and the second starts at 44.44.
      EXPECT_NEAR(p.actualPos.y, c.ys[i], 1e-3);
      EXPECT_NEAR(p.actualPos.x, c.x, 1e-3);
      EXPECT_NEAR(children[i]->anchoredPosition().y, -c.ys[i], 1e-3);
      EXPECT_NEAR(children[i]->anchoredPosition().x, c.x, 1e-3);
      // The recorded size is the preferred height even where the slot is larger or smaller: the
      // flexible entry in the first case has a slot of 187 but a size of 30.
      EXPECT_FLOAT_EQ(p.actualSize.y, kEntries[i].prefH);
    }
    // The driven rectangle sits at its entry's place and keeps its own size.
    EXPECT_NEAR(driven->anchoredPosition().y, -c.ys[1], 1e-3);
    EXPECT_FLOAT_EQ(driven->sizeDelta().y, 9);
    // The group anchors the rectangle to the top edge, so its y is the negated inset whatever the
    // group's height.
    EXPECT_FLOAT_EQ(driven->anchorMin().y, 1);
  }
}

// Marks its object's pooled group dirty from inside the layout passes over its rectangle.
class PooledDirtyFromLayout : public Engine::Behaviour, public Engine::ILayoutController {
  KVRT_TYPE(PooledDirtyFromLayout, Engine::Behaviour, "Tests.PooledDirtyFromLayout")

 public:
  // Runs during the horizontal step of a rebuild. The object must also carry a
  // PooledVerticalLayoutGroup, because the lookup is used without a null check.
  void SetLayoutHorizontal() override { GetComponent<PooledVerticalLayoutGroup>()->SetDirty(); }
  void SetLayoutVertical() override {}
};

TEST(PooledVerticalLayoutGroupTest, DirtyMarksWaitOutALayoutPassAndNeedAnActiveObject) {
  TestRuntime t;
  Engine::RectTransform* root = PooledRect("pooled", nullptr, {200, 300});
  auto* group = root->gameObject()->AddComponent<PooledVerticalLayoutGroup>();
  group->m_Padding.top = 10;
  group->m_childrenElements.resize(1);
  group->m_childrenElements[0].preferredHeight = 40;
  root->gameObject()->AddComponent<PooledDirtyFromLayout>();
  t.Frames(1);
  // From inside a layout pass the mark waits a frame, then the group is laid out.
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  // The mark made during the rebuild is held back, so the group does not read as dirty yet. Two
  // frames then cover the delayed mark and the layout that follows it.
  EXPECT_FALSE(group->isDirty());
  t.Frames(2);
  EXPECT_FALSE(group->isDirty());
  EXPECT_FLOAT_EQ(group->m_childrenElements[0].actualPos.y, 10);
  // Outside a pass it holds at once; an inactive object takes no mark.
  group->m_Padding.top = 20;
  // The padding is a plain field, so the change is followed by a mark to have it laid out. Going
  // from 10 to 20 lets the check tell the new layout from the old one.
  group->SetDirty();
  EXPECT_TRUE(group->isDirty());
  t.Frames(1);
  EXPECT_FLOAT_EQ(group->m_childrenElements[0].actualPos.y, 20);
  root->gameObject()->SetActive(false);
  group->SetDirty();
  EXPECT_FALSE(group->isDirty());
}

}  // namespace
