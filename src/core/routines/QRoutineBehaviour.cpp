/*
 * Ties routines to the time a behaviour is enabled. Enabling makes a group named after the object
 * and hangs it under the parent group, StartQRoutine forwards into that group, and disabling takes
 * it out of the parent, which cancels what it still holds. Both hooks run the base class first,
 * and a group that the scheduler has removed is replaced like a missing one.
 */
#include "core/routines/QRoutineBehaviour.h"

#include "core/logging/Dbg.h"
#include "core/routines/QRoutineMaster.h"
#include "engine/GameObject.h"

const std::shared_ptr<QRoutineGroup>& QRoutineBehaviour::DefaultParentGroup() {
  // Made anew when removed, or when the master group it hung under was replaced.
  const auto& master = QRoutineMaster::MasterGroup();
  if (!defaultParentGroup_ || defaultParentGroup_->Removed() || defaultParentGroup_->parentGroup() != master) {
    defaultParentGroup_ = QRoutineGroup::Create("Default Behaviours");
    master->AddSubGroup(defaultParentGroup_);
  }
  return defaultParentGroup_;
}

void QRoutineBehaviour::InitBehaviourGroup() {
  if (behaviourGroup_ && !behaviourGroup_->Removed()) return;
  Engine::GameObject* go = gameObject();
  if (!go || !go->activeInHierarchy()) return;
  behaviourGroup_ = QRoutineGroup::Create(go->name() + " " + std::string(GetType().name) + " Behaviour", go);
  parentGroup_ = OverrideParentGroup();
  if (parentGroup_) parentGroup_->AddSubGroup(behaviourGroup_);
}

// The reset comes last because RemoveSubGroup needs the group to find it in the parent's list and
// cancel it. A second call finds null and returns.
void QRoutineBehaviour::DeinitBehaviourGroup() {
  if (!behaviourGroup_ || behaviourGroup_->Removed()) return;
  parentGroup_ = OverrideParentGroup();
  if (parentGroup_) parentGroup_->RemoveSubGroup(behaviourGroup_);
  behaviourGroup_.reset();
}

QRoutinePtr QRoutineBehaviour::StartQRoutine(Engine::Routine routine, QRoutineAction finishedAction) {
  if (!behaviourGroup_ || behaviourGroup_->Removed()) InitBehaviourGroup();
  if (!behaviourGroup_) {
    Dbg::LogError("QRoutineBehaviour " + name() + " has no group: its object is inactive", this);
    return nullptr;
  }
  return behaviourGroup_->StartQRoutine(std::move(routine), std::move(finishedAction));
}

void QRoutineBehaviour::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  InitBehaviourGroup();
}

void QRoutineBehaviour::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  DeinitBehaviourGroup();
}
