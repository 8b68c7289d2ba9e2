/*
 * Builds the client's network managers for one test and takes them down again. The constructor
 * clears process-wide state, starts the runtime, then the bus, the two server managers and the
 * network manager; the destructor stops them in the opposite order and clears the state again. Two
 * harnesses must not overlap, since they would share those statics.
 */
#include "support/client/NetHarness.h"

#include "shared/CoreStatics.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "engine/GameObject.h"
#include "net/connection/HMACUtils.h"
#include "net/replies/XtRouter.h"
#include "net/requests/AvatarXtHandler.h"
#include "util/core/CoreDateUtils.h"

namespace TestSupport {

namespace {

void ResetNet() {
  Xt::XtRouter::ResetForTesting();
  Xt::RouteSeams::currentLevelType = nullptr;
  Xt::RouteSeams::localAvatarMeshBuilding = nullptr;
  NetworkManager::ResetStaticsForTesting();
  HMACUtils::SetSignatureForTesting("");
  RealServerManager::RoomId = -1;
  AvatarXtHandler::ResetForTesting();
}

template <class T>
T* StartManager(const char* name) {
  T* manager = Engine::GameObject::Create(name)->AddComponent<T>();
  manager->InitInternal();
  return manager;
}

template <class T>
void StopManager(T*& manager) {
  // A null pointer is accepted, and the caller's pointer is nulled through the reference, so none
  // is left dangling.
  if (!manager) return;
  manager->DeinitInternal();
  Engine::Object::DestroyImmediate(manager->gameObject());
  manager = nullptr;
}

}  // namespace

NetHarness::NetHarness(bool connectedAndLoggedIn, double frameStep, Server server, Engine::RuntimeOptions options) {
  ResetCoreStatics();
  CoreMessageManager::FastPlayModeReset();
  ResetNet();
  t_ = std::make_unique<TestRuntime>(frameStep, std::move(options));
  bus_ = StartManager<MessageManager>("MessageManager");
  bus_->Init();
  // The static casts in real() and fake() rely on the recording types being made here in Recording
  // mode.
  if (server == Server::Live) real_ = StartManager<RealServerManager>("RealServerManager");
  else real_ = StartManager<RecordingRealServer>("RealServerManager");
  if (server == Server::Live) fake_ = StartManager<FakeServerManager>("FakeServerManager");
  else fake_ = StartManager<RecordingFakeServer>("FakeServerManager");
  network_ = StartManager<NetworkManager>("NetworkManager");
  network_->Init();
  network_->SetServerMode(ServerMode::RealServer);
  // Live mode returns before SetOnline, leaving the connection flags to the real socket.
  if (server == Server::Live) {
    real_->Init();
    return;
  }
  SetOnline(connectedAndLoggedIn, connectedAndLoggedIn);
}

NetHarness::~NetHarness() {
  if (network_) network_->MOnDestroy();
  StopManager(network_);
  StopManager(fake_);
  StopManager(real_);
  StopManager(bus_);
  // The runtime goes before the statics are reset, so nothing it does while closing can write to
  // them afterwards.
  t_.reset();
  CoreDateUtils::SetWorldClock({});
  ResetNet();
  CoreMessageManager::FastPlayModeReset();
  ResetCoreStatics();
}

void NetHarness::SetOnline(bool connected, bool loggedIn) {
  real_->SetIsConnectedForTesting(connected);
  real_->SetIsLoggedIn(loggedIn);
  fake_->isConnected = connected;
  fake_->isLoggedIn = loggedIn;
}

std::vector<std::string> NetHarness::SentLines() {
  std::vector<std::string> out;
  for (const SentRequest& r : Sent()) {
    std::string line = r.command;
    for (const std::string& p : r.parameters) line += " " + p;
    out.push_back(line);
  }
  return out;
}

}  // namespace TestSupport
