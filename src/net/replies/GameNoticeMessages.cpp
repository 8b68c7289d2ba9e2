/*
 * Fills in the notice replies that need more than plain field assignment.
 */
#include "net/replies/GameNoticeMessages.h"

#include "util/InvariantNumber.h"

void DenItemUseMessage::SetInvId(int32_t invId) {
  InvId = invId;
  // GetTag returns a reference, so the text is stored.
  tag_ = Invariant::ToString(invId);
}

GlobalVarGetMessage::GlobalVarGetMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  DefID = Data.At(2);
  Value = Invariant::ParseInt32(Data.At(3));
}
