/*
 * Sends the two Gloam2025 requests and computes the integrity value that goes with a task's
 * progress. A progress update passes two gates, the calendar and then the mixing settings, before
 * anything is sent, while the status query goes out unconditionally.
 */
#include "net/requests/EventXtHandler.h"

#include <string>

#include "core/logging/Dbg.h"
#include "data/charts/CalendarChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/BuildSettings.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

constexpr const char* kGloam2025Calendar = "26359";

// Accepts INT32_MIN to UINT32_MAX, so a 32-bit constant may be written signed or unsigned: "-1"
// and "4294967295" give the same bits. Missing, unparsable or out-of-range text gives none.
std::optional<uint32_t> MixSetting(std::string_view name) {
  const std::optional<std::string> text = Engine::BuildSettings::Get(name);
  int64_t value = 0;
  if (!text || !Invariant::TryParseInt64(*text, value) || value < INT32_MIN || value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

}  // namespace

void EventXtHandler::RequestGetGloam2025Status() { NetworkManager::MakeRequest("evirs", {}, true, false, true, false); }

std::optional<int32_t> EventXtHandler::MixProgress(int32_t sessionId, int32_t progress) {
  const auto mulProgress = MixSetting("evipm.mulProgress");
  const auto mulSession = MixSetting("evipm.mulSession");
  const auto mask = MixSetting("evipm.xor");
  if (!mulProgress || !mulSession || !mask) return std::nullopt;
  // Unsigned arithmetic makes the wrap well defined, where signed overflow would not be. With
  // progress 3, mulProgress 10, session 2, mulSession 5 and xor 1: (30 + 10) ^ 1 = 41.
  const uint32_t mixed =
      (static_cast<uint32_t>(progress) * *mulProgress + static_cast<uint32_t>(sessionId) * *mulSession) ^ *mask;
  return static_cast<int32_t>(mixed);
}

void EventXtHandler::RequestUpdateGloam2025ProgressMinigameTask(std::string_view taskId, int32_t progress) {
  const auto calendar = CalendarChartData::GetDefWithDefID(kGloam2025Calendar, false);
  // Tested before the settings, so missing settings log nothing while the event is off.
  if (!calendar || !calendar->IsAvailable()) return;
  const std::optional<int32_t> mixed = MixProgress(NetworkManager::SessionID(), progress);
  if (!mixed) return Dbg::LogError("evipm: the progress mixing settings are missing; the progress is not sent");
  NetworkManager::MakeRequest("evipm", {std::string(taskId), Invariant::ToString(*mixed)}, true, false, true, false);
}
