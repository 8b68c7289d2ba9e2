#pragma once
// Payloads of the pack replies, read from element 2 (flags true only for "1"). Pack, member and
// invitation records are read with their own readers (social/); a record that ends early or a
// number field that does not read fails the reply in the reader, before anything is posted.
// Tags: "#pg" and "#pm" the pack id in decimal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/IMessage.h"
#include "data/defs/PurchasableEnums.h"
#include "net/replies/XtMessage.h"

struct PackInfo;
struct PackMemberInfo;
struct PackJoinRequestInfo;
class PackFeedInfo;
class PackPointsDef;
enum class PackResponse : int32_t;

// "#pcn", "#pcv" and "#pas": the result code.
class PackResponseMessage : public XtMessage {
  KVRT_TYPE(PackResponseMessage, XtMessage, "PackResponseMessage")

 public:
  explicit PackResponseMessage(std::shared_ptr<const Fields> inData);
  PackResponse Response{};
};

class PackNameCheckMessage : public PackResponseMessage {
  KVRT_TYPE(PackNameCheckMessage, PackResponseMessage, "PackNameCheckMessage")

 public:
  using PackResponseMessage::PackResponseMessage;
};

class PackCrestCheckMessage : public PackResponseMessage {
  KVRT_TYPE(PackCrestCheckMessage, PackResponseMessage, "PackCrestCheckMessage")

 public:
  using PackResponseMessage::PackResponseMessage;
};

class PackAnnouncementMessage : public PackResponseMessage {
  KVRT_TYPE(PackAnnouncementMessage, PackResponseMessage, "PackAnnouncementMessage")

 public:
  using PackResponseMessage::PackResponseMessage;
};

// "#pc": success; then the member and the pack record, or on failure the result code.
class PackCreateMessage : public XtMessage {
  KVRT_TYPE(PackCreateMessage, XtMessage, "PackCreateMessage")

 public:
  explicit PackCreateMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::shared_ptr<PackMemberInfo> Member;
  std::shared_ptr<PackInfo> Pack;
  PackResponse Response{};
};

class PackCrestChangeMessage : public XtMessage {
  KVRT_TYPE(PackCrestChangeMessage, XtMessage, "PackCrestChangeMessage")

 public:
  explicit PackCrestChangeMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
};

class PackGetMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(PackGetMessage, XtMessage, "PackGetMessage")

 public:
  explicit PackGetMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return tag_; }
  std::shared_ptr<PackInfo> Pack;

 private:
  std::string tag_;
};

// "#pj": success; then the member record and, unless the next field is "0", the pack record.
class PackJoinMessage : public XtMessage {
  KVRT_TYPE(PackJoinMessage, XtMessage, "PackJoinMessage")

 public:
  explicit PackJoinMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::shared_ptr<PackMemberInfo> Member;
  std::shared_ptr<PackInfo> Pack;
};

class PackMembersMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(PackMembersMessage, XtMessage, "PackMembersMessage")

 public:
  explicit PackMembersMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return tag_; }
  int32_t PackId = 0;
  std::vector<std::shared_ptr<PackMemberInfo>> Members;

 private:
  std::string tag_;
};

class PackMemberStatusMessage : public XtMessage {
  KVRT_TYPE(PackMemberStatusMessage, XtMessage, "PackMemberStatusMessage")

 public:
  explicit PackMemberStatusMessage(std::shared_ptr<const Fields> inData);
  std::string UUID;
  bool Online = false;
};

// "#pr": a failure unless the field is "1".
class PackRenameFailMessage : public XtMessage {
  KVRT_TYPE(PackRenameFailMessage, XtMessage, "PackRenameFailMessage")

 public:
  explicit PackRenameFailMessage(std::shared_ptr<const Fields> inData);
  bool Failure = true;
};

class PackSearchMessage : public XtMessage {
  KVRT_TYPE(PackSearchMessage, XtMessage, "PackSearchMessage")

 public:
  explicit PackSearchMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<PackInfo>> Packs;
};

class PackFeedListMessage : public XtMessage {
  KVRT_TYPE(PackFeedListMessage, XtMessage, "PackFeedListMessage")

 public:
  explicit PackFeedListMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<PackFeedInfo>> feed;
};

class PackFeedInfoMessage : public XtMessage {
  KVRT_TYPE(PackFeedInfoMessage, XtMessage, "PackFeedInfoMessage")

 public:
  explicit PackFeedInfoMessage(std::shared_ptr<const Fields> inData);
  std::shared_ptr<PackFeedInfo> feed;
};

class PackInviteListMessage : public XtMessage {
  KVRT_TYPE(PackInviteListMessage, XtMessage, "PackInviteListMessage")

 public:
  explicit PackInviteListMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<PackJoinRequestInfo>> requests;
};

// "#ii", "#ia", "#ir": one invitation record; without a time the entry is withdrawn. The pack
// manager also builds one from a record it posts itself.
class PackInviteInfoMessage : public XtMessage {
  KVRT_TYPE(PackInviteInfoMessage, XtMessage, "PackInviteInfoMessage")

 public:
  explicit PackInviteInfoMessage(std::shared_ptr<const Fields> inData);
  explicit PackInviteInfoMessage(std::shared_ptr<PackJoinRequestInfo> record);
  bool IsRemove() const;
  std::shared_ptr<PackJoinRequestInfo> info;
};

class PackLootAvailableMessage : public XtMessage {
  KVRT_TYPE(PackLootAvailableMessage, XtMessage, "PackLootAvailableMessage")

 public:
  explicit PackLootAvailableMessage(std::shared_ptr<const Fields> inData);
  bool LootAvailable = false;
  bool GemTreeAvailable = false;
};

class PackRoleChangeMessage : public XtMessage {
  KVRT_TYPE(PackRoleChangeMessage, XtMessage, "PackRoleChangeMessage")

 public:
  explicit PackRoleChangeMessage(std::shared_ptr<const Fields> inData);
  std::string Username;
  int32_t Reason = 0;
};

class PackStatusBuyMessage : public XtMessage {
  KVRT_TYPE(PackStatusBuyMessage, XtMessage, "PackStatusBuyMessage")

 public:
  explicit PackStatusBuyMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t DaysOnSubscription = 0;
};

class PackGemTreeMessage : public XtMessage, public ICurrencyMessage {
  KVRT_TYPE(PackGemTreeMessage, XtMessage, "PackGemTreeMessage")

 public:
  explicit PackGemTreeMessage(std::shared_ptr<const Fields> inData);
  int32_t CurrencyBalance() const override { return NewTotal; }
  ::CurrencyType CurrencyType() const override { return Currency; }
  ::CurrencyType Currency{};
  int32_t AmountGiven = 0;
  int32_t NewTotal = 0;
};

// "#pp": the pack level and points, then (def id, points earned) pairs. The local player's level
// and points before the update are noted when the payload is built.
class PackPointUpdateMessage : public XtMessage {
  KVRT_TYPE(PackPointUpdateMessage, XtMessage, "PackPointUpdateMessage")

 public:
  explicit PackPointUpdateMessage(std::shared_ptr<const Fields> inData);
  int32_t Level = 0;
  int32_t TotalPoints = 0;
  int32_t PointsTowardNext = 0;
  int32_t PointsNeeded = 0;
  // A def id the chart lacks leaves its entry empty.
  std::vector<std::shared_ptr<PackPointsDef>> PointDefs;
  std::vector<int32_t> EarnedXp;
  int32_t PreviousLevel = 0;
  int32_t PreviousPointsTowardNext = 0;
  int32_t PreviousPointsNeeded = 0;
};
