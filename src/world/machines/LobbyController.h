#pragma once
// The forest run room's lobby watcher: while the local player waits in no lobby it asks for the
// room's lobbies ("lir") every 2 s, and announces a lobby hosted by someone else with the
// hosted-run popup, once per lobby id. Threads: main thread only.
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"

class LobbyInfo;
class LobbyListMessage;
class Message;

class LobbyController : public SceneBehaviour {
  KVRT_TYPE(LobbyController, SceneBehaviour, "LobbyController")
  KVRT_MEMBERS(LobbyController)

 public:
  static constexpr float kPollSeconds = 2;

  LobbyController() = default;
  LobbyController(const LobbyController& other) : SceneBehaviour(other) {}

  bool Polling() const { return refreshLobby.IsRunning(); }
  const std::shared_ptr<LobbyInfo>& lobby() const { return lobby_; }

  void StopRefreshLobby(bool force);
  void OnLobbyList(LobbyListMessage& message);
  void OnLobbyUpdate(Message& message);
  void OnLobby(const std::shared_ptr<LobbyInfo>& lobby);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static Engine::Routine RefreshLobby();

  Engine::Coroutine refreshLobby;
  std::shared_ptr<LobbyInfo> lobby_;
  bool listening_ = false;
};
