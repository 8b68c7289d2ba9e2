/*
 * Turns a behaviour's requests for delayed work into waiters on the shared controller and passes
 * its debug buttons on to the console seam. The frame-count helpers meet in DoAfterFrames, which,
 * like the timed one, hands the behaviour's id over at creation. The returned waiter lets the
 * caller handle that single request apart from the others under the same id.
 */
#include "core/CoreSceneBehaviourExtensions.h"

#include "core/DebugButtonsSeam.h"
#include "core/routines/WaitController.h"
#include "engine/Behaviour.h"

using OV::Waiters::WaitController;
using OV::Waiters::WaiterID;
using OV::Waiters::WaiterPtr;

WaiterPtr CoreSceneBehaviourExtensions::DoNextFrame(const Engine::Behaviour* behaviour, std::function<void()> action) {
  return DoAfterFrames(behaviour, 1, std::move(action));
}

WaiterPtr CoreSceneBehaviourExtensions::DoAfterThreeFrames(const Engine::Behaviour* behaviour,
                                                           std::function<void()> action) {
  return DoAfterFrames(behaviour, 3, std::move(action));
}

WaiterPtr CoreSceneBehaviourExtensions::DoAfterFrames(const Engine::Behaviour* behaviour, int32_t frames,
                                                      std::function<void()> action) {
  return WaitController::DoAfterFrames(frames, std::move(action), WaiterID(behaviour));
}

WaiterPtr CoreSceneBehaviourExtensions::DoAfterWait(const Engine::Behaviour* behaviour, float seconds,
                                                    std::function<void()> action) {
  return WaitController::DoAfterWait(seconds, std::move(action), WaiterID(behaviour));
}

WaiterPtr CoreSceneBehaviourExtensions::DoAfter(const Engine::Behaviour* behaviour, std::function<bool()> condition,
                                                std::function<void()> action) {
  WaiterPtr waiter = WaitController::DoAfter(std::move(condition), std::move(action));
  // The condition form is created without an id, so it is set here; without it, cancelling by
  // behaviour would miss this waiter.
  waiter->SetID(WaiterID(behaviour));
  return waiter;
}

// The behaviour is dereferenced unchecked, so it must not be null.
void CoreSceneBehaviourExtensions::SetEnabled(Engine::Behaviour* behaviour, bool enabled) { behaviour->SetEnabled(enabled); }

void CoreSceneBehaviourExtensions::AddDebugButtons(const Engine::Behaviour* behaviour) {
  DebugButtonsSeam::Add(behaviour);
}

void CoreSceneBehaviourExtensions::RemoveDebugButtons(const Engine::Behaviour* behaviour) {
  DebugButtonsSeam::Remove(behaviour);
}
