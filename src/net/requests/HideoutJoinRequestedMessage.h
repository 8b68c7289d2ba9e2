#pragma once
// Posted under "Network.hj" by the pack hideout join request.
#include "core/messaging/Message.h"

class HideoutJoinRequestedMessage : public Message {
  KVRT_TYPE(HideoutJoinRequestedMessage, Message, "HideoutJoinRequestedMessage")
};
