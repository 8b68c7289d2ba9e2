#pragma once
// Payloads of the lobby replies, read in sequence from element 2. Success flags are true only
// for "1". A reply shorter than its layout, or with text in a number field, throws the reader's
// errors and is not built.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"
#include "net/wire/UsernameInfo.h"

class LobbyInfo;

// "li", "lj": success; on success the lobby: id, mini-game def id, owner (name, status), maximum
// players, options, then one name and status per player to the end of the reply; no lobby on
// failure.
class LobbyInfoMessage : public XtMessage {
  KVRT_TYPE(LobbyInfoMessage, XtMessage, "LobbyInfoMessage")

 public:
  LobbyInfoMessage() = default;
  explicit LobbyInfoMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::shared_ptr<LobbyInfo> Lobby;
};

// "lir": the lobbies of the current room: a count, then per lobby id, def id, owner, maximum
// players, options, a player count and the players.
class LobbyListMessage : public XtMessage {
  KVRT_TYPE(LobbyListMessage, XtMessage, "LobbyListMessage")

 public:
  LobbyListMessage() = default;
  explicit LobbyListMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<LobbyInfo>> Lobbies;
};

// "ll": whether the player left the lobby.
class LobbyLeaveMessage : public XtMessage {
  KVRT_TYPE(LobbyLeaveMessage, XtMessage, "LobbyLeaveMessage")

 public:
  LobbyLeaveMessage() = default;
  explicit LobbyLeaveMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
};

// "lu": a player joined ("1") or left the lobby, and the owner after the change.
class LobbyUpdateMessage : public XtMessage {
  KVRT_TYPE(LobbyUpdateMessage, XtMessage, "LobbyUpdateMessage")

 public:
  LobbyUpdateMessage() = default;
  explicit LobbyUpdateMessage(std::shared_ptr<const Fields> inData);
  bool Joined = false;
  ::UsernameInfo UsernameInfo;
  ::UsernameInfo NewOwnerUsernameInfo;
};

// "lcd": the start countdown and who started it.
class LobbyCountdownMessage : public XtMessage {
  KVRT_TYPE(LobbyCountdownMessage, XtMessage, "LobbyCountdownMessage")

 public:
  LobbyCountdownMessage() = default;
  explicit LobbyCountdownMessage(std::shared_ptr<const Fields> inData);
  int32_t SecondsUntilStart = 0;
  std::string InitiatorUsername;
};

// "la": the lobby was aborted.
class LobbyAbortMessage : public XtMessage {
  KVRT_TYPE(LobbyAbortMessage, XtMessage, "LobbyAbortMessage")

 public:
  LobbyAbortMessage() = default;
  explicit LobbyAbortMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
};
