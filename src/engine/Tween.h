#pragma once
// The tweening library: values driven from a start towards an end over a duration, with easing,
// loops, delay, an id and callbacks, advanced once a frame by the frame clock (scaled time, or
// real time for tweens updated independently of the time scale). Sequences play tweens one after
// another.
//
// A tween is made playing (the default auto-play) unless paused at once. Its start value is read
// from its getter when it first runs past its delay (or set with ChangeStartValue); a relative
// tween's end is start + end; a from-mode tween swaps start and end and jumps to the old end.
// Loops: 0 and 1 mean one pass, -1 without end; Restart jumps back, Yoyo runs back, Incremental
// adds the change each loop. Playing backwards runs towards the start and stops there (rewind
// callback). A completed tween with auto-kill on is killed; a killed tween reads inactive and is
// dropped by the library (handles stay valid and read inactive). Tweens are allocated from a pool
// of equal blocks laid side by side, so the frame pass walks memory in order.
//
// Stored scene data keep easings, loop types and rotation modes by position: the orders below
// are fixed (docs/tweens.md) and new members only go at the end.
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Object.h"

namespace Engine {

enum class Ease : int32_t {
  Unset = 0, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
  InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
  InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack,
  InOutBack, InBounce, OutBounce, InOutBounce, Custom,
};
enum class LoopType : int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };
enum class RotateMode : int32_t { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

// Eased fraction of `t` in [0, 1] (Unset and Custom read as OutQuad, the library default).
float EvaluateEase(Ease ease, float t);

// Up to four float components: a float, a 2- or 3-vector, Euler angles or a colour.
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

// A tween's id: none, a text (compared by value), a number or an engine object (by identity).
class TweenId {
 public:
  TweenId() = default;
  TweenId(const char* text) : kind_(text ? Kind::Text : Kind::None), text_(text ? text : "") {}
  TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  TweenId(int32_t number) : kind_(Kind::Number), number_(number) {}
  TweenId(const Object* object) : kind_(object ? Kind::Object : Kind::None), anchor_(object ? object->Anchor() : nullptr) {}
  // The id of a plain record by its address (the caller keeps the record in place while its
  // tweens run).
  static TweenId ForIdentity(const void* record) {
    TweenId id;
    id.kind_ = record ? Kind::Identity : Kind::None;
    id.identity_ = record;
    return id;
  }
  bool IsNone() const { return kind_ == Kind::None; }
  friend bool operator==(const TweenId& a, const TweenId& b);

 private:
  enum class Kind : uint8_t { None, Text, Number, Object, Identity };
  Kind kind_ = Kind::None;
  std::string text_;
  int32_t number_ = 0;
  const void* identity_ = nullptr;
  std::shared_ptr<ObjectAnchor> anchor_;
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Getter = std::function<TweenValue()>;
  using Setter = std::function<void(const TweenValue&)>;
  using Callback = std::function<void()>;
  struct Callbacks {
    Callback onComplete, onStepComplete, onStart, onPlay, onUpdate, onRewind, onKill;
  };

  // A tween of `components` values from the getter's value to `end`, registered with the library.
  static TweenPtr To(Getter getter, Setter setter, TweenValue end, int components, float duration);
  // An empty sequence, registered with the library.
  static TweenPtr Sequence();

  // --- settings (each returns the tween) ---
  Tween& SetEase(Ease ease);
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  Tween& SetId(TweenId id);
  Tween& SetTarget(const Object* target);
  Tween& SetAutoKill(bool autoKill);
  Tween& SetUpdate(bool independentOfTimeScale);
  Tween& SetRelative(bool relative);
  Tween& From(bool relative = false);
  Tween& SetSnapping(bool snapping);
  // Angles in degrees: the change is taken the short way round (within ±180).
  Tween& SetAngular(bool angular);
  Tween& ChangeStartValue(TweenValue start);
  Tween& ChangeEndValue(TweenValue end, bool snapStartValue = false);
  // Sequences: the tween plays after what is already in the sequence.
  Tween& Append(const TweenPtr& tween);

  Callbacks& callbacks() {
    hasCallbacks_ = true;
    return cold().callbacks;
  }

