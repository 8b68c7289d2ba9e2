/*
 * Decodes the lobby replies in field order, building LobbyInfo records for the single-lobby and
 * lobby-list payloads. Both share one helper for the fields before the players and then read the
 * players in their own way. No state outside the payload is assigned here.
 */
#include "net/replies/minigame/LobbyMessages.h"

#include <utility>

#include "model/LobbyInfo.h"

namespace {

// Leaves the cursor on the first field after the options: a player in "li" and "lj", the player
// count in "lir".
void ReadLobbyHead(XtReader& data, LobbyInfo& lobby) {
  lobby.id = data.ReadInt();
  lobby.miniGameDefId = data.ReadDefId();
  lobby.owner = data.ReadUsernameInfo();
  lobby.maxPlayers = data.ReadInt();
  lobby.options = data.ReadEnumInt<LobbyInfo::LobbyOptions>();
}

}  // namespace

LobbyInfoMessage::LobbyInfoMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadString() == "1";
  if (!Success) return;
  auto lobby = std::make_shared<LobbyInfo>();
  // Players then run to the end of the reply without a count, so no field can follow them in this
  // layout.
  ReadLobbyHead(Data, *lobby);
  while (Data.HasNext()) lobby->players.push_back(Data.ReadUsernameInfo());
  Lobby = std::move(lobby);
}

LobbyListMessage::LobbyListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    auto lobby = std::make_shared<LobbyInfo>();
    ReadLobbyHead(Data, *lobby);
    // The count is what separates this lobby's players from the next lobby's id.
    const int32_t players = Data.ReadInt();
    for (int32_t p = 0; p < players; ++p) lobby->players.push_back(Data.ReadUsernameInfo());
    Lobbies.push_back(std::move(lobby));
  }
}

LobbyLeaveMessage::LobbyLeaveMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Success(Data.ReadString() == "1") {}

LobbyUpdateMessage::LobbyUpdateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Joined = Data.ReadString() == "1";
  UsernameInfo = Data.ReadUsernameInfo();
  NewOwnerUsernameInfo = Data.ReadUsernameInfo();
}

LobbyCountdownMessage::LobbyCountdownMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  SecondsUntilStart = Data.ReadInt();
  InitiatorUsername = Data.ReadString();
}
