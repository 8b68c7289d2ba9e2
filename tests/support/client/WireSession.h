#pragma once
// The live network harness dialling a scripted game server on 127.0.0.1: the server answers the
// random-key exchange, `LogIn` connects and logs in with a JSON log-in reply for the given user,
// and `Until` runs frames (delivering the connection manager's events) until a condition holds.
#include <cstdint>
#include <functional>
#include <string>

#include "net/connection/KVRTServerEnvironment.h"
#include "support/ScriptedGameServer.h"
#include "support/client/NetHarness.h"

namespace TestSupport {

class WireSession {
 public:
  WireSession();
  ~WireSession();
  WireSession(const WireSession&) = delete;
  WireSession& operator=(const WireSession&) = delete;

  // False when the connection or the log-in did not come within the wait.
  bool LogIn(int32_t userId, const std::string& userName);
  bool Until(const std::function<bool()>& done);

  ScriptedGameServer& server() { return server_; }
  NetHarness& net() { return net_; }

 private:
  ScriptedGameServer server_;
  KVRTServerEnvironment environment_;  // the network manager keeps a pointer to it
  NetHarness net_{false, 1.0 / 60.0, NetHarness::Server::Live};
};

}  // namespace TestSupport
