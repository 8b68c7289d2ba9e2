/*
 * Carries the result of a join to its listeners, taking ownership of the strings and sharing the
 * level def and the reply.
 */
#include "net/replies/RoomJoinSuccessMessage.h"

#include <utility>

#include "data/defs/LevelDef.h"
#include "net/replies/RoomJoinMessage.h"

RoomJoinSuccessMessage::RoomJoinSuccessMessage(std::shared_ptr<::LevelDef> levelDef, std::string displayName,
                                               std::string displayNameDefId,
                                               std::shared_ptr<const RoomJoinMessage> original)
    : LevelDef(std::move(levelDef)),
      DisplayName(std::move(displayName)),
      DisplayNameDefId(std::move(displayNameDefId)),
      OriginalMessage(std::move(original)) {}

// The reference points into the reply or into this message, so it must not outlive them. The
// constructor leaves LocalRoomName empty; it has to be set separately when there is no reply.
const std::string& RoomJoinSuccessMessage::RoomName() const {
  return OriginalMessage ? OriginalMessage->RoomName : LocalRoomName;
}
