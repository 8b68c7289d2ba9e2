/*
 * Turns progress records into the state of the event level. OnProgressEvent accepts a record,
 * hands it to the UI manager and passes it to ApplyProgress, which stores the totals, moves the
 * crack timeline and picks the group to show. The winner, point count and leaderboard calls read
 * those stored totals, so they answer from zeros until a first record arrives. Enabling the object
 * publishes it as the instance and starts listening; disabling reverses both.
 */
#include "world/events/GLOAM2023_LvD.h"

#include <memory>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/PlayableDirector.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/microgames/UI_Window_LvD_Leaderboard.h"
#include "util/InvariantNumber.h"

Engine::MemberTable GLOAM2023_LvD::MakeMemberTable() {
  return Engine::MemberTableBuilder<GLOAM2023_LvD>("GLOAM2023_LvD")
      .Field("vardunProgress", &GLOAM2023_LvD::vardunProgress)
      .Field("groupDarkWinning", &GLOAM2023_LvD::groupDarkWinning)
      .Field("groupLightWinning", &GLOAM2023_LvD::groupLightWinning)
      .Field("directorDestruction", &GLOAM2023_LvD::directorDestruction)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GLOAM2023_LvD);

GLOAM2023_LvD::GLOAM2023_LvD(const GLOAM2023_LvD& other)
    : ManagedBehaviour(other),
      vardunProgress(other.vardunProgress),
      groupDarkWinning(other.groupDarkWinning),
      groupLightWinning(other.groupLightWinning),
      directorDestruction(other.directorDestruction) {}

GLOAM2023_LvD::~GLOAM2023_LvD() {
  // Clears the pointer only if it still names this object, so a late destruction cannot wipe out a
  // newer instance.
  if (instance_.get() == this) instance_ = nullptr;
}

void GLOAM2023_LvD::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  instance_ = this;
  if (Engine::PlayableDirector* director = directorDestruction.get()) {
    Engine::Ref<GLOAM2023_LvD> self(this);
    Engine::Ref<Engine::PlayableDirector> timeline(director);
    OV::Waiters::WaitController::DoAfter(
        [timeline] { return !timeline || timeline->gameObject()->activeInHierarchy(); },
        [self, timeline] {
          if (!self || !timeline) return;
          timeline->playOnAwake = false;
          timeline->SetTime(timeline->duration());
          // Setting the time alone does not pose the scene; Evaluate applies the last frame
          // without playing the timeline.
          timeline->Evaluate();
        });
  }
  if (!listening_) CoreMessageManager::AddListener(this, &GLOAM2023_LvD::OnProgressEvent, kProgressEvent);
  listening_ = true;
}

void GLOAM2023_LvD::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  if (instance_.get() == this) instance_ = nullptr;
  if (listening_) CoreMessageManager::RemoveListener(this, &GLOAM2023_LvD::OnProgressEvent, kProgressEvent);
  listening_ = false;
}

void GLOAM2023_LvD::OnProgressEvent(RoomEventMessage& message) {
  const auto record = std::dynamic_pointer_cast<RoomEventData_LvDProgress>(message.EventData);
  // A record of another type, or none, is ignored and the previous totals stay.
  if (!record) return;
  if (GameUIManager* ui = GameUIManager::instance()) ui->lvdProgress = record;
  ApplyProgress(*record);
}

void GLOAM2023_LvD::ApplyProgress(const RoomEventData_LvDProgress& record) {
  // Must come before SetCrackTimelineWithNormalizedProgress, which overwrites waitingForResults_.
  // After a record at 0.98 the flag is true, so one at 1 closes the windows and clears it, and a
  // repeat at 1 closes nothing. A level whose first record is already 1 closes nothing either, as
  // the flag starts false.
  if (waitingForResults_ && record.Progress >= 1) KVRTWindowManager::CloseAll(false, nullptr);
  darksideTotal_ = record.DarksideTotal;
  lightsideTotal_ = record.LightsideTotal;
  progress_ = record.Progress;
  SetCrackTimelineWithNormalizedProgress(progress_);
  // The two tests are exact opposites, so one group is shown and the other hidden whatever the
  // totals.
  if (Engine::GameObject* dark = groupDarkWinning.get()) dark->SetActive(darksideTotal_ > lightsideTotal_);
  if (Engine::GameObject* light = groupLightWinning.get()) light->SetActive(lightsideTotal_ >= darksideTotal_);
  Dbg::Log("#LvD# Progress " + Invariant::ToString(progress_) + ", light " + Invariant::ToString(lightsideTotal_) +
           ", dark " + Invariant::ToString(darksideTotal_) + ": " +
           (lightsideTotal_ >= darksideTotal_ ? "groupLightWinning" : "groupDarkWinning") + " shows, the winner is " +
           (GetEventWinner() == LvD::Darkside ? "Darkside" : "Lightside"));
}

void GLOAM2023_LvD::SetCrackTimelineWithNormalizedProgress(float progress) {
  Engine::PlayableDirector* timeline = vardunProgress.get();
  if (!timeline) return;
  waitingForResults_ = progress < 1;
  // Progress is a fraction of the duration: 0.25 on a 20-second timeline shows the frame at 5
  // seconds.
  timeline->SetTime(timeline->duration() * progress);
  timeline->Evaluate();
}

GLOAM2023_LvD::LvD GLOAM2023_LvD::GetEventWinner(Event) const {
  return darksideTotal_ >= lightsideTotal_ ? LvD::Darkside : LvD::Lightside;
}

int32_t GLOAM2023_LvD::GetOverallPointCount(LvD side) const {
  switch (side) {
    case LvD::Lightside: return lightsideTotal_;
    case LvD::Darkside: return darksideTotal_;
    case LvD::None: break;
  }
  // Reached for None and for values outside the enum, which have no points.
  return 0;
}

namespace {
constexpr Engine::Color kLvDGreen{0, 1, 0, 1};
constexpr Engine::Color kLvDRed{1, 0, 0, 1};
constexpr Engine::Color kLvDYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Engine::Color kLvDMagenta{1, 0, 1, 1};
constexpr Engine::Color kLvDBlue{0, 0, 1, 1};
constexpr Engine::Color kLvDWhite{1, 1, 1, 1};
constexpr Engine::Color kLvDBlack{0, 0, 0, 1};
}  // namespace

// Differs from GetColorForAlpha from index 3 on: 3 is magenta here but blue there, and unknown
// indices give white here but black there. The two are not interchangeable.
Engine::Color GLOAM2023_LvD::GetColorByIndex(int32_t index) {
  switch (index) {
    case 0: return kLvDGreen;
    case 1: return kLvDRed;
    case 2: return kLvDYellow;
    case 3: return kLvDMagenta;
    default: return kLvDWhite;
  }
}

Engine::Color GLOAM2023_LvD::GetColorForAlpha(int32_t index) {
  switch (index) {
    case 0: return kLvDGreen;
    case 1: return kLvDRed;
    case 2: return kLvDYellow;
    case 3: return kLvDBlue;
    case 4: return kLvDMagenta;
    default: return kLvDBlack;
  }
}

void GLOAM2023_LvD::BtnClicked_Leaderboard() {
  UI_Window_LvD_Leaderboard::OpenWindow(lightsideTotal_, darksideTotal_, progress_);
}
