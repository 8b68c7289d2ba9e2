#pragma once
// The deferred-call scheduler, kept across scenes: calls after seconds, after frames or when a
// condition holds, advanced in the frame, fixed-step and late passes. Waiters made during a frame
// join at its late pass, so they are first advanced in the next frame; those made in the frame
// that created the controller (it has no late pass there) join at its start, with the same timing. An action runs even when
// the object that scheduled it is gone (unless cancelled by id): capture objects as Engine::Ref.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/SceneBehaviour.h"
#include "core/routines/Waiter.h"

namespace OV::Waiters {

class WaitController : public SceneBehaviour {
  KVRT_TYPE(WaitController, SceneBehaviour, "OV.Waiters.WaitController")

 public:
  WaitController() = default;
  WaitController(const WaitController& other) : SceneBehaviour(other) {}

  // The controller, made on first use.
  static WaitController* Instance();
  static void Init();

  static WaiterPtr DoAfter(std::function<bool()> condition, std::function<void()> action);
  static std::shared_ptr<TimeWaiter> DoAfterWait(float seconds, std::function<void()> action);
  static std::shared_ptr<FrameWaiter> DoAfterFrames(int32_t frames, std::function<void()> action);
  // The same, tagged with `owner` as the waiter's id (the action still runs when the owner is
  // gone, unless the owner's waiters are cancelled).
  static std::shared_ptr<TimeWaiter> DoAfterWait(float seconds, std::function<void()> action, WaiterID owner);
  static std::shared_ptr<FrameWaiter> DoAfterFrames(int32_t frames, std::function<void()> action, WaiterID owner);

  // Tracked waiters first, then pending ones, whose id equals `id` (none matches none).
  static std::vector<WaiterPtr> GetWaitersWithID(const WaiterID& id);
  static void CancelWaitersWithID(const WaiterID& id);
  static void CancelAllWaiters();

  const std::vector<WaiterPtr>& TrackedWaiters() const { return trackedWaiters_; }
  const std::vector<WaiterPtr>& PendingWaiters() const { return pendingWaiters_; }

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void Add(WaiterPtr waiter);
  void RemoveFinished();

  inline static Engine::Ref<WaitController> instance_;
  std::vector<WaiterPtr> trackedWaiters_;
  std::vector<WaiterPtr> pendingWaiters_;
  std::vector<int32_t> pendingFrames_;  // the frame each pending waiter was made in; -1 between frames
  float timeLastFrame_ = 0.0f;
};

}  // namespace OV::Waiters
