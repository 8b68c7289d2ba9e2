/*
 * Reads a pack record from consecutive reply fields and chooses the name to show for it. Field
 * order matters, since each read moves the cursor.
 */
#include "social/PackInfo.h"

#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "net/XtReader.h"

std::shared_ptr<PackInfo> PackInfo::Read(XtReader& reader) {
  auto pack = std::make_shared<PackInfo>();
  pack->packId = reader.ReadInt();
  // Fields "0" and "57" give pack 57 with memberCount still 0. Returning here leaves the cursor
  // right behind the short record.
  if (pack->packId == 0) {
    pack->packId = reader.ReadInt();
    return pack;
  }
  pack->alpha = reader.ReadInt();
  pack->locked = reader.ReadString() == "1";
  pack->ownerUserName = reader.ReadString();
  pack->ownerUserNameStatus = reader.ReadInt();
  pack->language = reader.ReadInt();
  pack->name = reader.ReadString();
  pack->moderated = reader.ReadString() == "1";
  pack->nameStatus = pack->moderated ? PackNameStatus::MODERATED : PackNameStatus::NEEDS_MODERATION;
  pack->memberCount = reader.ReadInt();
  pack->createdTime = DateTime::LocalFromUtc(reader.ReadUnixTimestamp());
  pack->announcement = reader.ReadString();
  pack->crest = PackCrestInfo::FromReader(reader);
  pack->lastUpdate = DateTime::Now();
  return pack;
}

std::string PackInfo::NameForDisplay() const {
  // An unapproved name is not shown; the text names the owner instead.
  if (moderated) return name;
  return ItemDefs::LocalizedFormat(
      "41981", {UserInfo::DisplayUserName(ownerUserName, static_cast<UserNameStatus>(ownerUserNameStatus))});
}
