#pragma once
// The pet replies. A pet record is a def id and the pet's fields; an own pet is the local
// player's pet of that inventory id (a miss logs "GetPetWithInvId: PetInfo with invId <id> not
// found" and leaves it absent). Payloads that change the player model read their whole reply
// first and change the model only after a complete read, so a reply cut short changes nothing.
//   "pb", "peb"  success; on success balance, currency type, pet count, then pet records (the
//                first always, further ones while fewer than the count), each added in front
//   "pr"         element 2 "1" for success, 3 the count N; on success 4 .. 3+N the recycled
//                pets (removed) and the gem balance after them (element 4 when N < 1); a
//                recycled active pet empties its slot and the account's id for it
//   "ps"         success; on success the server user id, the slot (secondary), then for the
//                local player the pet's inventory id, for another player a def id and, unless
//                "0", a pet record. Tagged with the user id
//   "pl"         user name, count, pet records added to that user at the end
//   "prn"        element 2 the owner's server user id ("0" failure), 3 pet id, 4 the new name
//   "pz"         user name, pet id (0 failure), then the pet's stats. Tagged with the pet id
//   "pzs"        pet id, sickness def id. Tagged with the pet id
//   "pt"         treasure kind (-1 none); currency: type and, when present, amount; else a gift id
//   "pes"        count; per pet its id, expedition def id, start (ms) and energy
//   "pec"        pet id, expedition def id, finished; when finished a gift id of the gift table
//   "pecm"       count, then per pet the four fields of "pec"
//   the adoption, egg, merge, level and fantasy replies as each class says
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"
#include "util/DateTime.h"

class AvatarInfo;
class ExpeditionDef;
class PetInfo;
class GiftInfo;
class UserInfo;
enum class CurrencyType : int32_t;
enum class InventoryType : int32_t;

class PetBuyMessage : public XtMessage, public ICurrencyMessage, public ISuccessMessage {
  KVRT_TYPE(PetBuyMessage, XtMessage, "PetBuyMessage")

 public:
  explicit PetBuyMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override { return currency_; }
  int32_t PetCount = 0;
  std::shared_ptr<::PetInfo> PetInfo;

 private:
  bool success_ = false;
  int32_t balance_ = 0;
  ::CurrencyType currency_{};
};

class PetEggBuyMessage : public PetBuyMessage {
  KVRT_TYPE(PetEggBuyMessage, PetBuyMessage, "PetEggBuyMessage")

 public:
  explicit PetEggBuyMessage(std::shared_ptr<const Fields> inData) : PetBuyMessage(std::move(inData)) {}
};

class PetRecycleMessage : public XtMessage, public ICurrencyMessage, public ISuccessMessage {
  KVRT_TYPE(PetRecycleMessage, XtMessage, "PetRecycleMessage")

 public:
  explicit PetRecycleMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override;
  std::vector<std::shared_ptr<::PetInfo>> RemovedPets;
  std::shared_ptr<::PetInfo> ActivePet;
  bool ForSecondaryPet = false;

 private:
  bool success_ = false;
  int32_t balance_ = 0;
};

class PetSwitchMessage : public XtMessage, public ISuccessMessage, public ITaggedMessage {
  KVRT_TYPE(PetSwitchMessage, XtMessage, "PetSwitchMessage")

 public:
  explicit PetSwitchMessage(std::shared_ptr<const Fields> inData);
  // A switch notice made on the device.
  PetSwitchMessage(bool success, std::shared_ptr<::PetInfo> pet, std::string userId);
  bool Success() const override { return success_; }
  const std::string& GetTag() const override { return UserID; }
  std::string UserID;
  bool ForSecondaryPet = false;
  std::shared_ptr<::PetInfo> PetInfo;

 private:
  bool success_ = false;
};

class PetListMessage : public XtMessage {
  KVRT_TYPE(PetListMessage, XtMessage, "PetListMessage")

 public:
  explicit PetListMessage(std::shared_ptr<const Fields> inData);
  std::string UserName;
};

class PetRenameMessage : public XtMessage, public ISuccessMessage, public ITaggedMessage {
  KVRT_TYPE(PetRenameMessage, XtMessage, "PetRenameMessage")

