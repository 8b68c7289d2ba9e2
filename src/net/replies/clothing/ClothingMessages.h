#pragma once
// The clothing replies. Their constructors write the records into the player model as they read.
//   "ib", "ipb"  element 2 "1" for success; then balance, currency type, new inventory id
//   "ibc"        in sequence: result (1 = success); balance, currency type, inventory id, then
//                a count of custom-data entries, each key and text
//   "ii", "ipi"  the local player's whole accessory or pet-accessory list
//   "ilu"        user name, avatar id, then what that avatar wears with its fits (read only when
//                the avatar is known: "AvatarInfo is NULL" otherwise)
//   "ilc","iplc" element 2 the avatar (pet) id, 3 the user name, 4 and 5 the counts put on and
//                taken off, then those ids; ids the owner lacks are logged and skipped; a change
//                on the local player's current avatar is stored in the saved account list
//   "iplu"       user name; per pet of the pair: its id, its accessories when the pet is known,
//                one unused integer. A listed pet the model lacks ends the read there (what
//                follows belongs to that pet and would be misread as the second pet).
//   "iol"        the outfit count, then per outfit its length and ids; replaces the saved outfits
//   "ir", "ipr"  element 2 the gem balance, then the recycled ids, removed locally
//   "ira"        element 2 "1" for success, element 3 the gem balance
//   "iu", "ipu"  element 2 "1" for success
//   "icn"        in sequence: success ("1"), user name, name status
//   "iuf"        in sequence: success; avatar def id, accessory def id, the fit's eight integers
// Payloads of a user keep the user (none when the registry lacks it) and, as their tag, the
// user's game-server id in decimal.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/UserFitData.h"
#include "net/replies/XtMessage.h"
#include "util/misc/ItemCustomData.h"

class AvatarInfo;
class PetInfo;
class UserInfo;
enum class CurrencyType : int32_t;
enum class UserNameStatus : int32_t;

// A purchase: success, balance, currency and the new item's inventory id.
class ClothingBuyMessage : public XtMessage, public ISuccessMessage, public ICurrencyMessage,
                           public IInventoryIDMessage {
  KVRT_TYPE(ClothingBuyMessage, XtMessage, "ClothingBuyMessage")

 public:
  explicit ClothingBuyMessage(std::shared_ptr<const Fields> inData) : ClothingBuyMessage(std::move(inData), false) {}
  bool Success() const override { return success_; }
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override { return currency_; }
  int32_t InventoryID() const override { return inventoryId_; }

 protected:
  // The result as "1", or (custom purchases) as an integer read in sequence.
  ClothingBuyMessage(std::shared_ptr<const Fields> inData, bool resultAsInteger);
  bool success_ = false;
  int32_t balance_ = 0;
  ::CurrencyType currency_{};
  int32_t inventoryId_ = 0;
};

class PetClothingBuyMessage : public ClothingBuyMessage {
  KVRT_TYPE(PetClothingBuyMessage, ClothingBuyMessage, "PetClothingBuyMessage")

 public:
  explicit PetClothingBuyMessage(std::shared_ptr<const Fields> inData) : ClothingBuyMessage(std::move(inData)) {}
};

class ClothingBuyCustomMessage : public ClothingBuyMessage {
  KVRT_TYPE(ClothingBuyCustomMessage, ClothingBuyMessage, "ClothingBuyCustomMessage")

 public:
  explicit ClothingBuyCustomMessage(std::shared_ptr<const Fields> inData);
  ItemCustomData customData;
};

class ClothingInventoryMessage : public XtMessage {
  KVRT_TYPE(ClothingInventoryMessage, XtMessage, "ClothingInventoryMessage")

 public:
  explicit ClothingInventoryMessage(std::shared_ptr<const Fields> inData);
};

class PetClothingInventoryMessage : public XtMessage {
  KVRT_TYPE(PetClothingInventoryMessage, XtMessage, "PetClothingInventoryMessage")

 public:
  explicit PetClothingInventoryMessage(std::shared_ptr<const Fields> inData);
};

// Base of the payloads about one user's avatar or pets, tagged with the user's server id.
class ClothingUserMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(ClothingUserMessage, XtMessage, "ClothingUserMessage")

 public:
  const std::string& GetTag() const override { return IssUserIdString; }
  std::string Username;
  std::string IssUserIdString;
  std::shared_ptr<::UserInfo> User;

 protected:
  explicit ClothingUserMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
  // Looks the user up by Username; `logMiss` logs "UserInfo is NULL" when it is unknown.
  void FindUser(bool logMiss);
};

