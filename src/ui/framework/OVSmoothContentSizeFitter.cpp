/*
 * Works out a target size per axis and brings the rectangle there, either directly or through a
 * tween. Fit stores the target before it chooses the path, so repeated passes during an animation
 * return early and leave the running tween alone. The stored targets and the weak tween handles
 * are kept per axis, and OnDisable resets them together.
 */
#include "ui/framework/OVSmoothContentSizeFitter.h"

#include "engine/Application.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

namespace {
Engine::RectTransform::Axis AxisOf(int axis) {
  return axis == 0 ? Engine::RectTransform::Axis::Horizontal : Engine::RectTransform::Axis::Vertical;
}
}  // namespace

void OVSmoothContentSizeFitter::SetAxisSize(int axis, float size) {
  if (Engine::RectTransform* r = GetComponent<Engine::RectTransform>()) r->SetSizeWithCurrentAnchors(AxisOf(axis), size);
}

void OVSmoothContentSizeFitter::Fit(int axis) {
  const Engine::FitMode mode = fit(axis);
  Engine::RectTransform* r = GetComponent<Engine::RectTransform>();
  if (mode == Engine::FitMode::Unconstrained || !r) return;
  float target = mode == Engine::FitMode::MinSize ? r->layoutMin[axis] : r->layoutPreferred[axis];
  const float max = axis == 0 ? _maxHorizontalSize : _maxVerticalSize;
  // A maximum of 0 is a real cap, only a negative one lifts it: a preferred width of 300 with a
  // maximum of 200 gives 200, with -1 it stays 300.
  if (max >= 0 && max < target) target = max;
  float& stored = axis == 0 ? _currentTargetSize.x : _currentTargetSize.y;
  if (target == stored) return;
  stored = target;
  if (!Engine::Application::isPlaying()) {
    SetAxisSize(axis, target);
    return;
  }
  // Only this axis's tween goes: killing both would leave the other axis stopped halfway, as its
  // unchanged target starts no new tween.
  KillTween(axis);
  if (!animationEnabled) {
    SetAxisSize(axis, target);
    return;
  }
  // A retarget midway goes on from the current size: a run from 100 to 200 interrupted at 150 by a
  // target of 80 continues from 150 to 80.
  const float from = axis == 0 ? r->rect().width : r->rect().height;
  Engine::Ref<OVSmoothContentSizeFitter> self(this);
  Engine::TweenValue end;
  end.v[0] = target;
  Engine::TweenPtr tween = Engine::Tween::To(
      [from] {
        Engine::TweenValue v;
        v.v[0] = from;
        return v;
      },
      [self, axis](const Engine::TweenValue& v) {
        if (self) self->SetAxisSize(axis, v.v[0]);
      },
      end, 1, _animationTime);
  tween->SetTarget(this);
  tweens_[axis] = tween;
}

void OVSmoothContentSizeFitter::KillTween(int axis) {
  if (Engine::TweenPtr t = tweens_[axis].lock()) t->Kill();
  tweens_[axis].reset();
}

void OVSmoothContentSizeFitter::OnDisable() {
  Engine::ContentSizeFitter::OnDisable();
  KillTween(0);
  KillTween(1);
  // Infinity equals no finite target, so the next Fit gets past its equality test even when the
  // measured size is unchanged.
  _currentTargetSize = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  Engine::LayoutRebuilder::MarkLayoutForRebuild(GetComponent<Engine::RectTransform>());
}
