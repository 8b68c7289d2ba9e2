/*
 * Decodes the pet replies, and many of the constructors also change the local user model: they
 * add, remove, rename or switch pets, or overwrite their stats. The usual path is to read fields
 * from Data, find the user or pet through UserInfo, change that shared record and keep a pointer
 * to it in the payload. Lists of pets or ids are read completely before the model changes, so a
 * failing read leaves it as it was. When the user or pet is not found, the model change is
 * skipped. The expedition, adoption, egg, merge and fantasy payloads only decode and look things
 * up.
 */
#include "net/replies/pet/PetMessages.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "data/charts/ExpeditionChartData.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/defs/PurchasableEnums.h"
#include "model/AvatarInfo.h"
#include "model/GiftInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "util/InvariantNumber.h"

namespace {

// Makes a separate record holding just the id and a copy of the stats, so later changes to the
// live pet do not alter the snapshot. Its other fields are not copied from the pet.
std::shared_ptr<const PetInfo> StatsOf(const PetInfo& pet) {
  auto copy = std::make_shared<PetInfo>(pet.invId);
  copy->stats = pet.stats;
  return copy;
}

// Gives null while there is no local user, so callers must check the result.
std::shared_ptr<PetInfo> OwnPet(int32_t invId) {
  auto me = UserInfo::Me::User();
  return me ? me->GetPetWithInvId(invId, true) : nullptr;
}

// Text that is not an integer gives null instead of an error, so callers treat it like an unknown
// user.
std::shared_ptr<UserInfo> UserByServerId(const std::string& text) {
  int32_t id = 0;
  return Invariant::TryParseInt32(text, id) ? UserInfo::GetBySfsUserId(id) : nullptr;
}

}  // namespace

// --- purchases ---

PetBuyMessage::PetBuyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.ReadBool();
  if (!success_) return;
  balance_ = Data.ReadInt();
  currency_ = Data.ReadEnumInt<::CurrencyType>();
  PetCount = Data.ReadInt();
  // The first record is read whatever the count, which keeps front() valid below; a count of 3
  // makes the loop read two more.
  std::vector<std::shared_ptr<::PetInfo>> pets{::PetInfo::FromServer(Data)};
  while (static_cast<int32_t>(pets.size()) < PetCount) pets.push_back(::PetInfo::FromServer(Data));
  PetInfo = pets.front();
  auto me = UserInfo::Me::User();
  // Without a local user the payload still carries the first pet, but none is added.
  if (!me) return;
  for (const auto& pet : pets) me->AddPet(pet, true, true);
}

// --- recycling ---

PetRecycleMessage::PetRecycleMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.ReadString() == "1";
  // Read before the flag is tested, so the count is consumed on failure too.
  const int32_t count = Data.ReadInt();
  if (!success_) return;
  // All ids and the balance are read before the first removal; a reply that fails halfway removes
  // nothing.
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < count; ++i) ids.push_back(Data.ReadInt());
  balance_ = Data.ReadInt();
  auto me = UserInfo::Me::User();
  if (!me) return;
  // Both active pets are taken before the loop, so the check below compares against those active
  // when the reply arrived.
  auto primary = me->CurrentPetInfoPrimary();
  auto secondary = me->CurrentPetInfoSecondary();
  for (const int32_t id : ids) {
    auto pet = me->GetPetWithInvId(id, true);
    if (pet) me->RemovePet(id);
    // An id with no matching pet is stored as null, which keeps RemovedPets in step with the ids
    // of the reply. Readers of the list must expect null entries.
    RemovedPets.push_back(pet);
  }
  const auto removed = [this](const std::shared_ptr<::PetInfo>& pet) {
    // Without this test an empty active slot would match a null entry in RemovedPets and count as
    // removed.
    if (!pet) return false;
    for (const auto& p : RemovedPets)
      if (p == pet) return true;
    return false;
  };
  if (removed(primary)) {
    ActivePet = primary;
    // The saved id and the user's current pet record the same choice, so they are cleared
    // together.
    UserInfo::Me::PetInvIdPrimary = 0;
    me->SetCurrentPetInfoPrimary(nullptr);
  } else if (removed(secondary)) {
    ActivePet = secondary;
    ForSecondaryPet = true;
    UserInfo::Me::PetInvIdSecondary = 0;
    me->SetCurrentPetInfoSecondary(nullptr);
  }
}

