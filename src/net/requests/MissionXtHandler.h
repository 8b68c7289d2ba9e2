#pragma once
// Mission and collection requests, to the world extension, restarting the keep-alive: activate
// ("mia", unsigned; then the completed-progress check), claim ("micr"), task progress ("miup"),
// collection submission ("cs") and the debug resets ("mirpDEBUG", "micmDEBUG"), signed; the
// collection completion status ("ccs", unsigned) asks "True" while the account holds no cached
// collection item history, else "False".
#include <cstdint>
#include <string>

class MissionXtHandler {
 public:
  static void RequestMissionActivate(const std::string& missionDefId);
  static void RequestMissionClaimReward(const std::string& missionDefId);
  static void RequestMissionUpdateProgress(const std::string& missionDefId, const std::string& taskDefId,
                                           int32_t progress);
  static void RequestCollectionSubmit(const std::string& collectionDefId);
  static void RequestCollectionCompletionStatus();
  static void RequestMissionReset_DEBUG(const std::string& missionDefId);
  static void RequestMissionComplete_DEBUG(const std::string& collectionDefId);
  // Mission "81456" with the user variable "63785" set reports its task "81458" done at once.
  static void CheckForCompletedProgress(const std::string& missionDefId);
};
