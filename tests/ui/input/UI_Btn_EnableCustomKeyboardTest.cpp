/*
 * Checks a button whose visible part follows the selected object, and a spawner that clears its
 * own children. Both tests run frames before reading the result. The first also fills static
 * members of KeyboardManager, which must be put back so that later tests do not see them.
 */
#include "ui/input/UI_Btn_EnableCustomKeyboard.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"
#include "ui/input/KeyboardManager.h"

namespace {

TEST(UI_Btn_EnableCustomKeyboardTest, OnThePhoneBuildTheSpawnerOnlyEmptiesItself) {
  TestRuntime t;
  KeyboardManager::ResetForTests();
  KeyboardManager::SetExists(true);
  // Manager and template are both present, so a child count of 0 means that no new button was
  // spawned as well as that the two old children went.
  auto* templ = Engine::GameObject::CreateTemplate("btn_force_keyboard");
  templ->AddComponent<UI_Btn_EnableCustomKeyboard>();
  KeyboardManager::buttonForceKeyoard = templ;
  auto* spawnerGo = Engine::GameObject::Create("spawner");
  for (const char* name : {"old button", "placeholder"}) Engine::GameObject::Create(name)->transform()->SetParent(spawnerGo->transform());
  spawnerGo->AddComponent<UI_Btn_EnableCustomKeyboardSpawner>();
  t.Frames(2);
  EXPECT_EQ(spawnerGo->transform()->childCount(), 0);
  KeyboardManager::buttonForceKeyoard = nullptr;
  KeyboardManager::ResetForTests();
}

TEST(UI_Btn_EnableCustomKeyboardTest, TheButtonShowsWhileItsFieldOrItselfIsSelected) {
  TestRuntime t;
  auto* field = Engine::GameObject::Create("chat field");
  auto* buttonGo = Engine::GameObject::Create("button");
  auto* button = buttonGo->AddComponent<UI_Btn_EnableCustomKeyboard>();
  button->groupOnOff = Engine::GameObject::Create("visible part");
  button->Setup(field);
  struct Case {
    const char* name;
    Engine::GameObject* selected;
    bool shown;
  };
  const Case cases[] = {
      {"its field", field, true},
      {"another object", Engine::GameObject::Create("other"), false},
      {"the button", buttonGo, true},
      {"nothing", nullptr, false},
  };
  // One button goes through all the cases, and each flips the expected visibility, so a stale
  // result from the case before would fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::WidgetKit::SetSelectedObject(c.selected);
    t.Frames(1);
    EXPECT_EQ(button->groupOnOff->activeSelf(), c.shown);
  }
}

}  // namespace
