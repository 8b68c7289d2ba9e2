// The level viewpoint: its start sends the busy status None; a tap on its icon sends WatchingVideo,
// enables its camera, hides the icon after 0.2 s and shows its on-objects after 1 s; switching
// off sends None, hides the on-objects after 0.2 s and shows the icon again after 1 s. A callback
// handed over before the start survives the start's own set-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/routines/WaitController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "support/client/NetHarness.h"
#include "ui/hud/UI_Touch.h"
#include "world/Touchable.h"
#include "world/level/LevelPlayerVirtualCamera.h"

namespace {

using Engine::GameObject;

class LevelPlayerVirtualCameraTest : public ::testing::Test {
 protected:
  LevelPlayerVirtualCameraTest() : net_(true, 0.1) {
    OV::Waiters::WaitController::Init();
    view_ = GameObject::Create("LagoonView")->AddComponent<LevelPlayerVirtualCamera>();
    GameObject* icon = GameObject::Create("ViewIcon");
    icon_ = icon->AddComponent<UI_Touch>();
    target_ = icon->AddComponent<Touchable>();
    target_->isTappable = true;
    cam_ = GameObject::Create("ViewCam")->AddComponent<Engine::VirtualCamera>();
    fireflies_ = GameObject::Create("Fireflies");
    fireflies_->SetActive(false);
    sign_ = GameObject::Create("Signpost");
    view_->button = icon_;
    view_->cam = cam_;
    view_->onIfEnabled = {fireflies_};
    view_->offIfEnabled = {sign_};
  }
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds * 10 + 0.5f)); }
  std::vector<std::string> Busy() {
    std::vector<std::string> sent;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "fsb") sent.push_back(r.parameters.at(0));
    return sent;
  }

  TestSupport::NetHarness net_;
  LevelPlayerVirtualCamera* view_ = nullptr;
  UI_Touch* icon_ = nullptr;
  Touchable* target_ = nullptr;
  Engine::VirtualCamera* cam_ = nullptr;
  GameObject* fireflies_ = nullptr;
  GameObject* sign_ = nullptr;
};

TEST_F(LevelPlayerVirtualCameraTest, ATapTurnsTheViewOnAndSwitchingOffBringsTheIconBack) {
  auto heard = std::make_shared<std::vector<bool>>();  // shared: the view outlives this body
  view_->Setup([heard](bool on) { heard->push_back(on); });
  view_->MStart();
  EXPECT_EQ(Busy(), (std::vector<std::string>{"0", "0"})) << "the set-up and the start each set it off";
  EXPECT_FALSE(cam_->enabled());

  net_.t().Frames(1);  // the touch target binds the icon's tap
  target_->TouchTap();
  EXPECT_TRUE(view_->camEnabled);
  EXPECT_TRUE(cam_->enabled());
  EXPECT_EQ(Busy().back(), "3");
  Seconds(0.1f);
  EXPECT_TRUE(icon_->gameObject()->activeSelf()) << "the icon goes after 0.2 s";
  Seconds(0.2f);
  EXPECT_FALSE(icon_->gameObject()->activeSelf());
  EXPECT_FALSE(sign_->activeSelf());
  EXPECT_FALSE(fireflies_->activeSelf()) << "the on-objects wait 1 s";
  Seconds(0.8f);
  EXPECT_TRUE(fireflies_->activeSelf());

  view_->Set(false);
  EXPECT_FALSE(cam_->enabled());
  EXPECT_EQ(Busy().back(), "0");
  Seconds(0.3f);
  EXPECT_FALSE(fireflies_->activeSelf());
  EXPECT_FALSE(icon_->gameObject()->activeSelf()) << "the icon waits 1 s";
  Seconds(0.8f);
  EXPECT_TRUE(icon_->gameObject()->activeSelf());
  EXPECT_TRUE(sign_->activeSelf());
  EXPECT_EQ(*heard, (std::vector<bool>{false, false, true, false})) << "the callback outlived the start";
}

}  // namespace
