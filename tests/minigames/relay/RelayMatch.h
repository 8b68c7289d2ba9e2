#pragma once
// A game's test rig playing on the scripted relay server on 127.0.0.1 as ann (user 7) with bob
// (user 8) in the second seat: the rig's live connection is pointed at the relay, `Until` runs
// client frames (the connection, then the game's own `StepGame`) with the second seat's peer
// polled between, and `BothLogIn` seats both players.
#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/RealServerManager.h"
#include "support/FrameWaits.h"
#include "support/ScriptedRelayServer.h"
#include "support/client/DuelPeer.h"

template <class Rig>
class RelayMatch : public Rig {
 protected:
  template <class... RigArgs>
  explicit RelayMatch(ScriptedRelayServer::Game game, RigArgs&&... rigArgs)
      : Rig(std::forward<RigArgs>(rigArgs)...),
        relay_(game, {ScriptedRelayServer::Player{7, "ann", 5, {}}, ScriptedRelayServer::Player{8, "bob", 6, {}}}) {
    environment_.sfsURL = "127.0.0.1";
    environment_.sfsPort = relay_.port();
    this->net_.network().SetConfig(environment_);
  }
  ~RelayMatch() override { RealServerManager::onLoginParamsReceived = nullptr; }

  // The game's own updates in one client frame.
  virtual void StepGame() {}

  bool Until(const std::function<bool()>& done) {
    FrameWait wait;
    wait.realLimit = std::chrono::milliseconds(20000);
    wait.realPerFrame = realPerFrame_;
    return RunFramesUntil(
        this->net_.t(),
        [&] {
          this->net_.server().MUpdate();
          StepGame();
          peer_.Poll();
          return done();
        },
        wait);
  }
  // The client logs in (asked for no log-in parameters) and is accepted by the relay.
  void ClientLogsIn() {
    RealServerManager::onLoginParamsReceived = [](const std::string&) {};
    this->net_.server().Connect();
    ASSERT_TRUE(Until([&] { return this->net_.server().IsLoggedIn(); }));
  }
  // The client, then the peer in the second seat.
  void BothLogIn() {
    ClientLogsIn();
    ASSERT_TRUE(Until([&] { return relay_.Accepted() == 1; }));
    ASSERT_TRUE(peer_.Connect(relay_.port()));
    ASSERT_TRUE(peer_.LogIn());
  }

  ScriptedRelayServer relay_;
  KVRTServerEnvironment environment_;
  TestSupport::DuelPeer peer_;
  std::chrono::milliseconds realPerFrame_{1};
};
