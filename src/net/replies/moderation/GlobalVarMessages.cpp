/*
 * Decodes one global variable by element index; without fields the defaults stay.
 */
#include "net/replies/moderation/GlobalVarMessages.h"

#include "util/InvariantNumber.h"

GlobalVarGetMessage::GlobalVarGetMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  DefID = Data.At(2);
  Value = Invariant::ParseInt32(Data.At(3));
}
