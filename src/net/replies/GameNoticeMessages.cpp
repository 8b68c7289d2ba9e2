#include "net/replies/GameNoticeMessages.h"

#include "util/InvariantNumber.h"

void DenItemUseMessage::SetInvId(int32_t invId) {
  InvId = invId;
  tag_ = Invariant::ToString(invId);
}
