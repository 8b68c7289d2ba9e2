/*
 * Builds the achievement requests. Both kinds of progress report share one helper and differ only
 * in their command, so the field order is written once. Each report takes a step of the account's
 * shared xorShifter, so the order of the calls decides which check value goes with which report;
 * collecting a reward leaves it alone.
 */
#include "net/requests/AchievementXtHandler.h"

#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

void SendProgress(const char* cmd, const AchievementXtHandler::Tags& tags, int32_t progress, const std::string& defId) {
  NetworkManager::Params params;
  // Four fields join the tags: count, progress, def id and check value. Two tags make six fields,
  // the first being "2".
  params.reserve(tags.size() + 4);
  params.push_back(Invariant::ToString(static_cast<int64_t>(tags.size())));
  params.insert(params.end(), tags.begin(), tags.end());
  params.push_back(Invariant::ToString(progress));
  params.push_back(defId);
  // Widened to 64 bits so that a value above 2147483647 is written as a positive number.
  params.push_back(Invariant::ToString(int64_t{UserInfo::Me::xorShifter.Shift()}));
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, true);
}

}  // namespace

void AchievementXtHandler::RequestAchievementProgress(const Tags& tags, const std::string& defId, int32_t increment) {
  SendProgress("qpr", tags, increment, defId);
}

void AchievementXtHandler::RequestAchievementWithSetProgress(const Tags& tags, int32_t progress,
                                                             const std::string& defId) {
  SendProgress("qpsp", tags, progress, defId);
}

void AchievementXtHandler::RequestCollectAchievement(const std::string& defId, bool debugForce) {
  NetworkManager::Params params{defId};
  if (debugForce) params.emplace_back("1");
  NetworkManager::MakeRequest("qc", std::move(params), true, false, true, true);
}
