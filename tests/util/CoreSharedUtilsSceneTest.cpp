// Scene clean-up requests and the activation helper: requests of one frame are carried out once
// in the next frame, immediate ones at once, and a loop stopped with the global runner's routines
// does not swallow later requests.
#include <gtest/gtest.h>

#include "core/CoreStatics.h"
#include "core/routines/GCR.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "support/TestRuntime.h"
#include "util/core/CoreSharedUtils.h"

namespace {

struct CleanUps {
  size_t unloads, collections;
  friend bool operator==(const CleanUps&, const CleanUps&) = default;
};
CleanUps Now() { return {Engine::Resources::unloadUnusedAssetsCount(), Engine::GC::collectCount()}; }

class ClearAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreStatics(); }
  void TearDown() override { ResetCoreStatics(); }
  TestRuntime t_;
};

TEST_F(ClearAssetsTest, RequestsOfAFrameCostOneUnloadAndAtMostOneCollection) {
  CoreSharedUtils::ClearAssets(false, true);
  CoreSharedUtils::ClearAssets(true, true);
  CoreSharedUtils::ClearAssets(false, true);
  EXPECT_EQ(Now(), (CleanUps{0, 0})) << "deferred";
  t_.Frames(1);
  EXPECT_EQ(Now(), (CleanUps{1, 1}));
  CoreSharedUtils::ClearAssets(false, true);
  t_.Frames(3);
  EXPECT_EQ(Now(), (CleanUps{2, 1})) << "no collection asked";
}

TEST_F(ClearAssetsTest, ImmediateRequestsRunAtOnce) {
  CoreSharedUtils::ClearAssets(false, false);
  EXPECT_EQ(Now(), (CleanUps{1, 0}));
  CoreSharedUtils::ClearAssets(true, false);
  EXPECT_EQ(Now(), (CleanUps{2, 1}));
}

TEST_F(ClearAssetsTest, StoppingForgetsPendingRequests) {
  CoreSharedUtils::ClearAssets(true, true);
  CoreSharedUtils::StopClearAssetsCoroutine();
  t_.Frames(2);
  EXPECT_EQ(Now(), (CleanUps{0, 0}));
}

TEST_F(ClearAssetsTest, ALoopStoppedWithTheRunnersRoutinesIsStartedAgain) {
  CoreSharedUtils::ClearAssets(false, true);
  t_.Frames(1);
  GCR::instance()->StopAllCoroutines();
  CoreSharedUtils::ClearAssets(true, true);
  t_.Frames(1);
  EXPECT_EQ(Now(), (CleanUps{2, 1}));
}

TEST(CoreSharedUtilsSetActiveTest, ChangesOnlyAnExistingObjectsOwnFlag) {
  TestRuntime t;
  Engine::GameObject* parent = Engine::GameObject::Create("Parent");
  Engine::GameObject* child = Engine::GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  CoreSharedUtils::SetActive(child, true);
  EXPECT_TRUE(child->activeSelf()) << "own flag, whatever the parent";
  CoreSharedUtils::SetActive(child, false);
  EXPECT_FALSE(child->activeSelf());
  CoreSharedUtils::SetActive(nullptr, true);
}

}  // namespace
