#include "model/ItemRecords.h"

#include "model/ItemDefs.h"
#include "net/XtReader.h"

void UserVarInfo::CopyInto(ItemInfo&) const { throw ItemNotImplemented("UserVarInfo.CopyInto is not implemented"); }
void HotspotItemInfo::CopyInto(ItemInfo&) const {
  throw ItemNotImplemented("HotspotItemInfo.CopyInto is not implemented");
}
void AchievementInfo::CopyInto(ItemInfo&) const {
  throw ItemNotImplemented("AchievementInfo.CopyInto is not implemented");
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
