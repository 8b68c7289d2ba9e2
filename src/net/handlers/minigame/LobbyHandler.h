#pragma once
// Handler of the lobby replies: each payload is posted for the lobby manager and the lobby
// windows, under "Network." and its code, "lir" by its class name.
#include <memory>

class LobbyAbortMessage;
class LobbyCountdownMessage;
class LobbyInfoMessage;
class LobbyLeaveMessage;
class LobbyListMessage;
class LobbyUpdateMessage;

namespace Xt {

class LobbyHandler {
 public:
  static void HandleLobbyInfoMessage(const std::shared_ptr<LobbyInfoMessage>& message);
  static void HandleLobbyJoinMessage(const std::shared_ptr<LobbyInfoMessage>& message);
  static void HandleLobbyListMessage(const std::shared_ptr<LobbyListMessage>& message);
  static void HandleLobbyLeaveMessage(const std::shared_ptr<LobbyLeaveMessage>& message);
  static void HandleLobbyUpdateMessage(const std::shared_ptr<LobbyUpdateMessage>& message);
  static void HandleLobbyCountdownMessage(const std::shared_ptr<LobbyCountdownMessage>& message);
  static void HandleLobbyAbortMessage(const std::shared_ptr<LobbyAbortMessage>& message);
};

}  // namespace Xt
