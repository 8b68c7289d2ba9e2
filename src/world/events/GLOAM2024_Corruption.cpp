/*
 * Runs the countdown from a percentage computed afresh from the calendar on each call. MStart
 * decides once whether this visit may see the freeing, sets the two groups and starts listening
 * for gifts; MUpdate then rewrites the label and starts the video when the percentage runs out,
 * and the video's callback refreshes the groups. The orb takes a separate path: a gift push
 * subscribes to the popups' closing, and that event starts the machine. MOnDestroy undoes what is
 * still registered.
 */
#include "world/events/GLOAM2024_Corruption.h"

#include <memory>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/Application.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/GiftInfo.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/gift/GiftMessages.h"
#include "ui/framework/KVRTWindowManager.h"
// The orb's cut-scene waits for the last gift popup to close: the popup's all-closed event.
#include "ui/gifts/UI_Popup_Gift.h"
// The freeing video plays through the journey book's movie player.
#include "ui/journey/MoviePlayer.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"
#include "util/misc/ColorUtils.h"
#include "world/events/CorruptionMachine.h"

Engine::MemberTable GLOAM2024_Corruption::MakeMemberTable() {
  using T = GLOAM2024_Corruption;
  return Engine::MemberTableBuilder<T>("GLOAM2024_Corruption")
      .Field("onIfTuffleTrapped", &T::onIfTuffleTrapped)
      .Field("offIfTuffleTrapped", &T::offIfTuffleTrapped)
      .Field("labelCountdown", &T::labelCountdown)
      .Field("corruptionMachine", &T::corruptionMachine)
      .Field("forceTuffleFree", &T::forceTuffleFree)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GLOAM2024_Corruption);

// The listener flag, the freeing check and the subscription count keep their defaults in a copy,
// because the source's registrations are bound to the source.
GLOAM2024_Corruption::GLOAM2024_Corruption(const GLOAM2024_Corruption& other)
    : ManagedBehaviour(other),
      onIfTuffleTrapped(other.onIfTuffleTrapped),
      offIfTuffleTrapped(other.offIfTuffleTrapped),
      labelCountdown(other.labelCountdown),
      corruptionMachine(other.corruptionMachine),
      forceTuffleFree(other.forceTuffleFree) {}

GLOAM2024_Corruption::~GLOAM2024_Corruption() = default;

namespace {
void ShowCorruptionGroup(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool on) {
  for (const Engine::Ref<Engine::GameObject>& object : objects)
    if (Engine::GameObject* o = object.get()) o->SetActive(on);
}
}  // namespace

float GLOAM2024_Corruption::CorruptionPercentage() const {
  const std::shared_ptr<CalendarDef> calendar = CalendarChartData::GetDefWithDefID(kBreakoutCalendar, false);
  if (!calendar) return 1;
  const int64_t start = calendar->RangeStart();
  const int64_t end = calendar->RangeEnd() + calendar->specificDayHours() * TimeSpan::TicksPerHour +
                      calendar->specificDayMinutes() * TimeSpan::TicksPerMinute;
  if (end == start) return 0;
  // The ticks are subtracted as integers and divided as doubles, since a float could not hold such
  // large counts exactly. Four days into a ten-day window x is 0.4 and the result 0.6; on day
  // twelve it is -0.2.
  const float x = static_cast<float>(static_cast<double>(CoreDateUtils::Now().Ticks() - start) /
                                     static_cast<double>(end - start));
  return x <= 0 ? 0 : 1 - x;
}

bool GLOAM2024_Corruption::ForceFromEditor() const { return forceTuffleFree && Engine::Application::isEditor(); }

Engine::Color GLOAM2024_Corruption::CorruptionTextColor(float percentage) {
  // The bounds are exclusive: 0.8 exactly is yellow, 0.5 orange and 0.3 green.
  if (percentage > 0.8f) return {1, 0, 0, 1};
  if (percentage > 0.5f) return {1, 0.92156863f, 0.015686275f, 1};
  if (percentage > 0.3f) return {1, 0.64f, 0, 1};
  return {0, 1, 0, 1};
}

std::string GLOAM2024_Corruption::CorruptionText(float percentage) {
  float value = percentage * 100;
  // Past the end the percentage is negative; -0.2 gives -20, which is shown as 0.01 instead.
  if (value <= 0.001f) value = 0.01f;
  return "[" + ColorUtils::ColorToHex(Engine::Color32(CorruptionTextColor(percentage))) + "]" +
         Invariant::ToString(value, "F2") + "%";
}

