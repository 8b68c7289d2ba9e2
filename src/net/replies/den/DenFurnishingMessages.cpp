/*
 * Decodes den furnishing replies mostly by absolute element index, with repeated records found by
 * a fixed stride from element 3. Records that parse themselves, the hot-spot and assigned-pet
 * states, are read through the cursor instead, which must first be placed after the count. Apart
 * from the den music list, which also clears the local player's music, the constructors only fill
 * their own payload.
 */
#include "net/replies/den/DenFurnishingMessages.h"

#include <algorithm>
#include <utility>

#include "core/logging/Dbg.h"
#include "data/defs/PurchasableEnums.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "model/UserInfoMe.h"
#include "net/NetDens.h"
#include "net/requests/DenRoomXtHandler.h"
#include "util/InvariantNumber.h"
#include "data/names/SongNameUtils.h"

namespace {

int32_t IntAt(const XtReader& data, int32_t index) { return Invariant::ParseInt32(data.At(index)); }
// Counts every element, including those before element 2, so the last valid index is one less than
// this.
int32_t Length(const XtReader& data) { return static_cast<int32_t>(data.Buffer().size()); }

}  // namespace

DenAudioListMessage::DenAudioListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = IntAt(Data, 2);
  for (int32_t i = 0; i < count; ++i) {
    // Five elements per song: the third song (i = 2) starts at 13 and ends at 17.
    const int32_t b = 3 + 5 * i;
    DenAudioInvIds.push_back(IntAt(Data, b));
    // Pushed even when the lookup finds nothing, which keeps the five vectors parallel: one index
    // means the same song in each.
    DenAudioDefs.push_back(ItemDefs::GetDef(InventoryType::DenAudio, Data.At(b + 1)));
    CustomUUIDs.push_back(Data.At(b + 2));
    CustomNames.push_back(SongNameUtils::getLocalizedNameFromCombinedDefId(Data.At(b + 3)));
    CreatorUsernames.push_back(Data.At(b + 4));
  }
  // A malformed reply throws before this point and leaves the player's current music in place.
  if (const auto me = UserInfo::Me::User()) me->ClearDenAudio();
}

DenAudioBuyMessage::DenAudioBuyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.At(2) == "1";
  // After a refusal Def and audioItemInfo stay null and the numbers stay 0, so check Success
  // before using them.
  if (!success_) return;
  currency_ = static_cast<::CurrencyType>(IntAt(Data, 3));
  balance_ = IntAt(Data, 4);
  inventoryId_ = IntAt(Data, 5);
  Def = ItemDefs::GetDef(InventoryType::DenAudio, Data.At(6));
  audioItemInfo = std::make_shared<DenAudioItemInfo>(Def);
  audioItemInfo->invId = inventoryId_;
  // The match is exact: with 10 elements the custom fields are 7 to 9, and a reply of any other
  // length leaves them unset.
  if (Length(Data) != 10) return;
  audioItemInfo->CustomUUID = Data.At(7);
  audioItemInfo->CustomName = SongNameUtils::getLocalizedNameFromCombinedDefId(Data.At(8));
  audioItemInfo->CreatorUserName = Data.At(9);
}

DenAudioSwitchMessage::DenAudioSwitchMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  // Read for both forms, so element 1 must be a number even when element 3 replaces it below.
  InvId = IntAt(Data, 1);
  AudioDefID = Data.At(2);
  if (Length(Data) < 7) return;
  InvId = IntAt(Data, 3);
  AudioUUID = Data.At(4);
  AudioName = SongNameUtils::getLocalizedNameFromCombinedDefId(Data.At(5));
  CreatorUsername = Data.At(6);
}

