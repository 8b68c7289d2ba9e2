#pragma once
// The performance manager: for a share of the players it samples the frame rate every frame and
// sends one JSON record of frame rate, memory, build, device, room and player to the metrics
// endpoint (URL def "33446") every "33448" seconds, at every room join and at every game reset.
// The record goes as the body of a GET whose answer is not read.
//
// A successful log-in decides whether the player is monitored: the database user id is a
// multiple of the level ("33447"), or the tier is not production. A level below 1 monitors
// nobody on production (logged once per run); without an endpoint for the tier nobody is
// monitored (logged once). A send is skipped, keeping the period's samples
// and events, while the period rounds (halves to even) to under a second, while the player is in
// a room of level def "0", and when the period has no frame samples. Times are taken in UTC, so
// the period's start ("t", "yyyy-MM-dd H:mm:ss") and length do not depend on the time zone.
// Run-wide state is static; main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Routine.h"
#include "net/analytics/PerformanceMetric.h"
#include "util/DateTime.h"

class Message;
class RoomJoinSuccessMessage;

enum class PerformanceMonitoringLevel : int32_t {
  One = 1,
  Two = 2,
  Four = 4,
  Eight = 8,
  Sixteen = 16,
  ThirtyTwo = 32,
  SixtyFour = 64
};

class PerformanceManager : public SingletonManagerBase<PerformanceManager> {
  KVRT_TYPE(PerformanceManager, SingletonManagerBase<PerformanceManager>, "PerformanceManager")

 public:
  enum class Event : int32_t { CoreReset = 0 };
  // The frame rate sampled each frame; the platform manager's by default.
  using FpsSource = float (*)();

  PerformanceManager() = default;
  PerformanceManager(const PerformanceManager& other);
  ~PerformanceManager() override;

  std::string dataVersion;
  PerformanceMonitoringLevel monitoringLevel = PerformanceMonitoringLevel::One;
  int32_t duration = 0;

  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

  // Over the period's samples; -1 without samples.
  static int32_t AverageFps();
  static int32_t MinFps();
  static int32_t MaxFps();

  // Appends one frame's rate, rounded with halves to even.
  static void AddFpsSample(float fps);
  // Starts a measuring period at `start` (UTC) with no samples and no events; the sample list
  // keeps its capacity, so the frames of the next period append without allocating.
  static void StartPeriod(DateTime start);
  static bool DoMonitor() { return _doMonitor; }
  static const std::string& SessionId() { return _sessionId; }

  static void SetFpsSourceForTesting(FpsSource source);
  // Forgets the run-wide state (as a new run).
  static void ResetForTesting();

 private:
  void OnLogin(Message& message);
  void OnCoreReset(Message& message);
  void OnJoinRoomSuccess(RoomJoinSuccessMessage& message);
  void RemoveListeners();

  static bool SelectsPlayer(int32_t level, int32_t dbUserId);
  static Engine::Routine WaitAndSendPerformanceMetrics();
  static void StartRoutine();
  static void StopRoutine();
  static void SendPerformanceMetricsAndReset();
  static void SendMetricsNowAndReset();

  inline static std::string _sessionId;
  inline static int32_t _duration = 0;
  inline static std::string _dataVersion;
  inline static std::vector<int32_t> _fpsValues;
  inline static BuildMetric _build;
  inline static DeviceMetric _device;
  inline static std::vector<EventMetric> _events;
  inline static std::string _roomDefId = "-1";
  inline static std::string _endpoint;
  inline static Engine::Coroutine _metricRoutine;
  inline static bool _doMonitor = false;
  inline static bool _stopped = false;
  inline static DateTime _lastTs;
  inline static bool _initialized = false;
  inline static bool _lowLevelLogged = false;
  inline static bool _noEndpointLogged = false;
  inline static FpsSource _fpsSource = nullptr;
};
