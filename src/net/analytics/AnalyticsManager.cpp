/*
 * Runs a timed upload of text lines to a TCP endpoint, with a file as the store while offline.
 * MStart configures the address, and MUpdate counts down to SendData, which starts SendRoutine;
 * that tests the connection, merges the earlier cache and either saves the list or splits it into
 * batches. Each batch has its own AsyncSocket, held in sockets_ until MUpdate finds it finished,
 * and a failed batch returns to _analyticList. The event calls all end in one KVEvent overload,
 * which works apart from that list.
 */
#include "net/analytics/AnalyticsManager.h"

#include <algorithm>
#include <cmath>

#include "core/CoreGlobalSettingsManager.h"
#include "core/GlobalSettingsEnums.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/URLChartData.h"
#include "data/defs/AnalyticsDef.h"
#include "engine/Time.h"
#include "model/UserInfoMe.h"
#include "net/analytics/AsyncSocket.h"
#include "net/analytics/SaveLoadManager.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"

namespace {

constexpr std::string_view kEndpointUrlDef = "18157";
constexpr std::string_view kSendTimeGlobal = "17526";
constexpr std::string_view kPauseEvent = "32806";
constexpr std::string_view kResumeEvent = "32807";
constexpr std::string_view kQuitEvent = "32805";
constexpr std::string_view kFirstPlayEvent = "80243";

// The static pointer keeps the latest def alive, so the returned raw pointer holds only until the
// next call. Without a chart or a matching def the result is null, which KVEvent ignores.
const AnalyticsDef* AnalyticsChartDef(std::string_view defId) {
  static std::shared_ptr<AnalyticsDef> held;
  held = AnalyticsChartData::HasInstance() ? AnalyticsChartData::GetDefWithDefID(defId, false) : nullptr;
  return held.get();
}

}  // namespace

AnalyticsManager::AnalyticsManager() = default;
// Copies the settings only. The waiting lines, sockets and address stay with the source, so no
// line is sent twice; the copy is disabled until Configure runs on it.
AnalyticsManager::AnalyticsManager(const AnalyticsManager& other)
    : SingletonManagerBase(other), batchSize(other.batchSize), _sendTime(other._sendTime) {}
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::MStart() {
  SingletonManagerBase::MStart();
  Configure(URLChartData::GetUrlForCurrTierWithDefID(kEndpointUrlDef));
}

void AnalyticsManager::Configure(const std::string& endpoint) {
  // The last colon parts host from port: "host:8080" gives "host" and 8080. Without a colon the
  // whole text is the host and the port stays -1.
  const size_t colon = endpoint.rfind(':');
  _url = endpoint.substr(0, colon);
  _port = -1;
  // A failed parse may have touched _port, so it is set back to -1, which AsyncSocket refuses with
  // a logged error.
  if (colon != std::string::npos && !Invariant::TryParseInt32(endpoint.substr(colon + 1), _port)) _port = -1;
  if (_url.empty()) {
    enabled_ = false;
    Dbg::LogError("Unable to get valid analytics URL! Will not report analytics.");
    return;
  }
  enabled_ = true;
  _sendTimer = _sendTime;
  // Lines added before this call are dropped, so configure first and add afterwards.
  _analyticList.clear();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(LoadSendTime());
}

Engine::Routine AnalyticsManager::LoadSendTime() {
  // The global charts may load after this manager starts. Until then the interval stays at its
  // default of 10 seconds, which is also the fallback when the global is absent.
  co_yield Engine::WaitUntil{[] { return GlobalChartData::HasInstance(); }};
  _sendTime = GlobalChartData::GetFloatWithDefID(kSendTimeGlobal, _sendTime);
}

void AnalyticsManager::MUpdate() {
  SingletonManagerBase::MUpdate();
  // Finished also closes sockets whose text is written, so this runs ahead of the enabled and
  // sampling checks; otherwise connections would stay open once reporting stops.
  sockets_.erase(std::remove_if(sockets_.begin(), sockets_.end(),
                                [](const std::shared_ptr<AsyncSocket>& s) { return s->Finished(); }),
                 sockets_.end());
  if (!enabled_ || !UserInfo::Me::ShouldReportAnalytics()) return;
  const float dt = Engine::Time::deltaTime();
  // This clock gives KVEventTimedEnd its duration. It stands still while the channel is disabled
  // or the account is not sampled.
  _timer += dt;
  if (_sendTimer > 0) _sendTimer -= dt;
  if (_sendTimer <= 0) {
    SendData();
    // A newly loaded _sendTime takes effect here, at the next restart of the countdown, not in the
    // middle of one.
    _sendTimer = _sendTime;
  }
}

void AnalyticsManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  // A routine stopped during its connection test would leave the flag set and block later sends.
  sending_ = false;
}

// Sends without waiting for the countdown, since no further frame may come for a while. The
// countdown itself is not restarted.
void AnalyticsManager::OnApplicationPause(bool paused) {
  KVEvent(AnalyticsChartDef(paused ? kPauseEvent : kResumeEvent));
  SendData();
}

void AnalyticsManager::OnApplicationQuit() {
  KVEvent(AnalyticsChartDef(kQuitEvent));
  SendData();
}

// --- events ---

std::string AnalyticsManager::FormURI(const std::string& uri, const std::string& argument) {
  // Only the first "storeName" is replaced, and its 9 letters are what the +9 skips:
  // "/shop/storeName/buy" with "hats" gives "/shop/hats/buy". Double slashes are left alone on
  // this path.
  const size_t at = uri.find("storeName");
  if (at != std::string::npos) return uri.substr(0, at) + argument + uri.substr(at + 9);
  std::string joined = uri + argument;
  // One slash goes per pass and the search starts again, so longer runs fold too: "a///b" becomes
  // "a//b", then "a/b".
  for (size_t slashes; (slashes = joined.find("//")) != std::string::npos;) joined.erase(slashes, 1);
  return joined;
}

void AnalyticsManager::KVEvent(const AnalyticsDef* def, bool forceSend) { KVEvent(def, "", "", 0, 0, forceSend); }
void AnalyticsManager::KVEvent(const AnalyticsDef* def, const std::string& argParam, bool forceSend) {
  KVEvent(def, argParam, "", 0, 0, forceSend);
}
void AnalyticsManager::KVEvent(const AnalyticsDef* def, const std::string& argParam, const std::string& argURI,
                               bool forceSend) {
  KVEvent(def, argParam, argURI, 0, 0, forceSend);
}
void AnalyticsManager::KVEvent(const AnalyticsDef* def, const std::string& argParam, const std::string& argURI,
                               int32_t value, bool forceSend) {
  KVEvent(def, argParam, argURI, value, 0, forceSend);
}

// The shorter overloads fill in empty texts and zeros and end here. A null def is accepted and
// does nothing, so callers can pass a failed lookup straight on.
void AnalyticsManager::KVEvent(const AnalyticsDef* def, const std::string& argParam, const std::string& argURI,
                               int32_t value, int32_t duration, bool) {
  if (!def) return;
  // The address is formed as the channel always did; no line is recorded from it.
  if (def->AnalyticsURIArgument) (void)FormURI(def->AnalyticsURI, argURI);
  if (onEventForTesting) onEventForTesting({def->defID, argParam, argURI, value, duration});
}

// Under the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int32_t AnalyticsManager::RoundHalfEven(double seconds) { return static_cast<int32_t>(std::nearbyint(seconds)); }

void AnalyticsManager::KVEventTimedEnd(const AnalyticsDef* def, const std::string& argParam,
                                       const std::string& argURI, int32_t value, bool forceSend) {
  const int32_t duration = RoundHalfEven(_timer);
  // The next timed event measures from this one. The reset happens even when def is null.
  _timer = 0;
  KVEvent(def, argParam, argURI, value, duration, forceSend);
}

// Takes the duration from the caller and leaves the running _timer untouched.
void AnalyticsManager::KVEventTimedEnd(const AnalyticsDef* def, const std::string& argParam, double seconds,
                                       bool forceSend) {
  KVEvent(def, argParam, "", 0, RoundHalfEven(seconds), forceSend);
}

// --- engine analytics and the first-play report ---

void AnalyticsManager::SendEngineAnalytics(std::string_view eventName, Engine::AnalyticsFields parameters) {
  if (Engine::Analytics::enabled()) Engine::Analytics::CustomEvent(eventName, std::move(parameters));
}

void AnalyticsManager::SendEngineAnalyticsCustom(int32_t customEventNumber,
                                                 std::optional<Engine::AnalyticsFields> parameters) {
  if (!Engine::Analytics::enabled()) return;
  Engine::Analytics::CustomEvent(Invariant::ToString(customEventNumber), parameters ? std::move(*parameters)
                                                                                    : Engine::AnalyticsFields{});
}

void AnalyticsManager::SendFPEAnalytics(std::string animalDefName, int32_t animalSeconds, std::string petDefName,
                                        int32_t petSeconds, std::string denTheme, int32_t denThemeSeconds,
                                        int32_t nonLoadingSeconds, int32_t loadingSeconds) {
  // The order must match kChoiceUris in FPERoutine, which pairs the two lists by index.
  std::vector<std::pair<std::string, int32_t>> choices = {
      {std::move(animalDefName), animalSeconds}, {std::move(petDefName), petSeconds}, {std::move(denTheme), denThemeSeconds}};
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(FPERoutine(std::move(choices), nonLoadingSeconds, loadingSeconds));
}

