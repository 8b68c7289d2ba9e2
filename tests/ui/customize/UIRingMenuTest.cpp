// The ring menu on a running core: the ring geometry (spread and sequential rings, empty inner
// rings, offsets kept by a rebuild), the add errors, the open and close phases with and without
// tweens, selection, and the current selection read from the preview stage's record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "ui/customize/UIRingMenu.h"
#include "ui/customize/UI_AvatarViewer.h"

namespace {

using Type = UIRingMenu::ERingMenuType;

Engine::GameObject* RingPart(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject* c = Engine::GameObject::Create(name);
  if (parent) c->transform()->SetParent(parent->transform(), false);
  return c;
}

// The defaults put slot 0 at the top (rotation 0) with a radius of 100; fields not named here keep
// the values Ring gives them.
UIRingMenu::Ring MakeRing(int32_t maxItems, bool sequential, float rotation = 0, float radius = 100) {
  UIRingMenu::Ring r;
  r.maxItems = maxItems;
  r.populateSequentially = sequential;
  r.rotation = rotation;
  r.radius = radius;
  return r;
}

class UIRingMenuTest : public uitest::WindowTest {
 protected:
  void SetUp() override { StartCore(); }
  void TearDown() override { UI_AvatarViewer::SetInstance(nullptr); }

