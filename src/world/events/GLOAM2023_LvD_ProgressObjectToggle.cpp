/*
 * Turns progress records of the event into object and particle states. A record reaches
 * SetupWithProgressData in two ways: from the game UI manager when the component is enabled
 * without one, or from a room event while it listens. That method keeps the record here and in the
 * UI manager, then applies the reached toggles and, at full progress, the end results. Listening
 * lasts from MOnEnable to MOnDisable, with listening_ keeping the two in step.
 */
#include "world/events/GLOAM2023_LvD_ProgressObjectToggle.h"

#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "ui/framework/GameUIManager.h"

Engine::MemberTable ProgressToggle::MakeMemberTable() {
  return Engine::MemberTableBuilder<ProgressToggle>("ProgressToggle")
      .Field("triggerValue", &ProgressToggle::triggerValue)
      .Field("onOnTrigger", &ProgressToggle::onOnTrigger)
      .Field("offOnTrigger", &ProgressToggle::offOnTrigger)
      .Field("fxOnOnTrigger", &ProgressToggle::fxOnOnTrigger)
      .Field("fxOffOnTrigger", &ProgressToggle::fxOffOnTrigger)
      .Build();
}

Engine::MemberTable EndEventResult::MakeMemberTable() {
  return Engine::MemberTableBuilder<EndEventResult>("EndEventResult")
      .Field("winningSide", &EndEventResult::winningSide)
      .Field("onIfEventResult", &EndEventResult::onIfEventResult)
      .Field("offIfEventResult", &EndEventResult::offIfEventResult)
      .Field("fxOnOnTrigger", &EndEventResult::fxOnOnTrigger)
      .Field("fxOffOnTrigger", &EndEventResult::fxOffOnTrigger)
      .Build();
}

Engine::MemberTable GLOAM2023_LvD_ProgressObjectToggle::MakeMemberTable() {
  return Engine::MemberTableBuilder<GLOAM2023_LvD_ProgressObjectToggle>("GLOAM2023_LvD_ProgressObjectToggle")
      .Field("toggles", &GLOAM2023_LvD_ProgressObjectToggle::toggles)
      .Field("endEventResults", &GLOAM2023_LvD_ProgressObjectToggle::endEventResults)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GLOAM2023_LvD_ProgressObjectToggle);

// Copies the two configured lists but not progressData_ or listening_, so a copy starts without a
// record and registers its own listener when it is enabled.
GLOAM2023_LvD_ProgressObjectToggle::GLOAM2023_LvD_ProgressObjectToggle(const GLOAM2023_LvD_ProgressObjectToggle& other)
    : ManagedBehaviour(other), toggles(other.toggles), endEventResults(other.endEventResults) {}

GLOAM2023_LvD_ProgressObjectToggle::~GLOAM2023_LvD_ProgressObjectToggle() = default;

namespace {
void SwitchAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool on) {
  for (const Engine::Ref<Engine::GameObject>& object : objects)
    if (Engine::GameObject* o = object.get()) o->SetActive(on);
}
}  // namespace

void GLOAM2023_LvD_ProgressObjectToggle::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  GameUIManager* ui = GameUIManager::instance();
  if (ui && !progressData_) SetupWithProgressData(ui->lvdProgress);
  // The flag keeps a repeated enable from registering the same handler twice.
  if (!listening_)
    CoreMessageManager::AddListener(this, &GLOAM2023_LvD_ProgressObjectToggle::OnProgressEvent,
                                    GLOAM2023_LvD::kProgressEvent);
  listening_ = true;
}

void GLOAM2023_LvD_ProgressObjectToggle::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  if (listening_)
    CoreMessageManager::RemoveListener(this, &GLOAM2023_LvD_ProgressObjectToggle::OnProgressEvent,
                                       GLOAM2023_LvD::kProgressEvent);
  listening_ = false;
}

void GLOAM2023_LvD_ProgressObjectToggle::OnProgressEvent(RoomEventMessage& message) {
  // The cast gives null for event data of another type, and such a message changes nothing.
  if (auto record = std::dynamic_pointer_cast<RoomEventData_LvDProgress>(message.EventData))
    SetupWithProgressData(record);
}

void GLOAM2023_LvD_ProgressObjectToggle::SetupWithProgressData(const std::shared_ptr<RoomEventData_LvDProgress>& data) {
  if (!data) return;
  progressData_ = data;
  // Storing the record in the UI manager lets a component enabled later start from it without
  // waiting for the next event.
  if (GameUIManager* ui = GameUIManager::instance()) ui->lvdProgress = data;
  const GLOAM2023_LvD::LvD winner =
      data->DarksideTotal >= data->LightsideTotal ? GLOAM2023_LvD::LvD::Darkside : GLOAM2023_LvD::LvD::Lightside;
  // The end results come after the toggles, so they have the last word on an object that both
  // name.
  SetObjectsWithProgress(data->Progress, winner);
  if (data->Progress >= 1) OnProgressEnd(winner);
}

void GLOAM2023_LvD_ProgressObjectToggle::SetObjectsWithProgress(float progress, GLOAM2023_LvD::LvD) {
  for (const ProgressToggle& toggle : toggles) {
    // At progress 0.6, entries with thresholds 0.25 and 0.5 apply and one with 0.75 is skipped.
    // Reached entries are applied again with each record, in list order, so a later entry wins
    // over an earlier one on a shared object.
    if (toggle.triggerValue > progress) continue;
    SwitchAll(toggle.onOnTrigger, true);
    SwitchAll(toggle.offOnTrigger, false);
    // Objects are switched before the effects because ToggleParticleFX searches active children: a
    // system under an object just switched on is then found.
    ToggleParticleFX(toggle.fxOnOnTrigger.get(), true);
    ToggleParticleFX(toggle.fxOffOnTrigger.get(), false);
  }
}

void GLOAM2023_LvD_ProgressObjectToggle::OnProgressEnd(GLOAM2023_LvD::LvD winner) {
  for (const EndEventResult& result : endEventResults) {
    // Several entries may name the same side; each of them applies.
    if (result.winningSide != winner) continue;
    SwitchAll(result.onIfEventResult, true);
    SwitchAll(result.offIfEventResult, false);
    ToggleParticleFX(result.fxOnOnTrigger.get(), true);
    ToggleParticleFX(result.fxOffOnTrigger.get(), false);
  }
}

void GLOAM2023_LvD_ProgressObjectToggle::ToggleParticleFX(Engine::ParticleSystem* system, bool on) {
  if (!system) return;
  for (Engine::ParticleSystem* each : system->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(false))
    each->emission().enabled = on;
}
