/*
 * Builds a pack from a reply record and keeps its name state, announcement and member tables. Read
 * fills a fresh record in wire order and stamps lastUpdate, which NeedsUpdate later measures
 * against. The two member maps share the same records, so members are added, removed and cleared
 * in both together.
 */
#include "model/PackInfo.h"

#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "net/wire/XtReader.h"
#include "model/PackMemberInfo.h"

std::shared_ptr<PackInfo> PackInfo::Read(XtReader& reader) {
  auto pack = std::make_shared<PackInfo>();
  pack->packId = reader.ReadInt();
  if (pack->packId == 0) {
    // This short record leaves lastUpdate at its minimum, so NeedsUpdate stays true for it.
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
  // A record tells only approved or not; NEEDS_NEW_NAME comes in through SetName.
  pack->nameStatus = pack->moderated ? PackNameStatus::MODERATED : PackNameStatus::NEEDS_MODERATION;
  pack->memberCount = reader.ReadInt();
  pack->createdTime = DateTime::LocalFromUtc(reader.ReadUnixTimestamp());
  pack->SetAnnouncement(reader.ReadString());
  pack->crest = PackCrestInfo::FromReader(reader);
  pack->lastUpdate = DateTime::Now();
  return pack;
}

std::string PackInfo::NameForDisplay() const {
  if (IsModerated()) return name;
  return ItemDefs::LocalizedFormat(
      "41981", {UserInfo::DisplayUserName(ownerUserName, static_cast<UserNameStatus>(ownerUserNameStatus))});
}

void PackInfo::SetName(const std::string& newName, PackNameStatus status) {
  name = newName;
  nameStatus = status;
  // Both flags are derived from the status, so the three cannot disagree after a rename.
  moderated = status == PackNameStatus::MODERATED;
  needsNewName = status == PackNameStatus::NEEDS_NEW_NAME;
}

void PackInfo::SetAnnouncement(const std::string& text) {
  announcement = text;
  OnAnnouncementChanged(text);
}

int32_t PackInfo::MemberCount() const {
  return _packMembers.empty() ? memberCount : static_cast<int32_t>(_packMembers.size());
}

bool PackInfo::NeedsUpdate() const {
  if (lastUpdate == DateTime::MinValue()) return true;
  // Exactly 30 seconds still counts as fresh; 30.5 is stale.
  return (DateTime::Now() - lastUpdate).TotalSeconds() > 30.0;
}

std::vector<std::shared_ptr<PackMemberInfo>> PackInfo::PackMembers() const {
  std::vector<std::shared_ptr<PackMemberInfo>> out;
  out.reserve(_packMembers.size());
  for (const auto& [uuid, member] : _packMembers) out.push_back(member);
  return out;
}

std::shared_ptr<PackMemberInfo> PackInfo::GetMemberByUUID(const std::string& uuid) const {
  const auto it = _packMembers.find(uuid);
  return it == _packMembers.end() ? nullptr : it->second;
}

std::shared_ptr<PackMemberInfo> PackInfo::GetMemberByName(const std::string& userName) const {
  const auto it = _packMembersByUsername.find(userName);
  return it == _packMembersByUsername.end() ? nullptr : it->second;
}

void PackInfo::SetMemberByUUID(const std::string& uuid, const std::shared_ptr<PackMemberInfo>& member) {
  if (!member) return;
  // The key must equal the member's own uuid, because RemoveByName erases by the uuid in the
  // record.
  _packMembers[uuid] = member;
  _packMembersByUsername[member->userName] = member;
}

bool PackInfo::RemoveByName(const std::string& userName) {
  const auto it = _packMembersByUsername.find(userName);
  if (it == _packMembersByUsername.end()) return false;
  // The UUID entry goes first, while the iterator still gives access to the record that names it.
  if (it->second) _packMembers.erase(it->second->uuid);
  _packMembersByUsername.erase(it);
  return true;
}

void PackInfo::ClearMembers() {
  _packMembers.clear();
  _packMembersByUsername.clear();
}