  // A started menu with the given rings (the item group and anchor group under it).
  UIRingMenu* Menu(std::vector<UIRingMenu::Ring> rings, std::string openTween = "0", std::string closeTween = "") {
    Engine::GameObject* root = RingPart("Menu", nullptr);
    // The menu stays inactive until its groups, rings and tween ids are set, because its anchors
    // are built at start from the rings it finds then. Activating it earlier would build anchors
    // for no rings. The two frames after activation let that start run.
    root->SetActive(false);
    auto* m = root->AddComponent<UIRingMenu>();
    m->ItemGroup = RingPart("Items", root)->transform();
    m->AnchorGroup = RingPart("Anchors", root)->transform();
    m->Rings = std::move(rings);
    m->OpenTweenID = std::move(openTween);
    m->CloseTweenID = std::move(closeTween);
    root->SetActive(true);
    t.Frames(2);
    return m;
  }
  static Engine::GameObject* Item(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::UISprite>();
    go->AddComponent<Engine::UIButton>();
    return go;
  }
  // The item's angle from the top, clockwise, in degrees, and its distance from the centre.
  static float Degrees(Engine::GameObject* item) {
    const Engine::Vector3 p = item->transform()->localPosition();
    // Passing x before y measures the angle from the upward axis towards the right, which is
    // clockwise from the top: (190.2113, 61.8034) gives 72. A position on the left gives a
    // negative angle and is moved up by 360, while the small tolerance keeps a rounding error at
    // the top from reading as nearly 360.
    float d = std::atan2(p.x, p.y) * 57.29578f;
    return d < -0.01f ? d + 360 : d;
  }
  static float Distance(Engine::GameObject* item) {
    const Engine::Vector3 p = item->transform()->localPosition();
    return std::sqrt(p.x * p.x + p.y * p.y);
  }
};

// On a spread ring the step between items is 360 divided by the number of items present; on a
// sequential ring it is 360 divided by maxItems, however few items there are.
TEST_F(UIRingMenuTest, SlotsRunClockwiseFromTheTopSpreadOrSequential) {
  UIRingMenu* spread = Menu({MakeRing(8, false)});
  std::vector<Engine::GameObject*> items;
  for (int i = 0; i < 5; ++i) items.push_back(Item("i" + std::to_string(i)));
  spread->Add(items);
  const float five[] = {0, 72, 144, 216, 288};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(Degrees(items[i]), five[i], 0.01f) << i;
  // The item sits 200 from the centre at 72 degrees: 200 * sin 72 = 190.2113 across and 200 * cos
  // 72 = 61.8034 up.
  EXPECT_NEAR(items[1]->transform()->localPosition().x, 190.2113f, 0.01f);
  EXPECT_NEAR(items[1]->transform()->localPosition().y, 61.8034f, 0.01f);
  items.push_back(Item("i5"));
  spread->Add(items[5], false, false);
  // A sixth item changes the step for all the others, 360 / 6 = 60, so the angles are read after
  // the ring is laid out again.
  spread->Reposition();
  const float six[] = {0, 60, 120, 180, 240, 300};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(Degrees(items[i]), six[i], 0.01f) << i;

  UIRingMenu* sequential = Menu({MakeRing(8, true)});
  Engine::GameObject* a = Item("a");
  Engine::GameObject* b = Item("b");
  // With 8 slots the step is 360 / 8 = 45, so a stays at 0 when b arrives and b lands at 200 * sin
  // 45 = 141.4214 across.
  sequential->Add(a, true, false);
  sequential->Add(b, true, false);
  EXPECT_NEAR(Degrees(a), 0, 0.01f);
  EXPECT_NEAR(Degrees(b), 45, 0.01f);
  EXPECT_NEAR(b->transform()->localPosition().x, 141.4214f, 0.01f) << "clockwise: to the right of the top";
  EXPECT_NEAR(Distance(b), 200, 0.01f);
}

TEST_F(UIRingMenuTest, AnEmptyInnerRingTakesNoRoomAndAFullOneDoes) {
  UIRingMenu* m = Menu({MakeRing(2, true, 0, 80), MakeRing(4, true, 0, 50)});
  Engine::GameObject* outer = Item("outer");
  // The last argument sends the item to the outer ring although the inner one still has room; the
  // final count of two on Rings[1] is this item and "next".
  m->Add(outer, true, true);
  m->Reposition();
  EXPECT_NEAR(Distance(outer), 200, 0.01f);
  m->Add(Item("in0"), true, false);
  m->Add(Item("in1"), true, false);
  Engine::GameObject* next = Item("next");
  m->Add(next, true, false);  // the inner ring is full: it goes on the outer ring, 80 further out
  m->Reposition();
  // The item's own ring has not changed. It moves out by the inner ring's radius once that ring
  // holds items: 200 + 80 = 280.
  EXPECT_NEAR(Distance(outer), 280, 0.01f);
  EXPECT_NEAR(Distance(next), 280, 0.01f);
  EXPECT_EQ(m->Rings[1].items.size(), 2u);
}

TEST_F(UIRingMenuTest, ClearAndARebuildKeepTheRingsOffsets) {
  // The ring's rotation is added to the slot angle, so the first slot is at 90 degrees instead of
  // at the top.
  UIRingMenu* m = Menu({MakeRing(4, true, 90)});
  Engine::GameObject* first = Item("first");
  m->Add(first, true, false);
  EXPECT_NEAR(Degrees(first), 90, 0.01f);
  m->Clear();
  // The cleared items are counted after a frame, when their objects have left the group.
  t.Frames(1);
  EXPECT_TRUE(m->Rings[0].items.empty());
  EXPECT_EQ(m->ItemGroup->childCount(), 0);
  Engine::GameObject* again = Item("again");
  m->Add(again, true, false);
  EXPECT_NEAR(Degrees(again), 90, 0.01f) << "the configured degrees are read again, not converted twice";
  // The field must stay in degrees. Were it converted in place, 90 would become about 1.57 on the
  // first layout and about 0.027 on the second, and a rebuilt menu would drift back to the top.
  EXPECT_FLOAT_EQ(m->Rings[0].rotation, 90);
}

TEST_F(UIRingMenuTest, AddRefusesItemsItCannotPlace) {
  UIRingMenu* m = Menu({MakeRing(1, true)});
  m->Add(Item("one"), true, false);
  Engine::GameObject* extra = Item("extra");
  m->Add(extra, true, false);  // no ring with room: neither placed nor destroyed
  EXPECT_EQ(m->Rings[0].items.size(), 1u);
  EXPECT_FALSE(extra->IsDestroyPending());

  // The ring now claims room for three, but only one anchor was made when the menu started, so the
  // second item passes the room check and fails at the anchor look-up.
  m->Rings[0].maxItems = 3;  // more slots than the anchors built at start
  Engine::GameObject* beyond = Item("beyond");
  m->Add(beyond, true, false);
  EXPECT_EQ(t.log().Count("Too many ring items for anchors"), 1u);
  EXPECT_EQ(m->Rings[0].items.size(), 1u);

  m->Rings.push_back(MakeRing(2, true));  // a ring whose anchors were never built
  // Back to one slot, which the first item fills, so the search moves on to the ring that was just
  // appended.
  m->Rings[0].maxItems = 1;
  Engine::GameObject* orphan = Item("orphan");
  m->Add(orphan, true, false);
  EXPECT_EQ(t.log().Count("Ring anchors is NULL"), 1u);
  const Engine::Ref<Engine::GameObject> orphanRef(orphan);  // taken while the item still lives
  t.Frames(1);
  EXPECT_TRUE(orphanRef.get() == nullptr || orphanRef->IsDestroyPending());
}

TEST_F(UIRingMenuTest, OpeningAndClosingReportTheirPhases) {
  struct Case {
    const char* name;
    const char* openTween;
    const char* closeTween;
  } cases[] = {
      {"open id \"0\" with an empty close id completes both at once", "0", ""},
      {"an id without tweens still completes the close (and hides the items)", "7", ""},
      {"different ids without tweens", "7", "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new menu for each case, because the tween ids are set before the menu starts and the
    // phases must be counted from a closed menu.
    UIRingMenu* m = Menu({MakeRing(4, true)}, c.openTween, c.closeTween);
    std::vector<std::string> phases;
    m->OnOpenEvent.Add([&phases] { phases.push_back("open"); });
    m->OnOpenCompleteEvent.Add([&phases] { phases.push_back("opened"); });
    m->OnCloseEvent.Add([&phases] { phases.push_back("close"); });
    m->OnCloseCompleteEvent.Add([&phases] { phases.push_back("closed"); });
    EXPECT_FALSE(m->ItemGroup->gameObject()->activeSelf());
    m->Toggle();
    t.Frames(2);
    EXPECT_TRUE(m->IsOpen());
    EXPECT_TRUE(m->ItemGroup->gameObject()->activeSelf());
    m->Toggle();
    t.Frames(2);
    EXPECT_FALSE(m->IsOpen());
    EXPECT_FALSE(m->ItemGroup->gameObject()->activeSelf());
    // Comparing the whole list checks the order and also that no phase is reported twice.
    EXPECT_EQ(phases, (std::vector<std::string>{"open", "opened", "close", "closed"}));
  }
}

TEST_F(UIRingMenuTest, ASubMenuHidesItsParentWhileOpenAndClosesWithIt) {
  UIRingMenu* parent = Menu({MakeRing(4, true)});
  UIRingMenu* sub = Menu({MakeRing(4, true)});
  // The link is made on both sides: the parent needs it to close its sub-menu, and the sub-menu
  // needs it to hide and show its parent.
  parent->subMenu = sub;
  sub->SetParentMenu(parent);
  parent->Open();
  t.Frames(1);
  sub->Open();
  t.Frames(1);
  EXPECT_FALSE(parent->gameObject()->activeSelf());
  // Opening the sub-menu hid the parent, so it is made active by hand before its own Close is
  // called.
  parent->gameObject()->SetActive(true);
  parent->Close();
  t.Frames(2);
  EXPECT_FALSE(sub->IsOpen());
  EXPECT_TRUE(parent->gameObject()->activeSelf()) << "shown again when the sub-menu's close completes";
}

TEST_F(UIRingMenuTest, SelectWorksOnlyOnAnOpenMenuAndItsOwnItems) {
  UIRingMenu* m = Menu({MakeRing(4, true)});
  // Every accepted selection closes the menu, which is why it is opened again before the click
  // below.
  m->CloseOnSelect = true;
  Engine::GameObject* item = Item("item");
  m->Add(item, true, false);
  Engine::GameObject* stranger = Item("stranger");
  std::vector<std::string> selected;
  m->OnSelectEvent.Add([&selected](Engine::GameObject* go) { selected.push_back(go->name()); });
  m->Select(item);
  EXPECT_TRUE(selected.empty()) << "closed";
  m->Open();
  m->Select(stranger);
  EXPECT_TRUE(selected.empty()) << "not on a ring";
  m->Select(item);
  EXPECT_EQ(selected, (std::vector<std::string>{"item"}));
  EXPECT_FALSE(m->IsOpen()) << "closes on select";
  m->Open();
  // Add has tied the item's button to the menu, so a click takes the same path as a call to Select
  // and reports the item once more.
  item->GetComponent<Engine::UIButton>()->Click();
  EXPECT_EQ(selected, (std::vector<std::string>{"item", "item"})) << "the item's click selects it";
}

TEST_F(UIRingMenuTest, TheCurrentSelectionIsTheWornIdOfTheMenusType) {
  Engine::GameObject* stage = RingPart("Stage", nullptr);
  stage->SetActive(false);
  auto* viewer = stage->AddComponent<UI_AvatarViewer>();
  UI_AvatarViewer::SetInstance(viewer);
  auto info = std::make_shared<AvatarInfo>(1);
  info->setColorBody1DefID("c1");
  info->setColorBody2DefID("c2");
  info->setColorPatternDefID("cp");
  viewer->avatarInfo = info;
  UIRingMenu* primary = Menu({MakeRing(4, true)});
  primary->ringMenuType = Type::COLOR_BODY_PRIMARY;
  UIRingMenu* sub = Menu({MakeRing(4, true)});
  // This type names no colour of its own: the menu answers with the selection of its parent's
  // type, or with an empty id while it has no parent.
  sub->ringMenuType = Type::COLOR_BODY_MEMBERONLY;
  EXPECT_EQ(sub->GetCurrentSelectedDefID(), "") << "no parent";
  sub->SetParentMenu(primary);
  struct Case {
    Type type;
    const char* id;
  } cases[] = {{Type::COLOR_BODY_PRIMARY, "c1"}, {Type::COLOR_BODY_SECONDARY, "c2"}, {Type::COLOR_BODY_PET_3, "cp"},
               {Type::OTHER, ""}};
  for (const Case& c : cases) {
    // Only the parent's type changes; the sub-menu is asked each time, so the ids reach it through
    // the parent link. COLOR_BODY_PET_3 reads the pattern colour, and OTHER has no worn id.
    primary->ringMenuType = c.type;
    EXPECT_EQ(sub->GetCurrentSelectedDefID(), c.id) << static_cast<int>(c.type);
  }
  // Without a record on the stage there is nothing to read, and the answer is an empty id instead
  // of a failure.
  viewer->avatarInfo = nullptr;
  EXPECT_EQ(primary->GetCurrentSelectedDefID(), "");
}

}  // namespace
