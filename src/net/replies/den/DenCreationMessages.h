#pragma once
// Payloads of the player-made creation replies (pictures, block models) and the in-process
// messages of the block-model and song downloads. Element 2 is the first field, read in sequence:
//   "dMl"  the player asked about; count N; N times a den item def id and that item's record
//          (a picture: the den item fields, image id, creation time, approved flag, hash id);
//          reading stops at a def the den item chart lacks (its record's length is unknown)
//   "dMc"  the creator's name and its name status; a name of the form of a UUID is kept empty
//   "dMcb" count N; N pairs of name and name status
//   "dMbc", "dMbt", "MBb" as "dib" (DenItemBuyMessage); in "dMbt" the balance field is the
//          inventory id of the spent token den item
//   "MBc"  the den item's owner, the block model's id, the creator's name (empty when of the form
//          of a UUID) and its name status
//   "MBa"  success, the inventory id of the approved block-model den item
// A reply shorter than its layout, or with text in a number field, throws the reader's errors.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/IMessage.h"
#include "core/messaging/Message.h"
#include "net/replies/XtMessage.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/replies/den/MasterpieceCreatorInfoMessage.h"
#include "net/wire/UsernameInfo.h"

class DenAccessoryInfo;
struct MasterBlockItemInfoBlockData;
class Song;

class MasterpieceListMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(MasterpieceListMessage, XtMessage, "MasterpieceListMessage")

 public:
  explicit MasterpieceListMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return username; }
  std::string username;
  std::vector<std::shared_ptr<DenAccessoryInfo>> masterpieces;
};

class MasterpieceCreatorBatchInfoMessage : public XtMessage {
  KVRT_TYPE(MasterpieceCreatorBatchInfoMessage, XtMessage, "MasterpieceCreatorBatchInfoMessage")

 public:
  explicit MasterpieceCreatorBatchInfoMessage(std::shared_ptr<const Fields> inData);
  std::vector<UsernameInfo> usernames;
};

class MasterBlockCreatorInfoMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(MasterBlockCreatorInfoMessage, XtMessage, "MasterBlockCreatorInfoMessage")

 public:
  explicit MasterBlockCreatorInfoMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return MasterBlockUUID; }
  std::string OwnerUsername;
  std::string MasterBlockUUID;
  UsernameInfo Info;
};

class MasterBlockBuyMessage : public DenItemBuyMessage {
  KVRT_TYPE(MasterBlockBuyMessage, DenItemBuyMessage, "MasterBlockBuyMessage")

 public:
  using DenItemBuyMessage::DenItemBuyMessage;
};

class MasterBlockApproveMessage : public XtMessage, public ITaggedMessage, public ISuccessMessage {
  KVRT_TYPE(MasterBlockApproveMessage, XtMessage, "MasterBlockApproveMessage")

 public:
  explicit MasterBlockApproveMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return tag_; }
  bool Success() const override { return success_; }
  int32_t invId = 0;

 private:
  bool success_ = false;
  std::string tag_;
};

// A block model downloaded from the block-model service, tagged with its id.
class MasterBlockGetMessage : public Message, public ITaggedMessage {
  KVRT_TYPE(MasterBlockGetMessage, Message, "MasterBlockGetMessage")

 public:
  MasterBlockGetMessage(std::string uuid, bool moderated, std::shared_ptr<MasterBlockItemInfoBlockData> blockData);
  const std::string& GetTag() const override { return UUID; }
  std::string UUID;
  bool Moderated = false;
  UsernameInfo Info;
  std::shared_ptr<MasterBlockItemInfoBlockData> BlockData;
};

// A song downloaded from the song service, tagged with its id.
class MusicSequencerGetMessage : public Message, public ITaggedMessage {
  KVRT_TYPE(MusicSequencerGetMessage, Message, "MusicSequencerGetMessage")

 public:
  MusicSequencerGetMessage(std::string uuid, std::shared_ptr<Song> inSong);
  const std::string& GetTag() const override { return UUID; }
  std::string UUID;
  std::shared_ptr<Song> song;
  UsernameInfo Info;
};

// The creator of a den song (no reply code builds it): owner, song id, creator name and status.
class MusicSequenceCreatorInfoMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(MusicSequenceCreatorInfoMessage, XtMessage, "MusicSequenceCreatorInfoMessage")

 public:
  explicit MusicSequenceCreatorInfoMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return MusicSequenceUUID; }
  std::string OwnerUsername;
  std::string MusicSequenceUUID;
  UsernameInfo Info;
};
