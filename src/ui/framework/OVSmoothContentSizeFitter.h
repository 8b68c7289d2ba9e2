#pragma once
// A content-size fitter that animates its rectangle to the measured size. Per axis during a
// layout pass: the target is the measured minimum (MinSize) or preferred size, at most the axis
// maximum when that is 0 or more (-1: no limit). A target equal to the one stored for the axis
// does nothing more (no new tween); a new one is stored and, while the game runs, the running
// axis's size tween is killed and the size tweens from the current size over `_animationTime` (at
// once with `animationEnabled` off, and always while the game is not running). Disabling kills
// the tweens and forgets the stored targets, so the next pass sizes it again.
#include <limits>
#include <memory>

#include "engine/CanvasLayout.h"
#include "engine/Math.h"

namespace Engine {
class Tween;
}

class OVSmoothContentSizeFitter : public Engine::ContentSizeFitter {
  KVRT_TYPE(OVSmoothContentSizeFitter, Engine::ContentSizeFitter, "OVSmoothContentSizeFitter")

 public:
  OVSmoothContentSizeFitter() = default;
  OVSmoothContentSizeFitter(const OVSmoothContentSizeFitter& other)
      : Engine::ContentSizeFitter(other),
        _animationTime(other._animationTime),
        _maxHorizontalSize(other._maxHorizontalSize),
        _maxVerticalSize(other._maxVerticalSize),
        animationEnabled(other.animationEnabled) {}

  float _animationTime = 0.25f;
  float _maxHorizontalSize = -1;
  float _maxVerticalSize = -1;
  bool animationEnabled = true;

  void Fit(int axis) override;
  // The target last stored for `axis` (positive infinity before the first).
  float currentTargetSize(int axis) const { return axis == 0 ? _currentTargetSize.x : _currentTargetSize.y; }

 protected:
  void OnDisable() override;

 private:
  void SetAxisSize(int axis, float size);
  void KillTween(int axis);
  std::weak_ptr<Engine::Tween> tweens_[2];
  Engine::Vector2 _currentTargetSize{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
};
