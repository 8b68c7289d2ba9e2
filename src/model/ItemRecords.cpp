#include "model/ItemRecords.h"

#include "model/ItemDefs.h"
#include "net/wire/XtReader.h"

// These three copy like their siblings: an item record reply about a held hot-spot item copies
// the new record into the held one, which must not throw out of the reply's handling.
void UserVarInfo::CopyInto(ItemInfo& target) const {
  PurchasedItemInfo::CopyInto(target);
  if (auto* t = dynamic_cast<UserVarInfo*>(&target)) {
    t->value = value;
    t->timeStamp = timeStamp;
  }
}

void HotspotItemInfo::CopyInto(ItemInfo& target) const {
  PurchasedItemInfo::CopyInto(target);
  if (auto* t = dynamic_cast<HotspotItemInfo*>(&target)) t->colors_ = colors_;
}

void AchievementInfo::CopyInto(ItemInfo& target) const {
  ItemInfo::CopyInto(target);
  if (auto* t = dynamic_cast<AchievementInfo*>(&target)) t->progress = progress;
}

std::shared_ptr<PotionInfo> PotionInfo::FromServer(XtReader& reader) {
  const std::string defId = reader.ReadDefId();
  return FromServer(defId, reader);
}

std::shared_ptr<PotionInfo> PotionInfo::FromServer(const std::string& defId, XtReader& reader) {
  return InventoryItemInfo::FromServer<PotionInfo>(ItemDefs::GetDef(InventoryType::Potion, defId), reader);
}

void DenRoomItemInfo::Parse(XtReader& reader) {
  PurchasedItemInfo::Parse(reader);
  increasedDenSize = reader.ReadInt();
}

void DenRoomItemInfo::CopyInto(ItemInfo& target) const {
  PurchasedItemInfo::CopyInto(target);
  if (auto* t = dynamic_cast<DenRoomItemInfo*>(&target)) {
    t->audioInvId = audioInvId;
    t->increasedDenSize = increasedDenSize;
  }
}

void HotspotItemInfo::Parse(XtReader& reader) {
  PurchasedItemInfo::Parse(reader);
  colors_.Read(reader);
}
