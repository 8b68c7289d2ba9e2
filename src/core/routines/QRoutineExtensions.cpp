/*
 * Routes starts for a scene object to the sub-group of the standard group that is bound to it.
 * GroupFor finds or makes that sub-group on each call, and the starting methods then pass their
 * arguments on to it. OnFinish and OnCancel set an action on a routine and return the same
 * routine, so calls can be chained.
 */
#include "core/routines/QRoutineExtensions.h"

#include "core/routines/QRoutineMaster.h"

std::shared_ptr<QRoutineGroup> QRoutineExtensions::GroupFor(Engine::GameObject* object) {
  return QRoutineMaster::StandardGroup()->GetAutomaticSubGroupWithTarget(object);
}

QRoutinePtr QRoutineExtensions::StartQRoutine(Engine::GameObject* object, Engine::Routine routine,
                                              QRoutineAction finishedAction, QRoutineAction canceledAction) {
  return GroupFor(object)->StartQRoutine(std::move(routine), std::move(finishedAction), std::move(canceledAction));
}

std::shared_ptr<QRoutineAsync> QRoutineExtensions::StartQRoutineAsync(Engine::GameObject* object,
                                                                      Engine::Routine routine,
                                                                      QRoutineAction finishedAction,
                                                                      QRoutineAction canceledAction) {
  return GroupFor(object)->StartQRoutineAsync(std::move(routine), std::move(finishedAction),
                                              std::move(canceledAction));
}

namespace {
Engine::Routine StartAndWaitNested(Engine::Routine waiting) { co_yield std::move(waiting); }
}  // namespace

// GroupFor runs at the call, so the object's sub-group exists from then on, although the routine
// itself starts only on the first step. The inner coroutine holds the group by shared pointer
// until it gets there.
Engine::Routine QRoutineExtensions::StartQRoutineAndWait(Engine::GameObject* object, Engine::Routine routine,
                                                         QRoutineAction finishedAction,
                                                         QRoutineAction canceledAction) {
  return StartAndWaitNested(
      GroupFor(object)->StartQRoutineAndWait(std::move(routine), std::move(finishedAction), std::move(canceledAction)));
}

QRoutine& QRoutineExtensions::OnFinish(QRoutine& routine, QRoutineAction action) {
  routine.SetFinishedAction(std::move(action));
  return routine;
}

QRoutine& QRoutineExtensions::OnCancel(QRoutine& routine, QRoutineAction action) {
  routine.SetCanceledAction(std::move(action));
  return routine;
}
