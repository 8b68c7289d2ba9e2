/*
 * Counts the time a logged-in player spends in a level and turns touches into requests. MUpdate
 * drives it: it adds the frame's time, lets a touch set the send flag, then either warns or sends.
 * RestartKeepAlive clears the timer and both flags together, so nothing of one period leaks into
 * the next.
 */
#include "net/connection/KeepAlive.h"

#include "data/charts/GlobalChartData.h"
#include "data/defs/LevelDef.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "net/NetRoom.h"
#include "net/NetWindows.h"
#include "net/connection/NetworkManager.h"

namespace {

constexpr std::string_view kWarningIntervalSec = "18164";      // KEEPALIVEWARNINGINTERVALSEC
constexpr std::string_view kSendIntervalSec = "18163";         // KEEPALIVESENDINTERVALSEC
constexpr std::string_view kSendIntervalSecMinigame = "34752";  // KEEPALIVESENDINTERVALSEC_MINIGAME
constexpr std::string_view kIdleKickWarning = "17859";          // UI_IDLETIMEOUTKICKWARNING

bool InMinigameLevel() {
  const auto& level = NetRoom::CurrentLevelDef();
  return level && level->levelType == ELevelType::MINIGAME;
}

}  // namespace

void KeepAlive::MStart() {
  ManagedBehaviour::MStart();
  WARNING_INTERVAL_SEC = GlobalChartData::GetIntWithDefID(kWarningIntervalSec, WARNING_INTERVAL_SEC);
  SEND_INTERVAL_SEC = GlobalChartData::GetIntWithDefID(kSendIntervalSec, SEND_INTERVAL_SEC);
  SEND_INTERVAL_SEC_MINIGAME = GlobalChartData::GetIntWithDefID(kSendIntervalSecMinigame, SEND_INTERVAL_SEC_MINIGAME);
}

void KeepAlive::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Without a log-in or a level the timer stands still; it is not set back to 0.
  if (!NetworkManager::IsLoggedIn() || !NetRoom::CurrentLevelDef()) return;
  _elapsedTime += Engine::Time::deltaTime();
  if (Engine::Input::touchCount() > 0) OnTouchReceived();
  const int32_t interval = InMinigameLevel() ? SEND_INTERVAL_SEC_MINIGAME : SEND_INTERVAL_SEC;
  // With the defaults, a touch at second 50 sends at 180. An idle player is warned at 240, and a
  // touch at 245 then sends in that same frame. _warningSent must stop this branch from repeating,
  // or the send branch would not be reached again.
  if (_elapsedTime >= static_cast<float>(WARNING_INTERVAL_SEC) && !_warningSent) {
    WarnUserAboutLoomingKickage();
  } else if (_elapsedTime >= static_cast<float>(interval) && _sendKeepAliveMessageNextSendInterval) {
    SendKeepAlive();
    RestartKeepAlive();
  }
}

void KeepAlive::OnTouchReceived() {
  if (NetworkManager::IsLoggedIn() && _elapsedTime >= 1.0f) _sendKeepAliveMessageNextSendInterval = true;
}

void KeepAlive::WarnUserAboutLoomingKickage() {
  if (!NetworkManager::IsLoggedIn()) return;
  _warningSent = true;
  NetWindows::ClearPopupQueue();
  NetWindows::QueuePopupOK(LocalizationChartData::GetString(kIdleKickWarning));
}

void KeepAlive::SendKeepAlive() {
  // The fifth argument, restartKeepAlive, is false because MUpdate restarts the period itself.
  if (NetworkManager::IsLoggedIn()) NetworkManager::MakeRequest("ka", {}, true, false, false, false);
}

void KeepAlive::RestartKeepAlive() {
  if (!NetworkManager::IsLoggedIn()) return;
  _elapsedTime = 0;
  _warningSent = false;
  _sendKeepAliveMessageNextSendInterval = false;
}
