/*
 * Lays a random offset over the object's current pose and remembers it so that it can be taken off
 * again. Shake finds or adds the component, undoes a running shake and sets the parameters;
 * LateUpdate then swaps the old offset for a new one until the timer passes duration. Because only
 * the stored offset is subtracted, movement applied by other code in between is kept.
 */
#include "util/scene/ObjectShaker.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;

namespace {

float Draw(float amplitude) { return Engine::Random::Range(-amplitude, amplitude); }

// Works on raw quaternion components, so the sum has to be normalised to be a rotation again.
Quaternion AddComponents(Quaternion q, Vector4 remove, Vector4 add) {
  return Quaternion::Normalize(
      Quaternion(q.x - remove.x + add.x, q.y - remove.y + add.y, q.z - remove.z + add.z, q.w - remove.w + add.w));
}

}  // namespace

ObjectShaker* ObjectShaker::Create(Engine::GameObject* object) {
  if (object == nullptr) Engine::detail::ThrowMissing(Engine::GameObject::StaticType());
  if (auto* existing = object->GetComponent<ObjectShaker>()) return existing;
  return object->AddComponent<ObjectShaker>();
}

ObjectShaker* ObjectShaker::Shake(Engine::GameObject* object, float seconds, float rotationIntensity,
                                  Vector3 positionIntensity, const Engine::AnimationCurve* shakeCurve) {
  ObjectShaker* s = Create(object);
  // Must come before the stored offsets are cleared below, or the old offset would stay in the
  // pose for good. A new shaker has duration -1 and timer 0, so it does not count as shaking.
  if (s->IsShaking()) s->ResetShake();
  s->intensityRot = rotationIntensity;
  s->intensity = positionIntensity;
  s->duration = seconds;
  s->curve = shakeCurve ? *shakeCurve : Engine::AnimationCurve({Engine::Keyframe(0, 1), Engine::Keyframe(1, 1)});
  s->timer = 0;
  s->_shakeOffset = Vector3::zero();
  s->_shakeRotationOffset = Vector4();
  return s;
}

void ObjectShaker::StopShake(Engine::GameObject* object) {
  if (object == nullptr) return;
  auto* s = object->GetComponent<ObjectShaker>();
  if (s == nullptr) return;
  s->ResetShake();
  Engine::Object::Destroy(s);
}

void ObjectShaker::ResetShake() {
  Engine::Transform* t = transform();
  t->SetPosition(t->position() - _shakeOffset);
  t->SetRotation(AddComponents(t->rotation(), _shakeRotationOffset, Vector4()));
  _shakeOffset = Vector3::zero();
  _shakeRotationOffset = Vector4();
}

void ObjectShaker::OnEnable() {
  if (!autoShakeOnEnable) return;
  timer = 0;
  _shakeOffset = Vector3::zero();
  _shakeRotationOffset = Vector4();
}

void ObjectShaker::LateUpdate() {
  if (!IsShaking()) return;
  const float dt = Engine::Time::deltaTime();
  timer += dt;
  // Once the timer is past duration, IsShaking turns false, so this reset happens once per shake.
  if (timer > duration) {
    ResetShake();
    return;
  }
  // The curve is read from 0 to 1: 0.5 s into a 2 s shake evaluates it at 0.25.
  const float f = curve.Evaluate(timer / duration);
  const float x = Draw(intensity.x) * f;
  const float y = Draw(intensity.y) * f;
  const float z = Draw(intensity.z) * f;
  const Vector3 offset(x, y, z);
  Vector4 rot;
  // Rotation draws are also scaled by the frame time, unlike the position draws above.
  rot.x = Draw(intensityRot) * dt * f;
  rot.y = Draw(intensityRot) * dt * f;
  rot.z = Draw(intensityRot) * dt * f;
  rot.w = Draw(intensityRot) * dt * f;
  Engine::Transform* t = transform();
  t->SetPosition(t->position() - _shakeOffset + offset);
  t->SetRotation(AddComponents(t->rotation(), _shakeRotationOffset, rot));
  _shakeOffset = offset;
  _shakeRotationOffset = rot;
}
