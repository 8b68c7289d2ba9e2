/*
 * Drives a portal that stands open while a prize box is on offer and sinks while none is, with a
 * countdown to the end or the start. MAwake must record the particle rates before ShutDown zeroes
 * them, since StartUp restores them from that list. StartStep chooses the box and its calendar,
 * and MUpdate then compares the calendar with the clock and opens or closes the portal. The
 * _shutDown flag keeps MUpdate from repeating a change already made.
 */
#include "minigames/prizebox/SuperBoxPortal.h"

#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/HighlightChartData.h"
#include "data/charts/IAPBoxChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/UserVarsChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/prizebox/SuperBoxTweens.h"
#include "model/UserInfoMe.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "util/CoreParticleSystemExtensions.h"
#include "util/DateTime.h"
#include "util/core/CoreSharedUtils.h"

namespace MiniGames::SuperBox {

namespace {

constexpr const char* kPortalCountupDays = "81149";
constexpr const char* kPortalCountupText = "79974";
constexpr float kPortalSunkHeight = -2;

// Changes only the local height: a sign at (3, 0, 5) sent to -2 ends at (3, -2, 5). A missing sign
// is ignored.
void PortalHeight(Engine::Transform* sign, float height) {
  if (!sign) return;
  Engine::Vector3 to = sign->localPosition();
  to.y = height;
  SuperBoxTweens::LocalMove(sign, to, 1, Engine::Ease::InOutCubic, {});
}

void PortalCountdown(Engine::UILabel* label, const std::string& text, Engine::Color colour) {
  if (!label) return;
  label->text = text;
  label->color = colour;
}

}  // namespace

Engine::MemberTable SuperBoxPortal::MakeMemberTable() {
  using P = SuperBoxPortal;
  return Engine::MemberTableBuilder<P>("SuperBoxPortal")
      .Field("groupGate", &P::groupGate)
      .Field("colorTimer", &P::colorTimer)
      .Field("colorTimerAlmostOver", &P::colorTimerAlmostOver)
      .Field("groupCountdown", &P::groupCountdown)
      .Field("textCountdown", &P::textCountdown)
      .Field("tweenUpDown", &P::tweenUpDown)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SuperBoxPortal);

// Answers true only when the box's user variable exists and is above 0. With no user, a "-1"
// reference or an unknown variable the promo counts as unseen.
bool SuperBoxPortal::SeenPromo(const IAPBoxDef& box) {
  if (!UserInfo::Me::User() || box.promoUserVarRef == "-1") return false;
  if (!UserVarsChartData::HasInstance() || !UserVarsChartData::GetDefWithDefID(box.promoUserVarRef, false)) return false;
  return UserInfo::Me::GetUserVar(box.promoUserVarRef) > 0;
}

void SuperBoxPortal::MAwake() {
  ManagedBehaviour::MAwake();
  // Cleared first so that a repeated awake does not append a second set and shift the positions
  // StartUp relies on.
  _particleSystemEmissionRates.clear();
  for (Engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    _particleSystemEmissionRates.push_back(CoreParticleSystemExtensions::GetEmissionRate(system));
}

void SuperBoxPortal::StartStep() {
  const auto open = IAPBoxChartData::AvailableSuperBox();
  _currentBox = open.empty() ? nullptr : open[0];
  const auto calendar = _currentBox ? _currentBox->calendarDef() : nullptr;
  // A listed box still counts as closed if its calendar is missing or not available now. The first
  // upcoming box then supplies the calendar that MUpdate counts towards.
  if (!calendar || !calendar->IsAvailable()) {
    const auto upcoming = IAPBoxChartData::UpcomingSuperBox();
    if (!upcoming.empty()) {
      _upcomingBox = upcoming[0];
      _calandarDef = _upcomingBox->calendarDef();
    }
    DBG_LOG("#SuperBox# Portal " + gameObject()->name() + " is down: no box on offer");
    ShutDown();
    return;
  }
  DBG_LOG("#SuperBox# Portal " + gameObject()->name() + " is up for box " + _currentBox->defID);
  CoreSharedUtils::SetActive(groupGate.get(), true);
  const auto highlight = _currentBox->highlightDef();
  if (!highlight) return;
  _calandarDef = calendar;
  // The calendar is stored before this check, so the countdown runs for players who have already
  // seen the promo.
  if (SeenPromo(*_currentBox)) return;
  const std::shared_ptr<IAPBoxDef> box = _currentBox;
  // The popup waits until the progress screen is absent or fully faded. The callback captures the
  // box and highlight but not the portal, so it does not depend on the portal still existing.
  // Setting the variable to 1 is what makes SeenPromo true next time.
  OV::Waiters::WaitController::DoAfter(
      [] {
        const UI_ProgressScreen* progress = UI_ProgressScreen::instance();
        return !progress || !progress->IsVisibleOrFading();
      },
      [box, highlight] {
        if (auto& openWindow = HighlightChartData::Env().openItemHighlightWindow) openWindow(highlight, "popup");
        if (UserInfo::Me::User() && UserVarsChartData::HasInstance() &&
            UserVarsChartData::GetDefWithDefID(box->promoUserVarRef, false))
          UserInfo::Me::SetUserVar(box->promoUserVarRef, 1, false, false);
      });
}

void SuperBoxPortal::MUpdate() {
  ManagedBehaviour::MUpdate();
  const auto currentCalendar = _currentBox ? _currentBox->calendarDef() : nullptr;
  if (currentCalendar && currentCalendar->IsAvailable() && _calandarDef) {
    const TimeSpan left = _calandarDef->TimeToRangeEnd();
    // Under one full day left switches the colour: 23 hours is about 0.96 days and gets
    // colorTimerAlmostOver, while exactly 24 hours still gets colorTimer.
    PortalCountdown(textCountdown.get(), _calandarDef->GetCountdownText(true),
                    left.TotalDays() < 1 ? colorTimerAlmostOver : colorTimer);
    CoreSharedUtils::SetActive(groupCountdown.get(), left.Ticks() >= 0);
    if (left.Ticks() < 0 && !_shutDown) ShutDown();
    return;
  }
  if (!_upcomingBox || !_calandarDef) return;
  const TimeSpan toStart = _calandarDef->TimeToRangeStart();
  // With a limit of 3, a start 3.5 days away leaves the label alone and one 2.9 days away is
  // shown. If the setting is missing the limit is 0, so nothing shows beforehand; a start already
  // past is negative and still gets through to the opening below.
  if (toStart.TotalDays() > GlobalChartData::GetIntWithDefID(kPortalCountupDays, 0)) return;
  PortalCountdown(textCountdown.get(),
                  LocalizationChartData::Format(kPortalCountupText, {FormatArg(_calandarDef->GetCountupText(true))}),
                  toStart.TotalDays() < 1 ? Engine::Color{0, 1, 0, 1} : colorTimer);
  CoreSharedUtils::SetActive(groupCountdown.get(), toStart.Ticks() >= 0);
  // StartUp has to run first: if StartStep still finds no open box it calls ShutDown, and a
  // StartUp after that would reopen the portal. As ShutDown sets the flag again, a later update
  // can retry.
  if (toStart.Ticks() < 0 && _shutDown) {
    StartUp();
    StartStep();
  }
}

void SuperBoxPortal::ShutDown() {
  CoreSharedUtils::SetActive(groupGate.get(), false);
  // A rate of 0 stops new particles while those already in the air live out their time.
  for (Engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    CoreParticleSystemExtensions::SetEmissionRate(system, 0);
  PortalHeight(tweenUpDown.get(), kPortalSunkHeight);
  _shutDown = true;
}

void SuperBoxPortal::StartUp() {
  CoreSharedUtils::SetActive(groupGate.get(), true);
  size_t i = 0;
  // Rates are matched by position, so this must list the systems just as MAwake did, inactive ones
  // included. With saved rates 10 and 4, the first two systems get those and a third added since
  // keeps its own.
  for (Engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    if (i < _particleSystemEmissionRates.size())
      CoreParticleSystemExtensions::SetEmissionRate(system, _particleSystemEmissionRates[i++]);
  PortalHeight(tweenUpDown.get(), 0);
  _shutDown = false;
}

}  // namespace MiniGames::SuperBox
