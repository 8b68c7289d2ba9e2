#pragma once
// "aca", the world's current airdrop, read in sequence: a flag; when set, drop id, drop time
// (64-bit), item def id, colour index, room def id and the members-only flag, from which the
// drop record (with its prize colours) is made. No flag, no drop, and nothing more is read.
#include <memory>
#include <optional>

#include "net/replies/XtMessage.h"
#include "world/AirdropManager.h"

class GetCurrentAirdropsMessage : public XtMessage {
  KVRT_TYPE(GetCurrentAirdropsMessage, XtMessage, "GetCurrentAirdropsMessage")

 public:
  explicit GetCurrentAirdropsMessage(std::shared_ptr<const Fields> inData);

  std::optional<AirdropManager::AirdropData> currentDrop;
};
