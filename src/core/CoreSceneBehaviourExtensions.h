#pragma once
// Deferred calls for a behaviour, on the shared WaitController, tagged with the behaviour as the
// waiter's id so that WaitController::CancelWaitersWithID(behaviour) cancels them all. The
// behaviour's end does not cancel them: an action that outlives its behaviour must hold an
// Engine::Ref to it, never a raw pointer. Each action runs once, in the controller's update.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/routines/Waiter.h"

namespace Engine {
class Behaviour;
}

class CoreSceneBehaviourExtensions {
 public:
  static OV::Waiters::WaiterPtr DoNextFrame(const Engine::Behaviour* behaviour, std::function<void()> action);
  static OV::Waiters::WaiterPtr DoAfterThreeFrames(const Engine::Behaviour* behaviour, std::function<void()> action);
  static OV::Waiters::WaiterPtr DoAfterFrames(const Engine::Behaviour* behaviour, int32_t frames, std::function<void()> action);
  static OV::Waiters::WaiterPtr DoAfterWait(const Engine::Behaviour* behaviour, float seconds, std::function<void()> action);
  static OV::Waiters::WaiterPtr DoAfter(const Engine::Behaviour* behaviour, std::function<bool()> condition,
                           std::function<void()> action);
  static void SetEnabled(Engine::Behaviour* behaviour, bool enabled);
  // Hand the behaviour's debug buttons to the developer console, or take them back; nothing
  // while the console is disabled (this build).
  static void AddDebugButtons(const Engine::Behaviour* behaviour);
  static void RemoveDebugButtons(const Engine::Behaviour* behaviour);
};
