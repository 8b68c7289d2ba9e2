/*
 * Builds the record class that fits a catalogue def and copies the def between records. Create
 * asks ItemDefs for the kind, so replaced hooks also steer which class is made.
 */
#include "model/ItemInfo.h"

#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "data/defs/BaseDef.h"

ItemInfo::~ItemInfo() = default;

// Only the shared pointer is copied; both records then refer to one def.
void ItemInfo::CopyInto(ItemInfo& target) const { target.def = def; }

namespace {

// The def, kept only when it is of the record's kind.
std::shared_ptr<BaseDef> DefOfKind(const std::shared_ptr<BaseDef>& def, InventoryType kind) {
  // Compares through the hook itself, so a mismatch yields null without a log entry.
  return def && ItemDefs::Hooks().inventoryItemType(*def) == kind ? def : nullptr;
}

}  // namespace

// Colours reach only the den, avatar and pet accessory records; for other kinds they are ignored.
// A null def counts as Unknown, so callers must expect a null result.
std::shared_ptr<ItemInfo> ItemInfo::Create(const std::shared_ptr<BaseDef>& def, const std::string& color1,
                                           const std::string& color2, const std::string& color3,
                                           const std::string& color4) {
  switch (ItemDefs::InventoryItemType(def.get())) {
    case InventoryType::DenAccessory:
      return std::make_shared<DenAccessoryInfo>(def, color1, color2, color3, color4);
    case InventoryType::Pet: {
      auto pet = std::make_shared<PetInfo>(def);
      // A pet made here gets -1 as its invId before anyone sees it.
      pet->invId = -1;
      return pet;
    }
    case InventoryType::AvatarAccessory:
    case InventoryType::PetAccessory:
      return std::make_shared<ClothingInfo>(def, color1, color2, color3, color4);
    case InventoryType::DenRoom:
      return std::make_shared<DenRoomItemInfo>(DefOfKind(def, InventoryType::DenRoom));
    case InventoryType::DenAudio:
      return std::make_shared<DenAudioItemInfo>(DefOfKind(def, InventoryType::DenAudio));
    case InventoryType::Potion:
      return std::make_shared<PotionInfo>(DefOfKind(def, InventoryType::Potion));
    case InventoryType::UserVar:
      return std::make_shared<UserVarInfo>(DefOfKind(def, InventoryType::UserVar));
    default:
      return nullptr;
  }
}
