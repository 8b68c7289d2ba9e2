/*
 * Fills den items that display an avatar or a pet. The item string names one of the local player's
 * own animals by inventory id, while den-state and use replies describe the animal in full, so
 * ParseAvatar builds a new record from them. Use goes the other way, setting the shown animal and
 * telling the server.
 */
#include "model/DenDisplayItemInfo.h"

#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "model/RecordRequests.h"
#include "util/InvariantNumber.h"

namespace {

// The block's accessories, appended to the shown record's equipped list without marks.
void ReadShownAccessories(XtReader& reader, InventoryType chart, ActorInfo& shown) {
  // A count of 0 or less reads nothing. Each def id precedes its item string because the def is
  // needed to make the record.
  const int32_t count = reader.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    const std::string defId = reader.ReadDefId();
    shown.AppendEquipped(InventoryItemInfo::FromServer<ClothingInfo>(ItemDefs::GetDef(chart, defId), reader));
  }
}

}  // namespace

// --- avatar display ---

void MyAvatarItemInfo::Parse(XtReader& inReader) {
  DenAccessoryInfo::Parse(inReader);
  AvatarInvId = inReader.ReadInt();
  const auto me = UserInfo::Me::User();
  // The pointer is null when there is no local user, but the id is kept.
  AvatarInfo = me ? me->GetAvatarByInvId(AvatarInvId) : nullptr;
}

void MyAvatarItemInfo::ParseDenStateResponseData(XtReader& inData) {
  DenAccessoryInfo::ParseDenStateResponseData(inData);
  ParseAvatar(inData, false);
}

void MyAvatarItemInfo::Use(const std::shared_ptr<::AvatarInfo>& inAvInfo) {
  // Clearing the display sends 0 as the shown id.
  AvatarInvId = inAvInfo ? inAvInfo->invId : 0;
  AvatarInfo = inAvInfo;
  RecordRequests::UseDenAccessory(invId, {Invariant::ToString(AvatarInvId)});
}

bool MyAvatarItemInfo::ParseAvatar(XtReader& inData, bool inFromOnUsed) {
  const std::string defId = inData.ReadDefId();
  if (defId == "0") {
    // Nothing shown: the block ends here.
    AvatarInfo = nullptr;
    // False means nothing is shown. No accessory count or closing integer is read in this case.
    return false;
  }
  // The member AvatarInfo hides the class of the same name here, so the type needs the leading
  // "::".
  auto shown = std::make_shared<::AvatarInfo>();
  shown->setDefID(defId);
  shown->Parse(inData);
  AvatarInfo = shown;
  Clothing.clear();
  ReadShownAccessories(inData, InventoryType::AvatarAccessory, *shown);
  // This integer is absent from a use reply; reading it there would consume a field that is not
  // part of the block.
  if (!inFromOnUsed) (void)inData.ReadInt();
  return true;
}

// --- pet display ---

void MyPetItemInfo::Parse(XtReader& inReader) {
  DenAccessoryInfo::Parse(inReader);
  PetInvId = inReader.ReadInt();
  const auto me = UserInfo::Me::User();
  PetInfo = me ? me->GetPetWithInvId(PetInvId, false) : nullptr;
}

void MyPetItemInfo::ParseDenStateResponseData(XtReader& inData) {
  DenAccessoryInfo::ParseDenStateResponseData(inData);
  ParseAvatar(inData);
}

void MyPetItemInfo::Use(const std::shared_ptr<::PetInfo>& inPetInfo) {
  PetInvId = inPetInfo ? inPetInfo->invId : 0;
  PetInfo = inPetInfo;
  RecordRequests::UseDenAccessory(invId, {Invariant::ToString(PetInvId)});
}

bool MyPetItemInfo::ParseAvatar(XtReader& inData) {
  const std::string defId = inData.ReadDefId();
  if (defId == "0") {
    PetInfo = nullptr;
    // The avatar version keeps its id when nothing is shown, whereas this one resets it as well.
    PetInvId = 0;
    return false;
  }
  auto shown = std::make_shared<::PetInfo>();
  shown->setDefID(defId);
  shown->Parse(inData);
  PetInfo = shown;
  Clothing.clear();
  ReadShownAccessories(inData, InventoryType::PetAccessory, *shown);
  (void)inData.ReadInt();
  return true;
}
