// In-world buttons against the local avatar: shown within the activation distance and no more
// than 5 units above, hidden in other mover states and while a den is customised, silent for the
// first second.
#include "world/machines/UI_InteractiveButton.h"

#include "../widgets/WidgetTestHost.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioSource.h"
#include "dens/DenManager.h"
#include "engine/Transform.h"
#include "world/SkarnCamHide.h"

namespace {

using namespace widgettest;
using Engine::Vector3;

// Builds the button and the avatar separately, so a test decides when the avatar appears and where
// it stands.
class UI_InteractiveButtonTest : public WidgetTest {
 protected:
  // The object stays inactive while it is put together, so the button first runs with its face and
  // its distance already set.
  UI_InteractiveButton* MakeButton(float activationDistance) {
    Engine::GameObject* go = Engine::GameObject::Create("Sign");
    go->SetActive(false);
    auto* sign = go->AddComponent<UI_InteractiveButton>();
    Engine::GameObject* face = Engine::GameObject::Create("button");
    face->transform()->SetParent(go->transform(), false);
    sign->button = face;
    sign->activationDistance = activationDistance;
    go->SetActive(true);
    return sign;
  }
  Avatar_Local* MakeAvatar() {
    Engine::GameObject* go = Engine::GameObject::Create("(Avatar_Local) me");
    return go->AddComponent<Avatar_Local>();
  }
};

TEST_F(UI_InteractiveButtonTest, TheButtonShowsWithinItsDistanceAndNotTooHighAbove) {
  struct Case {
    const char* name;
    Vector3 avatar;
    ActorMoverState state;
    bool shown;
  };
  // The limit itself counts as inside: 4 shows and 4.01 does not. Sliding and frozen hide the
  // button even at distance 0, while TapOnly does not.
  const Case cases[] = {
      {"at 4", {4, 0, 0}, ActorMoverState::MoveInWorld, true},
      {"at 4.01", {4.01f, 0, 0}, ActorMoverState::MoveInWorld, false},
      {"tap only", {1, 0, 0}, ActorMoverState::TapOnly, true},
      {"2.5 straight below", {0, -2.5f, 0}, ActorMoverState::MoveInWorld, true},
      {"5.1 above", {0, 5.1f, 0}, ActorMoverState::MoveInWorld, false},
      {"sliding at 0", {0, 0, 0}, ActorMoverState::Slide, false},
      {"frozen at 0", {0, 0, 0}, ActorMoverState::Frozen, false},
  };
  UI_InteractiveButton* sign = MakeButton(4);
  Avatar_Local* avatar = MakeAvatar();
  t.Frames(2);
  // MakeButton never adds this component, so the button must have added it for itself.
  EXPECT_NE(sign->GetComponent<SkarnCamHide>(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    avatar->transform()->SetPosition(c.avatar);
    avatar->Mover()->SetState(c.state);
    // Gives the face time to finish growing or shrinking before its scale is read.
    t.Frames(40);
    EXPECT_EQ(sign->IsInDistance(), c.shown);
    EXPECT_EQ(sign->IsShown(), c.shown);
    EXPECT_NEAR(sign->button->transform()->localScale().x, c.shown ? 1.0f : 0.0f, 1e-4f);
  }
}

TEST_F(UI_InteractiveButtonTest, ACustomisedDenHidesTheButtonAndSoundsWaitASecond) {
  UI_InteractiveButton* sign = MakeButton(3);
  Avatar_Local* avatar = MakeAvatar();
  avatar->transform()->SetPosition({1, 0, 0});
  t.Frames(2);
  // Two frames after the start the button is already working but not yet allowed to make a sound.
  EXPECT_FALSE(sign->initialized) << "silent for the first second";
  t.Frames(60);
  EXPECT_TRUE(sign->initialized);
  EXPECT_TRUE(sign->IsShown());
  auto* dens = Engine::GameObject::Create("DenManager")->AddComponent<DenManager>();
  dens->InitInternal();
  dens->isCustomizing = true;
  // One frame is enough here and the scale is exactly zero: customising hides the face at once,
  // with no shrinking.
  t.Frames(1);
  EXPECT_FALSE(sign->IsShown());
  EXPECT_EQ(sign->button->transform()->localScale(), Vector3::zero());
  dens->isCustomizing = false;
  // The way back is gradual again, so it gets the longer wait.
  t.Frames(40);
  EXPECT_TRUE(sign->IsShown());
  dens->DeinitInternal();
}

// In, out and in again within a second: the enter sound once, and no exit sound after it.
TEST_F(UI_InteractiveButtonTest, CrossingTheRangeTwiceWithinASecondSoundsTheEnterOnce) {
  UI_InteractiveButton* sign = MakeButton(4);
  sign->audioEnter = Engine::GameObject::Create("enter")->AddComponent<CoreAudioSource>();
  sign->audioExit = Engine::GameObject::Create("exit")->AddComponent<CoreAudioSource>();
  Avatar_Local* avatar = MakeAvatar();
  avatar->transform()->SetPosition({10, 0, 0});
  // Waits out the silent first second with the avatar out of range, so the first crossing below is
  // free to sound.
  t.Frames(70);
  ASSERT_TRUE(sign->initialized);
  // Crosses the limit of 4 four times, ten frames apart: in, out, in, out.
  for (const float x : {3.0f, 5.0f, 3.0f, 5.0f}) {
    avatar->transform()->SetPosition({x, 0, 0});
    t.Frames(10);
  }
  EXPECT_EQ(Played("PlayUISound enter"), 1u);
  EXPECT_EQ(Played("PlayUISound exit"), 0u);
  // The face still follows the last crossing; holding back the sounds does not hold back the
  // hiding.
  EXPECT_FALSE(sign->IsShown());
}

}  // namespace
