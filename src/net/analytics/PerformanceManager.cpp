/*
 * Samples frame rates for a monitored player and turns them into one metrics record per measuring
 * period. MStart loads the settings into static state; OnLogin decides about the player, opens the
 * first period and starts a coroutine. MUpdate then adds samples until the coroutine, a room join
 * or a core reset calls SendPerformanceMetricsAndReset. That method either sends and opens the
 * next period, or returns early and leaves samples, events and start time as they were.
 */
#include "net/analytics/PerformanceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLoadingManager.h"
#include "core/CorePlatformManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/URLChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/Application.h"
#include "engine/MemoryTotals.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/LoginStatus.h"
#include "core/messaging/EventID.h"
#include "net/NetRoom.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "net/services/WebUtils.h"
#include "util/InvariantNumber.h"

namespace {

constexpr std::string_view kEndpointUrl = "33446";
constexpr std::string_view kMonitoringLevel = "33447";
constexpr std::string_view kSecondsBetweenSends = "33448";
constexpr std::string_view kDataVersion = "33457";
constexpr uint64_t kMemoryUnit = 100000;

// A random GUID in its 36-character lower-case form.
std::string NewSessionGuid() {
  std::random_device device;
  std::uniform_int_distribution<uint32_t> draw;
  uint8_t bytes[16];
  for (int i = 0; i < 16; i += 4) {
    const uint32_t word = draw(device);
    for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
  }
  // The high four bits become 4, the version of a random GUID; the top two bits of byte 8 become
  // binary 10, the standard variant.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

uint32_t MemoryUnits(uint64_t bytes) {
  // Truncates, so 250,099,999 bytes give 2500, and caps at the 32-bit maximum instead of wrapping
  // round.
  return static_cast<uint32_t>(std::min<uint64_t>(bytes / kMemoryUnit, std::numeric_limits<uint32_t>::max()));
}

// "yyyy-MM-dd H:mm:ss".
std::string MetricTime(DateTime utc) {
  // The hour has no leading zero while minutes and seconds have two digits: 7 h 4 min 9 s reads
  // "7:04:09".
  return Invariant::ToString(utc.Year(), "D4") + "-" + Invariant::ToString(utc.Month(), "D2") + "-" +
         Invariant::ToString(utc.Day(), "D2") + " " + Invariant::ToString(utc.Hour()) + ":" +
         Invariant::ToString(utc.Minute(), "D2") + ":" + Invariant::ToString(utc.Second(), "D2");
}

float PlatformFps() { return CorePlatformManager::CurrentFPS(); }

}  // namespace

PerformanceManager::PerformanceManager(const PerformanceManager& other)
    : SingletonManagerBase(other),
      dataVersion(other.dataVersion),
      monitoringLevel(other.monitoringLevel),
      duration(other.duration) {}

PerformanceManager::~PerformanceManager() { RemoveListeners(); }

void PerformanceManager::MStart() {
  SingletonManagerBase::MStart();
  if (_sessionId.empty()) _sessionId = NewSessionGuid();
  // The settings are read once per run; a later start keeps the static values and registers the
  // log-in listener again.
  if (!_initialized) {
    const auto* settings = CoreGlobalSettingsManager::coreInstance();
    _build = {settings ? settings->currentBuild : std::string(), 1};
    _device = {Engine::SystemInfo::operatingSystem(), Engine::SystemInfo::deviceModel(),
               static_cast<int32_t>(Engine::Application::platform())};
    _endpoint = URLChartData::GetUrlForCurrTierWithDefID(kEndpointUrl);
    monitoringLevel = static_cast<PerformanceMonitoringLevel>(ItemDefs::GlobalInt(kMonitoringLevel, 0));
    duration = ItemDefs::GlobalInt(kSecondsBetweenSends, 0);
    dataVersion = Invariant::ToString(ItemDefs::GlobalFloat(kDataVersion, 0.0f), "F1");
    // Static copies, because the coroutine and the send are static and have no instance to read
    // from.
    _dataVersion = dataVersion;
    _duration = duration;
    _initialized = true;
  }
  CoreMessageManager::AddListener(::EventID::OnLogin, this, &PerformanceManager::OnLogin);
}

void PerformanceManager::MUpdate() {
  SingletonManagerBase::MUpdate();
  // Loading frames give no samples, but their time still counts in the period's length. A period
  // spent wholly in loading is therefore not sent.
  if (!_doMonitor || CoreLoadingManager::IsLoading()) return;
  AddFpsSample(_fpsSource ? _fpsSource() : PlatformFps());
}

void PerformanceManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  RemoveListeners();
}

