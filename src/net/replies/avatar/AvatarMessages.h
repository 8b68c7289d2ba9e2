#pragma once
// The short avatar replies. Fields are numbered by element (2 the first payload field).
//   "ab"  AvatarBuyMessage: success ("1"); then the new avatar's inventory id, def id and name;
//         on success the local player gets the record with that name and the def's default look.
//   "ad"  AvatarDataMessage: in sequence user name, name status, name bar data, the avatar
//         record; the user and the avatar are found or created and the avatar takes the look.
//   "afp" AvatarFastPassMessage: success ("1") clears the local NeedsFastPass flag.
//   "ak"  AvatarKillMessage: the new gem balance, then the removed avatars' inventory ids.
//   "amp" AvatarMemberPromotionMessage: user name; the local player is promoted for element 3
//         days, another known player becomes a premium member.
//   "ap"  AvatarPaintMessage: no fields.
//   "ar"  AvatarRemoveMessage: the user id text; that user loses its current avatar.
//   "arn" AvatarRenameMessage: success (not "0", also the user id), inventory id, new name.
//   "as"  AvatarSwitchMessage: success ("1"), user id, inventory id; for another player the
//         look from element 5 on (see the constructor), which the local player's avatar keeps.
//   "a#"  AvatarPackUpdateMessage: user id, pack id (-1 none), then the crest.
//   "afl" AvatarFlightMessage: user id text, flying ("1").
//   "ans" AvatarNameBadgeSwitchMessage: user id, the name badge text; the model is not changed.
// Replies for users the registry lacks change nothing and are still posted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"
#include "model/PackCrestInfo.h"

class AvatarInfo;
class NameBadgeData;
enum class CurrencyType : int32_t;

class AvatarBuyMessage : public XtMessage, public ISuccessMessage {
  KVRT_TYPE(AvatarBuyMessage, XtMessage, "AvatarBuyMessage")

 public:
  AvatarBuyMessage() = default;
  explicit AvatarBuyMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  std::shared_ptr<::AvatarInfo> AvatarInfo;

 private:
  bool success_ = false;
};

class AvatarDataMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(AvatarDataMessage, XtMessage, "AvatarDataMessage")

 public:
  AvatarDataMessage() = default;
  explicit AvatarDataMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return IssUserIdString; }
  std::shared_ptr<AvatarInfo> AvInfo;
  std::string IssUserIdString;
};

class AvatarFastPassMessage : public XtMessage, public ISuccessMessage {
  KVRT_TYPE(AvatarFastPassMessage, XtMessage, "AvatarFastPassMessage")

 public:
  AvatarFastPassMessage() = default;
  explicit AvatarFastPassMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }

 private:
  bool success_ = false;
};

class AvatarKillMessage : public XtMessage, public ICurrencyMessage {
  KVRT_TYPE(AvatarKillMessage, XtMessage, "AvatarKillMessage")

 public:
  AvatarKillMessage() = default;
  explicit AvatarKillMessage(std::shared_ptr<const Fields> inData);
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override;
  std::vector<int32_t> RemovedInvIds;

 private:
  int32_t balance_ = 0;
};

class AvatarMemberPromotionMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(AvatarMemberPromotionMessage, XtMessage, "AvatarMemberPromotionMessage")

 public:
  AvatarMemberPromotionMessage() = default;
  explicit AvatarMemberPromotionMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return Username; }
  std::string Username;
};

class AvatarPaintMessage : public XtMessage {
  KVRT_TYPE(AvatarPaintMessage, XtMessage, "AvatarPaintMessage")

 public:
  AvatarPaintMessage() = default;
  explicit AvatarPaintMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
};

class AvatarRemoveMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(AvatarRemoveMessage, XtMessage, "AvatarRemoveMessage")

 public:
  AvatarRemoveMessage() = default;
  explicit AvatarRemoveMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return IssUserIdString; }
  std::string IssUserIdString;
};

class AvatarRenameMessage : public XtMessage, public ITaggedMessage, public ISuccessMessage {
  KVRT_TYPE(AvatarRenameMessage, XtMessage, "AvatarRenameMessage")

 public:
  AvatarRenameMessage() = default;
  explicit AvatarRenameMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return Username; }
  bool Success() const override { return success_; }
  std::string Username;
  int32_t AvatarInvId = 0;
  std::string NewName;

 private:
  bool success_ = false;
};

class AvatarSwitchMessage : public XtMessage, public ITaggedMessage, public ISuccessMessage {
  KVRT_TYPE(AvatarSwitchMessage, XtMessage, "AvatarSwitchMessage")

 public:
  AvatarSwitchMessage() = default;
  explicit AvatarSwitchMessage(std::shared_ptr<const Fields> inData);
  // Built from values, without a reply.
  AvatarSwitchMessage(bool success, std::string userIdString, std::shared_ptr<::AvatarInfo> avatar);
  const std::string& GetTag() const override { return IssUserIdString; }
  bool Success() const override { return success_; }
  std::string IssUserIdString;
  std::shared_ptr<::AvatarInfo> AvatarInfo;

 private:
  bool success_ = false;
};

class AvatarPackUpdateMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(AvatarPackUpdateMessage, XtMessage, "AvatarPackUpdateMessage")

 public:
  AvatarPackUpdateMessage() = default;
  explicit AvatarPackUpdateMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return Username; }
  std::string Username;
  int32_t PackId = 0;
  std::optional<PackCrestInfo> Crest;
};

class AvatarFlightMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(AvatarFlightMessage, XtMessage, "AvatarFlightMessage")

 public:
  AvatarFlightMessage() = default;
  explicit AvatarFlightMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return SfsUserId; }
  std::string SfsUserId;
  bool IsFlying = false;
};

class AvatarNameBadgeSwitchMessage : public XtMessage {
  KVRT_TYPE(AvatarNameBadgeSwitchMessage, XtMessage, "AvatarNameBadgeSwitchMessage")

 public:
  AvatarNameBadgeSwitchMessage() = default;
  explicit AvatarNameBadgeSwitchMessage(std::shared_ptr<const Fields> inData);
  std::string IssUserIdString;
  int32_t IssUserId = 0;
  std::shared_ptr<NameBadgeData> badgeData;
  bool IsMine = false;
};
