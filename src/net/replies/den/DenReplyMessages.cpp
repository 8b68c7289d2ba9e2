/*
 * Parses the den item, den room and den state replies into message fields inside their
 * constructors. Two reading styles are used: sequential reads that advance Data, for layouts with
 * variable-length records, and direct reads by element index, where element 2 is the first field.
 * A reader error thrown during construction means no message object comes into being, so a
 * half-filled one is never seen. Failed purchases and a failed recycle-all return early or skip
 * the balance, leaving it at 0.
 */
#include "net/replies/den/DenReplyMessages.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "data/defs/DenDefs.h"
#include "data/charts/StatusEffectChartData.h"
#include "model/DenAccessoryInfo.h"
#include "data/defs/PurchasableEnums.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "model/UserInfoMe.h"
#include "net/NetDens.h"
#include "util/InvariantNumber.h"

namespace {

// Direct reads of element `index` (a missing element throws XtReadError).
int32_t IntAt(const XtReader& data, int32_t index) { return Invariant::ParseInt32(data.At(index)); }

}  // namespace

DenItemListMessage::DenItemListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    const std::string defId = Data.ReadDefId();
    // The def is checked before Create touches the reader, because after an unknown def there is
    // no way to step to the next item.
    if (!ItemDefs::GetDef(InventoryType::DenAccessory, defId)) {
      // The record's length depends on the missing def: what follows cannot be found.
      Dbg::LogError("DenItemList: den item def " + defId + " not in DenAccessoryChartData; list read up to it");
      return;
    }
    // A null record is dropped, so the list holds no null entries and can be shorter than count.
    if (auto record = DenAccessoryInfo::Create(defId, Data)) DenAccessories.push_back(std::move(record));
  }
}

DenItemBuyMessage::DenItemBuyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.ReadBool();
  if (!success_) return;
  balance_ = Data.ReadInt();
  // The leading :: is needed because the member function CurrencyType hides the enum's name inside
  // this class.
  currency_ = Data.ReadEnumInt<::CurrencyType>();
  const std::string defId = Data.ReadDefId();
  DenItemInfo = DenAccessoryInfo::Create(defId, Data);
}

// Gives -1 when the purchase failed or no record was made, whereas a failed room purchase reports
// 0.
int32_t DenItemBuyMessage::InventoryID() const { return DenItemInfo ? DenItemInfo->invId : -1; }
::InventoryType DenItemBuyMessage::InventoryType() const { return ::InventoryType::DenAccessory; }
std::shared_ptr<PurchasedItemInfo> DenItemBuyMessage::ItemInfo() const { return DenItemInfo; }

DenRecycleMessage::DenRecycleMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  balance_ = IntAt(Data, 2);
  // There is no count on the wire: every element from index 3 to the end is an id. Six elements
  // give the ids at 3, 4 and 5; three elements give an empty list.
  for (int32_t i = 3; i < static_cast<int32_t>(Params().size()); ++i) RecycledInvIds.push_back(IntAt(Data, i));
}

::CurrencyType DenRecycleMessage::CurrencyType() const { return ::CurrencyType::Gems; }

DenItemRecycleAllMessage::DenItemRecycleAllMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  // The comparison is on the exact text, so anything but "1" is a failure and element 3 is not
  // touched.
  success_ = Data.At(2) == "1";
  if (success_) balance_ = IntAt(Data, 3);
}

::CurrencyType DenItemRecycleAllMessage::CurrencyType() const { return ::CurrencyType::Gems; }

DenItemUseMessage::DenItemUseMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  InvId = Data.ReadInt();
  // The tag is the id in decimal text, so an id of 42 is tagged "42".
  tag_ = Invariant::ToString(InvId);
}

DenRoomListMessage::DenRoomListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = IntAt(Data, 2);
  for (int32_t i = 0; i < count; ++i) {
    // Each room takes exactly five elements after the count: room 0 is at 3 to 7, room 1 at 8 to
    // 12.
    const int32_t b = 3 + 5 * i;
    const std::string& invId = Data.At(b);
    const std::string& defId = Data.At(b + 1);
    const int32_t audioInvId = IntAt(Data, b + 2);
    const int32_t sizeIncrease = IntAt(Data, b + 3);
    const std::string& metadata = Data.At(b + 4);
    auto def = ItemDefs::GetDef(InventoryType::DenRoom, defId);
    // The cast gives null both for a missing def and for one that is not a den def, so one test
    // covers both.
    if (!std::dynamic_pointer_cast<::DenDef>(def)) {
      Dbg::LogError("Invalid Den Def in DenRoomList --  invID=" + invId + "  defID=" + defId);
      // Skipping a single room works because the stride is fixed; the item list above has to stop
      // instead. The music id and size were already parsed, so a malformed number there throws
      // even for a room that would be skipped.
      continue;
    }
    auto room = std::make_shared<DenRoomItemInfo>(std::move(def));
    room->invId = Invariant::ParseInt32(invId);
    room->audioInvId = audioInvId;
    room->increasedDenSize = sizeIncrease;
    room->ParseMetaData(metadata);
    DenRooms.push_back(std::move(room));
  }
}

DenRoomBuyMessage::DenRoomBuyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.At(2) == "1";
  // On failure the currency and inventory id also keep their defaults.
  if (!success_) return;
  balance_ = IntAt(Data, 3);
  currency_ = static_cast<::CurrencyType>(IntAt(Data, 4));
  inventoryId_ = IntAt(Data, 5);
}

DenStateMessage::DenStateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  // DenStateErrorMessage inherits this constructor, so an error reply is parsed in the same way.
  StateList = ReadStates(Data);
}

DenStatusEffectMessage::DenStatusEffectMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const std::string& defId = Data.At(2);
  // Both "no effect" spellings bypass the chart lookup and leave StatusEffectDef null.
  if (!defId.empty() && defId != "-1") StatusEffectDef = StatusEffectChartData::GetDefWithDefID(defId);
}

DenPrivacyMessage::DenPrivacyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  UserName = Data.ReadString();
  Privacy = Data.ReadEnumInt<PrivacySetting>();
}

DenRoomCountMessage::DenRoomCountMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  NumUsersInDen = IntAt(Data, 2);
  EnteringDen = Data.At(3) == "1";
  UserName = Data.At(4);
}

DenSwitchMessage::DenSwitchMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  DenDefId = Data.At(2);
  InventoryID = IntAt(Data, 3);
  // DenDef is null when the id is unknown or names something other than a den; DenDefId still
  // keeps the received text. The :: picks the class, since the member DenDef hides it.
  DenDef = std::dynamic_pointer_cast<::DenDef>(ItemDefs::GetDef(InventoryType::DenRoom, DenDefId));
}

EpicDenListMessage::EpicDenListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = IntAt(Data, 2);
  // A count of 2 reads elements 3 and 4; a count larger than the elements present throws in At.
  for (int32_t i = 0; i < count; ++i) UserNames.push_back(Data.At(3 + i));
}

DenItemStateMessage::DenItemStateMessage(std::shared_ptr<DenItemState> state) : State(std::move(state)) {
  // Reads State rather than the parameter, which has been moved from. A null state leaves the tag
  // empty.
  if (State) tag_ = Invariant::ToString(NetDens::StateInvId(*State));
}
