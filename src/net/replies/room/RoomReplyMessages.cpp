/*
 * Fills the room reply payloads in their constructors, which read through Data once the base has
 * taken the fields. Only the wishing well reply also depends on static state, which can replace
 * the value on the wire.
 */
#include "net/replies/room/RoomReplyMessages.h"

#include <utility>

#include "core/GlobalSettingsEnums.h"
#include "net/connection/NetworkManager.h"

RoomJoinTutorialMessage::RoomJoinTutorialMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Success(Data.At(2) == "1") {}

RoomItemCreateMessage::RoomItemCreateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  UUID = Data.ReadString();
  ObjectDefId = Data.ReadDefId();
}

RoomItemUseMessage::RoomItemUseMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), ItemUUID(Data.ReadString()) {}

RoomPaintseedTreeMessage::RoomPaintseedTreeMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), AvailableToHarvest(Data.ReadBool()) {}

RoomDailyInteractableMessage::RoomDailyInteractableMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), InteractableAvailable(Data.ReadBool()) {}

RoomTrickOrTreatMessage::RoomTrickOrTreatMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  WasTreat = Data.ReadBool();
  BaseCandy = Data.ReadInt();
  MemberBonus = Data.ReadInt();
}

RoomWishingWellProgressMessage::RoomWishingWellProgressMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (useDebugOverride) {
    const NetworkManager* network = NetworkManager::instance();
    // A missing network manager counts as not production, so the override applies and the reply's
    // own value stays unread.
    if (!network || network->serverTier != ServerTier::PROD) {
      Completion = debugOverrideValue;
      return;
    }
    // The flag is shared by all instances, so later replies also use their own value until
    // ApplyOverride sets it again.
    useDebugOverride = false;
  }
  Completion = Data.ReadFloat();
}
