/*
 * Reads accessory lists from a reply, stores the items on the user and dresses the actors. Both
 * public methods take the same path: clear the user's list, read each item through ReadItem, then
 * equip it. Another player's items go on the one actor passed in, while the local player's go on
 * the actors that the reply names per item.
 */
#include "net/replies/clothing/ClothingItemReader.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/logging/Dbg.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "model/UserFitData.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

namespace {

// Compares the objects, not the names; a null user is never local.
bool IsLocal(const std::shared_ptr<UserInfo>& user) { return user && user == UserInfo::Me::User(); }

void UnequipAll(ActorInfo& actor) {
  // The loop runs over its own copy, so taking items off cannot disturb it.
  const ActorInfo::Accessories worn = actor.GetEquippedAccessories();
  for (const auto& accessory : worn) actor.SetEquipped(accessory, false);
}

// The ids of a '|'-separated wearer text; a part that is no integer is logged and skipped.
std::vector<int32_t> WearerIds(std::string_view text) {
  std::vector<int32_t> ids;
  // "12|x|15" gives 12 and 15 and logs "x"; "12|" gives just 12, because the loop ends once the
  // rest is empty.
  while (!text.empty()) {
    const size_t bar = text.find('|');
    const std::string_view part = text.substr(0, bar);
    int32_t id = 0;
    if (Invariant::TryParseInt32(part, id)) ids.push_back(id);
    else Dbg::LogError("Clothing wearer id is no integer: " + std::string(part));
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return ids;
}

// One item's def and record; none (logged) when the chart lacks the def.
std::shared_ptr<ClothingInfo> ReadItem(XtReader& reader, InventoryType chart, const char* what) {
  const std::string defId = reader.ReadDefId();
  auto def = ItemDefs::GetDef(chart, defId);
  // The record is parsed only together with its def. For an unknown id it stays unread, so the
  // callers have to stop instead of taking its fields for the next item.
  if (!def) {
    Dbg::LogError(std::string("ERROR: Failed to read ") + what + " clothing item! defID=" + defId + " NOT FOUND!");
    return nullptr;
  }
  return ClothingInfo::FromServer(std::move(def), reader);
}

void ReadFits(XtReader& reader, UserInfo& user, const AvatarInfo* avatar, bool local) {
  // The local player's fits are kept and added to.
  if (!local || !user.userFitData) user.userFitData = std::make_shared<UserFitData>();
  const std::string avatarDefId = avatar ? avatar->defID() : std::string();
  const int32_t count = reader.ReadInt();
  for (int32_t i = 0; i < count; ++i) user.userFitData->AddFitFromString(avatarDefId, reader.ReadString());
}

}  // namespace

void ClothingItemReader::CreateAvatarItemsFromData(XtReader& reader, const std::shared_ptr<UserInfo>& user,
                                                   const std::shared_ptr<AvatarInfo>& avatar, bool readFits) {
  if (!user) {
    Dbg::LogError("CreateAvatarItemsFromData: no user");
    return;
  }
  const bool local = IsLocal(user);
  const int32_t count = reader.ReadInt();
  user->ClearAvatarAccessories();
  if (!local && avatar) UnequipAll(*avatar);
  for (int32_t i = 0; i < count; ++i) {
    auto item = ReadItem(reader, InventoryType::AvatarAccessory, "avatar");
    if (!item) return;
    user->AddAvatarAccessory(item);
    if (!local) {
      if (avatar) avatar->SetEquipped(item, true);
      continue;
    }
    // This field exists only for the local player and is read for each item, even if its ids match
    // no avatar; such ids are passed over.
    for (const int32_t wearer : WearerIds(reader.ReadString()))
      if (auto worn = user->GetAvatarByInvId(wearer)) worn->SetEquipped(item, true);
  }
  if (readFits) ReadFits(reader, *user, avatar.get(), local);
}

void ClothingItemReader::CreatePetItemsFromData(XtReader& reader, const std::shared_ptr<UserInfo>& user,
                                                const std::shared_ptr<PetInfo>& pet) {
  const bool local = IsLocal(user);
  const int32_t count = reader.ReadInt();
  // Without a user the items are still read, and the given pet is still dressed.
  if (user) user->ClearPetClothing();
  if (!local && pet) UnequipAll(*pet);
  for (int32_t i = 0; i < count; ++i) {
    auto item = ReadItem(reader, InventoryType::PetAccessory, "pet");
    if (!item) return;
    if (user) user->AddPetAccessory(item);
    if (!local) {
      if (pet) pet->SetEquipped(item, true);
      continue;
    }
    // Being local implies a user, so the pointer needs no check here.
    for (const int32_t wearer : WearerIds(reader.ReadString()))
      if (auto worn = user->GetPetWithInvId(wearer, false)) worn->SetEquipped(item, true);
  }
}
