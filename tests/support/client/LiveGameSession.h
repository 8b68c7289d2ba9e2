#pragma once
// The network manager on a real socket to the scripted game server on 127.0.0.1: a live
// harness pointed at the server's port, the random-key exchange answered, a loading manager so
// that replies are delivered, and the frame loop that lets the connection manager deliver.
// ConnectAndLogIn ends when the world log-in reply (user id, user name) has been taken.
#include <cstdint>
#include <functional>
#include <string>

#include "net/connection/KVRTServerEnvironment.h"
#include "support/ScriptedGameServer.h"
#include "support/client/NetHarness.h"

class LoadingManager;

namespace TestSupport {

class LiveGameSession {
 public:
  explicit LiveGameSession(Engine::RuntimeOptions options = {});
  ~LiveGameSession();
  LiveGameSession(const LiveGameSession&) = delete;
  LiveGameSession& operator=(const LiveGameSession&) = delete;

  ScriptedGameServer& server() { return server_; }
  NetHarness& net() { return net_; }
  // Frames (each delivering the socket's events) until `done`; false on time-out.
  bool Until(const std::function<bool()>& done);
  bool ConnectAndLogIn(int32_t userId, const std::string& userName);

 private:
  ScriptedGameServer server_;
  KVRTServerEnvironment environment_;  // the network manager keeps a pointer to it
  NetHarness net_;
  LoadingManager* loading_ = nullptr;
};

}  // namespace TestSupport
