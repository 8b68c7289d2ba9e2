/*
 * Advances a distance along the spline each frame and places the object at the matching point.
 * Step changes targetDistance and direction according to mode, Place turns the distance into a
 * position, and Shrink starts scale tweens around the loop point. GoToDistance jumps to a distance
 * under the same end rules and shares the cached totalDistance with Step.
 */
#include "util/scene/BezierSplineWalker.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "util/scene/BezierSpline.h"

using Mode = BezierSplineWalkerMode;

BezierSpline& BezierSplineWalker::Spline() const { return *spline; }

void BezierSplineWalker::Update() { Step(Engine::Time::deltaTime()); }

void BezierSplineWalker::Step(float deltaTime) {
  // Zero means not measured yet, so the length is asked for again until the spline has samples.
  // Once set it is kept, and a path rebuilt later is noticed only if this is put back to 0.
  if (totalDistance == 0) totalDistance = Spline().GetTotalDistance();
  // The frame that uses up the delay does not move the object; time left over from it is dropped.
  if (firstTimeDelay > 0) {
    firstTimeDelay -= deltaTime;
  } else {
    if (direction != 0) {
      targetDistance += deltaTime * speed * static_cast<float>(direction);
      if (targetDistance > totalDistance) {
        if (mode == Mode::Once) {
          targetDistance = totalDistance;
          direction = 0;
        } else if (mode == Mode::Loop) {
          targetDistance -= totalDistance;
        } else {
          // The overshoot is reflected at the end: with a total of 10, a target of 12 becomes 8,
          // heading back.
          targetDistance = totalDistance - (targetDistance - totalDistance);
          direction = -1;
        }
      } else if (targetDistance < 0 && mode == Mode::PingPong) {
        targetDistance = -targetDistance;
        direction = 1;
      }
    }
    Place();
    if (lookForward) transform()->LookAt(transform()->position() + Spline().GetDirection(0));
  }
  if (shrinkInAndOutOnLoop) Shrink();
}

void BezierSplineWalker::GoToDistance(float d) {
  if (totalDistance == 0) totalDistance = Spline().GetTotalDistance();
  // A path without length, or an endless distance, would never end the lap walks below.
  const bool lapsEnd = totalDistance > 0 && std::isfinite(d);
  if (d > totalDistance) {
    if (mode == Mode::Once) {
      d = totalDistance;
      direction = 0;
    } else if (!lapsEnd) {
      d = 0;
    } else if (mode == Mode::Loop) {
      while (d > totalDistance) d -= totalDistance;
    } else {
      // Each pass folds the distance at the path's end, and the sign of the last a tells the
      // heading. With a total of 10, 12 gives a = 8, so position 8 going back; 25 gives a = -5, so
      // position 5 going forward.
      float a = 0;
      while (d > totalDistance) {
        a = totalDistance - (d - totalDistance);
        d = std::fabs(a);
      }
      direction = a < 0 ? 1 : -1;
    }
  }
  targetDistance = d;
  Place();
}

void BezierSplineWalker::Place() {
  const Engine::Vector3 p = Spline().GetPointAtDistance(targetDistance);
  if (useLocalPosition) transform()->SetLocalPosition(p);
  else transform()->SetPosition(p);
}

void BezierSplineWalker::Shrink() {
  if (mode != Mode::Loop || speed == 0) return;
  // Remaining distance over speed is the time left in the lap. The flag allows one shrink per lap,
  // and growing back waits until the target is in the first half, which means the wrap has
  // happened.
  if (!_shrinkStarted && (totalDistance - targetDistance) / speed <= kShrinkSeconds) {
    ScaleTo(0);
    _shrinkStarted = true;
  } else if (_shrinkStarted && targetDistance >= 0 && targetDistance < totalDistance * 0.5f) {
    ScaleTo(1);
    _shrinkStarted = false;
  }
}

void BezierSplineWalker::ScaleTo(float scale) {
  auto tweenOne = [scale](Engine::Transform* t) {
    // The tween runs on after this call, so its callbacks hold a reference and test it before each
    // use of the transform.
    Engine::Ref<Engine::Transform> ref(t);
    Engine::TweenValue end{{scale, scale, scale, 0}};
    Engine::Tween::To(
        [ref] {
          const Engine::Vector3 s = ref ? ref->localScale() : Engine::Vector3::zero();
          return Engine::TweenValue{{s.x, s.y, s.z, 0}};
        },
        [ref](const Engine::TweenValue& v) {
          if (ref) ref->SetLocalScale(Engine::Vector3(v.v[0], v.v[1], v.v[2]));
        },
        end, 3, kShrinkSeconds)
        ->SetTarget(t);
  };
  if (!animateChildrenIndividually) {
    tweenOne(transform());
    return;
  }
  for (int i = 0; i < transform()->childCount(); ++i) tweenOne(transform()->GetChild(i));
}
