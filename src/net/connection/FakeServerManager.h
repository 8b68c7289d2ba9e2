#pragma once
// The offline fake server, least form: its connection and log-in flags and a record of every
// request and chat text it got (the made-up answers come later).
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "net/connection/SentRequest.h"

class FakeServerManager : public SingletonManagerBase<FakeServerManager> {
  KVRT_TYPE(FakeServerManager, SingletonManagerBase<FakeServerManager>, "FakeServerManager")

 public:
  FakeServerManager() = default;
  FakeServerManager(const FakeServerManager& other) = default;

  bool isConnected = false;
  bool isLoggedIn = false;
  int32_t connects = 0;
  std::vector<SentRequest> requests;
  std::vector<std::tuple<std::string, int32_t, int32_t>> messages;

  void Connect() { ++connects; }
  void MakeRequest(std::string cmd, std::vector<std::string> params, bool isWorld, bool useSubRoom,
                   bool restartKeepAlive) {
    requests.push_back({std::move(cmd), std::move(params), isWorld, useSubRoom, restartKeepAlive});
  }
  void SendMessage(std::string text, int32_t roomId, int32_t userId) {
    messages.emplace_back(std::move(text), roomId, userId);
  }
};
