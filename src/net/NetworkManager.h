#pragma once
// The network manager, least form: the automatic log-in flag a restart carries over. After a
// restart, when the log-in level loads and the first saved account has a token, a set flag logs
// that account in again on its own.
//
// Requests, least form: MakeRequest records each extension request (command, parameters and
// its four flags) in SentRequests, in order, for the code that sends them and its tests.
#include <cstdint>
#include <string>
#include <vector>

struct SentRequest {
  std::string command;
  std::vector<std::string> parameters;
  bool toWorldExtension = false;
  bool toSubRoom = false;
  bool restartKeepAlive = false;
  bool sign = false;
};

class NetworkManager {
 public:
  static bool AutoLogin() { return autoLogin_; }
  static void SetAutoLogin(bool value) { autoLogin_ = value; }

  static void MakeRequest(std::string command, std::vector<std::string> parameters, bool toWorldExtension,
                          bool toSubRoom, bool restartKeepAlive, bool sign) {
    sentRequests_.push_back({std::move(command), std::move(parameters), toWorldExtension, toSubRoom,
                             restartKeepAlive, sign});
  }
  static std::vector<SentRequest>& SentRequests() { return sentRequests_; }

  // The server session id of this log-in; never logged.
  static int32_t SessionID() { return sessionId_; }
  static void SetSessionID(int32_t id) { sessionId_ = id; }

 private:
  inline static bool autoLogin_ = false;
  inline static std::vector<SentRequest> sentRequests_;
  inline static int32_t sessionId_ = 0;
};
