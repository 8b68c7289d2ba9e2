#pragma once
// The game-server connection manager, least form: its connection and log-in flags, the
// environment and host it was handed, and a record of every request, chat text, connect and
// log-in event it got (the socket client comes later). DeliverReply is the delivery point of a
// fresh reply: it routes the fields and logs (code and error, never the reply) what the routing
// throws.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/SentRequest.h"

class RealServerManager : public SingletonManagerBase<RealServerManager> {
  KVRT_TYPE(RealServerManager, SingletonManagerBase<RealServerManager>, "RealServerManager")

 public:
  RealServerManager() = default;
  RealServerManager(const RealServerManager& other) = default;

  // The server id of the player's room; -1 when none.
  inline static int32_t RoomId = -1;

  bool isConnected = false;
  bool isLoggedIn = false;
  int32_t userId = 0;
  std::string serverHost;
  KVRTServerEnvironment serverConfig;
  int32_t connects = 0;
  int32_t disconnects = 0;
  std::vector<SentRequest> requests;
  std::vector<std::pair<std::string, int32_t>> messages;
  std::vector<std::string> loginEvents;

  void SetServerConfig(const KVRTServerEnvironment& environment) { serverConfig = environment; }
  void Connect() { ++connects; }
  void Disconnect() { ++disconnects; }
  void SwitchServerNode(const std::string& host) { serverHost = host; }
  void SetXtObject_Str(std::string cmd, std::vector<std::string> params, bool isWorld, bool useSubRoom,
                       bool restartKeepAlive) {
    requests.push_back({std::move(cmd), std::move(params), isWorld, useSubRoom, restartKeepAlive});
  }
  void SendMessage(std::string text, int32_t roomId) { messages.emplace_back(std::move(text), roomId); }
  void ProcessLoginEvent(std::string json) { loginEvents.push_back(std::move(json)); }

  // Routes one split reply; a failure is logged and the reply dropped.
  static void DeliverReply(std::shared_ptr<const std::vector<std::string>> fields);
};
