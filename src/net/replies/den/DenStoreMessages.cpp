/*
 * Parses the den shop replies, some in sequence and some by element index. The listing reply also
 * depends on shared state: the current shop and its owner in DenStoreXtHandler must already be set
 * when the message is constructed, because they decide how each record is read and whom it is
 * assigned to.
 */
#include "net/replies/den/DenStoreMessages.h"

#include "model/DenAccessoryInfo.h"
#include "model/InventoryItemInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/requests/DenStoreXtHandler.h"

DenStoreInfoMessage::DenStoreInfoMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  StoreState = Data.ReadString();
  const int32_t count = Data.ReadInt();
  const auto store = DenStoreXtHandler::CurrentDenStore();
  // With no current shop the listings are read as someone else's.
  const bool isOwner = store && store->isMine();
  const auto& owner = DenStoreXtHandler::_currentDenStoreOwner;
  for (int32_t i = 0; i < count; ++i) {
    auto entry = std::make_shared<DenStoreItemEntry>(Data, isOwner, false);
    if (entry->Info) entry->Info->setUserInfo(owner);
    Items.push_back(std::move(entry));
  }
}

DenStoreUpdateMessage::DenStoreUpdateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const std::string& result = Data.At(2);
  Success = result == "1";
  // A partial result leaves Success false, so callers must test both flags.
  PartialSuccess = result == "2";
  if (!Success && !PartialSuccess) return;
  NewState = Data.At(3);
  if (!PartialSuccess) return;
  // Moves from indexed to sequential reading: the count is at 4 and pair i starts at 5 + 2 * i.
  Data.SetCursor(4);
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    // The id needs its own statement, because the order in which function arguments are evaluated
    // is unspecified and both reads advance Data.
    const int32_t invId = Data.ReadInt();
    Pairs.emplace_back(invId, Data.ReadEnumInt<InventoryType>());
  }
}

// Name is read even on failure, so element 3 must be present.
DenStoreNameMessage::DenStoreNameMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Success(Data.At(2) == "1"), Name(Data.At(3)) {}

DenStoreBuyMessage::DenStoreBuyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Status = Data.ReadEnumInt<StatusResponse>();
  Success = Status == StatusResponse::Success;
  if (!Success) return;
  Username = Data.ReadString();
  IsMySale = Username == UserInfo::Me::UserName();
  StoreInvId = Data.ReadInt();
  // Only the buyer's reply has these two elements; reading them for the seller would shift the
  // listing.
  if (!IsMySale) {
    NewInvId = Data.ReadInt();
    NewState = Data.ReadString();
  }
  Item = std::make_shared<DenStoreItemEntry>(Data, IsMySale, true);
  // The listing's own id is replaced by the buyer's new one.
  if (!IsMySale && Item->Info) Item->Info->invId = NewInvId;
  NewCurrencyBalance = Data.ReadInt();
}
