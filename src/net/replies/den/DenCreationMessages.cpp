/*
 * Turns creation replies into payload objects. The reply constructors read through one
 * forward-moving cursor, so the order of their statements is the field order and can't be
 * rearranged. Name and status pairs go through one shared helper, whose flag decides whether a
 * UUID-like name is blanked. The two download messages parse nothing and just take over values
 * handed to them.
 */
#include "net/replies/den/DenCreationMessages.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "model/DenAccessoryInfo.h"
#include "model/MasterBlockItemInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

// The flag affects the name only: both fields are consumed and the status is kept either way, so
// the cursor always moves past the pair.
UsernameInfo ReadUsernameInfo(XtReader& data, bool emptyWhenUuid) {
  UsernameInfo info;
  info.userName = data.ReadString();
  info.status = data.ReadEnumInt<UserNameStatus>();
  if (emptyWhenUuid && SharedUtils::isUUID(info.userName)) info.userName.clear();
  return info;
}

}  // namespace

MasterpieceListMessage::MasterpieceListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  username = Data.ReadString();
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    const std::string defId = Data.ReadDefId();
    // Pictures read before the unknown def stay in the list, so a count of 5 with an unknown third
    // def leaves at most two.
    if (!ItemDefs::GetDef(InventoryType::DenAccessory, defId)) {
      Dbg::LogError("MasterpieceList: den item def " + defId + " not in DenAccessoryChartData; list read up to it");
      return;
    }
    // A null record is left out without ending the loop, and the next def id is read from wherever
    // Create left the cursor.
    if (auto record = DenAccessoryInfo::Create(defId, Data)) masterpieces.push_back(std::move(record));
  }
}

MasterpieceCreatorInfoMessage::MasterpieceCreatorInfoMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Info = ReadUsernameInfo(Data, true);
}

MasterpieceCreatorBatchInfoMessage::MasterpieceCreatorBatchInfoMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) usernames.push_back(ReadUsernameInfo(Data, false));
}

MasterBlockCreatorInfoMessage::MasterBlockCreatorInfoMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  OwnerUsername = Data.ReadString();
  MasterBlockUUID = Data.ReadString();
  Info = ReadUsernameInfo(Data, true);
}

MasterBlockApproveMessage::MasterBlockApproveMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  success_ = Data.ReadBool();
  invId = Data.ReadInt();
  // Stored as text because GetTag returns a reference; id 57 gives "57".
  tag_ = Invariant::ToString(invId);
}

// Info is not set here and stays default-constructed until someone fills it in.
MasterBlockGetMessage::MasterBlockGetMessage(std::string uuid, bool moderated,
                                             std::shared_ptr<MasterBlockItemInfo::BlockData> blockData)
    : UUID(std::move(uuid)), Moderated(moderated), BlockData(std::move(blockData)) {}

MusicSequencerGetMessage::MusicSequencerGetMessage(std::string uuid, std::shared_ptr<Song> inSong)
    : UUID(std::move(uuid)), song(std::move(inSong)) {}

MusicSequenceCreatorInfoMessage::MusicSequenceCreatorInfoMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  OwnerUsername = Data.ReadString();
  MusicSequenceUUID = Data.ReadString();
  Info = ReadUsernameInfo(Data, false);
}
