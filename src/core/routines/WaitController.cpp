/*
 * Holds deferred calls in two lists and runs them from the engine's passes. The static calls make
 * a waiter and put it on the pending list; Start or LateUpdate moves it to the tracked list. Each
 * pass advances just the tracked waiters of its own update type, then drops those no longer
 * running. Cancelling changes a waiter's state and leaves the lists alone.
 */
#include "core/routines/WaitController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace OV::Waiters {

WaitController* WaitController::Instance() {
  if (!instance_) Init();
  return instance_.get();
}

void WaitController::Init() {
  auto* go = Engine::GameObject::Create("[WaitController]");
  WaitController* controller = go->AddComponent<WaitController>();
  instance_ = controller;
  // Seeds the real-time clock, so the first Update measures from creation: made at 40.00 s and
  // updated at 40.02 s, it passes on 0.02 s, not 40.02 s.
  controller->timeLastFrame_ = Engine::Time::realtimeSinceStartup();
  Engine::SceneManager::DontDestroyOnLoad(go);
}

void WaitController::Add(WaiterPtr waiter) {
  pendingWaiters_.push_back(std::move(waiter));
  // Runs parallel to pendingWaiters_: entry i of both lists belongs to the same waiter, so they
  // must grow, shrink and clear together.
  pendingFrames_.push_back(Engine::Time::inFrame() ? Engine::Time::frameCount() : -1);
}

WaiterPtr WaitController::DoAfter(std::function<bool()> condition, std::function<void()> action) {
  auto waiter = std::make_shared<Waiter>(std::move(condition), std::move(action));
  Instance()->Add(waiter);
  return waiter;
}

std::shared_ptr<TimeWaiter> WaitController::DoAfterWait(float seconds, std::function<void()> action) {
  auto waiter = std::make_shared<TimeWaiter>(seconds, std::move(action));
  Instance()->Add(waiter);
  return waiter;
}

std::shared_ptr<FrameWaiter> WaitController::DoAfterFrames(int32_t frames, std::function<void()> action) {
  auto waiter = std::make_shared<FrameWaiter>(frames, std::move(action));
  Instance()->Add(waiter);
  return waiter;
}

std::shared_ptr<TimeWaiter> WaitController::DoAfterWait(float seconds, std::function<void()> action, WaiterID owner) {
  auto waiter = DoAfterWait(seconds, std::move(action));
  waiter->SetID(std::move(owner));
  return waiter;
}

std::shared_ptr<FrameWaiter> WaitController::DoAfterFrames(int32_t frames, std::function<void()> action,
                                                           WaiterID owner) {
  auto waiter = DoAfterFrames(frames, std::move(action));
  waiter->SetID(std::move(owner));
  return waiter;
}

std::vector<WaiterPtr> WaitController::GetWaitersWithID(const WaiterID& id) {
  std::vector<WaiterPtr> out;
  WaitController* c = Instance();
  for (const auto& w : c->trackedWaiters_)
    if (w->ID() == id) out.push_back(w);
  for (const auto& w : c->pendingWaiters_)
    if (w->ID() == id) out.push_back(w);
  return out;
}

void WaitController::CancelWaitersWithID(const WaiterID& id) {
  // Works on a copied list of pointers. An id of none cancels the waiters that carry no tag.
  for (const auto& w : GetWaitersWithID(id)) w->Cancel();
}

void WaitController::CancelAllWaiters() {
  WaitController* c = Instance();
  // Cancelled entries stay listed until a later RemoveFinished; a pending one still joins the
  // tracked list first.
  for (const auto& w : c->trackedWaiters_) w->Cancel();
  for (const auto& w : c->pendingWaiters_) w->Cancel();
}

void WaitController::RemoveFinished() {
  // A looping waiter has been set back to Running by now, so it stays.
  std::erase_if(trackedWaiters_, [](const WaiterPtr& w) { return !w->IsRunning(); });
}

void WaitController::Start() {
  if (!instance_)
    instance_ = this;
  else if (instance_.get() != this)
    Engine::Object::Destroy(gameObject());
  // A controller made during a frame had no late pass in it: the waiters of earlier frames join
  // now, as they would have at that pass; those of this frame still wait for its late pass.
  const int32_t now = Engine::Time::frameCount();
  // Compacts the pending lists in place, keeping their order. With now = 12 and frames 11, -1, 12,
  // the first waiter becomes tracked and the other two move to slots 0 and 1.
  size_t kept = 0;
  for (size_t i = 0; i < pendingWaiters_.size(); ++i) {
    if (pendingFrames_[i] >= 0 && pendingFrames_[i] < now) {
      trackedWaiters_.push_back(std::move(pendingWaiters_[i]));
    } else {
      pendingWaiters_[kept] = std::move(pendingWaiters_[i]);
      pendingFrames_[kept++] = pendingFrames_[i];
    }
  }
  pendingWaiters_.resize(kept);
  pendingFrames_.resize(kept);
}

void WaitController::Update() {
  const float delta = Engine::Time::deltaTime();
  const float now = Engine::Time::realtimeSinceStartup();
  // Taken from the real clock, so time scale does not affect TimescaleIndependent waiters.
  const float realDelta = now - timeLastFrame_;
  // Actions may add waiters (to the pending list) but never to this one: index over the
  // length read anew.
  for (size_t i = 0; i < trackedWaiters_.size(); ++i) {
    Waiter& w = *trackedWaiters_[i];
    if (w.updateType() == UpdateType::Normal)
      w.Advance(delta);
    else if (w.updateType() == UpdateType::TimescaleIndependent)
      w.Advance(realDelta);
  }
  // Removal waits until the loop is over, so no index shifts while actions run.
  RemoveFinished();
  timeLastFrame_ = Engine::Time::realtimeSinceStartup();
}

void WaitController::FixedUpdate() {
  const float step = Engine::Time::fixedDeltaTime();
  for (size_t i = 0; i < trackedWaiters_.size(); ++i) {
    Waiter& w = *trackedWaiters_[i];
    // A FrameWaiter set to Fixed counts fixed steps, not rendered frames.
    if (w.updateType() == UpdateType::Fixed) w.Advance(step);
  }
  RemoveFinished();
}

void WaitController::LateUpdate() {
  const float delta = Engine::Time::deltaTime();
  for (size_t i = 0; i < trackedWaiters_.size(); ++i) {
    Waiter& w = *trackedWaiters_[i];
    if (w.updateType() == UpdateType::Late) w.Advance(delta);
  }
  RemoveFinished();
  // Joining comes last: done before the loop, it would advance a Late waiter in the very frame
  // that made it.
  for (auto& w : pendingWaiters_) trackedWaiters_.push_back(std::move(w));
  pendingWaiters_.clear();
  pendingFrames_.clear();
}

}  // namespace OV::Waiters
