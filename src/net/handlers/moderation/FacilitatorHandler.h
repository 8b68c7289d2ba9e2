#pragma once
// Handler of the safety and service channel. "fl", "fd", "udv", "fw" and "cap" are posted under
// their network keys, "fev" by type (after the parent e-mail state becomes Activated), "fvg" and
// "fvs" by type tagged with the variable's def id; "cu"
// sends "Network.cu" with the balance, then, for a gift that raised a balance, "OnCurrencyGifted";
// "fcc" sets the connection check's passed flag; the others act in their payloads.
//
// Discipline tells the player in an OK popup without a title. A suspension empties the popup
// queue; one for language shows "17426"/"17424" first and kicks when the popup closes or after
// the global setting "34572" seconds, whichever comes first; any other kicks at once. A kick
// closes all windows and resets the game with SUSPENDED, or SUSPENDED_PERMANENT for -1 seconds.
#include <cstdint>
#include <memory>

enum class DisciplineReason : int32_t;
class CaptchaMessage;
class EmailVerifiedMessage;
class FacilitatorChangeLanguageMessage;
class FacilitatorConnectionCheckMessage;
class FacilitatorCurrencyUpdateMessage;
class FacilitatorDisciplineMessage;
class FacilitatorInventorySizeIncreaseMessage;
class FacilitatorKickMessage;
class FacilitatorSuspendMessage;
class FacilitatorVelmoraTimeMessage;
class FacilitatorVersionMessage;
class FacilitatorWarningMessage;
class GlobalVarGetMessage;
class GlobalVarSetMessage;

namespace Xt {

class FacilitatorHandler {
 public:
  static void HandleChangeLanguage(const std::shared_ptr<FacilitatorChangeLanguageMessage>& message);
  static void HandleConnectionCheck(const std::shared_ptr<FacilitatorConnectionCheckMessage>& message);
  static void HandleCurrencyUpdate(const std::shared_ptr<FacilitatorCurrencyUpdateMessage>& message);
  static void HandleDisciplined(const std::shared_ptr<FacilitatorDisciplineMessage>& message);
  static void HandleInventorySizeIncrease(const std::shared_ptr<FacilitatorInventorySizeIncreaseMessage>& message);
  static void HandleVelmoraTime(const std::shared_ptr<FacilitatorVelmoraTimeMessage>& message);
  static void HandleKick(const std::shared_ptr<FacilitatorKickMessage>& message);
  static void HandleSuspend(const std::shared_ptr<FacilitatorSuspendMessage>& message);
  static void HandleVersion(const std::shared_ptr<FacilitatorVersionMessage>& message);
  static void HandleWarning(const std::shared_ptr<FacilitatorWarningMessage>& message);
  static void HandleGlobalVarGet(const std::shared_ptr<GlobalVarGetMessage>& message);
  static void HandleGlobalVarSet(const std::shared_ptr<GlobalVarSetMessage>& message);
  static void HandleCaptcha(const std::shared_ptr<CaptchaMessage>& message);
  static void HandleEmailVerified(const std::shared_ptr<EmailVerifiedMessage>& message);

  // The discipline payload's effect on the chat kind, trading and the account, by its kind.
  static void ApplyDiscipline(const FacilitatorDisciplineMessage& message);
  static void DisplaySuspendedPopup(int32_t seconds, DisciplineReason reason);
  static void Kick(bool permanent);
};

}  // namespace Xt