::CurrencyType PetRecycleMessage::CurrencyType() const { return ::CurrencyType::Gems; }

// --- switching ---

PetSwitchMessage::PetSwitchMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.ReadBool();
  if (!success_) return;
  UserID = Data.ReadString();
  ForSecondaryPet = Data.ReadBool();
  auto user = UserByServerId(UserID);
  // Stops before the pet fields are read; the payload then has the user id and slot but no pet.
  if (!user || !user->CurrentAvInfo) return;
  std::shared_ptr<::PetInfo> pet;
  // The rest of the reply depends on whose pet it is. For the local user it is just an inventory
  // id, looked up among the pets already held; for another user it is a def id followed by the
  // pet's record.
  if (user == UserInfo::Me::User()) {
    const int32_t invId = Data.ReadInt();
    // Id 0 means no pet: the lookup is skipped, but the 0 is still saved as the slot's id.
    if (invId != 0) pet = user->GetPetWithInvId(invId, true);
    (ForSecondaryPet ? UserInfo::Me::PetInvIdSecondary : UserInfo::Me::PetInvIdPrimary) = invId;
  } else {
    const std::string defId = Data.ReadDefId();
    if (defId != "0") {
      auto record = ::PetInfo::FromServer(defId, Data);
      // A pet already held is updated in place and only its appearance is copied, so pointers to
      // it elsewhere stay good. Only an unknown pet is added as a new record.
      if (auto held = user->GetPetWithInvId(record->invId, false)) {
        held->CopyAppearance(*record);
        pet = held;
      } else {
        user->AddPet(record);
        pet = record;
      }
    }
  }
  // May be null here; the setters below are then given null, as they are when an active pet is
  // recycled.
  PetInfo = pet;
  if (ForSecondaryPet) user->SetCurrentPetInfoSecondary(pet);
  else user->SetCurrentPetInfoPrimary(pet);
}

// For results made by code instead of a reply: it fills the fields and changes no user.
PetSwitchMessage::PetSwitchMessage(bool success, std::shared_ptr<::PetInfo> pet, std::string userId)
    : UserID(std::move(userId)), PetInfo(std::move(pet)), success_(success) {}

// --- lists and names ---

PetListMessage::PetListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  UserName = Data.ReadString();
  auto user = UserInfo::GetByUserName(UserName);
  if (!user) {
    Dbg::LogError("ERROR: HandlePetList called before user is known! userName=" + UserName);
    return;
  }
  const int32_t count = Data.ReadInt();
  std::vector<std::shared_ptr<::PetInfo>> pets;
  // Parsed into a local list first, so a record that fails to read leaves the user without a
  // partial set.
  for (int32_t i = 0; i < count; ++i) pets.push_back(::PetInfo::FromServer(Data));
  for (const auto& pet : pets) user->AddPet(pet);
}

PetRenameMessage::PetRenameMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const std::string ownerId = Data.ReadString();
  // The owner id doubles as the success flag: "0" means the rename failed, and nothing after it is
  // read.
  success_ = ownerId != "0";
  if (!success_) return;
  const int32_t petInvId = Data.ReadInt();
  const std::string name = Data.ReadString();
  auto owner = UserByServerId(ownerId);
  if (!owner) return;
  Username = owner->userName();
  PetInfo = owner->GetPetWithInvId(petInvId, true);
  // Renames the shared record itself, so other holders of this pet see the new name.
  if (PetInfo) PetInfo->SetLocalizedName(name);
}

// --- care ---

void PetTaggedMessage::SetPet(std::shared_ptr<::PetInfo> pet) {
  PetInfo = std::move(pet);
  // Built from the member because the parameter has just been moved from. A pet with inventory id
  // 1234 gets the tag "1234"; no pet gives an empty tag.
  tag_ = PetInfo ? Invariant::ToString(PetInfo->invId) : std::string();
}

