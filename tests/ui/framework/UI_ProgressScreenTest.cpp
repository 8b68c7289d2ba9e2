#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_ProgressScreen.h"

namespace {

TEST(UI_ProgressScreenTest, OneInstanceThatShowsAtOnceAndFadesOutInHalfASecond) {
  TestRuntime t;
  auto* screen = Engine::GameObject::Create("Progress")->AddComponent<UI_ProgressScreen>();
  auto* second = Engine::GameObject::Create("Other")->AddComponent<UI_ProgressScreen>();
  EXPECT_EQ(UI_ProgressScreen::instance(), screen);
  EXPECT_NE(second, screen);
  EXPECT_EQ(screen->gameObject()->scene()->name(), "DontDestroyOnLoad");

  screen->Show();
  EXPECT_TRUE(screen->IsVisible());
  screen->Hide();
  EXPECT_TRUE(screen->IsFading());
  EXPECT_TRUE(screen->IsVisible());
  t.Frames(20);  // 1/3 s
  EXPECT_TRUE(screen->IsVisible());
  t.Frames(20);
  EXPECT_FALSE(screen->IsVisible());
  EXPECT_FALSE(screen->IsFading());

  Engine::Object::DestroyImmediate(screen->gameObject());
  EXPECT_EQ(UI_ProgressScreen::instance(), nullptr);
}

}  // namespace