 public:
  explicit PetRenameMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  const std::string& GetTag() const override { return Username; }
  std::string Username;
  std::shared_ptr<::PetInfo> PetInfo;

 private:
  bool success_ = false;
};

// Base of the payloads about one pet, tagged with its inventory id (empty without a pet).
class PetTaggedMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(PetTaggedMessage, XtMessage, "PetTaggedMessage")

 public:
  const std::string& GetTag() const override { return tag_; }
  std::shared_ptr<::PetInfo> PetInfo;

 protected:
  PetTaggedMessage() = default;
  explicit PetTaggedMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
  void SetPet(std::shared_ptr<::PetInfo> pet);

 private:
  std::string tag_;
};

class PetStatUpdateMessage : public PetTaggedMessage, public ISuccessMessage {
  KVRT_TYPE(PetStatUpdateMessage, PetTaggedMessage, "PetStatUpdateMessage")

 public:
  explicit PetStatUpdateMessage(std::shared_ptr<const Fields> inData);
  // A notice made on the device: the pet's current stats as the old ones, success.
  explicit PetStatUpdateMessage(std::shared_ptr<::PetInfo> pet);
  bool Success() const override { return success_; }
  // The pet's stats before the update, in a record of their own (its `stats`; the header stays
  // free of the model's record headers).
  std::shared_ptr<const ::PetInfo> OldStats;

 private:
  bool success_ = false;
};

class PetSicknessMessage : public PetTaggedMessage {
  KVRT_TYPE(PetSicknessMessage, PetTaggedMessage, "PetSicknessMessage")

 public:
  explicit PetSicknessMessage(std::shared_ptr<const Fields> inData);
  std::string SicknessDefID;
};

class PetTreasureMessage : public XtMessage, public ISuccessMessage {
  KVRT_TYPE(PetTreasureMessage, XtMessage, "PetTreasureMessage")

 public:
  explicit PetTreasureMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return static_cast<int32_t>(GiftType) != -1; }
  InventoryType GiftType{};
  ::CurrencyType CurrencyType{};
  int32_t CurrencyAmount = 0;
  int32_t GiftInvId = 0;
};

class PetExpeditionStartMessage : public XtMessage {
  KVRT_TYPE(PetExpeditionStartMessage, XtMessage, "PetExpeditionStartMessage")

 public:
  struct PetData {
    int32_t PetInvId = 0;
    std::string ExpeditionDefId;
    DateTime StartTime;
    double PetEnergy = 0;
  };
  explicit PetExpeditionStartMessage(std::shared_ptr<const Fields> inData);
  std::vector<PetData> Pets;
};

class PetExpeditionCompleteMessage : public XtMessage {
  KVRT_TYPE(PetExpeditionCompleteMessage, XtMessage, "PetExpeditionCompleteMessage")

 public:
  explicit PetExpeditionCompleteMessage(std::shared_ptr<const Fields> inData);
  // One entry of "pecm", read from the reader.
  explicit PetExpeditionCompleteMessage(XtReader& reader);
  std::shared_ptr<PetInfo> Pet;
  std::shared_ptr<ExpeditionDef> Expedition;
  bool Finished = false;
  std::shared_ptr<GiftInfo> Gift;

 private:
  void Read(XtReader& reader);
};

class PetExpeditionCompleteMultiMessage : public XtMessage {
  KVRT_TYPE(PetExpeditionCompleteMultiMessage, XtMessage, "PetExpeditionCompleteMultiMessage")

 public:
  explicit PetExpeditionCompleteMultiMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<PetExpeditionCompleteMessage>> Pets;
};

class PetAdoptionTokenRedeemMessage : public XtMessage {
  KVRT_TYPE(PetAdoptionTokenRedeemMessage, XtMessage, "PetAdoptionTokenRedeemMessage")

 public:
  explicit PetAdoptionTokenRedeemMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::shared_ptr<PetInfo> Pet;
};

class PetAdoptionTokenMachineUsedMessage : public XtMessage {
  KVRT_TYPE(PetAdoptionTokenMachineUsedMessage, XtMessage, "PetAdoptionTokenMachineUsedMessage")