PetStatUpdateMessage::PetStatUpdateMessage(std::shared_ptr<const Fields> inData)
    : PetTaggedMessage(std::move(inData)) {
  const std::string userName = Data.ReadString();
  const int32_t petInvId = Data.ReadInt();
  success_ = petInvId != 0;
  if (!success_) return;
  auto user = UserInfo::GetByUserName(userName);
  auto pet = user ? user->GetPetWithInvId(petInvId, true) : nullptr;
  // success_ is already true here, so a successful payload can still lack a pet, with an empty
  // tag.
  if (!pet) return;
  // The copy has its own cursor. The trial read moves only the copy, leaving Data at the start of
  // the stats block for the real read below.
  XtReader probe = Data;
  ::PetInfo::Stats trial;
  trial.Read(probe);  // a stats block cut short fails here, before the pet changes
  // Comes before the snapshot, so OldStats holds the pet's stats after this update and just before
  // the server's values replace them.
  pet->UpdateStats();
  OldStats = StatsOf(*pet);
  pet->stats.Read(Data);
  SetPet(pet);
}

PetStatUpdateMessage::PetStatUpdateMessage(std::shared_ptr<::PetInfo> pet) : success_(true) {
  // The snapshot must be taken before the next line moves the pointer away.
  if (pet) OldStats = StatsOf(*pet);
  SetPet(std::move(pet));
}

PetSicknessMessage::PetSicknessMessage(std::shared_ptr<const Fields> inData) : PetTaggedMessage(std::move(inData)) {
  const int32_t petInvId = Data.ReadInt();
  SicknessDefID = Data.ReadDefId();
  auto pet = OwnPet(petInvId);
  if (pet) {
    // Set before UpdateStats so that the update already runs with the new sickness.
    pet->stats.sicknessDefId = SicknessDefID;
    pet->UpdateStats();
  }
  SetPet(pet);
}

PetTreasureMessage::PetTreasureMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  GiftType = Data.ReadEnumInt<InventoryType>();
  // A type of -1 ends the reading, and the currency and gift fields keep their defaults.
  if (GiftType == static_cast<InventoryType>(-1)) return;
  if (GiftType == InventoryType::Currency) {
    CurrencyType = Data.ReadEnumInt<::CurrencyType>();
    // The amount is optional; a reply that ends after the currency leaves the default.
    if (Data.HasNext()) CurrencyAmount = Data.ReadInt();
  } else {
    GiftInvId = Data.ReadInt();
  }
}

// --- expeditions ---

PetExpeditionStartMessage::PetExpeditionStartMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    PetData pet;
    pet.PetInvId = Data.ReadInt();
    pet.ExpeditionDefId = Data.ReadDefId();
    pet.StartTime = Data.ReadUnixTimestamp();
    pet.PetEnergy = Data.ReadDouble();
    Pets.push_back(std::move(pet));
  }
}

PetExpeditionCompleteMessage::PetExpeditionCompleteMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Read(Data);
}

// Takes the caller's reader by reference, so its cursor ends up just past this pet's fields, where
// the next pet begins.
PetExpeditionCompleteMessage::PetExpeditionCompleteMessage(XtReader& reader) { Read(reader); }

void PetExpeditionCompleteMessage::Read(XtReader& reader) {
  const int32_t petInvId = reader.ReadInt();
  const std::string expeditionDefId = reader.ReadDefId();
  Finished = reader.ReadBool();
  // The gift id is present only for a finished expedition. Reading it regardless would, in a multi
  // reply, swallow the next pet's inventory id.
  const int32_t giftInvId = Finished ? reader.ReadInt() : 0;
  Pet = OwnPet(petInvId);
  Expedition = ExpeditionChartData::GetDefWithDefID(expeditionDefId);
  if (!Finished) return;
  // Uses find because indexing the table would insert an entry for an unknown id. The gift must
  // already be in the table, or Gift stays unset.
  auto it = UserInfo::Me::gifts.find(giftInvId);
  if (it != UserInfo::Me::gifts.end()) Gift = it->second;
}

