/*
 * Scripts both ends of a client log-in: the socket answers of a game node and the web replies that
 * lead the client to it. ScriptWorldNode has to prepare a node before LogInToNode can succeed
 * against it, and NodeReceived then checks what the client sent.
 */
#include "support/client/GameNodes.h"

#include <algorithm>
#include <vector>

#include "net/connection/FakeServerManager.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/ScriptedGameServer.h"
#include "support/client/NetHarness.h"

namespace TestSupport {

using namespace std::string_literals;

void ScriptWorldNode(ScriptedGameServer& node, const char* key) {
  node.Answer("<msg t='sys'><body action='rndK'",
              "<msg t='sys'><body action='rndK' r='-1'><k>"s + key + "</k></body></msg>" + '\0');
  // The log-in answer is wrapped as {"t":"xt","b":{"o":...}} and, like the key answer, closed with
  // a NUL.
  const std::string answer = R"({"t":"xt","b":{"o":)" + FakeServerManager::LoginAnswer("ann", 7, 400'000'000, -1) + "}}";
  node.Answer("<msg t='sys'><body action='login' r='0'><login z='qxlLogin'>", answer + '\0');
}

bool NodeReceived(const ScriptedGameServer& node, const std::string& text) {
  const auto frames = node.Frames();
  return std::any_of(frames.begin(), frames.end(), [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

bool UntilServed(NetHarness& net, const std::function<bool()>& done) {
  return RunFramesUntil(net.t(), [&] {
    // Runs before each check of `done`, so the condition sees what this update delivered.
    net.server().MUpdate();
    return done();
  });
}

bool LogInToNode(NetHarness& net, FaultHttpServer& web, KVRTServerEnvironment& environment, const std::string& host,
                 uint16_t port, bool secure) {
  environment.authenticatorURL = web.Url("/auth/");
  environment.playerSessionDataURL = web.Url("/psd/");
  // The host reaches the client through game_server in the session reply below, while the port and
  // the TLS flag come from the environment.
  environment.sfsURL = "unused.host";
  environment.sfsPort = port;
  environment.isSecure = secure;
  net.network().SetConfig(environment);
  // Both replies must be queued before the log-in starts: first the tokens, then the session data.
  web.Script(FaultHttpServer::Reply::Ok(R"({"auth_token":"AUTH-1","refresh_token":"REFRESH-1"})"));
  web.Script(FaultHttpServer::Reply::Ok(R"({"game_server":")" + host + R"(","language":"en"})"));
  NetworkManager::LoginWithToken("ann", "REFRESH-0", ServerMode::RealServer);
  return UntilServed(net, [] { return NetworkManager::IsLoggedIn(); });
}

}  // namespace TestSupport
