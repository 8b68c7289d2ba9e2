// Colour, fill and bar-value tweens of widget-kit records: eased values on the way, the end
// value reached, and a widget destroyed mid-way left alone.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "engine/WidgetKitTweens.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::WidgetKitTweens;

// The three tweens share a length of 1 and one ease, so a single pair of steps drives them
// together. Each checked number is the start plus the eased share of the distance to the end.
TEST(WidgetKitTweensTest, EachRecordMovesFromItsValueToTheEndWithTheEase) {
  TestRuntime t;
  auto* fill = GameObject::Create("fill")->AddComponent<Engine::UITexture>();
  fill->fillAmount = 0.2f;
  auto* bar = GameObject::Create("bar")->AddComponent<Engine::UISlider>();
  int changes = 0;
  bar->onChange.Add([&changes] { ++changes; });
  auto* sprite = GameObject::Create("sprite")->AddComponent<Engine::UISprite>();
  sprite->color = Engine::Color(0.0f, 0.0f, 1.0f, 0.5f);

  WidgetKitTweens::FillAmount(fill, 1.0f, 1.0f)->SetEase(Engine::Ease::InOutCubic);
  WidgetKitTweens::Value(bar, 0.5f, 1.0f)->SetEase(Engine::Ease::InOutCubic);
  WidgetKitTweens::Color(sprite, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 1.0f)->SetEase(Engine::Ease::InOutCubic);
  // In-out cubic at a quarter: 4 * 0.25^3 = 0.0625 of the change.
  Engine::TweenLibrary::Step(0.25f, 0.25f);
  // The fill starts at 0.2 and has 0.8 to go: 0.2 + 0.0625 * 0.8 = 0.25.
  EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-5f);
  // The bar was given no start value and moves from 0: 0.0625 * 0.5 = 0.03125.
  EXPECT_NEAR(bar->value(), 0.03125f, 1e-5f);
  EXPECT_NEAR(sprite->color.r, 0.0625f, 1e-5f);
  // A falling channel eases the same way: blue goes from 1 to 0, so 1 - 0.0625 is left. Alpha
  // rises by 0.0625 * 0.5 from its 0.5.
  EXPECT_NEAR(sprite->color.b, 0.9375f, 1e-5f);
  EXPECT_NEAR(sprite->color.a, 0.53125f, 1e-5f);
  EXPECT_GE(changes, 1) << "the bar's change list runs";

  // 0.25 + 0.75 reaches the length of 1, so the end values are set and the finished tweens leave
  // the active list.
  Engine::TweenLibrary::Step(0.75f, 0.75f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
  EXPECT_EQ(Engine::TweenLibrary::ActiveCount(), 0);
}

TEST(WidgetKitTweensTest, AWidgetGoneMidwayAndAMissingOneAreLeftAlone) {
  TestRuntime t;
  auto* fill = GameObject::Create("fill")->AddComponent<Engine::UITexture>();
  // The pointer is kept so the tween can still be asked about its state once its widget is gone.
  Engine::TweenPtr tween = WidgetKitTweens::FillAmount(fill, 0.0f, 1.0f);
  Engine::TweenLibrary::Step(0.5f, 0.5f);
  Engine::Object::DestroyImmediate(fill->gameObject());
  // This step runs with the target already destroyed, so the tween has to notice that before it
  // writes the fill.
  Engine::TweenLibrary::Step(0.6f, 0.6f);
  EXPECT_FALSE(tween->IsActive());
  // A null widget gives a null tween, so a caller that chains SetEase, as the test above does,
  // needs a widget that exists.
  EXPECT_EQ(WidgetKitTweens::FillAmount(nullptr, 1.0f, 1.0f), nullptr);
  EXPECT_EQ(WidgetKitTweens::Color(nullptr, Engine::Color(1, 1, 1, 1), 1.0f), nullptr);
  EXPECT_EQ(WidgetKitTweens::Value(nullptr, 1.0f, 1.0f), nullptr);
}

}  // namespace