PetExpeditionCompleteMultiMessage::PetExpeditionCompleteMultiMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  // Every element gets the same reader and continues where the previous one stopped.
  for (int32_t i = 0; i < count; ++i) Pets.push_back(std::make_shared<PetExpeditionCompleteMessage>(Data));
}

// --- adoption, eggs, merging, levels ---

PetAdoptionTokenRedeemMessage::PetAdoptionTokenRedeemMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  // The pet is only decoded here; this constructor does not add it to the user.
  if (Success) Pet = PetInfo::FromServer(Data);
}

PetAdoptionTokenMachineUsedMessage::PetAdoptionTokenMachineUsedMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Pet = PetInfo::FromServer(Data);
}

PetEggHatchMessage::PetEggHatchMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success = Data.ReadBool();
  if (!success) return;
  eggInvId = Data.ReadInt();
  eggDefId = Data.ReadDefId();
  petInfo = PetInfo::FromServer(Data);
}

PetRoomEggHatchMessage::PetRoomEggHatchMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  eggDefId = Data.ReadDefId();
  petInfo = PetInfo::FromServer(Data);
}

PetMergeMessage::PetMergeMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success = Data.ReadBool();
  // The second flag tells whether a gift record follows, and it is read only when the first one is
  // true.
  if (success && Data.ReadBool()) pedestal = GiftInfo::Create(Data);
}

PetLevelPurchaseMessage::PetLevelPurchaseMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success = Data.ReadBool();
}

// --- fantasy pets ---

void PetFantasyPetsMessage::ReadPets(int32_t count) {
  // A count of 0 leaves both pets unset, 1 fills FantasyPet and 2 fills the twin as well.
  if (count >= 1) FantasyPet = PetInfo::FromServer(Data);
  if (count >= 2) FantasyPetTwin = PetInfo::FromServer(Data);
}

std::vector<int32_t> PetFantasyPetsMessage::ReadIds() {
  std::vector<int32_t> ids;
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) ids.push_back(Data.ReadInt());
  return ids;
}

PetFantasyWishMessage::PetFantasyWishMessage(std::shared_ptr<const Fields> inData)
    : PetFantasyPetsMessage(std::move(inData)) {
  Success = Data.ReadBool();
  // One field with two meanings: the failed step when Success is false, otherwise the number of
  // pets that follow.
  const int32_t value = Data.ReadInt();
  if (!Success) {
    FailureStep = value;
    return;
  }
  ReadPets(value);
  // Has to come after ReadPets, since the ids follow the pet records.
  RemovedCoinInvIds = ReadIds();
}

PetFantasyWellUsedMessage::PetFantasyWellUsedMessage(std::shared_ptr<const Fields> inData)
    : PetFantasyPetsMessage(std::move(inData)) {
  ReadPets(Data.ReadInt());
}

PetFantasyRecycleMessage::PetFantasyRecycleMessage(std::shared_ptr<const Fields> inData)
    : PetFantasyPetsMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  ReadPets(Data.ReadInt());
  RemovedFantasyPetInvIds = ReadIds();
}

PetFantasyWishAvatarMessage::PetFantasyWishAvatarMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  RemovedFantasyPetInvId = Data.ReadInt();
  RemovedWishingCoinInvId = Data.ReadInt();
  AvatarInfo = ::AvatarInfo::FromServer(Data);
  // Only looks the pet up for the payload; it is not removed from the user here.
  RemovedFantasyPetInfo = OwnPet(RemovedFantasyPetInvId);
}

PetFantasyRefineMessage::PetFantasyRefineMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  // Holds the error step on failure and the coin's inventory id on success.
  const int32_t value = Data.ReadInt();
  if (!Success) {
    errorStep = value;
    return;
  }
  CoinInvId = value;
  // Selects which kind of record follows, so a successful reply fills either AvatarInfo or
  // PetInfo, not both.
  IsAvatar = Data.ReadBool();
  if (IsAvatar) AvatarInfo = ::AvatarInfo::FromServer(Data);
  else PetInfo = ::PetInfo::FromServer(Data);
}
