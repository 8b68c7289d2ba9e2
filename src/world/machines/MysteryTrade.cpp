/*
 * Runs a trading station whose gifts arrive in timed rounds. Start picks what the station shows,
 * asks for the items if trading is open to the player, and reads the round length from the global
 * settings. Update counts the round down, turns the clock hand and asks for the items again at
 * each round's end. The replies arrive as messages and keep the packages and the pending sign in
 * step with the gift count. The listeners exist only after Start has found the feature on and
 * trading not suspended, and listening_ records that for OnDestroy.
 */
#include "world/machines/MysteryTrade.h"

#include <cmath>

#include "core/logging/Dbg.h"
#include "core/GlobalSettingsEnums.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/explorer/MysteryTradeMessages.h"
#include "net/requests/MysteryTradeXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "util/DateTime.h"
#include "world/machines/MachineWindows.h"

namespace {
constexpr float kArrowSpinSeconds = 3;
constexpr float kArrowSpinDegrees = -1080;
constexpr float kPackagePopSeconds = 0.3f;

void ShowStationObject(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

Engine::MemberTable MysteryTrade::MakeMemberTable() {
  return Engine::MemberTableBuilder<MysteryTrade>("MysteryTrade")
      .Field("pendingItemUI", &MysteryTrade::pendingItemUI)
      .Field("buttonObject", &MysteryTrade::buttonObject)
      .Field("comingSoonObject", &MysteryTrade::comingSoonObject)
      .Field("packages", &MysteryTrade::packages)
      .Field("clockHand", &MysteryTrade::clockHand)
      .Field("arrowLeft", &MysteryTrade::arrowLeft)
      .Field("arrowRight", &MysteryTrade::arrowRight)
      .Build();
}
KVRT_BUNDLE_COMPONENT(MysteryTrade);

MysteryTrade::MysteryTrade(const MysteryTrade& other)
    : SceneBehaviour(other),
      pendingItemUI(other.pendingItemUI),
      buttonObject(other.buttonObject),
      comingSoonObject(other.comingSoonObject),
      packages(other.packages),
      clockHand(other.clockHand),
      arrowLeft(other.arrowLeft),
      arrowRight(other.arrowRight) {}

// Finds the start of the current round within the hour, then adds one round and the fixed offset.
// With 30-minute rounds at 10:47:10, 47 / 30 * 30 gives 30, so the next round is at 11:00:00 plus
// the offset, 770 seconds plus the offset away. `minutes` must be at least 1, or the division
// fails; Start checks this first.
float MysteryTrade::SecondsToNextRound(int64_t nowUtcTicks, int32_t minutes) {
  const DateTime now(nowUtcTicks, DateTimeKind::Utc);
  const int32_t roundMinute = now.Minute() / minutes * minutes;
  const DateTime roundStart(now.Year(), now.Month(), now.Day(), now.Hour(), roundMinute, 0);
  const int64_t next = roundStart.Ticks() + (static_cast<int64_t>(minutes) * 60 + kRoundOffsetSeconds) * TimeSpan::TicksPerSecond;
  // The subtraction is done in whole ticks and narrowed to float last, because a float can't hold
  // a full tick count exactly.
  return static_cast<float>(static_cast<double>(next - nowUtcTicks) / static_cast<double>(TimeSpan::TicksPerSecond));
}

void MysteryTrade::Start() {
  if (!GlobalChartData::GetBoolWithDefID(kFeatureOn, false)) {
    ShowStationObject(buttonObject, false);
    ShowStationObject(comingSoonObject, true);
  } else if (UserInfo::Me::IsTradeAndGiftingSuspended) {
    ShowStationObject(buttonObject, false);
  } else {
    // The listeners go in before the request, so that they are in place when its reply arrives.
    CoreMessageManager::AddListener(this, &MysteryTrade::OnListReply);
    CoreMessageManager::AddListener(this, &MysteryTrade::OnClaimReply);
    listening_ = true;
    MysteryTradeXtHandler::GetItems();
  }
  const NetworkManager* network = NetworkManager::instance();
  const bool production = network && network->serverTier == ServerTier::PROD;
  const char* setting = production ? kIntervalProduction : kIntervalOther;
  swapInterval_ = GlobalChartData::GetIntWithDefID(setting, 0);
  // A missing setting reads as 0 and stops the clock here, before SecondsToNextRound could divide
  // by it.
  clockRuns_ = swapInterval_ >= 1;
  if (!clockRuns_) {
    Dbg::LogWarning("MysteryTrade: the round length of global " + std::string(setting) +
                    " is under a minute; the clock stands still");
    return;
  }
  timeUntilNextSwap_ = SecondsToNextRound(DateTime::UtcNow().Ticks(), swapInterval_);
  SetClockHand();
}

void MysteryTrade::Update() {
  if (!clockRuns_) return;
  timeUntilNextSwap_ -= Engine::Time::deltaTime();
  if (timeUntilNextSwap_ < 0) {
    // Adds a round instead of resetting to one, so the overshoot of the last frame is not lost:
    // with 1800-second rounds, -0.02 becomes 1799.98.
    timeUntilNextSwap_ += static_cast<float>(swapInterval_ * 60);
    SpinArrow(arrowLeft);
    SpinArrow(arrowRight);
    MysteryTradeXtHandler::GetItems();
  }
  SetClockHand();
}

void MysteryTrade::OnDestroy() {
  if (!listening_) return;
  CoreMessageManager::RemoveListener(this, &MysteryTrade::OnListReply);
  CoreMessageManager::RemoveListener(this, &MysteryTrade::OnClaimReply);
  listening_ = false;
}

void MysteryTrade::SetClockHand() {
  Engine::Transform* hand = clockHand.get();
  if (!hand || swapInterval_ < 1) return;
  const float round = static_cast<float>(swapInterval_ * 60);
  const Engine::Vector3 e = hand->localEulerAngles();
  // Turns the hand about its y axis by the share of the round that has passed and keeps x and z.
  // With 450 of 1800 seconds left, the angle is 1350 / 1800 * 360 = 270 degrees.
  hand->SetLocalRotation(Engine::Quaternion::Euler(e.x, (round - timeUntilNextSwap_) / round * 360.0f, e.z));
}

// Tweens the plain angle from 0 to -1080, three full turns. Tweening between rotations would show
// no movement, since the start and end rotations are the same.
void MysteryTrade::SpinArrow(const Engine::Ref<Engine::Transform>& arrow) {
  if (!arrow) return;
  const Engine::Ref<Engine::Transform> spun(arrow);
  auto tween = Engine::Tween::To([] { return Engine::TweenValue{{0, 0, 0, 0}}; },
                                 [spun](const Engine::TweenValue& v) {
                                   if (spun) spun->SetLocalRotation(Engine::Quaternion::Euler(0, 0, v.v[0]));
                                 },
                                 Engine::TweenValue{{kArrowSpinDegrees, 0, 0, 0}}, 1, kArrowSpinSeconds);
  tween->SetEase(Engine::Ease::OutQuart).SetTarget(arrow.get());
  // Three whole turns end where they began, so setting the angles to zero causes no visible jump.
  tween->callbacks().onComplete = [spun] {
    if (spun) spun->SetLocalEulerAngles(Engine::Vector3::zero());
  };
}

// Shows as many packages as there are gifts, as far as the list reaches. Packages already shown
// count first: with 3 gifts and 1 package active, two more pop in. This handler does not hide
// packages; OnClaimReply does that.
void MysteryTrade::OnListReply(MysteryTradeGetItemsMessage& message) {
  shippedCount_ = message.PendingCount;
  int32_t active = 0;
  for (const Engine::Ref<Engine::GameObject>& p : packages)
    if (p && p->activeSelf()) ++active;
  for (const Engine::Ref<Engine::GameObject>& p : packages) {
    if (active >= message.GiftCount) break;
    Engine::GameObject* package = p.get();
    if (!package || package->activeSelf()) continue;
    package->SetActive(true);
    // The package's own scale must be read before it is set to zero, as it is the end value of the
    // pop-in tween.
    const Engine::Vector3 own = package->transform()->localScale();
    package->transform()->SetLocalScale(Engine::Vector3::zero());
    const Engine::Ref<Engine::Transform> t(package->transform());
    Engine::Tween::To([] { return Engine::TweenValue{{0, 0, 0, 0}}; },
                      [t](const Engine::TweenValue& v) {
                        if (t) t->SetLocalScale({v.v[0], v.v[1], v.v[2]});
                      },
                      Engine::TweenValue{{own.x, own.y, own.z, 0}}, 3, kPackagePopSeconds)
        ->SetEase(Engine::Ease::Linear)
        .SetTarget(t.get());
    ++active;
  }
  if (message.GiftCount >= 1) {
    giftCount_ = message.GiftCount;
    ShowStationObject(pendingItemUI, true);
  } else {
    ShowStationObject(pendingItemUI, false);
  }
}

void MysteryTrade::OnClaimReply(MysteryTradeClaimItemMessage& message) {
  if (!message.Success) return;
  --giftCount_;
  // Searches from the back, the reverse of the order in which OnListReply fills the list, and
  // hides one package per successful claim. A failed claim changes neither the count nor the
  // packages.
  for (auto it = packages.rbegin(); it != packages.rend(); ++it) {
    if (Engine::GameObject* package = it->get(); package && package->activeSelf()) {
      package->SetActive(false);
      break;
    }
  }
  if (giftCount_ == 0) ShowStationObject(pendingItemUI, false);
}

void MysteryTrade::OnBtnClicked_OpenWindow() {
  // Guests are turned to the account offer before the parent email is looked at. Other players get
  // the trade window if that email is activated, and the permission window if not.
  if (UserInfo::Me::IsGuest()) {
    MachineWindows::OpenCreateAccountUpsell();
    return;
  }
  KVRTWindowManager::OpenWindow(UserInfo::Me::IsParentEmailActivated() ? UIWindowId::MysteryTrade
                                                                        : UIWindowId::ParentPermission,
                                nullptr);
}
