#pragma once
// The tween record group playback works on: a tween with a group id (any object's address), a
// delay and a duration, played forwards or backwards; rewinding puts it back at its start (before
// its delay when asked), completing puts it at its end at once and calls its completion callback.
// Every live tween is listed, so that TweensWithId finds a group. The tweening library advances
// the tweens it owns (Advance); this record holds only what a group operation reads and changes.
// Threads: main thread only.
#include <functional>
#include <vector>

namespace Engine {

class Tween {
 public:
  Tween(const void* id, float duration, float delay = 0);
  ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  const void* id() const { return id_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  // Seconds into the tween: 0 to duration (the delay not counted).
  float elapsed() const { return elapsed_; }
  // Delay still to wait before the tween moves.
  float delayLeft() const { return delayLeft_; }
  bool isPlaying() const { return playing_; }
  bool isBackwards() const { return backwards_; }
  int completedCount() const { return completions_; }

  std::function<void()> onComplete;

  // Back to the start, paused; with `includeDelay` the delay is waited again.
  void Rewind(bool includeDelay = true);
  void PlayForward();
  void PlayBackwards();
  // To the end of the current direction at once; with `withCallbacks` onComplete is called.
  void Complete(bool withCallbacks = true);
  // Moves a playing tween by `seconds` (the delay first); reaching its end completes it.
  void Advance(float seconds);

  // Every live tween whose id is `id`, in making order.
  static std::vector<Tween*> TweensWithId(const void* id);

 private:
  const void* id_;
  float duration_;
  float delay_;
  float elapsed_ = 0;
  float delayLeft_;
  bool playing_ = false;
  bool backwards_ = false;
  int completions_ = 0;
};

}  // namespace Engine
