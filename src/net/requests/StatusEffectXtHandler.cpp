/*
 * Sends the adding, updating and removal of status effects, and gives the local player's pets
 * their share of a strong mud effect. The pet part runs after the effect's own request has been
 * handed on and goes through PetXtHandler and NetActors.
 */
#include "net/requests/StatusEffectXtHandler.h"

#include <cmath>
#include <limits>
#include <memory>

#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "net/NetActors.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/PetXtHandler.h"
#include "util/InvariantNumber.h"

namespace {

constexpr const char* kMudEffectDefId = "52190";
constexpr const char* kMudPetEmoteDefId = "58261";

// A missing pet or one at level 0 or below gets neither the stat request nor the emote.
void RewardMuddyPet(const std::shared_ptr<PetInfo>& pet, Actor_Pet* actor) {
  if (!pet || pet->level() <= 0) return;
  PetXtHandler::RequestStatIncrease(pet->invId, PetStat::Mud, 1);
  NetActors::ShowPetEmote(actor, pet->invId, kMudPetEmoteDefId);
}

}  // namespace

int32_t StatusEffectXtHandler::AlphaPercent(float alpha) {
  const float product = alpha * 100.0f;
  // Converting a float outside the int32 range is undefined in C++, so the range is tested first.
  // 2^31 is exact as a float and itself too large, hence >=, while -2^31 still fits, hence a plain
  // <.
  constexpr float kLimit = 2147483648.0f;  // 2^31
  if (!std::isfinite(product) || product >= kLimit || product < -kLimit) return std::numeric_limits<int32_t>::min();
  // The cast drops the fraction: 0.999 gives 99, not 100.
  return static_cast<int32_t>(product);
}

void StatusEffectXtHandler::RequestStatusEffectAddOrUpdate(const std::string& effectDefID, float currentAlpha,
                                                           int32_t durationSecs, int32_t causeDefID) {
  NetworkManager::MakeRequest("=su",
                              {effectDefID, Invariant::ToString(AlphaPercent(currentAlpha)),
                               Invariant::ToString(durationSecs), Invariant::ToString(causeDefID)},
                              true, false, true, false);
  // Written as a negated comparison so that a NaN alpha also returns here; exactly 0.5 does not
  // count as strong.
  if (effectDefID != kMudEffectDefId || !(currentAlpha > 0.5f)) return;
  auto user = UserInfo::Me::User();
  if (!user) return;
  RewardMuddyPet(user->CurrentPetInfoPrimary(), NetActors::LocalAvatarPet(false));
  RewardMuddyPet(user->CurrentPetInfoSecondary(), NetActors::LocalAvatarPet(true));
}

void StatusEffectXtHandler::RequestStatusEffectRemove(const std::string& effectDefID) {
  NetworkManager::MakeRequest("=sr", {effectDefID}, true, false, true, false);
}
