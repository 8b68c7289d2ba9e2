#pragma once
// The program's own analytics channel. Event calls resolve their def and record no line; the
// channel still runs: every send interval (while the account is sampled), on pause, resume and
// quit it tests the internet, then sends the waiting lines in batches of 50 over a plain TCP
// connection each (closed after the write; a batch whose connect fails goes back to the list),
// or, offline, writes the whole list to "<data folder>/Analytics" and keeps it. Lines cached by an
// earlier run are taken in once, at the first send. Without an endpoint (URL def "18157",
// "host:port") one error is logged and nothing is ever sent. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Analytics.h"
#include "engine/Routine.h"

class AnalyticsDef;
class AsyncSocket;

class AnalyticsManager : public SingletonManagerBase<AnalyticsManager> {
  KVRT_TYPE(AnalyticsManager, SingletonManagerBase<AnalyticsManager>, "AnalyticsManager")

 public:
  inline static std::string cacheRelativeFilePath = "Analytics";
  int32_t batchSize = 50;

  AnalyticsManager();
  AnalyticsManager(const AnalyticsManager& other);
  ~AnalyticsManager() override;

  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

  // "host:port"; an empty host disables the channel (logged once).
  void Configure(const std::string& endpoint);
  bool Enabled() const { return enabled_; }

  void KVEvent(const AnalyticsDef* def, bool forceSend = false);
  void KVEvent(const AnalyticsDef* def, const std::string& argParam, bool forceSend = false);
  void KVEvent(const AnalyticsDef* def, const std::string& argParam, const std::string& argURI, bool forceSend = false);
  void KVEvent(const AnalyticsDef* def, const std::string& argParam, const std::string& argURI, int32_t value,
               bool forceSend = false);
  void KVEvent(const AnalyticsDef* def, const std::string& argParam, const std::string& argURI, int32_t value,
               int32_t duration, bool forceSend = false);
  void KVEventTimedEnd(const AnalyticsDef* def, const std::string& argParam = {}, const std::string& argURI = {},
                       int32_t value = 0, bool forceSend = false);
  void KVEventTimedEnd(const AnalyticsDef* def, const std::string& argParam, double seconds, bool forceSend = false);
  // The event address of a def's URI and an argument: "storeName" replaced, else appended with
  // "//" folded to "/".
  static std::string FormURI(const std::string& uri, const std::string& argument);

  // To the engine's own analytics service while it is enabled.
  static void SendEngineAnalytics(std::string_view eventName, Engine::AnalyticsFields parameters);
  // An event named by the number in decimal.
  static void SendEngineAnalyticsCustom(int32_t customEventNumber, std::optional<Engine::AnalyticsFields> parameters = {});
  // Once the player model holds the local user: five events of def "80243", the three choices
  // with their selection times as durations, then the times without and with loading.
  void SendFPEAnalytics(std::string animalDefName, int32_t animalSeconds, std::string petDefName, int32_t petSeconds,
                        std::string denTheme, int32_t denThemeSeconds, int32_t nonLoadingSeconds,
                        int32_t loadingSeconds);
  void SendData();
  void SetPlayerIdentifier(int64_t id) { _playerIdentifier = id < 0 ? -1 : id; }
  std::string appVersion() const;
  static std::string FullFilePath();
  // The batch text of lines: every '|' a line feed, each line ended by one.
  static std::string BatchText(const std::vector<std::string>& lines);

  // Test hooks: no event call records a line, so tests put lines in and watch the calls: every
  // event call whose def exists, with the def's id and the arguments as given.
  struct EventCall {
    std::string defID, argParam, argURI;
    int32_t value = 0;
    int32_t duration = 0;
  };
  std::function<void(const EventCall&)> onEventForTesting;
  void AddLineForTesting(std::string line) { _analyticList.push_back(std::move(line)); }
  const std::vector<std::string>& Lines() const { return _analyticList; }
  float timer() const { return _timer; }

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  Engine::Routine SendRoutine();
  Engine::Routine LoadSendTime();
  Engine::Routine FPERoutine(std::vector<std::pair<std::string, int32_t>> choices, int32_t nonLoadingSeconds,
                             int32_t loadingSeconds);
  void SendBatch(std::vector<std::string> lines);
  void TakeInEarlierCache();
  static int32_t RoundHalfEven(double seconds);

  bool enabled_ = false;
  float _sendTimer = 0;
  float _sendTime = 10;
  std::vector<std::string> _analyticList;
  std::string _url;
  int32_t _port = 0;
  int64_t _playerIdentifier = 0;
  float _timer = 0;
  bool sending_ = false;
  bool cacheTakenIn_ = false;
  std::vector<std::shared_ptr<AsyncSocket>> sockets_;
};
