// The touch icon of world touch points: it tilts toward the player camera about the world x axis
// only while an interface camera draws its layer, and its set-up keeps the click, the badge and
// the flip.
#include "ui/hud/UI_Touch.h"

#include <string>

#include "../widgets/WidgetTestHost.h"
#include "engine/Camera.h"
#include "minigames/forestrun/Reticule.h"
#include "ui/hud/UI_Reticule.h"
#include "world/PlayerCamera.h"

namespace {

using namespace widgettest;

constexpr int kIconLayer = 5;

class UI_TouchTest : public WidgetTest {
 protected:
  UI_TouchTest() {
    Engine::GameObject* eye = Engine::GameObject::Create("PlayerCamera");
    eye->transform()->SetPosition({0, 10, -10});
    player = eye->AddComponent<PlayerCamera>();
    player->cachedCamera = eye->AddComponent<Engine::Camera>();
    Engine::GameObject* icon = Engine::GameObject::Create("Icon");
    icon->SetLayer(kIconLayer);
    texture = ChildWith<Engine::UITexture>("Texture", icon);
    badge = ChildObject("Badge", icon);
    badge->SetActive(false);
    touch = icon->AddComponent<UI_Touch>();
    touch->uiTexture = texture;
    touch->groupNotification = badge;
  }
  void AddInterfaceCamera() {
    Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
    root->AddComponent<Engine::UIRoot>();
    ChildWith<Engine::Camera>("UICamera", root)->cullingMask = 1 << kIconLayer;
  }
  void MoveEye(Engine::Vector3 to) {
    player->transform()->SetPosition(to);
    t.Frames(1);
  }
  Engine::Transform* icon() const { return touch->transform(); }

  PlayerCamera* player = nullptr;
  Engine::UITexture* texture = nullptr;
  Engine::GameObject* badge = nullptr;
  UI_Touch* touch = nullptr;
};

TEST_F(UI_TouchTest, TheIconTiltsTowardTheCameraAboutTheXAxisAndKeepsItsHeading) {
  t.Frames(2);
  EXPECT_EQ(icon()->rotation(), Engine::Quaternion::identity()) << "no interface camera draws its layer";
  AddInterfaceCamera();
  struct Case {
    const char* name;
    Engine::Vector3 eye;
    Engine::Vector3 forward;
  };
  const Case cases[] = {
      {"behind and above", {0, 10, -10}, {0, 0.70710678f, -0.70710678f}},
      {"moved sideways", {25, 10, -10}, {0, 0.70710678f, -0.70710678f}},
      {"moved further sideways and back", {-40, 10, -30}, {0, 0.31622776f, -0.94868330f}},
      {"straight above", {0, 10, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveEye(c.eye);
    const Engine::Vector3 forward = icon()->forward();
    EXPECT_NEAR(forward.x, c.forward.x, 1e-5f);
    EXPECT_NEAR(forward.y, c.forward.y, 1e-5f);
    EXPECT_NEAR(forward.z, c.forward.z, 1e-5f);
    const Engine::Vector3 right = icon()->right();
    EXPECT_NEAR(right.y, 0, 1e-5f) << "turned about the world x axis only";
    EXPECT_NEAR(right.z, 0, 1e-5f) << "turned about the world x axis only";
  }
}

TEST_F(UI_TouchTest, SetupKeepsTheClickTheBadgeAndTheFlip) {
  int clicks = 0;
  touch->BtnClicked_Callback();  // nothing set: nothing runs
  touch->Setup("", [&clicks] { ++clicks; }, true, true, false);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(texture->flip, Engine::UITexture::Flip::Horizontally);
  touch->BtnClicked_Callback();
  touch->BtnClicked_Callback();
  EXPECT_EQ(clicks, 2);
  touch->SetNotification(false);
  EXPECT_FALSE(badge->activeSelf());
  touch->Setup("", nullptr, false, false, false);
  touch->BtnClicked_Callback();
  EXPECT_EQ(clicks, 2) << "a set-up without a callback clears it";
}

TEST_F(UI_TouchTest, TheReticuleWidgetTakesTheWorldReticulesAlpha) {
  Engine::GameObject* widgetObject = Engine::GameObject::Create("ReticuleWidget");
  auto* shown = widgetObject->AddComponent<Engine::UITexture>();
  auto* screen = widgetObject->AddComponent<UI_Reticule>();
  screen->widget = shown;
  auto* world = Engine::GameObject::Create("Reticule")->AddComponent<Reticule>();
  screen->SetReticule(world);
  EXPECT_EQ(world->UIReticule(), screen) << "the world reticule knows its widget";
  EXPECT_EQ(screen->reticule(), world);
  world->alpha = 0.25f;
  t.Frames(2);
  EXPECT_FLOAT_EQ(shown->alpha(), 0.25f);
  world->alpha = 0.8f;
  t.Frames(1);
  EXPECT_FLOAT_EQ(shown->alpha(), 0.8f);
}

}  // namespace
