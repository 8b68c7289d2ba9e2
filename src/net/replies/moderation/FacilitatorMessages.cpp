/*
 * Decodes the safety and service replies by fixed element index, and the captcha in sequence.
 * Several constructors also act at once on UserInfo::Me, the network manager or
 * FacilitatorReplyActions, so building such a payload from reply fields is itself the effect.
 * Within each of these, parsing comes before the first effect, because a bad field must fail while
 * the shared state is still unchanged. An empty field list returns early and leaves the defaults.
 */
#include "net/replies/moderation/FacilitatorMessages.h"

#include <utility>

#include "data/defs/PurchasableEnums.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/CaptchaMessage.h"
#include "util/InvariantNumber.h"

namespace {

constexpr size_t kGiftTypeAfter = 4;  // "cu" carries its gift type only beyond four elements

bool HasFields(const XtMessage& message) { return !message.Params().empty(); }

int32_t FacilitatorIntAt(const XtReader& data, int32_t index) { return Invariant::ParseInt32(data.At(index)); }

// The local limit named by an "isi" kind; none for another kind.
int32_t* InventoryLimit(const std::string& kind) {
  // Returns the address of the static limit so that the caller can raise it in place. The match is
  // exact, including case.
  if (kind == "avatar") return &UserInfo::Me::MaxAvatars;
  if (kind == "clothing") return &UserInfo::Me::MaxClothingItems;
  if (kind == "den") return &UserInfo::Me::MaxDenRooms;
  if (kind == "den_item") return &UserInfo::Me::MaxDenItems;
  return nullptr;
}

// Relies on the stored currencies being one unbroken run of CurrencyType values from Gems to
// EcoCredits; a new enumerator placed inside that run would count as stored. The value is cast
// straight from the reply, so it may match no enumerator.
bool IsStoredCurrency(CurrencyType type) {
  const auto value = static_cast<int32_t>(type);
  return value >= static_cast<int32_t>(CurrencyType::Gems) && value <= static_cast<int32_t>(CurrencyType::EcoCredits);
}

}  // namespace

FacilitatorChangeLanguageMessage::FacilitatorChangeLanguageMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (HasFields(*this)) LanguageId = static_cast<::LanguageId>(FacilitatorIntAt(Data, 2));
}

FacilitatorCurrencyUpdateMessage::FacilitatorCurrencyUpdateMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (!HasFields(*this)) return;
  CurrencyType = static_cast<::CurrencyType>(FacilitatorIntAt(Data, 2));
  CurrencyBalance = FacilitatorIntAt(Data, 3);
  // Four elements have indexes 0 to 3, so index 4 exists only from a size of five; otherwise the
  // gift type stays None.
  if (Params().size() > kGiftTypeAfter) CurrencyGiftType = static_cast<::CurrencyGiftType>(FacilitatorIntAt(Data, 4));
  // For other currencies the payload keeps the received balance, CurrencyChange stays 0 and the
  // local user is not touched.
  if (!IsStoredCurrency(CurrencyType)) return;
  // Must be taken before the update overwrites it: 100 before and 250 received give a change of
  // 150, and a lower balance gives a negative one.
  const int32_t before = UserInfo::Me::GetBalance(CurrencyType);
  UserInfo::Me::UpdateCurrency(CurrencyBalance, CurrencyType);
  CurrencyChange = CurrencyBalance - before;
}

FacilitatorDisciplineMessage::FacilitatorDisciplineMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (!HasFields(*this)) return;
  DisciplineType = Data.At(2);
  IsOn = Data.At(3) != "0";
  ExpiresInSeconds = FacilitatorIntAt(Data, 4);
  Reason = static_cast<DisciplineReason>(FacilitatorIntAt(Data, 5));
  // Parsed on its own line so that bad text in element 6 fails before any interaction flag
  // changes.
  const int32_t interactions = FacilitatorIntAt(Data, 6);
  UserInfo::Me::ParseInteractions(interactions);
  // Comes last because the action receives this object and needs its fields filled.
  FacilitatorReplyActions::ApplyDiscipline(*this);
}

FacilitatorInventorySizeIncreaseMessage::FacilitatorInventorySizeIncreaseMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (!HasFields(*this)) return;
  InventoryKind = Data.At(2);
  Amount = FacilitatorIntAt(Data, 3);
  // The amount is added, not stored: a limit of 200 and an amount of 50 give 250, and building the
  // same reply twice would add it twice.
  if (int32_t* limit = InventoryLimit(InventoryKind)) *limit += Amount;
}

FacilitatorVelmoraTimeMessage::FacilitatorVelmoraTimeMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (!HasFields(*this)) return;
  ServerTime = Invariant::ParseInt64(Data.At(2));
  if (NetworkManager* network = NetworkManager::instance()) network->OnVelmoraTime(ServerTime);
}

FacilitatorSuspendMessage::FacilitatorSuspendMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (!HasFields(*this)) return;
  Seconds = FacilitatorIntAt(Data, 2);
  // The reply has no reason field, so None is passed.
  FacilitatorReplyActions::DisplaySuspendedPopup(Seconds, DisciplineReason::None);
}

FacilitatorVersionMessage::FacilitatorVersionMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (HasFields(*this)) IsDraining = Data.At(2) == "1";
}

FacilitatorWarningMessage::FacilitatorWarningMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (!HasFields(*this)) return;
  UserId = FacilitatorIntAt(Data, 2);
  ChatSeverity = static_cast<::ChatSeverity>(FacilitatorIntAt(Data, 3));
  Risk = FacilitatorIntAt(Data, 4);
  ChatTag = FacilitatorIntAt(Data, 5);
}

CaptchaMessage::CaptchaMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  PrevReqValid = Data.ReadBool();
  // A valid previous answer ends the reading; images are read only after an invalid one.
  if (PrevReqValid) return;
  TopImage = Data.ReadString();
  BottomImage = Data.ReadString();
}
