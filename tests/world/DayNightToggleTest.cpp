// The den's day switch: only the owner's den gives it a tap target; a tap while decorating does
// nothing; a tap forces the other state on both overrides and tells the room; the room's switch
// events apply only when the den's owner raised them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dens/DenManager.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "model/UserInfo.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "support/client/NetHarness.h"
#include "world/RoomManager.h"
#include "world/Touchable.h"
#include "world/fx/DayNightDynamicObjects.h"
#include "world/fx/DayNightLevelTint.h"
#include "world/fx/DayNightToggle.h"

namespace {

using Engine::GameObject;

// The client's layer of touch targets.
Engine::RuntimeOptions TouchLayer() {
  Engine::RuntimeOptions options;
  options.settings["layer.10"] = "TouchCollision";
  return options;
}

class DayNightToggleTest : public ::testing::Test {
 protected:
  DayNightToggleTest() {
    den_ = GameObject::Create("DenManager")->AddComponent<DenManager>();
    den_->InitInternal();
  }
  ~DayNightToggleTest() override {
    if (toggle_) toggle_->MOnDisable();
    DenManager::ClearShownDen();
    den_->DeinitInternal();
  }
  DayNightToggle* Switch(bool myDen) {
    DenManager::SetShownDen(myDen, UserInfo::Create(myDen ? "tester" : "juniper", UserNameStatus::Moderated, 5));
    tint_ = GameObject::Create("Tint")->AddComponent<DayNightLevelTint>();
    objects_ = GameObject::Create("Objects")->AddComponent<DayNightDynamicObjects>();
    auto* toggle = GameObject::Create("DayNightSwitch")->AddComponent<DayNightToggle>();
    toggle->dayNightLevelTint = tint_;
    toggle->dayNightObjects = objects_;
    // No platform manager here: its managed start and enable by hand.
    toggle->MStart();
    toggle->MOnEnable();
    toggle_ = toggle;
    return toggle;
  }

  TestSupport::NetHarness net_{true, 1.0 / 60.0, TestSupport::NetHarness::Server::Recording, TouchLayer()};
  DenManager* den_ = nullptr;
  DayNightLevelTint* tint_ = nullptr;
  DayNightDynamicObjects* objects_ = nullptr;
  DayNightToggle* toggle_ = nullptr;
};

TEST_F(DayNightToggleTest, AVisitorsSwitchHasNoTapTarget) {
  DayNightToggle* toggle = Switch(false);
  EXPECT_EQ(toggle->transform()->Find("Touch"), nullptr);
  EXPECT_EQ(toggle->touchable.get(), nullptr);
}

TEST_F(DayNightToggleTest, TheOwnersTapSwitchesTheDenAndTellsTheRoomButNotWhileDecorating) {
  DayNightToggle* toggle = Switch(true);
  Engine::Transform* touch = toggle->transform()->Find("Touch");
  ASSERT_NE(touch, nullptr);
  auto* box = touch->gameObject()->GetComponent<Engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), Engine::Vector3(1, 1, 1));
  ASSERT_GE(Engine::LayerMask::NameToLayer("TouchCollision"), 0);
  EXPECT_EQ(touch->gameObject()->layer(), Engine::LayerMask::NameToLayer("TouchCollision"));
  ASSERT_NE(toggle->touchable.get(), nullptr);
  EXPECT_TRUE(toggle->touchable->isTappable);
  EXPECT_TRUE(toggle->isDay);

  den_->isCustomizing = true;
  toggle->touchable->TouchTap();
  EXPECT_TRUE(net_.Sent().empty()) << "decorating";
  EXPECT_TRUE(toggle->isDay);
  EXPECT_FALSE(tint_->overrideBlendToggle);

  den_->isCustomizing = false;
  toggle->touchable->TouchTap();
  // The room event, signed (the signature is empty without a key here).
  EXPECT_EQ(net_.SentLines(), (std::vector<std::string>{"re 87847 0 "}));
  EXPECT_FALSE(toggle->isDay);
  EXPECT_TRUE(tint_->overrideBlendToggle);
  EXPECT_FLOAT_EQ(tint_->overrideBlendAmount, 1);
  EXPECT_TRUE(objects_->overrideBlendToggle);
  EXPECT_FLOAT_EQ(objects_->overrideBlendAmount, 1);
  toggle->touchable->TouchTap();
  EXPECT_EQ(net_.SentLines(), (std::vector<std::string>{"re 87847 0 ", "re 87847 1 "}));
  EXPECT_TRUE(toggle->isDay);
  EXPECT_FLOAT_EQ(tint_->overrideBlendAmount, 0);
}

// Another player in the den sends a switch event: logged and ignored; the owner's applies.
TEST_F(DayNightToggleTest, ASwitchEventAppliesOnlyWhenTheDensOwnerRaisedIt) {
  DayNightToggle* toggle = Switch(false);
  RoomManager::CurrentDenUserName = "juniper";
  const auto event = [](const char* user, int32_t state) {
    RoomEventMessage message;
    message.DefID = "87847";
    message.Username = user;
    auto record = std::make_shared<RoomEventData_DayToggle>();
    record->dayState = state;
    message.EventData = record;
    return message;
  };
  RoomEventMessage stranger = event("tester", 0);
  toggle->OnRoomEvent(stranger);
  EXPECT_FALSE(tint_->overrideBlendToggle);
  EXPECT_EQ(net_.t().log().Count("#DayNightFX# den switch event from tester ignored: not the den owner"), 1u);
  RoomEventMessage owner = event("juniper", 0);
  toggle->OnRoomEvent(owner);
  EXPECT_FALSE(toggle->isDay);
  EXPECT_TRUE(tint_->overrideBlendToggle);
  EXPECT_FLOAT_EQ(tint_->overrideBlendAmount, 1);
  RoomManager::CurrentDenUserName.clear();
}

}  // namespace