// The choices are taken by value because the routine outlives the call that started it; references
// would dangle after the wait.
Engine::Routine AnalyticsManager::FPERoutine(std::vector<std::pair<std::string, int32_t>> choices,
                                             int32_t nonLoadingSeconds, int32_t loadingSeconds) {
  co_yield Engine::WaitUntil{[] { return UserInfo::Me::User() != nullptr; }};
  static constexpr std::string_view kChoiceUris[] = {"/selection/animal/", "/selection/pet/", "/selection/denTheme/"};
  // Looked up after the wait and used without another yield, so no other lookup can replace the
  // held def between these events.
  const AnalyticsDef* def = AnalyticsChartDef(kFirstPlayEvent);
  for (size_t i = 0; i < choices.size(); ++i)
    KVEvent(def, choices[i].first, std::string(kChoiceUris[i]), 0, choices[i].second);
  KVEvent(def, "", "/timer/nonLoadingDuration/", 0, nonLoadingSeconds);
  KVEvent(def, "", "/timer/loadingDuration/", 0, loadingSeconds);
}

// --- sending ---

std::string AnalyticsManager::FullFilePath() { return SaveLoadManager::BasePath() + cacheRelativeFilePath; }

std::string AnalyticsManager::appVersion() const {
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  if (!settings) return "Android";
  return ToString(settings->serverTier) + " - " + settings->version;
}

std::string AnalyticsManager::BatchText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    std::string copy = line;
    // Works on a copy, as the caller keeps the original lines for a retry. "a|b" becomes "a", line
    // feed, "b", line feed.
    std::replace(copy.begin(), copy.end(), '|', '\n');
    text += copy;
    text += '\n';
  }
  return text;
}

void AnalyticsManager::SendData() {
  // sending_ covers only the connection test, so a pause event during a timed send does not start
  // a second test. Batches still in flight do not block a new send.
  if (!enabled_ || sending_) return;
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(SendRoutine());
}

void AnalyticsManager::TakeInEarlierCache() {
  if (cacheTakenIn_) return;
  // Set before the read, so the file is tried once per manager. Later saves hold lines already in
  // the list, and reading them back would double them.
  cacheTakenIn_ = true;
  std::vector<std::string> earlier = SaveLoadManager::ReadFile(FullFilePath(), false);
  std::erase(earlier, std::string());
  // Earlier lines go in front to keep the oldest first.
  _analyticList.insert(_analyticList.begin(), earlier.begin(), earlier.end());
}

Engine::Routine AnalyticsManager::SendRoutine() {
  sending_ = true;
  bool online = false;
  // The callback writes to a local of this routine, which lives on in the coroutine frame while it
  // is suspended.
  co_yield CoreSharedUtils::InternetConnected([&online](bool connected) { online = connected; });
  sending_ = false;
  // Must come before both the save and the delete below, since either would destroy the lines of
  // an earlier run before they were read.
  TakeInEarlierCache();
  if (!online) {
    SaveLoadManager::SaveData(FullFilePath(), _analyticList, false, false);
    co_return;
  }
  // From here the lines live only in memory, and a failed batch relies on SendBatch to put them
  // back.
  SaveLoadManager::DeleteFile(FullFilePath());
  if (_analyticList.empty()) co_return;
  std::vector<std::string> lines;
  // Emptying the member first matters because a send can fail at once, and its callback then
  // inserts into _analyticList while this loop is still walking the lines.
  lines.swap(_analyticList);
  // At least 1, because a step of 0 would never end the loop. With a size of 50, 120 lines go out
  // as 50, 50 and 20.
  const size_t size = static_cast<size_t>(std::max(batchSize, 1));
  for (size_t at = 0; at < lines.size(); at += size)
    SendBatch(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(at),
                                       lines.begin() + static_cast<std::ptrdiff_t>(std::min(at + size, lines.size()))));
}

void AnalyticsManager::SendBatch(std::vector<std::string> lines) {
  auto socket = std::make_shared<AsyncSocket>();
  // Stored before Send so that the socket outlives this call; MUpdate removes it once it is
  // finished.
  sockets_.push_back(socket);
  Engine::Ref<AnalyticsManager> self(this);
  socket->Send(BatchText(lines), _url, _port, [self, lines](bool ok) {
    // The connection may answer after the manager is gone, so the Ref is checked before the list
    // is touched. The lines are captured by value to be there for the retry.
    if (ok || !self.get()) return;
    auto& list = self.get()->_analyticList;
    list.insert(list.begin(), lines.begin(), lines.end());
  });
}