  float timeScale = 1;  // this tween's own speed, on top of the clock's

  // --- control ---
  void Play();           // resumes in the current direction
  void Pause();
  void PlayForward();    // resumes forward
  void PlayBackwards();  // resumes backward from the current point
  void Rewind(bool includeDelay = true);
  void Restart(bool includeDelay = true);
  void Complete();
  void Kill(bool complete = false);

  // --- queries ---
  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && playing_; }
  bool IsComplete() const { return complete_; }
  bool IsBackwards() const { return backwards_; }
  float Duration(bool includeLoops = true) const;
  float Delay() const { return delay_; }
  float Elapsed() const { return position_; }
  int32_t Loops() const { return loops_; }
  Ease ease() const { return ease_; }
  LoopType loopType() const { return loopType_; }
  bool isRelative() const { return relative_; }
  bool isFrom() const { return from_; }
  bool autoKill() const { return autoKill_; }
  bool independentOfTimeScale() const { return independent_; }
  const TweenId& id() const;
  const Object* target() const { return cold_ ? cold_->target.get() : nullptr; }
  TweenValue startValue() const { return start_; }
  TweenValue endValue() const { return end_; }

  // Advances by `scaled` or `unscaled` seconds (the library calls this every frame).
  void Advance(float scaled, float unscaled);

  Tween();
  ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

 private:
  struct Child {
    TweenPtr tween;
    float offset;
  };
  // What a frame does not read, kept apart so that the frame's pass stays in few cache lines.
  struct Cold {
    TweenId id;
    Ref<Object> target;
    std::vector<Child> children;
    Callbacks callbacks;
    std::unique_ptr<AnimationCurve> curve;  // the easing curve, with hasCurve_
  };
  void Fire(Callback Callbacks::*which) {
    if (!hasCallbacks_) return;
    if (const Callback& fn = cold_->callbacks.*which) fn();
  }
  void Startup();
  void ApplyAt(float position, int32_t loop);
  void ApplySequenceAt(float position);
  void ApplyValue(float fraction, int32_t loop);
  void ReachedStart();
  void Finish();
  float LoopDuration() const;
  int32_t PassCount() const { return loops_ <= 1 && loops_ >= 0 ? 1 : loops_; }

  // Fields read every frame come first, so that advancing a tween touches few cache lines.
  float duration_ = 0;
  float position_ = 0;  // inside the current loop
  float delay_ = 0;
  float delayElapsed_ = 0;
  int32_t completedLoops_ = 0;
  int32_t loops_ = 1;
  int components_ = 0;
  Ease ease_ = Ease::OutQuad;
  LoopType loopType_ = LoopType::Restart;
  bool active_ = true;
  bool playing_ = true;
  bool backwards_ = false;
  bool complete_ = false;
  bool started_ = false;      // start value taken
  bool startCalled_ = false;  // onStart delivered
  bool inSequence_ = false;
  bool independent_ = false;
  bool sequence_ = false;
  bool snapping_ = false;
  bool angular_ = false;
  bool startGiven_ = false;
  bool autoKill_ = true;
  bool relative_ = false;
  bool from_ = false;
  bool hasCallbacks_ = false;
  bool hasCurve_ = false;
  TweenValue start_, change_;
  Setter setter_;
  TweenValue end_;
  Getter getter_;
  std::unique_ptr<Cold> cold_;  // made when first needed
  Cold& cold() {
    if (!cold_) cold_ = std::make_unique<Cold>();
    return *cold_;
  }
  friend class TweenLibrary;

 public:
};

// The running tweens of the current runtime.
class TweenLibrary {
 public:
  // Active tweens (sequenced ones included) whose id equals `id`, in creation order.
  static std::vector<TweenPtr> TweensById(const TweenId& id);
  static int32_t Kill(const TweenId& id, bool complete = false);
  static int32_t KillAll();
  // Active tweens not inside a sequence.
  static int32_t ActiveCount();
  // Room for `tweens` without growing during frames.
  static void Reserve(size_t tweens);
  // Advances every tween once (the frame does this; benchmarks call it directly).
  static void Step(float scaled, float unscaled);
};

}  // namespace Engine