 public:
  explicit PetAdoptionTokenMachineUsedMessage(std::shared_ptr<const Fields> inData);
  std::shared_ptr<PetInfo> Pet;
};

class PetEggHatchMessage : public XtMessage {
  KVRT_TYPE(PetEggHatchMessage, XtMessage, "PetEggHatchMessage")

 public:
  explicit PetEggHatchMessage(std::shared_ptr<const Fields> inData);
  bool success = false;
  int32_t eggInvId = 0;
  std::string eggDefId;
  std::shared_ptr<PetInfo> petInfo;
};

class PetRoomEggHatchMessage : public XtMessage {
  KVRT_TYPE(PetRoomEggHatchMessage, XtMessage, "PetRoomEggHatchMessage")

 public:
  explicit PetRoomEggHatchMessage(std::shared_ptr<const Fields> inData);
  std::string eggDefId;
  std::shared_ptr<PetInfo> petInfo;
};

class PetMergeMessage : public XtMessage {
  KVRT_TYPE(PetMergeMessage, XtMessage, "PetMergeMessage")

 public:
  explicit PetMergeMessage(std::shared_ptr<const Fields> inData);
  bool success = false;
  std::shared_ptr<GiftInfo> pedestal;
};

class PetLevelPurchaseMessage : public XtMessage {
  KVRT_TYPE(PetLevelPurchaseMessage, XtMessage, "PetLevelPurchaseMessage")

 public:
  explicit PetLevelPurchaseMessage(std::shared_ptr<const Fields> inData);
  bool success = false;
};

// The new fantasy pets of a wish, a well use or a recycle: a count, then one or two records.
class PetFantasyPetsMessage : public XtMessage {
  KVRT_TYPE(PetFantasyPetsMessage, XtMessage, "PetFantasyPetsMessage")

 public:
  bool HasTwin() const { return FantasyPetTwin != nullptr; }
  std::shared_ptr<PetInfo> FantasyPet;
  std::shared_ptr<PetInfo> FantasyPetTwin;

 protected:
  explicit PetFantasyPetsMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
  void ReadPets(int32_t count);
  std::vector<int32_t> ReadIds();
};

class PetFantasyWishMessage : public PetFantasyPetsMessage {
  KVRT_TYPE(PetFantasyWishMessage, PetFantasyPetsMessage, "PetFantasyWishMessage")

 public:
  explicit PetFantasyWishMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t FailureStep = 0;
  std::vector<int32_t> RemovedCoinInvIds;
};

class PetFantasyWellUsedMessage : public PetFantasyPetsMessage {
  KVRT_TYPE(PetFantasyWellUsedMessage, PetFantasyPetsMessage, "PetFantasyWellUsedMessage")

 public:
  explicit PetFantasyWellUsedMessage(std::shared_ptr<const Fields> inData);
};

class PetFantasyRecycleMessage : public PetFantasyPetsMessage {
  KVRT_TYPE(PetFantasyRecycleMessage, PetFantasyPetsMessage, "PetFantasyRecycleMessage")

 public:
  explicit PetFantasyRecycleMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::vector<int32_t> RemovedFantasyPetInvIds;
};

class PetFantasyWishAvatarMessage : public XtMessage {
  KVRT_TYPE(PetFantasyWishAvatarMessage, XtMessage, "PetFantasyWishAvatarMessage")

 public:
  explicit PetFantasyWishAvatarMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t RemovedFantasyPetInvId = 0;
  int32_t RemovedWishingCoinInvId = -1;
  std::shared_ptr<::AvatarInfo> AvatarInfo;
  std::shared_ptr<PetInfo> RemovedFantasyPetInfo;
};

class PetFantasyRefineMessage : public XtMessage {
  KVRT_TYPE(PetFantasyRefineMessage, XtMessage, "PetFantasyRefineMessage")

 public:
  explicit PetFantasyRefineMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t CoinInvId = 0;
  int32_t errorStep = 0;
  bool IsAvatar = false;
  std::shared_ptr<::AvatarInfo> AvatarInfo;
  std::shared_ptr<::PetInfo> PetInfo;
};
