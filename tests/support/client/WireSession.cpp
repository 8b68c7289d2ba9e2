/*
 * Joins a scripted game server and a live network harness into one log-in over a real loopback
 * connection. The constructor points the network manager at the server's port and scripts the key
 * reply; LogIn then connects, waits, and sends the log-in answer unasked.
 */
#include "support/client/WireSession.h"

#include <utility>

#include "support/FrameWaits.h"

namespace TestSupport {

using namespace std::string_literals;

WireSession::WireSession(Engine::RuntimeOptions options)
    : net_(false, 1.0 / 60.0, NetHarness::Server::Live, std::move(options)) {
  environment_.sfsURL = "127.0.0.1";
  environment_.sfsPort = server_.port();
  net_.network().SetConfig(environment_);
  // The `s` suffix keeps the closing zero byte, which a plain C string would lose.
  server_.Answer("<msg t='sys'><body action='rndK' r='-1'></body></msg>",
                 "<msg t='sys'><body action='rndK' r='-1'><k>key1</k></body></msg>\0"s);
}

WireSession::~WireSession() { RealServerManager::onLoginParamsReceived = nullptr; }

bool WireSession::Until(const std::function<bool()>& done) {
  return RunFramesUntil(net_.t(), [&] {
    net_.server().MUpdate();
    return done();
  });
}

bool WireSession::LogIn(const std::string& userName) {
  RealServerManager::onLoginParamsReceived = [](const std::string&) {};
  net_.server().Connect();
  if (!Until([&] { return net_.server().IsConnected(); })) return false;
  server_.Send(R"({"t":"xt","b":{"o":{"_cmd":"login","status":1,"params":{"userId":7,"userName":")"s + userName +
               R"("}}}})" + '\0');
  return Until([&] { return net_.server().IsLoggedIn(); });
}

}  // namespace TestSupport