void PerformanceManager::RemoveListeners() {
  CoreMessageManager::RemoveListener(CoreEventID::CoreReset, this, &PerformanceManager::OnCoreReset);
  CoreMessageManager::RemoveListener(::EventID::OnLogin, this, &PerformanceManager::OnLogin);
  CoreMessageManager::RemoveListener(NetworkEventID::OnJoinRoomSuccess, this, &PerformanceManager::OnJoinRoomSuccess);
}

bool PerformanceManager::SelectsPlayer(int32_t level, int32_t dbUserId) {
  if (CoreGlobalSettingsManager::ServerTier() != ServerTier::PROD) return true;
  // This check also keeps a level of 0 from reaching the modulo below, where it would divide by
  // zero.
  if (level < 1) {
    if (!_lowLevelLogged)
      Dbg::LogError("Performance monitoring level " + Invariant::ToString(level) +
                    " is below 1; no player is monitored on production");
    _lowLevelLogged = true;
    return false;
  }
  // Level 4 takes id 12 (remainder 0) and leaves out 13 (remainder 1); level 1 takes everybody.
  return dbUserId % level == 0;
}

void PerformanceManager::OnLogin(Message& message) {
  if (message.GetParam<LoginStatus>("status") != LoginStatus::Success) return;
  _doMonitor = SelectsPlayer(static_cast<int32_t>(monitoringLevel), UserInfo::Me::DbUserId);
  if (_doMonitor && _endpoint.empty()) {
    // Nowhere to send: the samples would only pile up.
    if (!_noEndpointLogged) Dbg::Log("No performance metrics endpoint for this server tier; metrics are off");
    _noEndpointLogged = true;
    _doMonitor = false;
  }
  // A routine from an earlier log-in may still be running here; SendPerformanceMetricsAndReset
  // checks _doMonitor and sends nothing.
  if (!_doMonitor) return;
  // The old routine goes first, so that two do not run side by side and the first wait counts from
  // this log-in.
  StopRoutine();
  StartPeriod(DateTime::UtcNow());
  StartRoutine();
  // A second log-in in the run must not register the listeners twice.
  CoreMessageManager::RemoveListener(CoreEventID::CoreReset, this, &PerformanceManager::OnCoreReset);
  CoreMessageManager::RemoveListener(NetworkEventID::OnJoinRoomSuccess, this, &PerformanceManager::OnJoinRoomSuccess);
  CoreMessageManager::AddListener(CoreEventID::CoreReset, this, &PerformanceManager::OnCoreReset);
  CoreMessageManager::AddListener(NetworkEventID::OnJoinRoomSuccess, this, &PerformanceManager::OnJoinRoomSuccess);
}

void PerformanceManager::OnCoreReset(Message&) {
  const TimeSpan since = DateTime::UtcNow() - _lastTs;
  // Added before the send, so that the reset belongs to the period it ends: 2.5 s after the start
  // gives 2500. If the send is skipped the event stays, and its offset remains right because
  // _lastTs does not move.
  _events.push_back({static_cast<int32_t>(Event::CoreReset), static_cast<int32_t>(since.TotalMilliseconds())});
  SendMetricsNowAndReset();
}

void PerformanceManager::OnJoinRoomSuccess(RoomJoinSuccessMessage& message) {
  // The level just joined: the message's own, else the room manager's current one.
  const auto& level = message.LevelDef ? message.LevelDef : NetRoom::CurrentLevelDef();
  if (level) _roomDefId = level->defID;
  SendMetricsNowAndReset();
}

Engine::Routine PerformanceManager::WaitAndSendPerformanceMetrics() {
  // Clears the mark that SendMetricsNowAndReset set before it started this new routine.
  _stopped = false;
  while (true) {
    co_yield Engine::WaitForSeconds{static_cast<float>(_duration)};
    // Checked after the wait, so a routine that was told to stop sends nothing if it still
    // resumes.
    if (!_stopped) SendPerformanceMetricsAndReset();
  }
}

