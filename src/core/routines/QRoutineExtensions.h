#pragma once
// Shortcuts for starting QRoutines bound to a scene object: they run in the object's automatic
// sub-group of the standard group (the standard group itself without an object), so destroying
// or deactivating the object cancels them.
#include <memory>

#include "core/routines/QRoutine.h"
#include "core/routines/QRoutineAsync.h"
#include "core/routines/QRoutineGroup.h"
#include "engine/GameObject.h"

class QRoutineExtensions {
 public:
  // The group exists and is not removed.
  static bool IsValid(const std::shared_ptr<QRoutineGroup>& group) { return group && !group->Removed(); }

  static QRoutinePtr StartQRoutine(Engine::GameObject* object, Engine::Routine routine,
                                   QRoutineAction finishedAction = {}, QRoutineAction canceledAction = {});
  template <class T>
  static std::shared_ptr<QRoutineT<T>> StartQRoutine(Engine::GameObject* object, Engine::Routine routine,
                                                     QRoutineAction finishedAction = {},
                                                     QRoutineAction canceledAction = {}) {
    return GroupFor(object)->StartQRoutine<T>(std::move(routine), std::move(finishedAction), std::move(canceledAction));
  }
  static std::shared_ptr<QRoutineAsync> StartQRoutineAsync(Engine::GameObject* object, Engine::Routine routine,
                                                           QRoutineAction finishedAction = {},
                                                           QRoutineAction canceledAction = {});
  template <class T>
  static std::shared_ptr<QRoutineAsyncT<T>> StartQRoutineAsync(Engine::GameObject* object, Engine::Routine routine,
                                                               QRoutineAction finishedAction = {},
                                                               QRoutineAction canceledAction = {}) {
    return GroupFor(object)->StartQRoutineAsync<T>(std::move(routine), std::move(finishedAction),
                                                   std::move(canceledAction));
  }
  // A routine to run nested: its first step starts the QRoutine and waits for it.
  static Engine::Routine StartQRoutineAndWait(Engine::GameObject* object, Engine::Routine routine,
                                              QRoutineAction finishedAction = {}, QRoutineAction canceledAction = {});

  static QRoutine& OnFinish(QRoutine& routine, QRoutineAction action);
  static QRoutine& OnCancel(QRoutine& routine, QRoutineAction action);

 private:
  static std::shared_ptr<QRoutineGroup> GroupFor(Engine::GameObject* object);
};
