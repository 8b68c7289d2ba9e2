/*
 * Drives a camera from the virtual cameras: each update picks the live one, advances it and writes
 * its state to the transform and Camera beside the brain. When the live camera changes, the brain
 * blends from the state it last wrote, using the blend chosen for that pair, or cuts. That last
 * state is therefore shared between updates, and enabling the brain forgets it.
 */
#include "engine/CameraBrain.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
std::vector<CameraBrain*>& Brains() {
  static std::vector<CameraBrain*> brains;
  return brains;
}

// Cubic Hermite from 0 to 1 with the given end slopes.
float Step(float u, float m0, float m1) {
  // With both slopes 0, u of 0.25 gives 0.15625 and 0.5 gives 0.5. An end slope of 2 with start
  // slope 0 reduces to u * u, and the reverse to 2u - u * u.
  const float u2 = u * u, u3 = u2 * u;
  return (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) + (u3 - u2) * m1;
}

VirtualCamera* PickLive() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : VirtualCamera::All()) {
    // The highest priority wins; between equals, the larger activation stamp does.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
      best = v;
  }
  return best;
}

bool Matches(const std::string& pattern, const VirtualCamera* v) {
  // An empty pattern matches even a null camera, a named one needs an object of exactly that name.
  return pattern.empty() || (v && v->gameObject() && v->gameObject()->name() == pattern);
}
}  // namespace

float BlendDefinition::Weight(float u) const {
  u = Mathf::Clamp01(u);
  switch (style) {
    case BlendStyle::Cut: return 1.0f;
    case BlendStyle::EaseInOut: return Step(u, 0, 0);
    case BlendStyle::EaseIn: return Step(u, 0, 1);
    case BlendStyle::EaseOut: return Step(u, 1, 0);
    case BlendStyle::HardIn: return Step(u, 0, 2);
    case BlendStyle::HardOut: return Step(u, 2, 0);
    case BlendStyle::Linear: return u;
    // Clamped, so a curve that overshoots cannot push the blend past either end.
    case BlendStyle::Custom: return Mathf::Clamp01(customCurve.Evaluate(u));
  }
  return u;
}

CameraBrain::CameraBrain() { SetFrameEvents(0); }

CameraBrain::CameraBrain(const CameraBrain& other)
    : Behaviour(other), defaultBlend(other.defaultBlend), customBlends(other.customBlends) {
  SetFrameEvents(0);
}

CameraBrain::~CameraBrain() { std::erase(Brains(), this); }

void CameraBrain::OnEnable() {
  // Forgetting the output makes the first update cut instead of blending from a pose held before
  // the brain was disabled.
  hasOutput_ = false;
  blending_ = false;
  live_ = nullptr;
  if (std::find(Brains().begin(), Brains().end(), this) == Brains().end()) Brains().push_back(this);
}

void CameraBrain::OnDisable() { std::erase(Brains(), this); }

const std::vector<CameraBrain*>& CameraBrain::All() { return Brains(); }

// An entry naming both cameras wins wherever it stands in the list; then the first that names only
// `from`, then the first that names only `to`, then the default.
const BlendDefinition& CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera* to) const {
  const CustomBlend* fromAny = nullptr;
  const CustomBlend* anyTo = nullptr;
  for (const CustomBlend& b : customBlends) {
    if (!b.from.empty() && !b.to.empty() && Matches(b.from, from) && Matches(b.to, to)) return b.blend;
    if (!fromAny && !b.from.empty() && b.to.empty() && Matches(b.from, from)) fromAny = &b;
    if (!anyTo && b.from.empty() && !b.to.empty() && Matches(b.to, to)) anyTo = &b;
  }
  if (fromAny) return fromAny->blend;
  if (anyTo) return anyTo->blend;
  return defaultBlend;
}

void CameraBrain::ManualUpdate(float deltaTime) {
  VirtualCamera* next = PickLive();
  VirtualCamera* previous = live_.get();
  if (!next) {
    live_ = nullptr;
    blending_ = false;
    return;  // nothing live: the camera keeps its pose
  }
  if (next != previous || !hasOutput_) {
    // A new live camera: blend from what the camera shows now (cut on the brain's first frame).
    const BlendDefinition& def = BlendFor(previous, next);
    if (hasOutput_ && def.style != BlendStyle::Cut && def.time > 0.0f) {
      blending_ = true;
      // The start is the state last written, which may itself be partway through a blend, so
      // interrupting one causes no jump.
      blendFrom_ = output_;
      blend_ = def;
      blendElapsed_ = 0.0f;
    } else {
      blending_ = false;
    }
    live_ = next;
    next->InvalidateState();
    deltaTime = 0.0f;  // the switch frame is the blend's time 0
  }
  next->UpdateState(deltaTime);
  CameraState s = next->State();
  if (blending_) {
    blendElapsed_ += deltaTime;
    // The time is above 0 here, as no blend starts otherwise. Half a second into a 2 second
    // EaseInOut, u is 0.25 and the weight 0.15625.
    const float u = blendElapsed_ / blend_.time;
    if (u >= 0.99999f)  // frame steps summed in float fall a hair short of the time
      blending_ = false;
    else
      s = CameraState::Lerp(blendFrom_, s, blend_.Weight(u));
  }
  Write(s);
}

void CameraBrain::Write(const CameraState& s) {
  // Kept before anything is applied, since the next switch blends from it.
  output_ = s;
  hasOutput_ = true;
  if (Transform* t = transform()) t->SetPositionAndRotation(s.position, s.rotation);
  if (Camera* cam = gameObject()->GetComponent<Camera>()) {
    cam->fieldOfView = s.lens.fieldOfView;
    cam->orthographicSize = s.lens.orthographicSize;
    cam->nearClipPlane = s.lens.nearClipPlane;
    cam->farClipPlane = s.lens.farClipPlane;
  }
}

}  // namespace Engine