void PerformanceManager::StartRoutine() {
  if (GCR* runner = GCR::instance()) _metricRoutine = runner->StartCoroutine(WaitAndSendPerformanceMetrics());
}

void PerformanceManager::StopRoutine() {
  if (_metricRoutine)
    if (GCR* runner = GCR::InstanceIfExists()) runner->StopCoroutine(_metricRoutine);
  _metricRoutine = {};
}

// Restarting the routine makes the next timed send wait a full _duration from here: with 60 s, a
// join at second 40 moves it from second 60 to second 100.
void PerformanceManager::SendMetricsNowAndReset() {
  _stopped = true;
  StopRoutine();
  SendPerformanceMetricsAndReset();
  StartRoutine();
}

void PerformanceManager::SendPerformanceMetricsAndReset() {
  if (!_doMonitor) return;
  // Read once, as this moment both ends the period and starts the next, leaving no gap between
  // them.
  const DateTime now = DateTime::UtcNow();
  const TimeSpan period = now - _lastTs;
  const auto d = static_cast<int32_t>(std::nearbyint(period.TotalSeconds()));
  // 0.5 s rounds to 0 and is held back; 1.5 s rounds to 2 and goes. Returning without StartPeriod
  // lets the period grow until a later call.
  if (d < 1 || _roomDefId == "0") return;
  const FpsMetric fps{AverageFps(), MinFps(), MaxFps()};
  if (!fps.IsValid()) return;
  const Engine::MemorySample memory = Engine::MemoryTotals::Read();
  PerformanceMetric record;
  record.dv = _dataVersion;
  record.b = _build;
  record.d = d;
  record.e = _events;
  record.de = _device;
  record.s = _sessionId;
  record.f = fps;
  record.r = _roomDefId;
  record.u = UserInfo::Me::DbUserId;
  record.me = {MemoryUnits(memory.allocatedBytes), MemoryUnits(memory.reservedBytes)};
  record.t = MetricTime(_lastTs);
  if (_roomDefId.empty()) return;
  // The JSON text is built before StartPeriod clears the lists, and the new period starts without
  // waiting for the request's outcome.
  WebUtils::Start(WebUtils::WebRequestGet(_endpoint, record.ToJson(), {{"Content-Type", "application/json"}}, nullptr));
  StartPeriod(now);
}

void PerformanceManager::StartPeriod(DateTime start) {
  _lastTs = start;
  _fpsValues.clear();
  _events.clear();
}

void PerformanceManager::AddFpsSample(float fps) {
  _fpsValues.push_back(static_cast<int32_t>(std::nearbyint(fps)));
}

int32_t PerformanceManager::AverageFps() {
  if (_fpsValues.empty()) return -1;
  int64_t sum = 0;
  for (const int32_t v : _fpsValues) sum += v;
  // Whole-number division drops the fraction: 60, 60 and 59 sum to 179, giving 59.
  return static_cast<int32_t>(sum / static_cast<int64_t>(_fpsValues.size()));
}

int32_t PerformanceManager::MinFps() {
  if (_fpsValues.empty()) return -1;
  return *std::min_element(_fpsValues.begin(), _fpsValues.end());
}

int32_t PerformanceManager::MaxFps() {
  if (_fpsValues.empty()) return -1;
  return std::max(0, *std::max_element(_fpsValues.begin(), _fpsValues.end()));
}

void PerformanceManager::SetFpsSourceForTesting(FpsSource source) { _fpsSource = source; }

void PerformanceManager::ResetForTesting() {
  // Stopped while the handle is still held. The reset covers static state alone: instance fields
  // and registered listeners stay as they are.
  StopRoutine();
  _sessionId.clear();
  _duration = 0;
  _dataVersion.clear();
  _fpsValues = {};
  _build = {};
  _device = {};
  _events = {};
  _roomDefId = "-1";
  _endpoint.clear();
  _doMonitor = false;
  _stopped = false;
  _lastTs = DateTime();
  _initialized = false;
  _lowLevelLogged = false;
  _noEndpointLogged = false;
  _fpsSource = nullptr;
}
