// The reset inside one runtime: the client started on the sample content, a reset asked for, the
// steps in their order, the keep rules, the state afterwards and the start again.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "core/Core.h"
#include "core/CoreBaseImpl.h"
#include "shared/CoreStatics.h"
#include "core/ErrorCode.h"
#include "shared/Reset.h"
#include "core/SplashCore.h"
#include "core/SplashError.h"
#include "core/TarDownloaderCore.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "model/UserInfo.h"
#include "support/ChartHost.h"
#include "support/client/SampleClient.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_Reset.h"
#include "util/core/CoreSharedUtils.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "world/RoomManager.h"

namespace {

// The class-level state of a client run, cleared before and after each test.
void ClearClientStatics() {
  // Statics outlive a TestRuntime, so without this a core or listener left by one test would be
  // visible to the next.
  ResetCoreStatics();
  CoreMessageManager::FastPlayModeReset();
  PersistentDataPathUtil::Reset();
}

class ClientResetTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearClientStatics(); }
  void TearDown() override { ClearClientStatics(); }

  // Returns a bool instead of asserting, so that the caller can attach its own log dump. It serves
  // both starts: the second call is a real wait only if the reset has cleared the loaded state.
  static bool Started(TestRuntime& t) {
    return RunFramesUntil(t, [] { return Core::Loaded(); },
                          {.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1), .maxFrames = 100000});
  }
  // No instance also describes the time before a reset begins, so callers must first see the
  // instance appear; otherwise this could report success too early.
  static bool ResetDone(TestRuntime& t) {
    return RunFramesUntil(t, [] { return !CoreReset::instance(); }, {.maxFrames = 2000});
  }
  // Looks at root objects only, by exact name. An object already marked for destruction counts as
  // gone, because the engine removes it later than the Destroy call.
  static bool Alive(const std::string& name) {
    for (Engine::GameObject* root : Engine::SceneManager::AllRootObjects())
      if (root->name() == name && !root->IsDestroyPending()) return true;
    return false;
  }
};

TEST_F(ClientResetTest, TearsDownKeepsTheSparedAndStartsAgainFromSplash) {
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TestRuntime t(1.0 / 60.0, TestSupport::SampleClientOptions(host));
  RegisterClientScenes();
  Engine::SceneManager::LoadScene(kFirstSceneName);
  ASSERT_TRUE(Started(t)) << t.log().Dump();

  // These two and "plain leftover" are all marked to survive scene loads, so that mark alone
  // cannot explain which ones remain after the reset.
  const char* spared[] = {"Old Chart holder", "Keep me (DO NOT DELETE)"};
  for (const char* name : spared) Engine::SceneManager::DontDestroyOnLoad(Engine::GameObject::Create(name));
  Engine::SceneManager::DontDestroyOnLoad(Engine::GameObject::Create("plain leftover"));
  // The user name and the changed start scene are seeded here so that the checks after the reset
  // have something to find cleared or restored.
  UserInfo::Create("somebody", UserNameStatus::Moderated);
  RoomManager::startScene = "Forest";
  // Marks where the log stands now, so the search for the steps skips lines written by the first
  // start.
  const size_t before = t.log().Lines().size();

  CoreSharedUtils::CoreReset(SplashError::NONE, ErrorCode::DisconnectPopupClosedReset());
  // This form of the request need not create the reset object at once, hence the wait of up to 600
  // frames.
  ASSERT_TRUE(RunFramesUntil(t, [] { return CoreReset::instance() != nullptr; }, {.maxFrames = 600})) << t.log().Dump();
  // A second reset while the first runs destroys itself in the same frame.
  Engine::GameObject* second = Engine::GameObject::Create("second");
  // The component reacts while it is being added, so the pending destruction can be checked
  // without running a frame.
  second->AddComponent<Reset>();
  EXPECT_TRUE(second->IsDestroyPending());
  // The duplicate must not have replaced the running instance.
  EXPECT_EQ(CoreReset::instance()->gameObject()->name(), "Reset-TarrowindBrightmoss");
  EXPECT_TRUE(CoreBase<Core>::IsResetting());
  EXPECT_TRUE(CoreBase<SplashCore>::IsResetting());

  ASSERT_TRUE(ResetDone(t)) << t.log().Dump();
  EXPECT_FALSE(CoreBase<Core>::IsResetting());
  EXPECT_FALSE(CoreBase<SplashCore>::IsResetting());
  EXPECT_EQ(RoomManager::startScene, "Main");
  EXPECT_TRUE(UserInfo::AllUserNames().empty());
  // Checked before any frame of the new start is run here, since that start opens bundles again.
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  for (const char* name : spared) EXPECT_TRUE(Alive(name)) << name;
  EXPECT_FALSE(Alive("plain leftover"));
  EXPECT_FALSE(Alive("second"));
  ASSERT_EQ(Engine::SceneManager::sceneCount(), 1);
  EXPECT_EQ(Engine::SceneManager::GetSceneAt(0)->name(), "Splash");

  // The log shows the steps in their order, once each.
  const std::vector<std::string> steps = {"Reset. splash error: NONE. error code: Code: 7",
                                          "Beginning Reset",
                                          "Reset instance already created. Destroyed",
                                          "Reset: loading scene in",
                                          "Reset: cores destroyed",
                                          "Destroying game object: plain leftover",
                                          "Reset: resources deleted",
                                          "Reset: loading Splash"};
  // The position only moves forward, which is what enforces the order. If "Beginning Reset" were
  // logged before the splash error line, the search for it would begin too late, run to the end of
  // the log and fail, and so would the steps after it.
  size_t at = before;
  const std::vector<Engine::RecordingLogSink::Line> lines = t.log().Lines();
  for (const std::string& step : steps) {
    SCOPED_TRACE(step);
    while (at < lines.size() && lines[at].message.find(step) == std::string::npos) ++at;
    EXPECT_LT(at, lines.size()) << t.log().Dump();
  }
  // Counted over the whole log: the duplicate must not have begun a reset of its own.
  EXPECT_EQ(t.log().Count("Beginning Reset"), 1u);

  // The client starts again from the first core.
  EXPECT_TRUE(Started(t)) << t.log().Dump();
  // Covers both starts and the reset between them, as the log is never cleared in this test.
  EXPECT_EQ(t.log().Count("", Engine::LogLevel::Exception), 0u) << t.log().Dump();
}

}  // namespace
