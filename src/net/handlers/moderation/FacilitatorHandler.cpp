/*
 * Relays service replies to CoreMessageManager and carries out the discipline the server imposes.
 * Most Handle methods only post their payload. The FacilitatorReplyActions functions forward into
 * ApplyDiscipline and DisplaySuspendedPopup, which change the local player's settings or end the
 * session through Kick. A language suspension leaves two pieces of state behind, the auto-close
 * routine and the armed flag of its popup. Both the popup and the routine end in Kick, which has
 * to stop the one and disarm the other before it closes windows.
 */
#include "net/handlers/moderation/FacilitatorHandler.h"

#include <string>
#include <string_view>

#include "core/SplashError.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/Routine.h"
#include "model/UserInfoMe.h"
#include "net/replies/CaptchaMessage.h"
#include "net/replies/CurrencyUpdate.h"
#include "core/messaging/EventID.h"
#include "net/replies/EventParams.h"
#include "net/replies/moderation/GlobalVarMessages.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "net/requests/FacilitatorXtHandler.h"
#include "ui/account/UI_Window_Captcha.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"

void FacilitatorReplyActions::ApplyDiscipline(const FacilitatorDisciplineMessage& message) {
  Xt::FacilitatorHandler::ApplyDiscipline(message);
}

void FacilitatorReplyActions::DisplaySuspendedPopup(int32_t seconds, DisciplineReason reason) {
  Xt::FacilitatorHandler::DisplaySuspendedPopup(seconds, reason);
}

namespace Xt {

namespace {

constexpr std::string_view kAutoCloseDelay = "34572";
constexpr const char* kLanguageSuspensionText = "17426";
constexpr const char* kLanguageSuspensionTitle = "17424";

// The running auto-close routine of a language suspension, if any.
Engine::Coroutine& AutoClose() {
  // Built on the first call and handed out by reference, so assigning an empty Coroutine through
  // it marks that nothing is running.
  static Engine::Coroutine routine;
  return routine;
}

// Whether the language suspension popup on screen still kicks when it closes; a kick disarms it
// so that the windows it closes do not kick again.
std::shared_ptr<bool>& ArmedPopup() {
  // Null until a language popup is queued, and null again after a kick.
  static std::shared_ptr<bool> armed;
  return armed;
}

// The handle is emptied even when no GCR exists, so a second call returns at the first check. Kick
// and DisplaySuspendedPopup can therefore call this without knowing whether a routine is running.
void StopAutoClose() {
  Engine::Coroutine& routine = AutoClose();
  if (!routine.State()) return;
  if (GCR* runner = GCR::InstanceIfExists()) runner->StopCoroutine(routine);
  routine = {};
}

Engine::Routine SuspensionAutoCloseDelay() {
  co_yield Engine::WaitForSeconds{static_cast<float>(GlobalChartData::GetIntWithDefID(kAutoCloseDelay, 0))};
  // The handle is dropped before Kick because Kick calls StopAutoClose, which would otherwise try
  // to stop this routine from inside itself.
  AutoClose() = {};
  FacilitatorHandler::Kick(false);
}

// An OK popup without a title: the first text without a time, else the second with the duration.
void Tell(const char* withoutTime, const char* withTime, int32_t seconds) {
  // Zero and negative durations take the text without a time: -1 and 0 pick the first id, 1 and
  // above the second.
  const std::string text = seconds < 1 ? LocalizationChartData::Get(withoutTime)
                                       : LocalizationChartData::Format(withTime, {SharedUtils::LocalizeTimeSimple(seconds)});
  KVRTWindowManager::QueuePopupOK(text, "");
}

}  // namespace

void FacilitatorHandler::HandleChangeLanguage(const std::shared_ptr<FacilitatorChangeLanguageMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnChangeLanguage, *message);
}

void FacilitatorHandler::HandleConnectionCheck(const std::shared_ptr<FacilitatorConnectionCheckMessage>&) {
  FacilitatorXtHandler::SocketConnectionCheckPassed = true;
}

void FacilitatorHandler::HandleCurrencyUpdate(const std::shared_ptr<FacilitatorCurrencyUpdateMessage>& message) {
  SendCurrencyUpdate(message->CurrencyBalance, message->CurrencyType);
  // Both conditions must hold: a gift type with a change of 0 or -5 sends only the balance. The
  // balance goes out first, so the gift event follows the new amount.
  if (message->CurrencyGiftType != CurrencyGiftType::None && message->CurrencyChange > 0)
    CoreMessageManager::SendMessage(EventID::OnCurrencyGifted, *message);
}

void FacilitatorHandler::HandleDisciplined(const std::shared_ptr<FacilitatorDisciplineMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnDisciplined, *message);
}

