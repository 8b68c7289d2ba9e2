// The shared helpers' account seams answered by the buddy table and the room's avatars.
#include "social/SocialHooks.h"

#include <gtest/gtest.h>

#include <memory>

#include "actors/ActorBase.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "model/UserInfo.h"
#include "social/BuddyInfo.h"
#include "social/BuddyManager.h"
#include "support/client/NetHarness.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"

namespace {

// Installs the social hooks and checks that the shared helpers then answer from live state: buddy
// questions from the buddy table, nearness from the registered avatars. Hooks, table and avatar
// registry are static, so TearDown clears all three before the base class does its own cleanup.
class SocialHooksTest : public modeltest::ModelTest {
 protected:
  void TearDown() override {
    SharedUtils::AccountEnv() = {};
    BuddyManager::Clear();
    AvatarManager::ClearRegistry();
    ModelTest::TearDown();
  }
  TestSupport::NetHarness net_;  // the runtime the avatar lives in
};

TEST_F(SocialHooksTest, BuddiesAndNearbyPlayersComeFromTheTableAndTheRoom) {
  InstallSocialHooks();
  auto bo = std::make_shared<BuddyInfo>(UserInfo::Create("Bo", UserNameStatus::Moderated, 12), OnlineStatus::ONLINE);
  bo->userName = "Bo";
  bo->SetFavorite(true);
  auto pip = std::make_shared<BuddyInfo>(UserInfo::Create("Pip", UserNameStatus::Moderated, 5), OnlineStatus::ONLINE);
  pip->userName = "Pip";
  BuddyManager::AddBuddy(bo);
  BuddyManager::AddBuddy(pip);

  EXPECT_TRUE(SharedUtils::IsBuddy(std::string("Bo")));
  EXPECT_TRUE(SharedUtils::IsBuddy(std::string("bo"))) << "buddy names compare in lower case";
  EXPECT_FALSE(SharedUtils::IsBuddy(std::string("Ann")));
  EXPECT_FALSE(SharedUtils::IsPlayerNearby(bo.get()));

  auto* actor = Engine::GameObject::Create("AvatarBo")->AddComponent<ActorBase>();
  // The actor shares Bo's user record, which links the avatar to the buddy.
  actor->userInfo = bo->user;
  AvatarManager::Register(actor);
  EXPECT_TRUE(SharedUtils::IsPlayerNearby(bo.get()));
  EXPECT_TRUE(SharedUtils::IsPlayerNearby(bo->user.get()));
  // Pip is online but has no avatar, so online status alone does not count as nearby.
  EXPECT_FALSE(SharedUtils::IsPlayerNearby(pip.get()));
  // No explicit unregistering: destroying the actor is enough to end the nearness.
  Engine::Object::DestroyImmediate(actor->gameObject());
  EXPECT_FALSE(SharedUtils::IsPlayerNearby(bo.get()));
}

}  // namespace
