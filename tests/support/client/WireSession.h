#pragma once
// A live network harness aimed at a scripted game server on 127.0.0.1 that answers the key
// exchange. LogIn connects and logs in; Until runs frames, delivering the connection manager's
// events each frame, until a condition holds (bounded). `options` go to the harness's runtime
// (build settings among them).
#include <functional>
#include <string>

#include "net/connection/KVRTServerEnvironment.h"
#include "support/ScriptedGameServer.h"
#include "support/client/NetHarness.h"

namespace TestSupport {

class WireSession {
 public:
  explicit WireSession(Engine::RuntimeOptions options = {});
  ~WireSession();
  WireSession(const WireSession&) = delete;
  WireSession& operator=(const WireSession&) = delete;

  ScriptedGameServer& server() { return server_; }
  NetHarness& net() { return net_; }
  bool Until(const std::function<bool()>& done);
  // False when the connection or the log-in does not happen in time.
  bool LogIn(const std::string& userName);

 private:
  ScriptedGameServer server_;
  KVRTServerEnvironment environment_;  // the network manager keeps a pointer to it
  NetHarness net_;
};

}  // namespace TestSupport
