/*
 * Exercises widget components on bare game objects, with no rendering or real input: clicks and
 * presses are delivered by direct calls, and the results are read from callbacks, colours and
 * positions. A test builds its TestRuntime first, then creates objects and adds components to
 * them. The hovered object and the fall-through object are static in WidgetKit, not held by a
 * widget. In the layout test, moving the scroll view is enough to make the wrapping content
 * re-place its entries; the test does not call it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UIEventListener.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

TEST(WidgetKitTest, ButtonClickReportsItsObjectAsHoveredAndIgnoresDisabledButtons) {
  TestRuntime t;
  auto* button = GameObject::Create("btn_yes")->AddComponent<UIButton>();
  std::string seen;
  // The hovered object is set just for the duration of the click, so it has to be read inside the
  // callback; after Click returns it is null again.
  button->onClick.Add([&] { seen = WidgetKit::hoveredObject() ? WidgetKit::hoveredObject()->name() : "none"; });
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(seen, "btn_yes");
  EXPECT_EQ(WidgetKit::hoveredObject(), nullptr);
  seen.clear();
  button->isEnabled = false;
  EXPECT_FALSE(button->Click());
  // Enabled again, so that the inactive game object alone is what stops the next click.
  button->isEnabled = true;
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(seen, "");
}

TEST(WidgetKitTest, TogglesOfOneGroupKeepOneOn) {
  TestRuntime t;
  auto* a = GameObject::Create("a")->AddComponent<UIToggle>();
  auto* b = GameObject::Create("b")->AddComponent<UIToggle>();
  auto* free = GameObject::Create("free")->AddComponent<UIToggle>();
  // The toggle called free keeps its default group, so turning it on or off leaves these two
  // alone.
  a->group = b->group = 4;
  int changes = 0;
  a->onChange.Add([&] { ++changes; });
  a->Set(true);
  free->Set(true);
  b->Set(true);
  EXPECT_FALSE(a->value());
  EXPECT_TRUE(b->value());
  EXPECT_TRUE(free->value());
  // One change when a goes on, and one when b, in the same group, turns it off.
  EXPECT_EQ(changes, 2);
}

TEST(WidgetKitTest, WidgetAlphaIsItsColourAlpha) {
  TestRuntime t;
  auto* go = GameObject::Create("w");
  // Held through the base type, so the call must reach the sprite's own colour and not a separate
  // alpha.
  UIRect* rect = go->AddComponent<UISprite>();
  rect->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(go->GetComponent<UISprite>()->color.a, 0.25f);
  auto* panel = GameObject::Create("p")->AddComponent<UIPanel>();
  panel->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(panel->alpha(), 0.5f);
}

}  // namespace

namespace {

TEST(WidgetKitTest, PressesOnNoWidgetReachTheFallThroughObjectsListener) {
  TestRuntime t;
  auto* fall = Engine::GameObject::Create("EventFallThrough");
  auto* widget = Engine::GameObject::Create("btn");
  std::vector<std::pair<std::string, bool>> heard;
  const auto record = [&](Engine::GameObject* o, bool pressed) { heard.emplace_back(o->name(), pressed); };
  Engine::UIEventListener::Get(fall)->onPress.Add(record);
  Engine::UIEventListener::Get(widget)->onPress.Add(record);
  Engine::WidgetKit::DeliverPress(nullptr, true);  // no fall-through object yet: nobody hears it
  Engine::WidgetKit::SetFallThrough(fall);
  Engine::WidgetKit::DeliverPress(nullptr, true);
  Engine::WidgetKit::DeliverPress(widget, true);
  Engine::WidgetKit::DeliverPress(nullptr, false);
  // Four presses give three records: the first had no listener, and the one on the button went to
  // the button alone.
  const std::vector<std::pair<std::string, bool>> want = {{"EventFallThrough", true}, {"btn", true}, {"EventFallThrough", false}};
  EXPECT_EQ(heard, want);
}

// The endless list: five entries 100 apart under a vertical view; the view's scroll position is
// the middle, and no entry stays more than half the list's length (250) from it.
TEST(WidgetKitTest, WrapContentKeepsTheEntriesAroundTheViewsCentreAsItScrollsAndCentres) {
  TestRuntime t;
  GameObject* wheel = GameObject::Create("wheel");
  auto* view = wheel->AddComponent<UIScrollView>();
  view->movement = UIScrollView::Movement::Vertical;
  auto* centre = wheel->AddComponent<UICenterOnChild>();
  GameObject* content = GameObject::Create("content");
  content->transform()->SetParent(wheel->transform(), false);
  std::vector<Transform*> entries;
  // The names are out of alphabetical order, so placing by child order and by name give different
  // results.
  for (const char* name : {"e", "b", "d", "a", "c"}) {
    GameObject* entry = GameObject::Create(name);
    entry->transform()->SetParent(content->transform(), false);
    entries.push_back(entry->transform());
  }
  GameObject* hidden = GameObject::Create("hidden");
  hidden->transform()->SetParent(content->transform(), false);
  hidden->SetActive(false);
  auto* wrap = content->AddComponent<UIWrapContent>();
  auto places = [&] {
    // Heights are listed in creation order (e, b, d, a, c), wherever the entries currently sit.
    std::vector<float> ys;
    for (Transform* entry : entries) ys.push_back(entry->localPosition().y);
    return ys;
  };

  // Laid out downwards, the last two would be at -300 and -400, more than 250 from the centre at
  // 0, so they move up by the list's length of 500 to 200 and 100.
  wrap->SortBasedOnScrollMovement();  // equal places keep the child order
  EXPECT_EQ(places(), (std::vector<float>{0, -100, -200, 200, 100}));
  EXPECT_EQ(wrap->entries().size(), 5u) << "the inactive child is no entry";
  // With the centre at -200, the entries at 200 and 100 are 400 and 300 away and drop by 500; the
  // one at 0 is 200 away and stays.
  view->MoveRelative({0, -200, 0});  // scrolled down to the third entry
  EXPECT_EQ(places(), (std::vector<float>{0, -100, -200, -300, -400}));
  view->MoveRelative({0, -300, 0});  // past the end: the first three come round below
  EXPECT_EQ(places(), (std::vector<float>{-500, -600, -700, -300, -400}));

  GameObject* reported = nullptr;
  centre->onCenter.Add([&](GameObject* object) { reported = object; });
  // Centring on the entry at -600 leaves the one at -300 too far off, so it goes to -800.
  centre->CenterOn(entries[1]);
  EXPECT_EQ(reported, entries[1]->gameObject());
  EXPECT_FLOAT_EQ(view->scrollPosition().y, -600);
  EXPECT_EQ(places(), (std::vector<float>{-500, -600, -700, -800, -400}));
  // Back at 0, the entry at -800 has to move two list lengths, to 200; a single step would leave
  // it at -300, still out of range.
  view->ResetPosition();
  EXPECT_EQ(places(), (std::vector<float>{0, -100, -200, 200, 100}));

  wrap->SortAlphabetically();  // a b c d e from the origin down, the last two round above
  EXPECT_EQ(places(), (std::vector<float>{100, -100, 200, 0, -200}));
}

}  // namespace
