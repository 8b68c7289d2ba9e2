/*
 * Follows one server-side count and shows a statue as broken or restored depending on whether that
 * count has reached the goal. MStart reads the goal, subscribes to the count and requests its
 * current value. Replies reach UpdateStatus through OnSelchaDefeatedCount, while a room event is
 * first turned into such a reply and posted, so both sources share one path. UpdateStatus
 * remembers the last outcome in restored_, and only a change from not reached to reached starts
 * the timed return sequence. While that sequence runs, PlayingSelchaReturnsTimeline makes
 * UpdateStatus ignore further counts.
 */
#include "world/events/SelchaStatue.h"

#include <algorithm>
#include <cmath>

#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/PlayableDirector.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "model/ItemDefs.h"
#include "net/replies/moderation/GlobalVarMessages.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "net/requests/FacilitatorXtHandler.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

Engine::MemberTable SelchaStatue::MakeMemberTable() {
  using T = SelchaStatue;
  return Engine::MemberTableBuilder<T>("SelchaStatue")
      .Field("groupOnOff", &T::groupOnOff)
      .Field("phantomFX", &T::phantomFX)
      .Field("progressBar", &T::progressBar)
      .Field("percentText", &T::percentText)
      .Field("groupOnIfNotRestored", &T::groupOnIfNotRestored)
      .Field("groupOnIfRestored", &T::groupOnIfRestored)
      .Field("groupOffIfRestored", &T::groupOffIfRestored)
      .Field("selchaReturnsDirector", &T::selchaReturnsDirector)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SelchaStatue);

// Copies only the scene references of this class. The goal, the remembered outcome and the
// listening flags start at their defaults, so a copy registers its own listeners in MStart.
SelchaStatue::SelchaStatue(const SelchaStatue& other)
    : ManagedBehaviour(other),
      groupOnOff(other.groupOnOff),
      phantomFX(other.phantomFX),
      progressBar(other.progressBar),
      percentText(other.percentText),
      groupOnIfNotRestored(other.groupOnIfNotRestored),
      groupOnIfRestored(other.groupOnIfRestored),
      groupOffIfRestored(other.groupOffIfRestored),
      selchaReturnsDirector(other.selchaReturnsDirector) {}

SelchaStatue::~SelchaStatue() = default;

namespace {
void ShowStatuePart(const Engine::Ref<Engine::GameObject>& object, bool on) {
  // A part that is not assigned is skipped, so a statue may be set up without some of its groups.
  if (Engine::GameObject* o = object.get()) o->SetActive(on);
}
}  // namespace

bool SelchaStatue::EventInProgress() { return SharedUtils::CalendarDateIsAvailable(kEventCalendar); }

float SelchaStatue::Fill(int32_t count, int32_t goal) {
  if (goal <= 0) return count > 0 ? 1.0f : 0.0f;
  // Both numbers become floats before the division, because integer division would give 0 for
  // every count below the goal. A count of 150 against 100 is clamped to 1.
  return std::clamp(static_cast<float>(count) / static_cast<float>(goal), 0.0f, 1.0f);
}

std::string SelchaStatue::PercentText(int32_t count, int32_t goal) {
  // Rounds in hundredths of a percent: 1 of 3 gives 3333.33, then 3333, then 33.33.
  float p = std::nearbyint(Fill(count, goal) * 10000.0f) / 100.0f;
  // A small count must not read as nothing: 1 of 30000 rounds to 0 and is shown as 0.01.
  if (count > 0 && p == 0) p = 0.01f;
  // Rounding must not announce the goal early: 29999 of 30000 rounds to 100 and is shown as 99.99.
  if (p >= 100 && count < goal) p = 99.99f;
  return Invariant::ToString(p) + "%";
}

void SelchaStatue::MStart() {
  ManagedBehaviour::MStart();
  // The goal has to be known before a count can arrive, since UpdateStatus compares against it.
  goal_ = ItemDefs::GlobalInt(kGoalSetting, 0);
  // With no remembered outcome, the first count only sets the state. A goal passed before the
  // player came therefore does not play the sequence.
  restored_.reset();
  if (Engine::PlayableDirector* director = selchaReturnsDirector.get()) director->gameObject()->SetActive(false);
  // The flag prevents a second registration if MStart runs again without MOnDisable in between.
  if (!listeningVar_) CoreMessageManager::AddListener(this, &SelchaStatue::OnSelchaDefeatedCount, kDefeatedVar);
  listeningVar_ = true;
  // The calendar is checked once here, so an event period that opens later does not add the room
  // listener until MStart runs again.
  if (EventInProgress() && !listeningRoom_) {
    CoreMessageManager::AddListener(this, &SelchaStatue::OnRoomEvent);
    listeningRoom_ = true;
  }
  // The reply comes later, so the callback checks the reference before using the statue.
  Engine::Ref<SelchaStatue> self(this);
  FacilitatorXtHandler::RequestGlobalVar(kDefeatedVar, [self](GlobalVarGetMessage& message) {
    if (self) self->OnSelchaDefeatedCount(message);
  });
}

