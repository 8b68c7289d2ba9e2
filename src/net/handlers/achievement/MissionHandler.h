#pragma once
// Handler of the mission and collection replies: the local account is updated first (a
// successful activation becomes the active mission, a claimed reward is marked, task progress is
// stored after the "mission_progressed" remote event, the collection item history is cached),
// then the payload is posted untagged by class.
#include <memory>

class CollectionCompletionStatusMessage;
class CollectionSubmitMessage;
class MissionActiveateMessage;
class MissionClaimRewardMessage;
class MissionUpdateProgressMessage;

namespace Xt {

class MissionHandler {
 public:
  static void HandleMissionActivated(const std::shared_ptr<MissionActiveateMessage>& message);
  static void HandleMissionClaimReward(const std::shared_ptr<MissionClaimRewardMessage>& message);
  static void HandleMissionUpdateProgress(const std::shared_ptr<MissionUpdateProgressMessage>& message);
  static void HandleCollectionSubmit(const std::shared_ptr<CollectionSubmitMessage>& message);
  static void HandleCollectionCompletionStatus(const std::shared_ptr<CollectionCompletionStatusMessage>& message);
};

}  // namespace Xt
