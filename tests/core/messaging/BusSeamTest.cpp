/*
 * Starts a SplashCore from templates and follows its messages through the seam between start-up
 * code and the message bus. Two listeners are registered while no bus exists; the core then
 * creates its managers, and the sends made on the way must reach both listeners in order. Stopping
 * the managers takes the bus out again, after which a send has no effect. The listeners and the
 * send hook are static state, so the test resets them before and after.
 */
#include <gtest/gtest.h>

#include "shared/CoreStatics.h"
#include "core/ManagerBase.h"
#include "core/CoreTestSupport.h"
#include "core/SplashCore.h"
#include "core/messaging/CoreBusSeam.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessages.h"
#include "core/messaging/MessageManager.h"
#include "engine/GameObject.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_ProgressScreen.h"

namespace {

class FinishingPlatformManager : public ManagerBase {
  KVRT_TYPE(FinishingPlatformManager, ManagerBase, "PlatformManager")

 public:
  FinishingPlatformManager() = default;
  FinishingPlatformManager(const FinishingPlatformManager& other) = default;
  bool HasFinishRoutine() override { return true; }
  // Yields once before it ends, so the core really has to wait for this manager to finish.
  Engine::Routine FinishRoutine() override { co_yield nullptr; }
};

// The start-up code's sends reach the bus once the core has started it, and listeners
// registered before the bus existed hear them.
TEST(CoreBusSeamTest, StartUpSendsReachTheBusItStarted) {
  std::vector<std::string> heard;
  TestRuntime t;
  ResetCoreStatics();
  CoreMessageManager::FastPlayModeReset();
  CoreMessageManager::AddListener<CoreFinishManagerMessage>(
      CoreEventID::OnCoreFinishManager, [&](CoreFinishManagerMessage& m) { heard.push_back("finish " + m.Name); });
  CoreMessageManager::AddListener(CoreEventID::CoreLoaded, [&](Message&) { heard.push_back("loaded"); });
  EXPECT_EQ(GetCoreBusSendHook(), nullptr);

  Engine::GameObject* go = Engine::GameObject::Create("SplashCore");
  // Inactive until the templates are assigned, because activating the object starts the core.
  go->SetActive(false);
  SplashCore* core = go->AddComponent<SplashCore>();
  core->progressScreenTemplate = coretest::MakeTemplate<UI_ProgressScreen>("ProgressScreen");
  core->messageManager = coretest::MakeTemplate<MessageManager>("MessageManagerTemplate");
  core->platformManager = coretest::MakeTemplate<FinishingPlatformManager>("PlatformManagerTemplate");
  go->SetActive(true);
  ASSERT_TRUE(t.rt().RunUntil([] { return SplashCore::Loaded(); }, 20));

  // The order matters: a manager's finish is announced before the core reports itself loaded.
  EXPECT_EQ(heard, (std::vector<std::string>{"finish PlatformManager", "loaded"}));
  ASSERT_NE(MessageManager::instance(), nullptr);
  EXPECT_EQ(MessageManager::instance()->name(), "MessageManager");
  EXPECT_EQ(CoreMessageManager::coreInstance(), MessageManager::instance());

  // Stopping the bus takes it out of the seam.
  core->DeinitManagers();
  EXPECT_EQ(MessageManager::instance(), nullptr);
  EXPECT_EQ(GetCoreBusSendHook(), nullptr);
  CoreBusSend(CoreEventID::CoreLoaded);
  // Still the two messages from the start-up: the send above found no bus and was dropped without
  // an error.
  EXPECT_EQ(heard.size(), 2u);

  // Both listeners refer to a local variable, so they must not stay registered once this function
  // returns.
  CoreMessageManager::FastPlayModeReset();
  ResetCoreStatics();
}

}  // namespace
