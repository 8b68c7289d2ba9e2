#pragma once
// A managed behaviour with its own scheduler group, bound to its object: the group exists while
// the behaviour is enabled and its object active; disabling the behaviour cancels its routines.
#include <memory>

#include "core/ManagedBehaviour.h"
#include "core/routines/QRoutine.h"
#include "core/routines/QRoutineGroup.h"

class QRoutineBehaviour : public ManagedBehaviour {
  KVRT_TYPE(QRoutineBehaviour, ManagedBehaviour, "QRoutineBehaviour")

 public:
  QRoutineBehaviour() = default;
  // A copy has no group of its own yet.
  QRoutineBehaviour(const QRoutineBehaviour& other) : ManagedBehaviour(other) {}

  // The shared group "Default Behaviours" under the master group.
  static const std::shared_ptr<QRoutineGroup>& DefaultParentGroup();
  const std::shared_ptr<QRoutineGroup>& ParentGroup() const { return parentGroup_; }
  const std::shared_ptr<QRoutineGroup>& BehaviourGroup() const { return behaviourGroup_; }

  // Starts in the behaviour's group, made first when missing.
  QRoutinePtr StartQRoutine(Engine::Routine routine, QRoutineAction finishedAction = {});

  void InitBehaviourGroup();
  void DeinitBehaviourGroup();

  void MOnEnable() override;
  void MOnDisable() override;

 protected:
  // The group under which the behaviour's group hangs.
  virtual std::shared_ptr<QRoutineGroup> OverrideParentGroup() { return DefaultParentGroup(); }

 private:
  inline static std::shared_ptr<QRoutineGroup> defaultParentGroup_;
  std::shared_ptr<QRoutineGroup> parentGroup_;
  std::shared_ptr<QRoutineGroup> behaviourGroup_;
};
