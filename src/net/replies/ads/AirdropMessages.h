#pragma once
// What the airdrop manager tells the world objects, posted under the class names: a drop
// happens now (with or without the flight in), and a drop is about to happen.
#include "core/messaging/Message.h"
#include "world/AirdropManager.h"

class TriggerAirdropMessage : public Message {
  KVRT_TYPE(TriggerAirdropMessage, Message, "TriggerAirdropMessage")

 public:
  TriggerAirdropMessage(const AirdropManager::AirdropData& inDropData, bool inPlayDropAnimation)
      : dropData(inDropData), playDropAnimation(inPlayDropAnimation) {}

  AirdropManager::AirdropData dropData;
  bool playDropAnimation = false;
};

class AirdropHappeningSoonMessage : public Message {
  KVRT_TYPE(AirdropHappeningSoonMessage, Message, "AirdropHappeningSoonMessage")

 public:
  explicit AirdropHappeningSoonMessage(bool inPlayAnimation) : playAnimation(inPlayAnimation) {}

  bool playAnimation = false;
};
