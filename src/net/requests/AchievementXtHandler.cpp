#include "net/requests/AchievementXtHandler.h"

#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

void AchievementXtHandler::RequestAchievementProgress(const std::string& tag, int32_t progress, const std::string& defId) {
  const uint32_t sequence = UserInfo::Me::xorShifter.Shift();
  NetworkManager::MakeRequest("qpr", {tag, Invariant::ToString(progress), defId, Invariant::ToString(int64_t{sequence})},
                              true, false, true, false);
}
