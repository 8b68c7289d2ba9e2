#pragma once
// Payloads of the buddy replies, each read with the sender slot from element 2 on. Booleans are
// true only for "1" except where a field says "any but 0". A reply cut short, or text in a
// number field, fails in the reader and builds nothing. "bul" reads the whole reply before it
// registers any user.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/LanguageIDUtil.h"
#include "net/replies/XtMessage.h"
#include "model/PackCrestInfo.h"
#include "net/wire/UsernameInfo.h"

class BuddyInfo;

enum class BuddyAddFlag : int32_t {
  SEND_FAILED = 0,
  SEND_SUCCESS = 1,
  FAILED_FULL = 2,
  FAILED_DISABLED = 3,
  FAILED_FULL_ON_CONFIRM = 4
};
enum class BuddyStatusFlag : int32_t { LOGIN = 1, USERNAME_CHANGE = 2 };

// "bul": online buddies (user name, name status, avatar name, avatar id, account type, database
// user id), then offline ones (user name, name status, account type, database user id).
class BuddyListMessage : public XtMessage {
  KVRT_TYPE(BuddyListMessage, XtMessage, "BuddyListMessage")

 public:
  explicit BuddyListMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<BuddyInfo>> OnlineBuddies;
  std::vector<std::shared_ptr<BuddyInfo>> OfflineBuddies;
};

// "bll": a count, then (user name, name status) per blocked user.
class BlockListMessage : public XtMessage {
  KVRT_TYPE(BlockListMessage, XtMessage, "BlockListMessage")

 public:
  explicit BlockListMessage(std::shared_ptr<const Fields> inData);
  std::vector<UsernameInfo> BlockedUsers;
};

// "bfl": the block list's layout.
class FavoriteListMessage : public XtMessage {
  KVRT_TYPE(FavoriteListMessage, XtMessage, "FavoriteListMessage")

 public:
  explicit FavoriteListMessage(std::shared_ptr<const Fields> inData);
  std::vector<UsernameInfo> Users;
};

// "ba": the flag, the user asked, and its name status when the reply has it (else NewRoamling).
class BuddyAddMessage : public XtMessage {
  KVRT_TYPE(BuddyAddMessage, XtMessage, "BuddyAddMessage")

 public:
  explicit BuddyAddMessage(std::shared_ptr<const Fields> inData);
  BuddyAddFlag Flag = BuddyAddFlag::SEND_FAILED;
  std::string Username;
  ::UserNameStatus UserNameStatus{1};
};

// "bar": the player asking, and its name status when the reply has it (else NewRoamling).
class BuddyAddRequestMessage : public XtMessage {
  KVRT_TYPE(BuddyAddRequestMessage, XtMessage, "BuddyAddRequestMessage")

 public:
  explicit BuddyAddRequestMessage(std::shared_ptr<const Fields> inData);
  std::string Username;
  ::UserNameStatus UserNameStatus{1};
};

class BuddyAddConfirmMessage : public XtMessage {
  KVRT_TYPE(BuddyAddConfirmMessage, XtMessage, "BuddyAddConfirmMessage")

 public:
  explicit BuddyAddConfirmMessage(std::shared_ptr<const Fields> inData);
  std::string Username;
  bool IsOnline = false;
  ::UserNameStatus UserNameStatus{-1};
  std::string DbUserId;
};

// "bs": LOGIN changes the online state; USERNAME_CHANGE carries the new name (always read).
class BuddyStatusMessage : public XtMessage {
  KVRT_TYPE(BuddyStatusMessage, XtMessage, "BuddyStatusMessage")

 public:
  explicit BuddyStatusMessage(std::shared_ptr<const Fields> inData);
  std::string Username;
  ::UserNameStatus UserNameStatus{-1};
  bool IsOnline = false;
  BuddyStatusFlag Flag = BuddyStatusFlag::LOGIN;
  std::string NewUsername;
};

