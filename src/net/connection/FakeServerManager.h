#pragma once
// The offline fake server: in fake-server mode it answers a small set of requests locally, built
// as the real server's replies and handed to the same entry points (the reply router, the JSON
// log-in path). Connect marks it connected and reports "Network.OnSfsConnected" success in the
// next update; Login answers with the built-in log-in object. Requests and chat are queued with
// the time they came and answered one per update, never in the frame they came. Unknown
// commands are dropped. On the production tier it does nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManagerBase.h"

class LevelDef;

class FakeServerManager : public SingletonManagerBase<FakeServerManager> {
  KVRT_TYPE(FakeServerManager, SingletonManagerBase<FakeServerManager>, "FakeServerManager")

 public:
  struct QueuedMessage {
    std::string cmd;
    std::vector<std::string> data;
    bool isWorld = false;
    int32_t roomId = 1;
    float respondTime = 0;
    int32_t frame = 0;  // the frame it came in
  };

  static constexpr const char* Separator = "%";
  static constexpr const char* ChatCommand = "%%STR%%";

  FakeServerManager() = default;
  FakeServerManager(const FakeServerManager& other) = default;

  // Scene data.
  bool _logVerbose = false;
  int32_t dummyCount = 0;
  bool dummyWorstCase = false;
  bool dummyAccessories = true;
  bool dummyPets = true;
  bool showFPS = false;

  bool isConnected = false;
  bool isLoggedIn = false;

  void MUpdate() override;
  virtual void Connect();
  void Login(std::string_view userName, std::string_view password);
  void Logout() { isLoggedIn = false; }
  virtual void MakeRequest(std::string cmd, std::vector<std::string> params, bool isWorld, bool useSubRoom,
                           bool restartKeepAlive);
  virtual void SendMessage(std::string text, int32_t roomId, int32_t userId);
  size_t QueuedCount() const { return queue_.size(); }

  // The built-in log-in answer for a user name (JSON text), with the world clock at `velmoraTime`.
  static std::string LoginAnswer(std::string_view userName, int32_t userId, int64_t velmoraTime, int32_t petInvId);

  // Seams for what other layers own: the level def of a name (unset: the level chart) and the
  // clearing of every avatar on a room join (unset: nothing).
  inline static std::function<std::shared_ptr<LevelDef>(const std::string& name)> levelByName;
  inline static std::function<void()> clearAvatars;

 private:
  void HandleRequest(const QueuedMessage& message);
  void Reply(std::vector<std::string> fields);
  void RoomJoinReply(const std::string& roomPath, const std::string& levelDefId, const std::string& localizedNameId,
                     const std::string& displayName);
  bool OnProduction() const;

  std::deque<QueuedMessage> queue_;
  bool announceConnected_ = false;
};
