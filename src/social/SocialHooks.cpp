/*
 * Fills the account environment's callbacks with look-ups into the buddy and avatar managers. The
 * lambdas capture nothing and read the managers' state at each call, so later changes show without
 * installing again.
 */
#include "social/SocialHooks.h"

#include "actors/ActorBase.h"
#include "model/UserInfo.h"
#include "social/BuddyInfo.h"
#include "social/BuddyManager.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"

void InstallSocialHooks() {
  auto& env = SharedUtils::AccountEnv();
  env.getBuddyByUserName = [](const std::string& userName) { return BuddyManager::GetBuddyByUserName(userName); };
  env.isFavorite = [](const std::string& userName) { return BuddyManager::IsFavorite(userName); };
  env.hasAvatarForUserName = [](const std::string& userName) {
    // Entries without an actor or user info are passed over.
    for (const auto& [id, actor] : AvatarManager::registeredAvatars)
      if (actor && actor->userInfo && actor->userInfo->GetUserName(false) == userName) return true;
    return false;
  };
}