class ClothingInUseListMessage : public ClothingUserMessage {
  KVRT_TYPE(ClothingInUseListMessage, ClothingUserMessage, "ClothingInUseListMessage")

 public:
  explicit ClothingInUseListMessage(std::shared_ptr<const Fields> inData);
  std::shared_ptr<::AvatarInfo> AvatarInfo;
};

class ClothingChangedListMessage : public ClothingUserMessage {
  KVRT_TYPE(ClothingChangedListMessage, ClothingUserMessage, "ClothingChangedListMessage")

 public:
  explicit ClothingChangedListMessage(std::shared_ptr<const Fields> inData);
  std::shared_ptr<::AvatarInfo> AvatarInfo;
};

class PetClothingChangedListMessage : public ClothingUserMessage {
  KVRT_TYPE(PetClothingChangedListMessage, ClothingUserMessage, "PetClothingChangedListMessage")

 public:
  explicit PetClothingChangedListMessage(std::shared_ptr<const Fields> inData);
  std::shared_ptr<::PetInfo> PetInfo;
};

class PetClothingInUseListMessage : public ClothingUserMessage {
  KVRT_TYPE(PetClothingInUseListMessage, ClothingUserMessage, "PetClothingInUseListMessage")

 public:
  explicit PetClothingInUseListMessage(std::shared_ptr<const Fields> inData);
  std::shared_ptr<::PetInfo> PetInfoPrimary;
  std::shared_ptr<::PetInfo> PetInfoSecondary;

 private:
  // False when the pet is listed but unknown, which ends the read.
  bool ReadPet(std::shared_ptr<::PetInfo>& slot);
};

class ClothingOutfitListMessage : public XtMessage {
  KVRT_TYPE(ClothingOutfitListMessage, XtMessage, "ClothingOutfitListMessage")

 public:
  explicit ClothingOutfitListMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::vector<int32_t>> Outfits;
};

// Recycled items: the new gem balance and their ids.
class ClothingRecycleMessage : public XtMessage, public ICurrencyMessage {
  KVRT_TYPE(ClothingRecycleMessage, XtMessage, "ClothingRecycleMessage")

 public:
  explicit ClothingRecycleMessage(std::shared_ptr<const Fields> inData) : ClothingRecycleMessage(std::move(inData), false) {}
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override;
  std::vector<int32_t> InvIds;

 protected:
  ClothingRecycleMessage(std::shared_ptr<const Fields> inData, bool pets);

 private:
  int32_t balance_ = 0;
};

class PetClothingRecycleMessage : public ClothingRecycleMessage {
  KVRT_TYPE(PetClothingRecycleMessage, ClothingRecycleMessage, "PetClothingRecycleMessage")

 public:
  explicit PetClothingRecycleMessage(std::shared_ptr<const Fields> inData) : ClothingRecycleMessage(std::move(inData), true) {}
};

class ClothingRecycleAllMessage : public XtMessage, public ISuccessMessage, public ICurrencyMessage {
  KVRT_TYPE(ClothingRecycleAllMessage, XtMessage, "ClothingRecycleAllMessage")

 public:
  explicit ClothingRecycleAllMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override;

 private:
  bool success_ = false;
  int32_t balance_ = 0;
};

class ClothingUseMessage : public XtMessage, public ISuccessMessage {
  KVRT_TYPE(ClothingUseMessage, XtMessage, "ClothingUseMessage")

 public:
  explicit ClothingUseMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }

 private:
  bool success_ = false;
};

class PetClothingUseMessage : public ClothingUseMessage {
  KVRT_TYPE(PetClothingUseMessage, ClothingUseMessage, "PetClothingUseMessage")

 public:
  explicit PetClothingUseMessage(std::shared_ptr<const Fields> inData) : ClothingUseMessage(std::move(inData)) {}
};

class CustomAvatarClothingNameMessage : public XtMessage, public ISuccessMessage, public ITaggedMessage {
  KVRT_TYPE(CustomAvatarClothingNameMessage, XtMessage, "CustomAvatarClothingNameMessage")

 public:
  explicit CustomAvatarClothingNameMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  const std::string& GetTag() const override { return Username; }
  std::string Username;
  UserNameStatus Status{};

 private:
  bool success_ = false;
};

class ClothingUserFitMessage : public XtMessage, public ISuccessMessage {
  KVRT_TYPE(ClothingUserFitMessage, XtMessage, "ClothingUserFitMessage")

 public:
  explicit ClothingUserFitMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  std::string AvatarDefId;
  std::string AccessoryDefId;
  ::FitOffset FitOffset;

 private:
  bool success_ = false;
};
