#pragma once
// Moves its object along a spline at `speed` distance units per second: once (stopping at the
// end, `direction` 0), looping, or back and forth (`direction` ±1). `firstTimeDelay` holds it at
// first; `lookForward` turns it along the path's start tangent; `shrinkInAndOutOnLoop` scales it
// (or each child) to zero over 0.2 s just before the loop point and back to one after it.
// Without a spline, the step and GoToDistance fail as a missing reference.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class BezierSpline;

enum class BezierSplineWalkerMode : int32_t { Once = 0, Loop = 1, PingPong = 2 };

class BezierSplineWalker : public Engine::Behaviour {
  KVRT_TYPE(BezierSplineWalker, Engine::Behaviour, "BezierSplineWalker")

 public:
  static constexpr float kShrinkSeconds = 0.2f;

  BezierSplineWalkerMode mode = BezierSplineWalkerMode::Once;
  int32_t direction = 1;
  Engine::Ref<BezierSpline> spline;
  float speed = 1;
  float targetDistance = 0;
  float totalDistance = 0;
  float firstTimeDelay = 0;
  bool lookForward = false;
  bool useLocalPosition = true;
  bool shrinkInAndOutOnLoop = false;
  bool animateChildrenIndividually = false;

  void GoToDistance(float distance);
  void Restart() { targetDistance = 0; }
  // One frame's step by `deltaTime` seconds (Update passes the frame's scaled time).
  void Step(float deltaTime);

 protected:
  void Update() override;

 private:
  BezierSpline& Spline() const;
  void Place();
  void Shrink();
  void ScaleTo(float scale);

  bool _shrinkStarted = false;
};
