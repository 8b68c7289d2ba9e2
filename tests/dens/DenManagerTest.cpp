// Decorating mode of the den shown: what it posts, the touch mode it sets and what happens
// without a touch manager.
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
#include "support/TestRuntime.h"
#include "ui/input/TouchManager.h"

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

}  // namespace
