#pragma once
// The network manager with the recording server managers and a live bus on a test runtime:
// real-server mode, connected and logged in (unless asked otherwise), no default resend
// interval. The router, the network manager's statics and the core's statics are reset around it.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "net/connection/FakeServerManager.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/connection/SentRequest.h"
#include "support/TestRuntime.h"

class MessageManager;

namespace TestSupport {

// The fake server with its requests and chat recorded instead of answered.
class RecordingFakeServer : public FakeServerManager {
  KVRT_TYPE(RecordingFakeServer, FakeServerManager, "RecordingFakeServer")

 public:
  int32_t connects = 0;
  std::vector<SentRequest> requests;
  std::vector<std::tuple<std::string, int32_t, int32_t>> messages;

  void Connect() override { ++connects; }
  bool MakeRequest(std::string cmd, std::vector<std::string> params, bool isWorld, bool useSubRoom,
                   bool restartKeepAlive) override {
    requests.push_back({std::move(cmd), std::move(params), isWorld, useSubRoom, restartKeepAlive});
    return true;
  }
  void SendMessage(std::string text, int32_t roomId, int32_t userId) override {
    messages.emplace_back(std::move(text), roomId, userId);
  }
};

// The connection manager with its sends recorded instead of written to a socket.
class RecordingRealServer : public RealServerManager {
  KVRT_TYPE(RecordingRealServer, RealServerManager, "RecordingRealServer")

 public:
  int32_t connects = 0;
  int32_t disconnects = 0;
  std::vector<SentRequest> requests;
  std::vector<std::pair<std::string, int32_t>> messages;
  std::vector<std::string> loginEvents;
  std::string serverHost;

  void Connect() override { ++connects; }
  void Disconnect() override { ++disconnects; }
  void SwitchServerNode(const std::string& host) override { serverHost = host; }
  bool SetXtObject_Str(std::string cmd, std::vector<std::string> params, bool isWorld, bool useSubRoom,
                       bool restartKeepAlive) override {
    requests.push_back({std::move(cmd), std::move(params), isWorld, useSubRoom, restartKeepAlive});
    return true;
  }
  void SendMessage(std::string text, int32_t roomId) override { messages.emplace_back(std::move(text), roomId); }
  void ProcessLoginEvent(std::string json) override { loginEvents.push_back(std::move(json)); }
};

class NetHarness {
 public:
  enum class Server { Recording, Live };
  // Live: the connection manager owns a real socket client (its state then comes from the wire).
  // `options` go to the test runtime (build settings among them).
  explicit NetHarness(bool connectedAndLoggedIn = true, double frameStep = 1.0 / 60.0,
                      Server server = Server::Recording, Engine::RuntimeOptions options = {});
  ~NetHarness();
  NetHarness(const NetHarness&) = delete;
  NetHarness& operator=(const NetHarness&) = delete;

  TestRuntime& t() { return *t_; }
  NetworkManager& network() { return *network_; }
  // Recording mode only.
  RecordingRealServer& real() { return *static_cast<RecordingRealServer*>(real_); }
  RealServerManager& server() { return *real_; }
  // Recording mode only.
  RecordingFakeServer& fake() { return *static_cast<RecordingFakeServer*>(fake_); }
  FakeServerManager& fakeServer() { return *fake_; }
  // What reached the real server manager.
  std::vector<SentRequest>& Sent() { return real().requests; }
  // Each of them as "cmd param...", joined by spaces.
  std::vector<std::string> SentLines();
  // Sets both server managers' flags.
  void SetOnline(bool connected, bool loggedIn);

 private:
  std::unique_ptr<TestRuntime> t_;
  MessageManager* bus_ = nullptr;
  NetworkManager* network_ = nullptr;
  RealServerManager* real_ = nullptr;
  FakeServerManager* fake_ = nullptr;
};

}  // namespace TestSupport
