#pragma once
// A resumable routine run by a scheduler group (QRoutineGroup) of QRoutineMaster: its own wait
// instructions, nested routines on an explicit stack, start, finish and cancel actions.
//
//   Engine::Routine Load(...) {
//     co_yield QRoutine::WaitForSeconds(0.5f);   // game time
//     co_yield QRoutine::WaitForFrames(3);
//     co_yield QRoutine::WaitForTrue([&] { return ready; });
//     co_yield QRoutine::NoYield();              // go on in the same frame
//     co_yield other;                            // a QRoutinePtr: wait until it has ended
//     co_yield Inner();                          // a nested routine, run to its end
//     co_yield QRoutine::Result(value);          // ends a QRoutineT<T> with that result
//     co_yield nullptr;                          // anything else: next frame
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Routine.h"
#include "util/core/RoutineResult.h"

class QRoutine;
class QRoutineGroup;
class QRoutineAsync;
template <class T>
class QRoutineT;
template <class T>
class QRoutineAsyncT;

enum class QRoutineState : int32_t { Queued = 0, Running = 1, Canceled = 2, Finished = 3 };
const char* ToString(QRoutineState state);

enum class QRoutineAddPriority : int32_t { Later = 0, Now = 1, Next = 2 };

using QRoutinePtr = std::shared_ptr<QRoutine>;
using QRoutineAction = std::function<void(QRoutine&)>;

struct StartQRoutineOptions {
  std::string name;
  QRoutineAddPriority addPriority = QRoutineAddPriority::Later;
  Engine::Routine routine;
  QRoutineAction action;
  QRoutineAction finishedAction;
  QRoutineAction canceledAction;
};

// Continue once `seconds` of game time have passed since the instruction was made.
class QRoutineWaitForSeconds {
 public:
  using EngineYieldValue = void;
  explicit QRoutineWaitForSeconds(float seconds);
  bool OverTime() const;
  float seconds;
  float startTime;
};

// Continue once `frames` frames have begun since the instruction was made.
class QRoutineWaitForFrames {
 public:
  using EngineYieldValue = void;
  explicit QRoutineWaitForFrames(int32_t frames);
  bool OverTime() const;
  int32_t frames;
  int32_t startFrame;
};

// Continue once the condition holds (at once without one). As with the engine's waits, the
// condition must be trivially destructible: capture the routine's locals by reference.
class QRoutineWaitForTrue {
 public:
  using EngineYieldValue = void;
  QRoutineWaitForTrue() = default;
  template <Engine::WaitPredicate F>
  explicit QRoutineWaitForTrue(F f) : func(std::move(f)) {}
  bool True() const { return !func || func(); }
  std::function<bool()> func;
};

// Continue at once, in the same frame.
class QRoutineNoYield {
 public:
  using EngineYieldValue = void;
  QRoutineNoYield() = default;
};

// Ends a QRoutineT<T> with `result`.
template <class T>
using QRoutineResult = RoutineResult<T>;

// A yielded QRoutine (of any result type) is kept as a QRoutinePtr.
template <class R>
  requires std::is_base_of_v<QRoutine, R>
struct Engine::YieldValueTraits<std::shared_ptr<R>> {
  static constexpr bool value = true;
  using Stored = QRoutinePtr;
};

class QRoutine : public std::enable_shared_from_this<QRoutine> {
 public:
  QRoutine(const std::shared_ptr<QRoutineGroup>& parentGroup, StartQRoutineOptions options);
  QRoutine(const QRoutine&) = delete;
  QRoutine& operator=(const QRoutine&) = delete;
  virtual ~QRoutine();

  // Starts in the standard group of QRoutineMaster.
  static QRoutinePtr StartQRoutine(Engine::Routine routine, QRoutineAction finishedAction = {},
                                   QRoutineAction canceledAction = {});
  template <class T>
  static std::shared_ptr<QRoutineT<T>> StartQRoutine(Engine::Routine routine, QRoutineAction finishedAction = {},
                                                     QRoutineAction canceledAction = {});

  // The same, asynchronous: the operation completes once the routine has ended.
  static std::shared_ptr<QRoutineAsync> StartQRoutineAsync(Engine::Routine routine, QRoutineAction finishedAction = {},
                                                           QRoutineAction canceledAction = {});
  template <class T>
  static std::shared_ptr<QRoutineAsyncT<T>> StartQRoutineAsync(Engine::Routine routine,
                                                               QRoutineAction finishedAction = {},
                                                               QRoutineAction canceledAction = {});

