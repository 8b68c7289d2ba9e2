#pragma once
// Payloads of the safety and service channel. Each reads its whole reply (fields by element
// index from 2; the captcha in sequence) before any effect, so a reply cut short or with text in
// a number field fails in the reader and changes nothing. The currency, discipline, inventory
// size, world time and suspension payloads apply their effects in their constructors, which the
// router runs when it releases the reply; unknown discipline and inventory kinds change nothing.
// A payload built by code (no fields) reads nothing and does nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"
#include "net/requests/ModerationEnums.h"

enum class CurrencyType : int32_t;
enum class LanguageId : int32_t;

enum class CurrencyGiftType : int32_t { None = 0, InGameMod = 3, WebAdminPanel = 4, Tutorial = 16 };

// "fl": the chat language the server set.
class FacilitatorChangeLanguageMessage : public XtMessage {
  KVRT_TYPE(FacilitatorChangeLanguageMessage, XtMessage, "FacilitatorChangeLanguageMessage")

 public:
  explicit FacilitatorChangeLanguageMessage(std::shared_ptr<const Fields> inData);
  ::LanguageId LanguageId{0};
};

// "fcc": the connection check's answer.
class FacilitatorConnectionCheckMessage : public XtMessage {
  KVRT_TYPE(FacilitatorConnectionCheckMessage, XtMessage, "FacilitatorConnectionCheckMessage")

 public:
  explicit FacilitatorConnectionCheckMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
};

// "cu": a balance; the six stored currencies replace the local balance and give the change.
class FacilitatorCurrencyUpdateMessage : public XtMessage {
  KVRT_TYPE(FacilitatorCurrencyUpdateMessage, XtMessage, "FacilitatorCurrencyUpdateMessage")

 public:
  explicit FacilitatorCurrencyUpdateMessage(std::shared_ptr<const Fields> inData);
  ::CurrencyType CurrencyType{0};
  int32_t CurrencyBalance = 0;
  ::CurrencyGiftType CurrencyGiftType = ::CurrencyGiftType::None;
  int32_t CurrencyChange = 0;
};

// "fd": chat limits, trade and gifting suspension or account suspension, with the account's
// interaction flags.
class FacilitatorDisciplineMessage : public XtMessage {
  KVRT_TYPE(FacilitatorDisciplineMessage, XtMessage, "FacilitatorDisciplineMessage")

 public:
  explicit FacilitatorDisciplineMessage(std::shared_ptr<const Fields> inData);
  std::string DisciplineType;
  bool IsOn = false;
  int32_t ExpiresInSeconds = 0;
  DisciplineReason Reason = DisciplineReason::None;
};

// What a read discipline or suspension does at once; defined with the facilitator handler
// (net/handlers/moderation/FacilitatorHandler.cpp).
struct FacilitatorReplyActions {
  static void ApplyDiscipline(const FacilitatorDisciplineMessage& message);
  static void DisplaySuspendedPopup(int32_t seconds, DisciplineReason reason);
};

// "isi": an inventory limit raised ("avatar", "clothing", "den", "den_item").
class FacilitatorInventorySizeIncreaseMessage : public XtMessage {
  KVRT_TYPE(FacilitatorInventorySizeIncreaseMessage, XtMessage, "FacilitatorInventorySizeIncreaseMessage")

 public:
  explicit FacilitatorInventorySizeIncreaseMessage(std::shared_ptr<const Fields> inData);
  std::string InventoryKind;
  int32_t Amount = 0;
};

// "fjt": the server's world time, handed to the network manager's world clock.
class FacilitatorVelmoraTimeMessage : public XtMessage {
  KVRT_TYPE(FacilitatorVelmoraTimeMessage, XtMessage, "FacilitatorVelmoraTimeMessage")

 public:
  explicit FacilitatorVelmoraTimeMessage(std::shared_ptr<const Fields> inData);
  int64_t ServerTime = 0;
};

// "fk": no fields, no effect.
class FacilitatorKickMessage : public XtMessage {
  KVRT_TYPE(FacilitatorKickMessage, XtMessage, "FacilitatorKickMessage")

 public:
  explicit FacilitatorKickMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
};

// "fs": a suspension of that many seconds (-1 permanent); the player is kicked at once.
class FacilitatorSuspendMessage : public XtMessage {
  KVRT_TYPE(FacilitatorSuspendMessage, XtMessage, "FacilitatorSuspendMessage")

 public:
  explicit FacilitatorSuspendMessage(std::shared_ptr<const Fields> inData);
  int32_t Seconds = 0;
};

// "udv": whether the player's server is being drained (true only for "1").
class FacilitatorVersionMessage : public XtMessage {
  KVRT_TYPE(FacilitatorVersionMessage, XtMessage, "FacilitatorVersionMessage")

 public:
  explicit FacilitatorVersionMessage(std::shared_ptr<const Fields> inData);
  bool IsDraining = false;
};

// "fw": the chat filter's warning about a player ("Network.ucf").
class FacilitatorWarningMessage : public XtMessage {
  KVRT_TYPE(FacilitatorWarningMessage, XtMessage, "FacilitatorWarningMessage")

 public:
  explicit FacilitatorWarningMessage(std::shared_ptr<const Fields> inData);
  FacilitatorWarningMessage(int32_t userId, ::ChatSeverity severity, int32_t risk, int32_t chatTag)
      : UserId(userId), ChatSeverity(severity), Risk(risk), ChatTag(chatTag) {}
  int32_t UserId = -1;
  ::ChatSeverity ChatSeverity = ::ChatSeverity::None;
  int32_t Risk = 0;
  int32_t ChatTag = 0;
};

// "fev": the parent's e-mail was verified.
class EmailVerifiedMessage : public XtMessage {
  KVRT_TYPE(EmailVerifiedMessage, XtMessage, "EmailVerifiedMessage")

 public:
  explicit EmailVerifiedMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
};