void GLOAM2024_Corruption::MStart() {
  ManagedBehaviour::MStart();
  const bool trapped = CorruptionPercentage() > 0;
  if (trapped) {
    const auto calendar = CalendarChartData::GetDefWithDefID(kBreakoutCalendar, false);
    // With five hours left at the start the check is on; with thirty hours left it stays off for
    // the whole visit, even if the end is reached during it.
    checkForFreeing_ = calendar && calendar->SpanUntilSpecificDayTime().Ticks() < TimeSpan::TicksPerDay;
  }
  RefreshTuffleFreeObjects();
  if (trapped && !listening_) {
    CoreMessageManager::AddListener(NetworkEventID::GiftPush, this, &GLOAM2024_Corruption::OnGiftPush);
    listening_ = true;
  }
}

void GLOAM2024_Corruption::RefreshTuffleFreeObjects() {
  if (ForceFromEditor()) {
    ShowCorruptionGroup(onIfTuffleTrapped, false);
    ShowCorruptionGroup(offIfTuffleTrapped, true);
    return;
  }
  const bool trapped = CorruptionPercentage() > 0;
  ShowCorruptionGroup(onIfTuffleTrapped, trapped);
  ShowCorruptionGroup(offIfTuffleTrapped, !trapped);
}

void GLOAM2024_Corruption::MUpdate() {
  ManagedBehaviour::MUpdate();
  const float percentage = CorruptionPercentage();
  if (Engine::UILabel* label = labelCountdown.get())
    label->text = LocalizationChartData::Format(kLabelFormat, {CorruptionText(percentage)});
  const bool forced = ForceFromEditor();
  if ((checkForFreeing_ || forced) && (percentage <= 0 || forced)) {
    PlayTuffleFreeVideo();
    // Clearing both flags makes the video start once; left set, they would start another player on
    // the next frame.
    checkForFreeing_ = false;
    forceTuffleFree = false;
  }
}

void GLOAM2024_Corruption::PlayTuffleFreeVideo() {
  KVRTWindowManager::CloseAll(true, nullptr);
  MoviePlayer* player = gameObject()->AddComponent<MoviePlayer>();
  // The callback may run after this component is gone, so it holds a reference that it tests
  // first.
  Engine::Ref<GLOAM2024_Corruption> self(this);
  Dbg::Log("#Corruption# The guide is free: movie " + std::string(kFreeingMovie) + " plays");
  player->PlayMovieByDef(kFreeingMovie, false, true, [self] {
    if (self) self->RefreshTuffleFreeObjects();
  });
}

void GLOAM2024_Corruption::GiveOrb() {
  if (CorruptionMachine* machine = corruptionMachine.get()) machine->SetGiveOrb();
}

void GLOAM2024_Corruption::OnGiftPush(GiftListMessage& message) {
  for (const std::shared_ptr<GiftInfo>& gift : message.Gifts) {
    if (!gift || gift->itemDefId != kOrbItem) continue;
    UI_Popup_Gift::AllPopupGiftsClosed.Add(this, &GLOAM2024_Corruption::OnAllGiftsClosed);
    ++giftSubscriptions_;
    // One subscription per message is enough, so a push with two orbs adds one.
    return;
  }
}

void GLOAM2024_Corruption::OnAllGiftsClosed() {
  GiveOrb();
  // The count falls only when a registration was really removed, so it keeps matching what is left
  // for MOnDestroy.
  if (giftSubscriptions_ > 0 && UI_Popup_Gift::AllPopupGiftsClosed.Remove(this, &GLOAM2024_Corruption::OnAllGiftsClosed))
    --giftSubscriptions_;
}

void GLOAM2024_Corruption::MOnDestroy() {
  if (listening_) CoreMessageManager::RemoveListener(NetworkEventID::GiftPush, this, &GLOAM2024_Corruption::OnGiftPush);
  listening_ = false;
  // The popup event is static and outlives this component, so remaining registrations must go
  // before it does. The loop also ends when Remove finds nothing.
  while (giftSubscriptions_ > 0 && UI_Popup_Gift::AllPopupGiftsClosed.Remove(this, &GLOAM2024_Corruption::OnAllGiftsClosed))
    --giftSubscriptions_;
  ManagedBehaviour::MOnDestroy();
}