  // Wait instructions.
  static QRoutineWaitForSeconds WaitForSeconds(float seconds) { return QRoutineWaitForSeconds(seconds); }
  static QRoutineWaitForFrames WaitForFrames(int32_t frames) { return QRoutineWaitForFrames(frames); }
  template <Engine::WaitPredicate F>
  static QRoutineWaitForTrue WaitForTrue(F condition) {
    return QRoutineWaitForTrue(std::move(condition));
  }
  static QRoutineNoYield NoYield() { return {}; }
  template <class T>
  static QRoutineResult<std::decay_t<T>> Result(T&& value) {
    return QRoutineResult<std::decay_t<T>>(std::forward<T>(value));
  }

  // Only from Queued: Running, then one step.
  void Start();
  // From Running with the cancelled action; from any state to Canceled. The state is set before
  // the action runs; an action that throws is logged.
  void Cancel();
  // Finished with the finished action, or Canceled when the group's target is gone (state first,
  // then the action, as for Cancel).
  void Finish();
  // Routines cancelled or finished so far in the process: a group whose routines were all
  // running when the count last had this value has none to prune.
  static uint64_t EndedCount() { return endedCount_; }
  // A routine that waits a frame at a time while this one is queued or running.
  Engine::Routine Wait();

  bool Running() const { return state_ == QRoutineState::Queued || state_ == QRoutineState::Running; }
  bool Canceled() const { return state_ == QRoutineState::Canceled; }
  bool Finished() const { return state_ == QRoutineState::Finished; }
  // Whether it ended because its routine, its start action or a wait condition threw: it is then
  // Finished (or Canceled when its target is gone) and its finished action can read this.
  bool Failed() const { return failed_; }
  QRoutineState state() const { return state_; }
  bool noYield() const { return noYield_; }
  QRoutineAddPriority addPriority() const { return addPriority_; }
  std::shared_ptr<QRoutineGroup> parentGroup() const { return parentGroup_.lock(); }

  // The given name, else RoutineName.
  std::string Name() const;
  // "Ns.Class.Function()" of the routine's making function; without a routine the start action's
  // type, or "None".
  std::string RoutineName() const;
  // The pretty name of the top nested routine, or none.
  std::optional<std::string> InnerRoutineName() const;
  // "Ns::Class::Function" of a function signature, written "Ns.Class.Function()"; "" when the
  // text holds no parameter list.
  static std::string PrettyName(std::string_view signature);

  void SetStartAction(QRoutineAction action) { startAction_ = std::move(action); }
  void SetFinishedAction(QRoutineAction action) { finishedAction_ = std::move(action); }
  void SetCanceledAction(QRoutineAction action) { canceledAction_ = std::move(action); }

 protected:
  virtual bool IsResultYield(const Engine::YieldBox& /*value*/) const { return false; }
  virtual void OnResultYield(Engine::YieldBox& /*value*/) {}

 private:
  friend class QRoutineGroup;
  friend class QRoutineMaster;

  // One entry of the nested stack: a routine, or a QRoutine being waited for.
  struct Nested {
    Engine::Routine::Handle handle;
    QRoutinePtr waitFor;
  };

  // One step; a start action or a wait condition that throws ends the routine as failed.
  void Step();
  void StepOnce();
  // Logs the exception being handled and ends the routine as failed.
  void Fail();
  // Whether the current value of a routine holds the routine back.
  static bool Waiting(const Engine::Wait& wait);
  // Pushes a yielded routine or QRoutine, or sets noYield for NoYield.
  void TakeNewValue(Engine::Wait& wait);
  void ClearNoYield() { noYield_ = false; }
  // Destroys the routine frames (never while one of them runs).
  void ReleaseFrames();
  static Engine::Routine WaitFor(QRoutinePtr routine);

  // What every step reads comes first, together.
  QRoutineState state_ = QRoutineState::Queued;
  inline static uint64_t endedCount_ = 0;
  bool noYield_ = false;
  bool failed_ = false;
  QRoutineAddPriority addPriority_;
  Engine::Routine::Handle routine_;
  std::vector<Nested> innerStack_;  // top at the back
  QRoutineAction startAction_;
  std::string name_;
  std::weak_ptr<QRoutineGroup> parentGroup_;
  QRoutineAction finishedAction_;
  QRoutineAction canceledAction_;
  const char* routineFunction_ = "";
};

// A QRoutine whose routine ends with a result (QRoutine::Result).
template <class T>
class QRoutineT : public QRoutine {
 public:
  using QRoutine::QRoutine;
  const T& Result() const { return result_; }

 protected:
  bool IsResultYield(const Engine::YieldBox& value) const override {
    return value.Get<QRoutineResult<T>>() != nullptr;
  }
  void OnResultYield(Engine::YieldBox& value) override { result_ = std::move(value.Get<QRoutineResult<T>>()->result); }

 private:
  T result_{};
};

#include "core/routines/QRoutineGroup.h"
