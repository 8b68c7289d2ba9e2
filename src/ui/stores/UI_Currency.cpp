/*
 * Keeps the currency bar's visibility and counts in step with one flag, `_currencyOn`. Showing and
 * hiding set the flag, start the status routine and play the slide; the routine then switches the
 * group on or off, and MUpdate derives the on and off buttons from the same flag. The counts are
 * read from the player's static totals on awake, on showing and on each currency message.
 * Listeners are added in MAwake and removed in MOnDestroy or the destructor, with `listening_`
 * keeping the two in balance.
 */
#include "ui/stores/UI_Currency.h"

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/UserInfoMe.h"
#include "ui/account/TutorialManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIUtils.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

constexpr const char* kBarTweenGroup = "UI_HUD_Currency";
constexpr const char* kBarNoExtrasLevel = "18713";
constexpr float kBarStatusDelay = 0.35f;

void BarShow(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

Engine::MemberTable UI_Currency::MakeMemberTable() {
  using C = UI_Currency;
  return Engine::MemberTableBuilder<C>("UI_Currency")
      .Field("labelGemCount", &C::labelGemCount)
      .Field("labelSapphireCount", &C::labelSapphireCount)
      .Field("groupSapphires", &C::groupSapphires)
      .Field("groupTickets", &C::groupTickets)
      .Field("labelTicketCount", &C::labelTicketCount)
      .Field("groupExtras", &C::groupExtras)
      .Field("groupCurrency", &C::groupCurrency)
      .Field("groupCurrencyOnButton", &C::groupCurrencyOnButton)
      .Field("groupCurrencyOffButton", &C::groupCurrencyOffButton)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Currency);

// Copies the widget references but leaves `_currencyOn`, `listening_` and `hides` at their
// defaults. A copy has registered no listeners, so it must not inherit a flag that says it has.
UI_Currency::UI_Currency(const UI_Currency& other)
    : ManagedBehaviour(other),
      labelGemCount(other.labelGemCount),
      labelSapphireCount(other.labelSapphireCount),
      groupSapphires(other.groupSapphires),
      groupTickets(other.groupTickets),
      labelTicketCount(other.labelTicketCount),
      groupExtras(other.groupExtras),
      groupCurrency(other.groupCurrency),
      groupCurrencyOnButton(other.groupCurrencyOnButton),
      groupCurrencyOffButton(other.groupCurrencyOffButton) {}

// Covers a bar that is destroyed without MOnDestroy having run; otherwise the message manager
// would keep a listener on a dead object.
UI_Currency::~UI_Currency() {
  if (listening_) {
    CoreMessageManager::RemoveListener("OnCurrencyUpdate", this, &UI_Currency::OnCurrencyUpdate);
    CoreMessageManager::RemoveListener("OnLoadingUIOpen", this, &UI_Currency::OnLoadingUIOpen);
  }
}

void UI_Currency::ToggleCurrency() {
  if (_currencyOn) HideCurrency();
  else ShowCurrency();
}

void UI_Currency::ShowCurrency() {
  // The flag is set before the routine starts, because the routine reads it to decide whether to
  // wait.
  _currencyOn = true;
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(StatusRoutine(this));
  const bool extras = RoomManager::currentLevelID.value_or("") != kBarNoExtrasLevel;
  BarShow(groupSapphires, extras);
  BarShow(groupTickets, extras);
  BarShow(groupExtras, extras);
  UIUtils::PlayTweenGroup(Engine::TweenId(kBarTweenGroup), true, true);
  UpdateCurrencyCount();
}

// Counts the call and plays the slide even when the bar is already off, as happens when a loading
// screen opens over a hidden bar.
void UI_Currency::HideCurrency() {
  ++hides;
  _currencyOn = false;
  if (GCR* gcr = GCR::InstanceIfExists()) gcr->StartCoroutine(StatusRoutine(this));
  UIUtils::PlayTweenGroup(Engine::TweenId(kBarTweenGroup), false, true);
}

void UI_Currency::CheckCurrencyStatusAndDisable() {
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(StatusRoutine(this));
}

// Holds the bar by Ref, since it may be destroyed during the wait.
Engine::Routine UI_Currency::StatusRoutine(Engine::Ref<UI_Currency> bar) {
  UI_Currency* b = bar.get();
  if (!b) co_return;
  // Hiding waits so that the slide-out can be seen, while showing goes ahead without delay.
  if (!b->_currencyOn) co_yield Engine::WaitForSeconds{kBarStatusDelay};
  // The flag is read again after the wait. If the bar is hidden at 0 s and shown at 0.2 s, the
  // routine of the hide wakes at 0.35 s, finds the flag true and leaves the group visible.
  if ((b = bar.get())) BarShow(b->groupCurrency, b->_currencyOn);
}

void UI_Currency::UpdateCurrencyCount() {
  if (labelGemCount) labelGemCount->text = SharedUtils::FormatNumber(UserInfo::Me::Gems);
  if (labelSapphireCount) labelSapphireCount->text = SharedUtils::FormatNumber(UserInfo::Me::Sapphires);
  if (labelTicketCount) labelTicketCount->text = SharedUtils::FormatNumber(UserInfo::Me::Tickets);
  BarShow(groupTickets, SharedUtils::IsSummerCarnival());
}

void UI_Currency::BtnClicked_Gems() {
  if (!TutorialManager::exists) KVRTWindowManager::QueuePopupNeedGems("27878", "20462");
}

void UI_Currency::BtnCLicked_Sapphires() {
  if (!TutorialManager::exists) KVRTWindowManager::QueuePopupNeedSapphires("39046", "20461");
}

void UI_Currency::BtnClicked_Tickets() {
  if (!TutorialManager::exists) KVRTWindowManager::QueuePopupNeedTickets("39613", "38739");
}

void UI_Currency::OnCurrencyUpdate(Message& /*message*/) {
  UpdateCurrencyCount();
  Dbg::Log("#HUD# Currency bar shows gems " + (labelGemCount ? labelGemCount->text : std::string("-")));
}
void UI_Currency::OnLoadingUIOpen(Message& /*message*/) { HideCurrency(); }

void UI_Currency::MAwake() {
  ManagedBehaviour::MAwake();
  _currencyOn = false;
  UpdateCurrencyCount();
  // The flag is false here, so this hides the group after the delay.
  CheckCurrencyStatusAndDisable();
  // The guard keeps a second awake from registering the same handlers twice.
  if (!listening_) {
    CoreMessageManager::AddListener("OnCurrencyUpdate", this, &UI_Currency::OnCurrencyUpdate);
    CoreMessageManager::AddListener("OnLoadingUIOpen", this, &UI_Currency::OnLoadingUIOpen);
    listening_ = true;
  }
}

void UI_Currency::MUpdate() {
  ManagedBehaviour::MUpdate();
  BarShow(groupCurrencyOffButton, _currencyOn);
  BarShow(groupCurrencyOnButton, !_currencyOn);
}

void UI_Currency::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  if (listening_) {
    CoreMessageManager::RemoveListener("OnCurrencyUpdate", this, &UI_Currency::OnCurrencyUpdate);
    CoreMessageManager::RemoveListener("OnLoadingUIOpen", this, &UI_Currency::OnLoadingUIOpen);
    listening_ = false;
  }
}
