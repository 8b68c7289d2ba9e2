#pragma once
// Payloads of the room object replies, posted unchanged for the objects that asked. "rjt" is
// read by index (element 2 "1" is a success); the others in sequence from element 2. A reply
// shorter than its layout, or with text in a number field, throws the reader's errors.
#include <cstdint>
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"

// "rjt": whether the server lets the player into the tutorial.
class RoomJoinTutorialMessage : public XtMessage {
  KVRT_TYPE(RoomJoinTutorialMessage, XtMessage, "RoomJoinTutorialMessage")

 public:
  RoomJoinTutorialMessage() = default;
  explicit RoomJoinTutorialMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
};

// "ric": a room item spawned: its id and its room object's def id.
class RoomItemCreateMessage : public XtMessage {
  KVRT_TYPE(RoomItemCreateMessage, XtMessage, "RoomItemCreateMessage")

 public:
  RoomItemCreateMessage() = default;
  explicit RoomItemCreateMessage(std::shared_ptr<const Fields> inData);
  std::string UUID;
  std::string ObjectDefId;
};

// "riu": a room item was used; tagged with its id.
class RoomItemUseMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(RoomItemUseMessage, XtMessage, "RoomItemUseMessage")

 public:
  RoomItemUseMessage() = default;
  explicit RoomItemUseMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return ItemUUID; }
  std::string ItemUUID;
};

// "rpta": whether the level's paint-seed tree can be harvested.
class RoomPaintseedTreeMessage : public XtMessage {
  KVRT_TYPE(RoomPaintseedTreeMessage, XtMessage, "RoomPaintseedTreeMessage")

 public:
  RoomPaintseedTreeMessage() = default;
  explicit RoomPaintseedTreeMessage(std::shared_ptr<const Fields> inData);
  bool AvailableToHarvest = false;
};

// "rdia": whether a once-a-day world object can be used.
class RoomDailyInteractableMessage : public XtMessage {
  KVRT_TYPE(RoomDailyInteractableMessage, XtMessage, "RoomDailyInteractableMessage")

 public:
  RoomDailyInteractableMessage() = default;
  explicit RoomDailyInteractableMessage(std::shared_ptr<const Fields> inData);
  bool InteractableAvailable = false;
};

// "rttr": the outcome of a trick-or-treat stand.
class RoomTrickOrTreatMessage : public XtMessage {
  KVRT_TYPE(RoomTrickOrTreatMessage, XtMessage, "RoomTrickOrTreatMessage")

 public:
  RoomTrickOrTreatMessage() = default;
  explicit RoomTrickOrTreatMessage(std::shared_ptr<const Fields> inData);
  int64_t TotalCandy() const { return int64_t{BaseCandy} + MemberBonus; }
  bool WasTreat = false;
  int32_t BaseCandy = 0;
  int32_t MemberBonus = 0;
};

// "wp": the wishing well's completion (revealed from 1.0 on). A developer override, set with
// ApplyOverride, replaces the reply's value on every server tier but production; on production
// the override is switched off when a reply is read.
class RoomWishingWellProgressMessage : public XtMessage {
  KVRT_TYPE(RoomWishingWellProgressMessage, XtMessage, "RoomWishingWellProgressMessage")

 public:
  RoomWishingWellProgressMessage() = default;
  explicit RoomWishingWellProgressMessage(std::shared_ptr<const Fields> inData);
  bool WellRevealed() const { return Completion >= 1.0f; }
  void OverrideCompletion(float value) { Completion = value; }
  static void ApplyOverride(bool useOverride, float value) {
    useDebugOverride = useOverride;
    debugOverrideValue = value;
  }
  float Completion = 0;
  inline static bool useDebugOverride = false;
  inline static float debugOverrideValue = 0;
};
