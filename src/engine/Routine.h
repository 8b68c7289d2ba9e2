#pragma once
// Routines: C++20 coroutines that yield waits, resumed by the frame loop.
//
//   Engine::Routine Blink(...) {
//     co_yield nullptr;                          // next frame
//     co_yield Engine::WaitForSeconds{0.5f};     // scaled time
//     co_yield Engine::WaitForSecondsRealtime{1};// real time
//     co_yield Engine::WaitForEndOfFrame{};
//     co_yield Engine::WaitForFixedUpdate{};
//     co_yield Engine::WaitUntil{[&] { return ready; }};
//     co_yield Inner();                          // nested routine, run to its end
//     co_yield otherCoroutine;                   // wait for a started routine to finish
//     co_yield asyncOperation;                   // wait for an AsyncOperation
//   }
//
// Nested routines run on an explicit stack owned by the scheduler (no chains of co_await), and
// every yielded value is moved into the promise before suspension, so no temporary of the
// co_yield expression is used after the routine suspends. A routine started on a behaviour stops
// when the behaviour's object is deactivated or destroyed. Parameters are taken by value:
// a routine must not keep references to things that can die before it.
// Threads: main thread only; a routine is resumed by the frame loop and never by a worker.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <source_location>
#include <type_traits>
#include <utility>

#include "engine/AsyncOperation.h"

namespace Engine {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
// g++ 12 destroys closures that own non-trivial captures (a std::string copied into a lambda, say)
// twice when the closure is a temporary of a co_yield expression. Conditions therefore accept only
// trivially destructible callables: capture the routine's locals by reference or capture pointers.
template <class F>
concept WaitPredicate = std::is_invocable_r_v<bool, F&> && std::is_trivially_destructible_v<std::decay_t<F>>;

struct WaitUntil {
  template <WaitPredicate F>
  WaitUntil(F f) : predicate(std::move(f)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  template <WaitPredicate F>
  WaitWhile(F f) : predicate(std::move(f)) {}
  std::function<bool()> predicate;
};

// Values a routine yields for a driver of its own (a game-side scheduler): a class opts in with a
// member `using EngineYieldValue = void;`, or by specialising YieldValueTraits (whose
// `Stored` may name a base type to keep, such as a shared pointer to a base class). The engine's scheduler
// resumes such a routine in the next frame; another driver reads the value from Wait::custom.
// g++ 12 destroys a braced aggregate temporary of a co_yield expression twice, so an aggregate
// with non-trivial members is refused as a temporary: give it a constructor or a factory.
template <class T>
struct YieldValueTraits {
  static constexpr bool value = requires { typename T::EngineYieldValue; };
  using Stored = T;  // the type kept in the box (a specialisation may widen it)
};
template <class T>
concept YieldValueType = YieldValueTraits<std::remove_cvref_t<T>>::value;

// Holds one yielded value of any type: inline when small, on the heap otherwise.
class YieldBox {
 public:
  YieldBox() = default;
  YieldBox(const YieldBox&) = delete;
  YieldBox& operator=(const YieldBox&) = delete;
  ~YieldBox() { Reset(); }

  template <class T>
  void Set(T&& value) {
    Emplace<std::remove_cvref_t<T>>(std::forward<T>(value));
  }
  template <class V, class Arg>
  void Emplace(Arg&& value) {
    Reset();
    if constexpr (Inline<V>()) {
      ptr_ = ::new (static_cast<void*>(storage_)) V(std::forward<Arg>(value));
    } else {
      ptr_ = new V(std::forward<Arg>(value));
    }
    ops_ = &kOps<V>;
  }
  // The value when it is a T, else nullptr.
  template <class T>
  T* Get() const {
    return ops_ == &kOps<T> ? static_cast<T*>(ptr_) : nullptr;
  }
  bool HasValue() const { return ops_ != nullptr; }
  void Reset() {
    if (ops_) std::exchange(ops_, nullptr)->destroy(ptr_);
    ptr_ = nullptr;
  }

 private:
  static constexpr size_t kSize = 48;
  struct Ops {
    void (*destroy)(void*);
  };
  template <class V>
  static constexpr bool Inline() {
    return sizeof(V) <= kSize && alignof(V) <= alignof(std::max_align_t) && std::is_nothrow_destructible_v<V>;
  }
  template <class V>
  static void Destroy(void* p) {
    if constexpr (Inline<V>())
      static_cast<V*>(p)->~V();
    else
      delete static_cast<V*>(p);
  }
  template <class V>
  static constexpr Ops kOps{&Destroy<V>};

