// The den shown: whose den it is, what a level load in the own den does, and decorating mode:
// what it posts, the touch mode it sets and what happens without a touch manager.
#include "dens/DenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "data/charts/TouchableLayerChartData.h"
#include "data/charts/TouchableModeChartData.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "support/TestRuntime.h"
#include "support/client/NetHarness.h"
#include "ui/hud/UI_HUD.h"
#include "ui/input/TouchManager.h"
#include "world/RoomManager.h"

namespace {

using Engine::GameObject;

class DenManagerTest : public ::testing::Test {
 protected:
  DenManagerTest() {
    TouchManager::ResetShared();
    auto* modes = GameObject::Create("modes")->AddComponent<TouchableModeChartData>();
    modes->SetInstance();
    for (const char* id : {"34321", "34322"}) {
      auto def = std::make_shared<TouchableModeDef>();
      def->defID = id;
      modes->CacheDef(def);
    }
    bus_ = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus_->InitInternal();
    bus_->Init();
    CoreMessageManager::AddListener<Message>("OnDenCustomize", MessageCallback<Message>([this](Message& m) {
                                               heard_.push_back(m.GetParam<bool>("isOn") ? "on" : "off");
                                             }));
    den_ = GameObject::Create("DenManager")->AddComponent<DenManager>();
    den_->InitInternal();
  }
  ~DenManagerTest() override {
    den_->DeinitInternal();
    bus_->DeinitInternal();
    TouchManager::ResetShared();
  }
  TestRuntime t_;
  MessageManager* bus_ = nullptr;
  DenManager* den_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(DenManagerTest, DecoratingSetsTheDenTouchModeAndBackTheDefault) {
  auto* touch = GameObject::Create("TouchManager")->AddComponent<TouchManager>();
  touch->Init();
  touch->InitInternal();
  den_->CustomizeDen(true);
  EXPECT_TRUE(DenManager::IsCustomizing());
  ASSERT_NE(touch->CurrentTouchableMode(), nullptr);
  EXPECT_EQ(touch->CurrentTouchableMode()->defID, "34321");
  den_->CustomizeDen(false);
  EXPECT_FALSE(DenManager::IsCustomizing());
  EXPECT_EQ(touch->CurrentTouchableMode()->defID, "34322");
  EXPECT_EQ(heard_, (std::vector<std::string>{"on", "off"}));
  EXPECT_EQ(t_.log().Count("SetCameraMode"), 2u) << "no player camera";
  EXPECT_EQ(t_.log().Count("DenItemManager.instance"), 1u) << "nothing to send the changes with";
  touch->DeinitInternal();
}

TEST_F(DenManagerTest, WithoutATouchManagerDecoratingOnlyPostsAndLogs) {
  den_->CustomizeDen(true);
  EXPECT_EQ(heard_, std::vector<std::string>{"on"});
  EXPECT_EQ(t_.log().Count("TouchManager.instance"), 1u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("SetCameraMode"), 0u) << "the camera is left as it was";
}

// The player "kid" with a room manager; the den shown comes from the room manager's den owner.
class DenShownTest : public ::testing::Test {
 protected:
  DenShownTest() {
    RoomManager::ResetStatics();
    DenManager::ClearShownDen();
    UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
    rooms_ = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms_->InitInternal();
  }
  ~DenShownTest() override {
    rooms_->DeinitInternal();
    Engine::Object::DestroyImmediate(rooms_->gameObject());
    RoomManager::ResetStatics();
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    UI_HUD::denVisitors.clear();
  }
  void Show(const std::string& owner, bool epic, bool offline) {
    RoomManager::CurrentDenUserName = owner;
    rooms_->IsEpicDen = epic;
    net_.network().SetServerMode(offline ? ServerMode::FakeServer : ServerMode::RealServer);
  }
  TestSupport::NetHarness net_;
  RoomManager* rooms_ = nullptr;
};

TEST_F(DenShownTest, TheOwnDenIsTheDenOfThePlayersExactNameOrAnyDenOffline) {
  struct Case {
    const char* name;
    const char* owner;
    bool epic, offline, myDen;
  };
  const Case cases[] = {
      {"online, the player's name", "kid", false, false, true},
      {"online, another letter case", "Kid", false, false, false},
      {"online, another player", "bea", false, false, false},
      {"offline, another player", "bea", false, true, true},
      {"offline, an epic den of the player", "kid", true, true, false},
      {"online, an epic den of the player", "kid", true, false, false},
      {"offline, no den", "", false, true, false},
  };
  for (const Case& c : cases) {
    Show(c.owner, c.epic, c.offline);
    EXPECT_EQ(DenManager::MyDen(), c.myDen) << c.name;
  }
  Show("bea", false, false);
  const auto bea = DenManager::Owner();
  ASSERT_NE(bea, nullptr);
  EXPECT_EQ(bea->userName(), "bea") << "a new record of the owner's name";
  EXPECT_EQ(DenManager::Owner(), bea) << "registered once made";
  Show("kid", false, false);
  EXPECT_EQ(DenManager::Owner(), UserInfo::Me::User());
}

TEST_F(DenShownTest, ALevelLoadInTheOwnDenEmptiesTheVisitorsAndAsksForTheShopItems) {
  auto* den = GameObject::Create("DenManager")->AddComponent<DenManager>();
  den->InitInternal();
  den->MStart();
  std::vector<std::string> opened;
  CoreMessageManager::AddListener<Message>("OnInventoryMenuOpened", MessageCallback<Message>([&](Message& m) {
                                             opened.push_back(m.GetParam<std::string>("message"));
                                           }));
  UI_HUD::denVisitors = {"bea", "cy"};
  DenManager::IsChangingDen = true;
  Show("bea", false, false);
  CoreMessageManager::SendMessage("LevelLoaded");
  EXPECT_EQ(UI_HUD::denVisitors.size(), 2u) << "another player's den keeps them";
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(DenManager::IsChangingDen);
  EXPECT_TRUE(net_.SentLines().empty());

  Show("kid", false, false);
  CoreMessageManager::SendMessage("LevelLoaded");
  EXPECT_TRUE(UI_HUD::denVisitors.empty());
  EXPECT_EQ(opened, std::vector<std::string>{"visitor"});
  EXPECT_EQ(net_.SentLines(), std::vector<std::string>{"mseGS"});
  den->DeinitInternal();
  CoreMessageManager::SendMessage("LevelLoaded");
  EXPECT_EQ(opened.size(), 1u) << "no longer listening";
}

}  // namespace
