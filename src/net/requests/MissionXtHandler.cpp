/*
 * Sends mission and collection requests through one helper whose last argument selects signing.
 * Activating a mission also runs a check that can send a progress report right behind it, so one
 * call may produce two requests.
 */
#include "net/requests/MissionXtHandler.h"

#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

void Send(const char* cmd, NetworkManager::Params params, bool signedRequest) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, signedRequest);
}

}  // namespace

// The order matters: the activation is sent before the check may report progress on the same
// mission.
void MissionXtHandler::RequestMissionActivate(const std::string& missionDefId) {
  Send("mia", {missionDefId}, false);
  CheckForCompletedProgress(missionDefId);
}

void MissionXtHandler::RequestMissionClaimReward(const std::string& missionDefId) {
  Send("micr", {missionDefId}, true);
}

void MissionXtHandler::RequestMissionUpdateProgress(const std::string& missionDefId, const std::string& taskDefId,
                                                    int32_t progress) {
  Send("miup", {missionDefId, taskDefId, Invariant::ToString(progress)}, true);
}

void MissionXtHandler::RequestCollectionSubmit(const std::string& collectionDefId) {
  Send("cs", {collectionDefId}, true);
}

void MissionXtHandler::RequestCollectionCompletionStatus() {
  // The test is for presence, so a history that is held but empty still asks "False".
  Send("ccs", {Invariant::ToString(!UserInfo::Me::CollectionItemHistoryCache().has_value())}, false);
}

void MissionXtHandler::RequestMissionReset_DEBUG(const std::string& missionDefId) {
  Send("mirpDEBUG", {missionDefId}, true);
}

void MissionXtHandler::RequestMissionComplete_DEBUG(const std::string& collectionDefId) {
  Send("micmDEBUG", {collectionDefId}, true);
}

// Any nonzero value of the variable counts, negative ones included, and the progress reported is
// 1. Other missions pass through without a request.
void MissionXtHandler::CheckForCompletedProgress(const std::string& missionDefId) {
  if (missionDefId == "81456" && UserInfo::Me::GetUserVar("63785") != 0)
    RequestMissionUpdateProgress("81456", "81458", 1);
}
