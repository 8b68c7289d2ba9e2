#pragma once
// One deferred call of WaitController: an action run once its completion check holds, possibly
// repeated, cancellable, tagged with an id.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"

namespace OV::Waiters {

enum class RoutineState : int32_t { Running = 0, Completed = 1, Cancelled = 2, Failed = 3 };
enum class UpdateType : int32_t { Normal = 0, Fixed = 1, Late = 2, TimescaleIndependent = 3 };

// A waiter's tag: none, a text (compared by content) or an engine object (by identity, also
// after it is destroyed).
class WaiterID {
 public:
  WaiterID() = default;
  WaiterID(std::nullptr_t) {}
  WaiterID(const char* text) : kind_(text ? Kind::Text : Kind::None), text_(text ? text : "") {}
  WaiterID(std::string_view text) : kind_(Kind::Text), text_(text) {}
  WaiterID(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  WaiterID(const Engine::Object* object)
      : kind_(object ? Kind::Object : Kind::None), anchor_(object ? object->Anchor() : nullptr) {}
  template <class T>
    requires std::is_base_of_v<Engine::Object, T>
  WaiterID(T* object) : WaiterID(static_cast<const Engine::Object*>(object)) {}
  template <class T>
  WaiterID(const Engine::Ref<T>& object) : WaiterID(static_cast<const Engine::Object*>(object.get())) {}

  bool IsNone() const { return kind_ == Kind::None; }
  friend bool operator==(const WaiterID& a, const WaiterID& b) {
    if (a.kind_ != b.kind_) return false;
    if (a.kind_ == Kind::Text) return a.text_ == b.text_;
    return a.anchor_ == b.anchor_;
  }

 private:
  enum class Kind : uint8_t { None, Text, Object };
  Kind kind_ = Kind::None;
  std::string text_;
  std::shared_ptr<Engine::ObjectAnchor> anchor_;
};

class Waiter {
 public:
  Waiter(std::function<bool()> completionCheck, std::function<void()> action);
  Waiter(const Waiter&) = delete;
  Waiter& operator=(const Waiter&) = delete;
  virtual ~Waiter() = default;

  RoutineState state() const { return routineState_; }
  bool IsRunning() const { return routineState_ == RoutineState::Running; }
  UpdateType updateType() const { return updateType_; }
  const WaiterID& ID() const;
  int32_t remainingLoops() const { return remainingLoops_; }

  // The action will not run.
  Waiter& Cancel();
  // 1 (or 0) runs the action once, n runs it n times, a negative count without end.
  Waiter& SetLoops(int32_t loops);
  Waiter& SetUpdateType(UpdateType updateType);
  Waiter& SetID(WaiterID id);
  // Running, no remaining loops.
  Waiter& Init();

  // Advances by the pass's elapsed seconds: checks, runs the action, loops. A failing check or
  // action is logged and fails the waiter.
  void Advance(float elapsedSeconds);

 protected:
  virtual void RestartForLoop() { routineState_ = RoutineState::Running; }
  virtual bool CheckForCompletion(float /*elapsedSeconds*/) { return (*completionCheck_)(); }
  virtual bool HasCompletionCheck() const { return completionCheck_ != nullptr; }

  RoutineState routineState_ = RoutineState::Running;

 private:
  // Kept small (a waiter per deferred call): the check and the id, rarely given, are held apart.
  std::function<void()> action_;
  std::unique_ptr<std::function<bool()>> completionCheck_;  // none when empty
  UpdateType updateType_ = UpdateType::Normal;
  int32_t remainingLoops_ = 0;
  std::unique_ptr<WaiterID> id_;  // none: no id
};

// Due once the elapsed seconds of its passes reach the time.
class TimeWaiter : public Waiter {
 public:
  TimeWaiter(float seconds, std::function<void()> action);
  float remainingTime() const { return remainingTime_; }

 protected:
  void RestartForLoop() override;
  bool CheckForCompletion(float elapsedSeconds) override;
  bool HasCompletionCheck() const override { return true; }

 private:
  float timeToWait_;
  float remainingTime_;
};

// Due once its passes have counted the frames down below 1.
class FrameWaiter : public Waiter {
 public:
  FrameWaiter(int32_t frames, std::function<void()> action);
  int32_t remainingFrames() const { return remainingFrames_; }

 protected:
  void RestartForLoop() override;
  bool CheckForCompletion(float elapsedSeconds) override;
  bool HasCompletionCheck() const override { return true; }

 private:
  int32_t framesToWait_;
  int32_t remainingFrames_;
};

using WaiterPtr = std::shared_ptr<Waiter>;

}  // namespace OV::Waiters
