/*
 * Small click handlers that each hand over to another subsystem: analytics, web view, highlight
 * window, window manager or movie starter. The highlight and close-all buttons get their clicks by
 * message, through handlers registered under the name "OnClick", and UI_SimulateClick sends that
 * same name to its target. The analytics button instead subscribes to the button widget while it
 * is enabled.
 */
#include "ui/journey/UI_ActionButtons.h"

#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/HighlightChartData.h"
#include "data/charts/URLChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/MessageHandlers.h"
#include "engine/ParticleSystem.h"
#include "engine/TypeRegistry.h"
#include "engine/WidgetKit.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "ui/account/UI_Window_HTMLViewer.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/journey/MoviePlayer.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "util/SharedUtils.h"

namespace {

// Namespace-scope initialisation runs the lambda once, which registers the handlers; the bool
// itself exists only to give it something to initialise.
const bool gActionButtonHandlers = [] {
  Engine::MessageHandlers::Register<UI_Btn_Highlight>("OnClick", [](UI_Btn_Highlight& b, const auto&) { b.OnClick(); });
  Engine::MessageHandlers::Register<UI_CloseAllWindows>("OnClick",
                                                        [](UI_CloseAllWindows& b, const auto&) { b.OnClick(); });
  return true;
}();

}  // namespace

Engine::MemberTable UI_Btn_Highlight::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_Highlight>("UI_Btn_Highlight")
      .Field("highlightRef", &UI_Btn_Highlight::highlightRef)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_Highlight);
KVRT_REGISTER_TYPE(UI_Btn_Highlight);

Engine::MemberTable UI_CloseAllWindows::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_CloseAllWindows>("UI_CloseAllWindows").Build();
}
KVRT_BUNDLE_COMPONENT(UI_CloseAllWindows);
KVRT_REGISTER_TYPE(UI_CloseAllWindows);

// Pairs with OnDisable: the token returned by Add is kept so that exactly this subscription can be
// removed. Without the removal, each disable and enable would add one more log per click.
void UI_Btn_AnalyticsEvent::OnEnable() {
  SceneBehaviour::OnEnable();
  if (!_button) _button = GetComponent<Engine::UIButton>();
  if (_button) clickToken_ = _button->onClick.Add(this, &UI_Btn_AnalyticsEvent::OnClicked);
}

void UI_Btn_AnalyticsEvent::OnDisable() {
  if (_button && clickToken_ != 0) _button->onClick.Remove(clickToken_);
  // Zero stands for no subscription held, which the check above relies on.
  clickToken_ = 0;
  SceneBehaviour::OnDisable();
}

void UI_Btn_AnalyticsEvent::OnClicked() {
  if (!_eventID.empty()) RemoteAnalyticsManager::LogEventWithUUID(_eventID, _logOnce);
}

void UI_Btn_GotoURL2024::MStart() {
  ManagedBehaviour::MStart();
  // The flag is read at start only; a later change of the setting does not switch the group. False
  // is passed as the fallback value.
  if (groupOnOff) SharedUtils::SetActiveUI(groupOnOff.get(), GlobalChartData::GetBoolWithDefID(globalFlagBool, false));
}

// The prefix is 8 characters long, so anything of 8 or fewer is refused and reading index 8 stays
// in bounds. The comparison is case-sensitive, and blanks or line breaks anywhere refuse the
// address.
bool UI_Btn_GotoURL2024::IsSafeAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  const char host = url[kScheme.size()];
  return host != '/' && host != '@' && url.find_first_of(" \t\r\n") == std::string_view::npos;
}

void UI_Btn_GotoURL2024::BtnClicked() {
  const std::string url = URLChartData::GetUrlForCurrTierWithDefID(urlDefID);
  if (!IsSafeAddress(url)) {
    Dbg::LogError("Web address refused (https only) for URL def " + urlDefID + ": " + url);
    return;
  }
  UI_Window_HTMLViewer::OpenWindow(url, false, nullptr);
}

void UI_Btn_Highlight::OnClick() {
  if (HighlightChartData::GetDefWithDefID(highlightRef, false)) UI_Window_ItemHighlight::Open(highlightRef);
}

void UI_CloseAllWindows::OnClick() {
  if (KVRTWindowManager::instance()) KVRTWindowManager::CloseAll(false, nullptr);
}

void UI_SimulateClick::Click() {
  if (m_target) Engine::MessageHandlers::Send(*m_target, "OnClick");
}

void UI_MoviePlayer::Setup(MoviePlayer* inPlayer) {
  _moviePlayer = inPlayer;
  // The null is stored first, so clearing the player also turns later clicks and touches into
  // no-ops.
  if (inPlayer == nullptr) return;
  if (auto* particles = GetComponentInChildren<Engine::ParticleSystem>(true))
    particles->main().startSize.constant *= inPlayer->particleScaleMult;
}

void UI_MoviePlayer::BtnClicked_MoviePlayer() {
  if (_moviePlayer) _moviePlayer->PlayMovie();
}

void UI_MoviePlayer::TouchStart(Engine::GameObject* /*inTouched*/) { BtnClicked_MoviePlayer(); }