void FacilitatorHandler::HandleInventorySizeIncrease(const std::shared_ptr<FacilitatorInventorySizeIncreaseMessage>&) {}

void FacilitatorHandler::HandleVelmoraTime(const std::shared_ptr<FacilitatorVelmoraTimeMessage>&) {}

void FacilitatorHandler::HandleKick(const std::shared_ptr<FacilitatorKickMessage>&) {}

void FacilitatorHandler::HandleSuspend(const std::shared_ptr<FacilitatorSuspendMessage>&) {}

void FacilitatorHandler::HandleVersion(const std::shared_ptr<FacilitatorVersionMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnVersionMessage, *message);
}

void FacilitatorHandler::HandleWarning(const std::shared_ptr<FacilitatorWarningMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnChatFilteredResponse, *message);
}

void FacilitatorHandler::HandleGlobalVarGet(const std::shared_ptr<GlobalVarGetMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
}

void FacilitatorHandler::HandleGlobalVarSet(const std::shared_ptr<GlobalVarSetMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
}

void FacilitatorHandler::HandleCaptcha(const std::shared_ptr<CaptchaMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnCaptchaResponse, *message);
  // The post above goes out for valid and invalid answers alike; the window opens only when the
  // previous answer was not valid.
  if (message->PrevReqValid) return;
  UI_Window_Captcha::OpenWindow(message->TopImage, message->BottomImage);
}

void FacilitatorHandler::HandleEmailVerified(const std::shared_ptr<EmailVerifiedMessage>& message) {
  // Set before the post, so that a listener reading the state already finds Activated.
  UserInfo::Me::parentEmailState = ParentEmailState::Activated;
  CoreMessageManager::SendMessage(*message);
}

// Picks the effect by the kind of discipline; a kind that matches none of the three changes
// nothing and shows nothing.
void FacilitatorHandler::ApplyDiscipline(const FacilitatorDisciplineMessage& message) {
  const std::string_view kind = message.DisciplineType;
  if (kind == DisciplineType::Chat) {
    if (!message.IsOn) {
      // Lifting the discipline is silent and goes back to the base setting, which is why the
      // branch below overwrites the current setting only.
      UserInfo::Me::ChatSettingCurrent = UserInfo::Me::ChatSettingBase;
      return;
    }
    UserInfo::Me::ChatSettingCurrent = AccountChatType::Bubble;
    Tell("21255", "20011", message.ExpiresInSeconds);
  } else if (kind == DisciplineType::TradeAndGifting) {
    // The flag follows IsOn in both directions, but the player is told only when the suspension
    // starts.
    UserInfo::Me::IsTradeAndGiftingSuspended = message.IsOn;
    if (message.IsOn) Tell("20349", "20012", message.ExpiresInSeconds);
  } else if (kind == DisciplineType::Suspension) {
    if (message.IsOn) DisplaySuspendedPopup(message.ExpiresInSeconds, message.Reason);
  }
}

void FacilitatorHandler::DisplaySuspendedPopup(int32_t seconds, DisciplineReason reason) {
  KVRTWindowManager::ClearPopupQueue();
  if (reason != DisciplineReason::Language) {
    // For these reasons the duration only selects the splash error: -1 gives the permanent one,
    // 3600 the ordinary one.
    Kick(seconds == -1);
    return;
  }
  // The callback holds its own reference to the flag, since it runs after this method has
  // returned. ArmedPopup shares the same flag, which lets Kick switch the callback off from
  // outside.
  auto armed = std::make_shared<bool>(true);
  ArmedPopup() = armed;
  KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format(kLanguageSuspensionText,
                                                                {SharedUtils::LocalizeTimeSimple(seconds)}),
                                  LocalizationChartData::Get(kLanguageSuspensionTitle), [armed](const std::string&) {
                                    if (*armed) Kick(false);
                                  });
  // An earlier routine must be stopped before the next line overwrites its handle; after that
  // nothing here could reach it.
  StopAutoClose();
  // Without a GCR there is no timer, and closing the popup is what kicks.
  if (GCR* runner = GCR::instance()) AutoClose() = runner->StartCoroutine(SuspensionAutoCloseDelay());
}

void FacilitatorHandler::Kick(bool permanent) {
  StopAutoClose();
  // Written through the shared flag before CloseAll, so a popup callback run by the closing reads
  // false. The reset afterwards drops only this reference; the callback keeps the flag alive.
  if (ArmedPopup()) *ArmedPopup() = false;
  ArmedPopup().reset();
  KVRTWindowManager::CloseAll(false, nullptr);
  CoreSharedUtils::CoreReset(permanent ? SplashError::SUSPENDED_PERMANENT : SplashError::SUSPENDED);
}

}  // namespace Xt
