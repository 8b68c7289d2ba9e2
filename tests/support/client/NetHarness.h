#pragma once
// The network manager with the recording server managers and a live bus on a test runtime:
// real-server mode, connected and logged in (unless asked otherwise), no default resend
// interval. The router, the network manager's statics and the core's statics are reset around it.
#include <memory>
#include <vector>

#include "net/connection/FakeServerManager.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "support/TestRuntime.h"

class MessageManager;

namespace TestSupport {

class NetHarness {
 public:
  explicit NetHarness(bool connectedAndLoggedIn = true, double frameStep = 1.0 / 60.0);
  ~NetHarness();
  NetHarness(const NetHarness&) = delete;
  NetHarness& operator=(const NetHarness&) = delete;

  TestRuntime& t() { return *t_; }
  NetworkManager& network() { return *network_; }
  RealServerManager& real() { return *real_; }
  FakeServerManager& fake() { return *fake_; }
  // What reached the real server manager.
  std::vector<SentRequest>& Sent() { return real_->requests; }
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