  alignas(std::max_align_t) unsigned char storage_[kSize];
  const Ops* ops_ = nullptr;
  void* ptr_ = nullptr;
};

namespace detail {
struct RoutineTask;
struct CoroutineState {
  RoutineTask* task = nullptr;  // nullptr once finished or stopped
  bool finished = false;
};
}  // namespace detail

// Handle of a started routine (what StartCoroutine returns).
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<detail::CoroutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const { return state_ && !state_->finished; }
  bool IsFinished() const { return !state_ || state_->finished; }
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<detail::CoroutineState>& State() const { return state_; }
  friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.state_ == b.state_; }

 private:
  std::shared_ptr<detail::CoroutineState> state_;
};

class Routine;

struct Wait {
  enum class Kind : uint8_t {
    NextFrame,
    Seconds,
    RealSeconds,
    EndOfFrame,
    FixedUpdate,
    Until,
    While,
    Nested,
    Coroutine,
    Async,
    Custom,  // a YieldValueType value in `custom`
  };
  Kind kind = Kind::NextFrame;
  int64_t frame = 0;    // frame in which the wait began
  double until = 0.0;   // Seconds/RealSeconds: time to reach
  float seconds = 0.0f; // Seconds/RealSeconds: requested duration
  std::function<bool()> predicate;
  std::coroutine_handle<> nested;
  std::shared_ptr<detail::CoroutineState> other;
  AsyncOperationPtr async;
  YieldBox custom;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    // Signature of the function that made the routine, for diagnostics.
    const char* function;

#if defined(__cpp_lib_source_location)
    explicit promise_type(std::source_location made = std::source_location::current()) noexcept
        : function(made.function_name()) {}
#else
    // clang 14 (the fuzz build) has no std::source_location with libstdc++ 12.
    promise_type() noexcept : function("") {}
#endif

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept {
      wait.kind = Wait::Kind::NextFrame;
      return {};
    }
    std::suspend_always yield_value(WaitForSeconds w) noexcept {
      wait.kind = Wait::Kind::Seconds;
      wait.seconds = w.seconds;
      return {};
    }
    std::suspend_always yield_value(WaitForSecondsRealtime w) noexcept {
      wait.kind = Wait::Kind::RealSeconds;
      wait.seconds = w.seconds;
      return {};
    }
    std::suspend_always yield_value(WaitForEndOfFrame) noexcept {
      wait.kind = Wait::Kind::EndOfFrame;
      return {};
    }
    std::suspend_always yield_value(WaitForFixedUpdate) noexcept {
      wait.kind = Wait::Kind::FixedUpdate;
      return {};
    }
    std::suspend_always yield_value(WaitUntil&& w) {
      wait.kind = Wait::Kind::Until;
      wait.predicate = std::move(w.predicate);
      return {};
    }
    std::suspend_always yield_value(WaitWhile&& w) {
      wait.kind = Wait::Kind::While;
      wait.predicate = std::move(w.predicate);
      return {};
    }
    std::suspend_always yield_value(Routine&& nested) noexcept;
    std::suspend_always yield_value(const Coroutine& other) {
      wait.kind = Wait::Kind::Coroutine;
      wait.other = other.State();
      return {};
    }
    std::suspend_always yield_value(AsyncOperationPtr op) {
      wait.kind = Wait::Kind::Async;
      wait.async = std::move(op);
      return {};
    }
    template <YieldValueType V>
      requires(std::is_lvalue_reference_v<V> || !std::is_aggregate_v<std::remove_cvref_t<V>> ||
               std::is_trivially_destructible_v<std::remove_cvref_t<V>>)
    std::suspend_always yield_value(V&& value) {
      wait.kind = Wait::Kind::Custom;
      wait.custom.Emplace<typename YieldValueTraits<std::remove_cvref_t<V>>::Stored>(std::forward<V>(value));
      return {};
    }
    template <class Op>
      requires std::is_base_of_v<AsyncOperation, Op>
    std::suspend_always yield_value(std::shared_ptr<Op> op) {
      return yield_value(AsyncOperationPtr(std::move(op)));
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  // Signature of the function that made the routine ("" when empty).
  const char* FunctionName() const { return handle_ ? handle_.promise().function : ""; }
  // Hands the coroutine frame over to the caller (the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

inline std::suspend_always Routine::promise_type::yield_value(Routine&& nested) noexcept {
  wait.kind = Wait::Kind::Nested;
  wait.nested = nested.Release();
  return {};
}

}  // namespace Engine
