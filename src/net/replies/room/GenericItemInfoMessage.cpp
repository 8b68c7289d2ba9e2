/*
 * Turns one reply into an item object by letting the inventory type choose which record parser
 * continues from the shared cursor. The owner id and type must be read first, since the parsers
 * start where those reads stop.
 */
#include "net/replies/room/GenericItemInfoMessage.h"

#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/defs/PurchasableEnums.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"

GenericItemInfoMessage::GenericItemInfoMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  OwnerDbuid = Data.ReadInt();
  ItemType = Data.ReadEnumInt<::InventoryType>();
  switch (ItemType) {
    case InventoryType::DenAccessory: {
      const std::string defId = Data.ReadDefId();
      Item = DenAccessoryInfo::FromServer(defId, Data);
      break;
    }
    // No def id is read here because the pet parser takes it from the reader itself.
    case InventoryType::Pet: Item = PetInfo::FromServer(Data); break;
    case InventoryType::AvatarAccessory:
      // The nested def id read completes before FromServer runs, so the parser starts on the field
      // after it.
      Item = ClothingInfo::FromServer(AvatarAccessoryChartData::GetDefWithDefID(Data.ReadDefId()), Data);
      break;
    case InventoryType::DenAudio: {
      const std::string defId = Data.ReadDefId();
      Item = DenAudioItemInfo::FromServer(defId, Data);
      break;
    }
    case InventoryType::PetAccessory:
      Item = ClothingInfo::FromServer(PetAccessoryChartData::GetDefWithDefID(Data.ReadDefId()), Data);
      break;
    case InventoryType::Potion: Item = PotionInfo::FromServer(Data); break;
    default:
      Dbg::LogError("Unable to parse item from trade generic item info message, since it's an invalid type! Type: " +
                    InventoryTypeName(ItemType));
  }
}

// Compares database user ids; a default-constructed message holds -1 as owner.
bool GenericItemInfoMessage::IsMine() const { return OwnerDbuid == UserInfo::Me::DbUserId; }