class BuddyRemoveMessage : public XtMessage {
  KVRT_TYPE(BuddyRemoveMessage, XtMessage, "BuddyRemoveMessage")

 public:
  explicit BuddyRemoveMessage(std::shared_ptr<const Fields> inData);
  std::string Username;
};

// "br": where a buddy is; the language only when the reply has at least 8 elements.
class BuddyRoomMessage : public XtMessage {
  KVRT_TYPE(BuddyRoomMessage, XtMessage, "BuddyRoomMessage")

 public:
  explicit BuddyRoomMessage(std::shared_ptr<const Fields> inData);
  std::string RoomName;
  std::string RoomDefId;
  std::string RoomDisplayName;
  std::string RoomDisplayNameDefId;
  // Any but "0".
  bool IsMinigame = false;
  LanguageId Language = LanguageId::English;
};

// "bb": the status is any but "0".
class UserBlockMessage : public XtMessage {
  KVRT_TYPE(UserBlockMessage, XtMessage, "UserBlockMessage")

 public:
  explicit UserBlockMessage(std::shared_ptr<const Fields> inData);
  std::string Username;
  ::UserNameStatus UserNameStatus{-1};
  bool Status = false;
};

class UserUnblockMessage : public XtMessage {
  KVRT_TYPE(UserUnblockMessage, XtMessage, "UserUnblockMessage")

 public:
  explicit UserUnblockMessage(std::shared_ptr<const Fields> inData);
  std::string Username;
  bool Status = false;
};

// "brj": the room name is read only on success.
class BuddyRoomJoinMessage : public XtMessage {
  KVRT_TYPE(BuddyRoomJoinMessage, XtMessage, "BuddyRoomJoinMessage")

 public:
  explicit BuddyRoomJoinMessage(std::shared_ptr<const Fields> inData);
  bool Status = false;
  std::string RoomName;
};

// "b#l": per buddy its name, level and crest (one element "0" when it has none, else nine).
class BuddyPackListMessage : public XtMessage {
  KVRT_TYPE(BuddyPackListMessage, XtMessage, "BuddyPackListMessage")

 public:
  struct Buddy {
    std::string name;
    int32_t level = 0;
    std::optional<PackCrestInfo> crest;
  };
  explicit BuddyPackListMessage(std::shared_ptr<const Fields> inData);
  std::vector<Buddy> Buddies;
};

class FriendPointClaimMessage : public XtMessage {
  KVRT_TYPE(FriendPointClaimMessage, XtMessage, "FriendPointClaimMessage")

 public:
  explicit FriendPointClaimMessage(std::shared_ptr<const Fields> inData);
  int32_t newClaimablePointCount = 0;
};

class FriendPointSendMessage : public XtMessage {
  KVRT_TYPE(FriendPointSendMessage, XtMessage, "FriendPointSendMessage")

 public:
  explicit FriendPointSendMessage(std::shared_ptr<const Fields> inData);
  int32_t newSendablePointCount = 0;
};

class FriendPointStatusMessage : public XtMessage {
  KVRT_TYPE(FriendPointStatusMessage, XtMessage, "FriendPointStatusMessage")

 public:
  explicit FriendPointStatusMessage(std::shared_ptr<const Fields> inData);
  int32_t sendablePoints = 0;
  int32_t claimablePoints = 0;
  std::vector<std::string> outstandingUUIDs;
  std::vector<std::string> claimableUUIDs;
};

// "bfa": success is any but "0".
class FavoriteAddMessage : public XtMessage {
  KVRT_TYPE(FavoriteAddMessage, XtMessage, "FavoriteAddMessage")

 public:
  explicit FavoriteAddMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::string Username;
  ::UserNameStatus UserNameStatus{-1};
};

class FavoriteRemoveMessage : public XtMessage {
  KVRT_TYPE(FavoriteRemoveMessage, XtMessage, "FavoriteRemoveMessage")

 public:
  explicit FavoriteRemoveMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::string Username;
};
