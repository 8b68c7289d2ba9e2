#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UIEventListener.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

TEST(WidgetKitTest, ButtonClickReportsItsObjectAsHoveredAndIgnoresDisabledButtons) {
  TestRuntime t;
  auto* button = GameObject::Create("btn_yes")->AddComponent<UIButton>();
  std::string seen;
  button->onClick.Add([&] { seen = WidgetKit::hoveredObject() ? WidgetKit::hoveredObject()->name() : "none"; });
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(seen, "btn_yes");
  EXPECT_EQ(WidgetKit::hoveredObject(), nullptr);
  seen.clear();
  button->isEnabled = false;
  EXPECT_FALSE(button->Click());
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
  a->group = b->group = 4;
  int changes = 0;
  a->onChange.Add([&] { ++changes; });
  a->Set(true);
  free->Set(true);
  b->Set(true);
  EXPECT_FALSE(a->value());
  EXPECT_TRUE(b->value());
  EXPECT_TRUE(free->value());
  EXPECT_EQ(changes, 2);
}

TEST(WidgetKitTest, WidgetAlphaIsItsColourAlpha) {
  TestRuntime t;
  auto* go = GameObject::Create("w");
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
  const std::vector<std::pair<std::string, bool>> want = {{"EventFallThrough", true}, {"btn", true}, {"EventFallThrough", false}};
  EXPECT_EQ(heard, want);
}

}  // namespace