DenHotspotItemListMessage::DenHotspotItemListMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const int32_t count = IntAt(Data, 2);
  for (int32_t i = 0; i < count; ++i) {
    // Six elements per item: the second item starts at 9 and its colours are 11 to 14.
    const int32_t b = 3 + 6 * i;
    const int32_t invId = IntAt(Data, b);
    auto def = ItemDefs::GetDef(InventoryType::Hotspot, Data.At(b + 1));
    // The colours are fetched before the def is checked, so a truncated entry fails even if its
    // def is unknown.
    const std::string &c1 = Data.At(b + 2), &c2 = Data.At(b + 3), &c3 = Data.At(b + 4), &c4 = Data.At(b + 5);
    // The fixed stride makes skipping harmless to later entries, but Items can end up shorter than
    // the count.
    if (!def) continue;
    auto item = std::make_shared<HotspotItemInfo>(std::move(def));
    item->invId = invId;
    item->SetColors(c1, c2, c3, c4);
    Items.push_back(std::move(item));
  }
  // Stable, so items with equal ids keep their reply order.
  std::stable_sort(Items.begin(), Items.end(), [](const auto& a, const auto& b) { return a->invId < b->invId; });
}

DenHotspotStateMessage::DenHotspotStateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = IntAt(Data, 2);
  if (count <= 0) return;  // a reply of no locations may end at its count
  // Each state starts where the previous one stopped, so the cursor has to be on the first one
  // before the loop.
  Data.SetCursor(3);
  for (int32_t i = 0; i < count; ++i) States.push_back(HotspotLocationState::FromServerMessage(Data));
}

DenHotspotItemBuyMessage::DenHotspotItemBuyMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  success_ = Data.At(2) == "1";
  if (!success_) return;
  // Balance comes before currency type here, the reverse of the den music purchase.
  balance_ = IntAt(Data, 3);
  currency_ = static_cast<::CurrencyType>(IntAt(Data, 4));
  inventoryId_ = IntAt(Data, 5);
}

DenPetPerchStateMessage::DenPetPerchStateMessage(int32_t inventoryId, bool added, int32_t perchIndex,
                                                 int32_t issUserId, int32_t petInventoryId, bool isTeleport)
    : InventoryId(inventoryId),
      Added(added),
      PerchIndex(perchIndex),
      IssUserId(issUserId),
      PetInventoryId(petInventoryId),
      IsTeleport(isTeleport) {
  // The prefix keeps the two id spaces apart: assigned pet 42 is tagged "invId42", while user 42
  // is tagged "42".
  tag_ = issUserId == DenRoomXtHandler::ASSIGNED_PERCH_USER_ID ? "invId" + Invariant::ToString(petInventoryId)
                                                               : Invariant::ToString(issUserId);
}

DenPetPerchStatesMessage::DenPetPerchStatesMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const bool teleport = Data.At(2) == "1";
  const int32_t length = Length(Data);
  int32_t b = 3;
  // There is no count, so the length decides. With 15 elements, groups start at 3 and 8; 13 + 5
  // exceeds 15, so the loop stops with two perches and two elements left over. The single teleport
  // flag is copied into each perch.
  for (; b + 5 <= length; b += 5)
    PerchInfos.push_back(std::make_shared<DenPetPerchStateMessage>(IntAt(Data, b), Data.At(b + 1) == "1",
                                                                   IntAt(Data, b + 2), IntAt(Data, b + 3),
                                                                   IntAt(Data, b + 4), teleport));
  if (b < length)
    Dbg::LogError("DenPetPerchStates: incomplete last perch of " + Invariant::ToString(length - b) +
                  " elements dropped");
}

DenAssignedPetsMessage::DenAssignedPetsMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = IntAt(Data, 2);
  // Also keeps a negative count away from the cast to size_t below, where it would become
  // enormous.
  if (count <= 0) return;
  Data.SetCursor(3);
  // Capped by the reply's length so that an inflated count can't force a huge allocation; the loop
  // still runs to the full count.
  States.reserve(static_cast<size_t>(std::min(count, Length(Data))));
  for (int32_t i = 0; i < count; ++i) States.push_back(NetDens::ReadAssignedPetState(Data));
}

ColorCloudUseMessage::ColorCloudUseMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  UserId = IntAt(Data, 2);
}

ColorCloudPaintMessage::ColorCloudPaintMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  UserId = IntAt(Data, 2);
  Color1DefId = Data.At(3);
  Color2DefId = Data.At(4);
}
