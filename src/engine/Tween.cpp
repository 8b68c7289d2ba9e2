/*
 * Moves values from a start to an end over time and hands each result to a setter callback. Once a
 * frame the runtime's service calls Step, which runs Advance on the listed tweens; Advance settles
 * delay, start value, direction and loops, then writes through ApplyAt. A plain tween eases a
 * fraction into its setter, while a sequence positions its children, which no longer advance by
 * themselves. Killing only marks a tween inactive, and the end of Step drops it from the list, so
 * callbacks may kill tweens during a pass. The list belongs to one runtime, but the memory pool is
 * shared by the whole process.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "engine/RuntimeService.h"
#include "engine/Time.h"

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr size_t kPrefetchAhead = 8;

// Storage of the tweens: blocks of one size (the tween with its shared-handle bookkeeping)
// carved from slabs, aligned to cache lines, handed out lowest address first and reused through
// a free list. Tweens made one after another lie side by side, so the frame's pass walks memory
// in order. Slabs are kept for the process (handles may outlive a runtime). Main thread only.
class TweenPool {
 public:
  static constexpr size_t kLine = 64;
  static constexpr size_t kSlabBlocks = 256;

  void* Allocate(size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    // Under the address checker every tween is its own block, so that a use after release is caught.
    return ::operator new(bytes, std::align_val_t{kLine});
#else
    const size_t size = RoundUp(bytes);
    // The first request fixes the block size for the life of the pool. Deallocate repeats this
    // size test, so both must round alike or a block would go back to the wrong place.
    if (size != blockSize_) {
      if (blockSize_ != 0) return ::operator new(bytes, std::align_val_t{kLine});  // another size: apart
      blockSize_ = size;
    }
    if (!free_) Grow();
    FreeBlock* b = free_;
    free_ = b->next;
    return b;
#endif
  }
  void Deallocate(void* p, size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    (void)bytes;
    ::operator delete(p, std::align_val_t{kLine});
#else
    if (RoundUp(bytes) != blockSize_) return ::operator delete(p, std::align_val_t{kLine});
    auto* b = static_cast<FreeBlock*>(p);
    b->next = free_;
    free_ = b;
#endif
  }

 private:
  // A free block stores the link in its own first bytes, so the free list needs no memory of its
  // own.
  struct FreeBlock {
    FreeBlock* next;
  };
  // Rounds up to whole cache lines: 200 bytes become (200 + 63) / 64 * 64 = 256. Whole lines keep
  // each block in a slab aligned.
  static size_t RoundUp(size_t bytes) { return (bytes + kLine - 1) / kLine * kLine; }
  void Grow() {
    auto* slab = static_cast<char*>(::operator new(blockSize_ * kSlabBlocks, std::align_val_t{kLine}));
    slabs_.push_back(slab);
    // Linked from the end so that the first block handed out is the lowest.
    for (size_t i = kSlabBlocks; i-- > 0;) {
      auto* b = reinterpret_cast<FreeBlock*>(slab + i * blockSize_);
      b->next = free_;
      free_ = b;
    }
  }
  size_t blockSize_ = 0;
  FreeBlock* free_ = nullptr;
  std::vector<char*> slabs_;
};

TweenPool& Pool() {
  static TweenPool* pool = new TweenPool;  // never destroyed: tweens may be released at exit
  return *pool;
}

template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  // Needed because allocate_shared rebinds the allocator to its own internal block type.
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(Pool().Allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { Pool().Deallocate(p, n * sizeof(T)); }
  // Instances hold no state and share one pool, so memory taken through one may be returned
  // through another.
  template <class U>
  bool operator==(const PoolAllocator<U>&) const { return true; }
};

// allocate_shared puts the tween and its reference counts in one block, which gives the pool a
// single size to serve.
TweenPtr MakeTween() { return std::allocate_shared<Tween>(PoolAllocator<Tween>{}); }

float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// A sine that grows by powers of two towards t = 1. The quarter-period shift s makes the sine -1
// there, so the result is exactly 1. At t = 0 a small remainder can be left, which is why callers
// return the end points themselves.
float Elastic(float t, float period) {
  const float s = period / 4;
  return -std::pow(2.0f, 10 * (t - 1)) * std::sin(((t - 1) - s) * (2 * kPi) / period);
}

// Library state of one runtime.
struct TweenState : RuntimeService<TweenState> {
  std::vector<TweenPtr> tweens;
  size_t killed = 0;  // kills since the list was last compacted
  // Set while a pass runs, so that a Step called from a callback returns at once instead of
  // compacting the list under the outer pass.
  bool stepping = false;
  void OnFrame() override { TweenLibrary::Step(Time::deltaTime(), Time::unscaledDeltaTime()); }
};

}  // namespace

// Expects t within 0 to 1; outside it the circular easings would take the root of a negative
// number. The result itself may leave that range with the back and elastic easings, so setters
// must accept overshoot.
float EvaluateEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { const float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: { if (t < 0.5f) return 4 * t * t * t; const float u = 2 * t - 2; return 0.5f * u * u * u + 1; }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { const float u = t - 1; return 1 - u * u * u * u; }
    case Ease::InOutQuart: { if (t < 0.5f) return 8 * t * t * t * t; const float u = t - 1; return 1 - 8 * u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { const float u = t - 1; return u * u * u * u * u + 1; }
    case Ease::InOutQuint: { if (t < 0.5f) return 16 * t * t * t * t * t; const float u = 2 * t - 2; return 0.5f * u * u * u * u * u + 1; }
    // The power is still 2^-10, about 0.001, at t = 0, so the end is pinned to make the tween
    // begin exactly on its start value. The other exponential cases pin their ends for the same
    // reason.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: { const float u = t - 1; return std::sqrt(1 - u * u); }
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t)) : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
    case Ease::InElastic: return t <= 0 || t >= 1 ? t : Elastic(t, 0.3f);
    case Ease::OutElastic: return t <= 0 || t >= 1 ? t : 1 - Elastic(1 - t, 0.3f);
    case Ease::InOutElastic:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? 0.5f * Elastic(2 * t, 0.45f) : 1 - 0.5f * Elastic(2 - 2 * t, 0.45f);
    // Negative until t passes kBack / (kBack + 1), about 0.63: at t = 0.5 it gives 0.25 * (1.35079
    // - 1.70158), about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: { const float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
    case Ease::InOutBack: {
      const float s = kBack * 1.525f;
      if (t < 0.5f) { const float u = 2 * t; return 0.5f * u * u * ((s + 1) * u - s); }
      const float u = 2 * t - 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    case Ease::OutQuad:
    case Ease::Unset:
    case Ease::Custom:
    default: return -t * (t - 2);
  }
}

// Ids of different kinds are never equal, so the number 1 does not match the text "1". Two empty
// ids are equal, which is why TweensById rejects an empty id before comparing.
bool operator==(const TweenId& a, const TweenId& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case TweenId::Kind::Text: return a.text_ == b.text_;
    case TweenId::Kind::Number: return a.number_ == b.number_;
    case TweenId::Kind::Object: return a.anchor_ == b.anchor_;
    case TweenId::Kind::Identity: return a.identity_ == b.identity_;
    case TweenId::Kind::None: break;
  }
  return true;
}

// --- creation and settings ---

Tween::Tween() = default;
Tween::~Tween() = default;

const TweenId& Tween::id() const {
  // A shared empty id answers for tweens without cold data, so a query does not allocate any.
  static const TweenId kNone;
  return cold_ ? cold_->id : kNone;
}

TweenPtr Tween::To(Getter getter, Setter setter, TweenValue end, int components, float duration) {
  TweenPtr t = MakeTween();
  t->getter_ = std::move(getter);
  t->setter_ = std::move(setter);
  t->end_ = end;
  t->components_ = std::clamp(components, 0, 4);
  t->duration_ = std::max(0.0f, duration);
  // The list holds its own handle, so the tween runs on even if the caller drops the returned one.
  // The getter is not read yet, which leaves time to set delay, mode and easing.
  TweenState::Get().tweens.push_back(t);
  return t;
}

TweenPtr Tween::Sequence() {
  TweenPtr t = MakeTween();
  t->sequence_ = true;
  TweenState::Get().tweens.push_back(t);
  return t;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  // hasCurve_ may be true only while cold_->curve exists, since ApplyValue follows the pointer
  // without checking it.
  hasCurve_ = false;
  if (cold_) cold_->curve.reset();
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
  ease_ = Ease::Custom;
  cold().curve = std::make_unique<AnimationCurve>(curve);
  hasCurve_ = true;
  return *this;
}
Tween& Tween::SetLoops(int32_t loops, LoopType type) {
  // Any negative count becomes -1, endless. Zero is kept as given and PassCount reads it as one
  // pass.
  loops_ = loops < -1 ? -1 : loops;
  loopType_ = type;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetId(TweenId id) {
  cold().id = std::move(id);
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  // The const is cast away only for storage; target() hands the object out as const again.
  cold().target = const_cast<Object*>(target);
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}
Tween& Tween::SetUpdate(bool independentOfTimeScale) {
  independent_ = independentOfTimeScale;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}
Tween& Tween::SetSnapping(bool snapping) {
  snapping_ = snapping;
  return *this;
}
Tween& Tween::SetAngular(bool angular) {
  angular_ = angular;
  return *this;
}

// Takes the start value and swaps the ends at once, then writes the new start, so the jump shows
// before the first frame. Startup does not run again afterwards: settings it reads, such as
// SetAngular, must come before this call. The argument replaces an earlier SetRelative.
Tween& Tween::From(bool relative) {
  if (sequence_ || started_) return *this;
  from_ = true;
  relative_ = relative;
  Startup();
  ApplyValue(0, 0);
  return *this;
}

Tween& Tween::ChangeStartValue(TweenValue start) {
  start_ = start;
  // Marking the tween started keeps a later Advance from running Startup, which would work out the
  // range again.
  startGiven_ = started_ = true;
  for (int i = 0; i < 4; ++i) change_.v[i] = end_.v[i] - start_.v[i];
  position_ = 0;
  completedLoops_ = 0;
  complete_ = false;
  ApplyValue(0, 0);
  return *this;
}

Tween& Tween::ChangeEndValue(TweenValue end, bool snapStartValue) {
  if (snapStartValue && getter_) start_ = getter_();
  end_ = end;
  started_ = true;
  for (int i = 0; i < 4; ++i) change_.v[i] = end_.v[i] - start_.v[i];
  position_ = 0;
  completedLoops_ = 0;
  complete_ = false;
  return *this;
}

// The child's offset is the sequence length so far. After a child with delay 0.5 and duration 2,
// the next offset is 2.5. Only one pass of the child is counted, matching ApplySequenceAt, which
// plays children at loop 0. The length is taken now, so set the child's delay first. A tween
// already in a sequence is refused, as is the sequence itself.
Tween& Tween::Append(const TweenPtr& tween) {
  if (!sequence_ || !tween || tween.get() == this || tween->inSequence_) return *this;
  tween->inSequence_ = true;
  tween->playing_ = false;
  cold().children.push_back({tween, duration_});
  duration_ += tween->delay_ + tween->Duration(false);
  return *this;
}

// --- control ---

void Tween::Play() {
  if (!active_ || playing_) return;
  // A completed tween has nothing left to play forward. PlayBackwards clears complete_ before
  // coming here, so it gets past this test.
  if (complete_ && !backwards_) return;
  playing_ = true;
  Fire(&Callbacks::onPlay);
}

void Tween::Pause() { playing_ = false; }

void Tween::PlayForward() {
  if (!active_) return;
  backwards_ = false;
  Play();
}

void Tween::PlayBackwards() {
  if (!active_) return;
  backwards_ = true;
  complete_ = false;
  if (position_ <= 0 && completedLoops_ == 0) return;  // already at the start
  Play();
}

void Tween::Rewind(bool includeDelay) {
  if (!active_) return;
  // Taken before the fields are reset, so that onRewind fires only when the tween really moved
  // back.
  const bool wasAtStart = position_ <= 0 && completedLoops_ == 0 && !complete_;
  position_ = 0;
  completedLoops_ = 0;
  complete_ = false;
  playing_ = false;
  backwards_ = false;
  if (includeDelay) delayElapsed_ = 0;
  if (started_ || sequence_) ApplyAt(0, 0);
  if (!wasAtStart) Fire(&Callbacks::onRewind);
}

// Rewind leaves the tween paused, so Play sees a stopped tween and fires onPlay. Without
// includeDelay, a delay already waited out is not waited again.
void Tween::Restart(bool includeDelay) {
  Rewind(includeDelay);
  PlayForward();
}

void Tween::Complete() {
  if (!active_ || complete_) return;
  if (!started_) Startup();
  // Jumps to the end of the last pass, so a Yoyo tween of two loops lands on its start value. An
  // endless tween has no last pass and ends its first one. This tween's onStart, onStepComplete
  // and onUpdate do not fire on the way.
  completedLoops_ = loops_ < 0 ? 0 : PassCount() - 1;
  position_ = LoopDuration();
  backwards_ = false;
  ApplyAt(position_, completedLoops_);
  Finish();
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (complete) {
    // Auto-kill is held off during Complete; otherwise Finish would run a nested Kill, and onKill
    // would fire there and again below.
    const bool keep = autoKill_;
    autoKill_ = false;
    Complete();
    autoKill_ = keep;
  }
  // Cleared before the children and onKill run, so a Kill called from a callback returns at once.
  active_ = false;
  playing_ = false;
  if (TweenState* s = TweenState::Existing()) ++s->killed;
  if (cold_)
    for (Child& c : cold_->children) c.tween->Kill();
  Fire(&Callbacks::onKill);
}

float Tween::LoopDuration() const { return duration_; }

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  // PassCount is negative for an endless tween and must not be multiplied in.
  if (loops_ < 0) return INFINITY;
  return duration_ * static_cast<float>(PassCount());
}

// --- advancing ---

void Tween::Startup() {
  started_ = true;
  if (sequence_) return;
  if (!startGiven_ && getter_) start_ = getter_();
  if (from_) {
    TweenValue from = end_;
    if (relative_)
      for (int i = 0; i < 4; ++i) from.v[i] += start_.v[i];
    end_ = start_;
    start_ = from;
  } else if (relative_) {
    for (int i = 0; i < 4; ++i) end_.v[i] += start_.v[i];
  }
  for (int i = 0; i < 4; ++i) {
    change_.v[i] = end_.v[i] - start_.v[i];
    // Brings the change into -180 to 180: from 10 to 350 it is 340, which becomes -20, so the
    // tween ends at -10, the same angle as 350.
    if (angular_) change_.v[i] = std::remainder(change_.v[i], 360.0f);
  }
}

void Tween::Advance(float scaled, float unscaled) {
  if (!active_ || !playing_ || inSequence_) return;
  float dt = (independent_ ? unscaled : scaled) * timeScale;
  // The common case first: a started tween running forward inside its current loop.
  if (started_ && startCalled_ && !backwards_ && !sequence_ && delayElapsed_ >= delay_) {
    const float p = position_ + dt;
    if (p < duration_) {
      position_ = p;
      ApplyValue(p / duration_, completedLoops_);
      Fire(&Callbacks::onUpdate);
      return;
    }
  }
  if (!backwards_ && delayElapsed_ < delay_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay_) return;
    // Time beyond the delay carries into the tween: with a delay of 0.5, 0.4 waited and a step of
    // 0.25, it starts 0.15 in. Running backwards does not wait.
    dt = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
  }
  if (!started_) Startup();
  if (!startCalled_) {
    startCalled_ = true;
    Fire(&Callbacks::onStart);
    // onStart may have paused or killed the tween, and then nothing is written this frame.
    if (!active_ || !playing_) return;
  }
  const float d = LoopDuration();
  if (backwards_) {
    position_ -= dt;
    // Steps back over pass borders. With d = 2, one loop done and position 0.5, a step of 1 gives
    // -0.5, then loop 0 at 1.5.
    while (position_ <= 0) {
      if (completedLoops_ == 0 || d <= 0) {
        ReachedStart();
        return;
      }
      --completedLoops_;
      position_ += d;
    }
  } else {
    position_ += dt;
    if (d <= 0) {
      // A zero-length endless tween must leave here, because the loop below would subtract zero
      // forever. A finite one is put on its last pass so that it finishes at once.
      if (loops_ < 0) return;
      completedLoops_ = PassCount() - 1;
    }
    // One long frame may cross several borders: with d = 1 and three loops, 0.75 plus 1.5 is 2.25,
    // which fires onStepComplete twice and leaves loop 2 at 0.25. The last pass stops exactly on
    // d, so the end value is written before onComplete.
    while (position_ >= d) {
      if (loops_ >= 0 && completedLoops_ + 1 >= PassCount()) {
        position_ = d;
        ApplyAt(d, completedLoops_);
        Fire(&Callbacks::onUpdate);
        Finish();
        return;
      }
      position_ -= d;
      ++completedLoops_;
      Fire(&Callbacks::onStepComplete);
      if (!active_) return;
    }
  }
  ApplyAt(position_, completedLoops_);
  Fire(&Callbacks::onUpdate);
}

void Tween::ReachedStart() {
  position_ = 0;
  completedLoops_ = 0;
  ApplyAt(0, 0);
  playing_ = false;
  Fire(&Callbacks::onRewind);
}

// The state is settled before onComplete fires, so with auto-kill off the callback may call
// Restart. Auto-kill checks active_ again because the callback may already have killed the tween.
void Tween::Finish() {
  complete_ = true;
  playing_ = false;
  Fire(&Callbacks::onComplete);
  if (autoKill_ && active_) Kill();
}

[[gnu::always_inline]] inline void Tween::ApplyAt(float position, int32_t loop) {
  if (sequence_) return ApplySequenceAt(position);
  const float d = LoopDuration();
  // A zero-length tween counts as being at its end, which also avoids dividing by zero.
  ApplyValue(d > 0 ? std::clamp(position / d, 0.0f, 1.0f) : 1.0f, loop);
}

void Tween::ApplySequenceAt(float position) {
  if (!cold_) return;
  // Children after the point go back to their start (last first), then the ones reached play
  // forward in order, so the child holding the point writes last.
  for (size_t i = cold_->children.size(); i-- > 0;) {
    const Child& c = cold_->children[i];
    Tween& t = *c.tween;
    if (position < c.offset + t.delay_ && t.started_) t.ApplyValue(0, 0);
  }
  for (const Child& c : cold_->children) {
    Tween& t = *c.tween;
    const float local = position - c.offset - t.delay_;
    // Each offset already includes the delays and durations before it, so once one child is not
    // reached, the later ones are not either.
    if (local < 0) break;
    // The start value is read only when the child is reached. Earlier children have just written
    // their end values, so a child on the same property continues from there.
    if (!t.started_) t.Startup();
    if (!t.startCalled_) {
      t.startCalled_ = true;
      t.Fire(&Callbacks::onStart);
    }
    const float d = t.LoopDuration();
    t.position_ = std::min(local, d);
    t.ApplyValue(d > 0 ? std::min(local / d, 1.0f) : 1.0f, 0);
    // Sets the flag directly instead of calling Finish, so auto-kill does not remove the child and
    // the sequence can play it again. Landing before its end clears the flag, and onComplete can
    // then fire again.
    if (local >= d && !t.complete_) {
      t.complete_ = true;
      t.Fire(&Callbacks::onComplete);
    } else if (local < d) {
      t.complete_ = false;
    }
  }
}

// Writes start + change * k. Yoyo mirrors the fraction before easing on odd loops, so the way back
// retraces the way out. Incremental adds whole changes: start 10, change 5, loop 2 and an eased
// 0.5 give k = 2.5 and 22.5. Nothing is written before the start value is taken.
[[gnu::always_inline]] inline void Tween::ApplyValue(float fraction, int32_t loop) {
  if (!setter_ || !started_) return;
  const bool mirrored = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
  const float f = mirrored ? 1 - fraction : fraction;
  const float e = hasCurve_ ? cold_->curve->Evaluate(f) : EvaluateEase(ease_, f);
  const float base = loopType_ == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  const float k = base + e;
  // All four lanes at once (the setter reads only its components; unused lanes stay 0).
  TweenValue out;
  for (int i = 0; i < 4; ++i) out.v[i] = start_.v[i] + change_.v[i] * k;
  if (snapping_)
    for (int i = 0; i < 4; ++i) out.v[i] = std::round(out.v[i]);
  setter_(out);
}

// --- library ---

std::vector<TweenPtr> TweenLibrary::TweensById(const TweenId& id) {
  std::vector<TweenPtr> out;
  if (id.IsNone()) return out;
  for (const TweenPtr& t : TweenState::Get().tweens)
    if (t->active_ && t->cold_ && t->cold_->id == id) out.push_back(t);
  return out;
}

// Works on the list returned by TweensById, so callbacks may add tweens meanwhile. The count is of
// matches found.
int32_t TweenLibrary::Kill(const TweenId& id, bool complete) {
  int32_t n = 0;
  for (const TweenPtr& t : TweensById(id)) {
    t->Kill(complete);
    ++n;
  }
  return n;
}

int32_t TweenLibrary::KillAll() {
  int32_t n = 0;
  // A copy, because onKill may create tweens and move the list; those new tweens are not killed.
  // Children killed along with their sequence are inactive when reached and are not counted.
  auto all = TweenState::Get().tweens;
  for (const TweenPtr& t : all)
    if (t->active_) {
      t->Kill();
      ++n;
    }
  return n;
}

int32_t TweenLibrary::ActiveCount() {
  int32_t n = 0;
  for (const TweenPtr& t : TweenState::Get().tweens) n += t->active_ && !t->inSequence_;
  return n;
}

void TweenLibrary::Reserve(size_t tweens) { TweenState::Get().tweens.reserve(tweens); }

void TweenLibrary::Step(float scaled, float unscaled) {
  TweenState& s = TweenState::Get();
  if (s.stepping) return;
  s.stepping = true;
  // Fixed up front: tweens added by callbacks go to the end and first advance in the next pass.
  // Nothing is erased until the pass is over, so indices below n stay valid.
  const size_t n = s.tweens.size();
  // One guard for the whole pass: a tween whose callback throws is reported and the pass goes on
  // with the next one.
  for (size_t i = 0; i < n; ++i) {
    RuntimeService<TweenState>::CallGuarded([&] {
      // Shares i with the outer loop. When a callback throws, i still names that tween, and the
      // outer increment moves on to the next.
      for (; i < n; ++i) {
        // The tweens live apart on the heap: fetch a few ahead so the pass is not bound by memory.
        if (i + kPrefetchAhead < n) __builtin_prefetch(s.tweens[i + kPrefetchAhead].get());
        s.tweens[i]->Advance(scaled, unscaled);
      }
    });
  }
  if (s.killed > 0) {
    // Only the library's handles go; a tween held elsewhere lives on and reads inactive. Order is
    // kept, so TweensById still returns creation order.
    std::erase_if(s.tweens, [](const TweenPtr& t) { return !t->active_; });
    s.killed = 0;
  }
  s.stepping = false;
}

}  // namespace Engine
