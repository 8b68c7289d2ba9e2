#pragma once
// A player of converted vector animations on an object: animations are registered by name with
// their frame count and rate (what the converter produced), loaded by name, played, stopped,
// looped; the frame advances with scaled time in Update and "complete" fires when a play that
// does not loop reaches its last frame (each lap of a loop fires "loop_complete"). Scripted
// like the other outside kits (engine/ScriptedLayer.h): a test may also fire "complete".
// Threads: main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/ScriptedLayer.h"

namespace Engine {

class VectorAnimation : public Behaviour, public ScriptedLayer {
  KVRT_TYPE(VectorAnimation, Behaviour, "Engine.VectorAnimation")

 public:
  VectorAnimation();

  // The library of converted animations (process-wide).
  static void Register(const std::string& name, int frameCount, float frameRate);
  static void ClearLibrary();

  // False (and a logged warning) when no animation has that name.
  bool Load(const std::string& name);
  void Play();
  void Stop();
  bool loop = false;

  bool isPlaying() const { return playing_; }
  int frame() const { return static_cast<int>(position_); }
  int frameCount() const { return frameCount_; }
  void SetFrame(int frame);
  const std::string& animationName() const { return name_; }

  Delegate<void()> completed;
  Delegate<void()> loopCompleted;

 protected:
  void Update() override;

 private:
  void Complete();
  std::string name_;
  int frameCount_ = 0;
  float frameRate_ = 0;
  float position_ = 0;
  bool playing_ = false;
};

}  // namespace Engine
