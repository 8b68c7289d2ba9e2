#pragma once
// An actor's body, least form: the accessories attached to it, by the inventory id of the record
// each was made from. Taking one off removes it, refreshes the attachments (counted) and
// destroys the attachment.
#include <algorithm>
#include <cstdint>
#include <vector>

class ActorMesh {
 public:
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
};