void SelchaStatue::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  if (listeningVar_) CoreMessageManager::RemoveListener(this, &SelchaStatue::OnSelchaDefeatedCount, kDefeatedVar);
  if (listeningRoom_) CoreMessageManager::RemoveListener(this, &SelchaStatue::OnRoomEvent);
  // Clearing both flags lets a later MStart register again.
  listeningVar_ = listeningRoom_ = false;
}

void SelchaStatue::OnSelchaDefeatedCount(GlobalVarGetMessage& message) { UpdateStatus(message.Value, false); }

void SelchaStatue::OnRoomEvent(RoomEventMessage& message) {
  if (message.DefID != kDefeatedEvent) return;
  // The cast yields null for a payload of another type, and such a message is dropped like one for
  // another variable.
  const auto* record = dynamic_cast<const RoomEventData_PhantomSelcha_Defeated*>(message.EventData.get());
  if (!record || record->GlobalVarDefID != kDefeatedVar) return;
  // Builds the fields of a variable reply from text; a count of 1234 gives "fvg%-1%73871%1234".
  // UpdateStatus is not called here, as the posted reply does that.
  GlobalVarGetMessage reply(XtReader::Split(std::string("fvg%-1%") + kDefeatedVar + "%" + std::to_string(record->DefeatedCount)));
  CoreMessageManager::SendTaggedMessage(reply);
}

void SelchaStatue::UpdateStatus(int32_t defeatedCount, bool fake) {
  if (PlayingSelchaReturnsTimeline) return;
  const bool restored = defeatedCount >= goal_;
  // An empty restored_ takes the new outcome as the previous one, so no change is seen. With a
  // goal of 100, a first count of 120 plays nothing, while 99 followed by 100 does.
  const bool previous = restored_.value_or(restored);
  restored_ = restored;
  // A fake count is not stored, so Debug_ResetToCurrent can return to the last real one.
  if (!fake) LastSelchaDefeatedCount = defeatedCount;
  // Must come after restored_ is set, because the bar's visibility depends on it.
  UpdateProgressBar(defeatedCount);
  if (!previous && restored) {
    PlayReturnSequence();
    return;
  }
  // Everything is hidden first, so each branch below names only the parts it wants to show.
  for (const auto* part : {&phantomFX, &groupOnOff, &groupOnIfNotRestored, &groupOnIfRestored, &groupOffIfRestored})
    ShowStatuePart(*part, false);
  const LevelDef* level = RoomManager::currentLevelDef.get();
  if (level && level->defID == kPhantomLevel) {
    // In the phantom level this group stands for the unrestored state, the opposite of its use
    // elsewhere.
    ShowStatuePart(groupOnOff, !restored);
    ShowStatuePart(phantomFX, true);
    return;
  }
  const bool during = EventInProgress();
  ShowStatuePart(groupOnOff, restored);
  ShowStatuePart(groupOnIfNotRestored, !restored);
  // The extra group for the restored state appears only while the event calendar is active.
  ShowStatuePart(groupOnIfRestored, during && restored);
  ShowStatuePart(groupOffIfRestored, !restored);
}

void SelchaStatue::PlayReturnSequence() {
  // Set before the first wait, so counts are ignored during the delay as well as during the
  // timeline.
  PlayingSelchaReturnsTimeline = true;
  Engine::Ref<SelchaStatue> self(this);
  OV::Waiters::WaitController::DoAfterWait(kTimelineDelaySeconds, [self] {
    if (!self || !self->selchaReturnsDirector) return;
    self->selchaReturnsDirector->gameObject()->SetActive(true);
    // The second wait starts inside the first callback, so the timeline is hidden and counts are
    // accepted again 8 + 30 = 38 seconds after the goal was crossed.
    OV::Waiters::WaitController::DoAfterWait(kTimelineSeconds, [self] {
      if (!self) return;
      if (self->selchaReturnsDirector) self->selchaReturnsDirector->gameObject()->SetActive(false);
      self->PlayingSelchaReturnsTimeline = false;
    });
  });
}

void SelchaStatue::UpdateProgressBar(int32_t defeatedCount) {
  Engine::UIProgressBar* bar = progressBar.get();
  if (!bar) return;
  // Before any count has arrived the outcome is unknown and the bar stays visible.
  bar->gameObject()->SetActive(!restored_.value_or(false));
  bar->SetValue(Fill(defeatedCount, goal_));
  if (Engine::UILabel* label = percentText.get()) label->text = PercentText(defeatedCount, goal_);
}
