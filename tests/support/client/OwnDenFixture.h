// The own den of a member for den tests: a runtime, the message bus, the local player "kid"
// (a member) shown in its own den and a running den item manager with small editing limits.
// Everything is torn down, and the manager's statics forgotten, when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/messaging/MessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"

namespace TestSupport {

class OwnDenFixture : public ::testing::Test {
 protected:
  OwnDenFixture() : OwnDenFixture(Engine::RuntimeOptions{}) {}
  // With build settings of its own (layer names, say) for the runtime.
  explicit OwnDenFixture(Engine::RuntimeOptions options) : t_(1.0 / 60.0, std::move(options)) {
    DenItemManager::Reset();
    DenItemManager::SetLimits(0.5f, 0.5f, 2.0f);
    bus_ = Engine::GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus_->InitInternal();
    bus_->Init();
    me_ = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    me_->accountType = AccountType::PremiumMember;
    UserInfo::Me::SetUser(me_);
    DenManager::SetShownDen(true, me_);
    manager_ = Engine::GameObject::Create("DenItemManager")->AddComponent<DenItemManager>();
    manager_->InitInternal();
  }
  ~OwnDenFixture() override {
    manager_->DeinitInternal();
    DenItemManager::Reset();
    DenManager::SetShownDen(false, nullptr);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    SharedUtils::ResetProcessCaches();
    bus_->DeinitInternal();
  }
  // Runtime options naming the den's physics layers: 15 "DenCollision", 16 "InteractableCollision".
  static Engine::RuntimeOptions DenLayers() {
    Engine::RuntimeOptions options;
    options.settings["layer.15"] = "DenCollision";
    options.settings["layer.16"] = "InteractableCollision";
    return options;
  }
  // A global chart holding only the den's room limit ("21811"), with the cached settings of
  // earlier tests forgotten (the fixture's end forgets them again).
  static void SetRoomLimit(int32_t limit) {
    SharedUtils::ResetProcessCaches();
    auto* globals = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals->SetInstance();
    auto def = std::make_shared<GlobalDef>();
    def->defID = "21811";
    def->intValue = limit;
    globals->CacheDef(def);
  }
  // The pending item changes as the "ds" request would carry them.
  static std::vector<std::string> Pending() {
    std::vector<std::string> out;
    for (const auto& state : DenItemManager::changedStates()) state->AddToServerResponse(out);
    return out;
  }

  TestRuntime t_;
  MessageManager* bus_ = nullptr;
  DenItemManager* manager_ = nullptr;
  std::shared_ptr<UserInfo> me_;
};

}  // namespace TestSupport
