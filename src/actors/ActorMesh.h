#pragma once
// An actor's body, least form: the behaviour that marks the objects of an avatar's or pet's body,
// and the accessories attached to it, by the inventory id of the record each was made from.
// Taking one off removes it, refreshes the attachments (counted) and destroys the attachment.
// Whether the body and its accessories have finished building (set by the builder).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"

class ActorMesh : public SceneBehaviour {
  KVRT_TYPE(ActorMesh, SceneBehaviour, "ActorMesh")

 public:
  ActorMesh() = default;
  ActorMesh(const ActorMesh& other) = default;

  // False when no attachment was made from that record.
  bool RemoveAccessoryForItem(int32_t invId) {
    const auto it = std::find(attachedInvIds.begin(), attachedInvIds.end(), invId);
    if (it == attachedInvIds.end()) return false;
    attachedInvIds.erase(it);
    ++attachmentRefreshes;
    return true;
  }
  std::vector<int32_t> attachedInvIds;
  int attachmentRefreshes = 0;
  // True once the actor's body is built, and once its accessories are.
  bool finishedBuilding = false;
  bool finishedBuildingAccessories = false;
};
