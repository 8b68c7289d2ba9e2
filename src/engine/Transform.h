#pragma once
// The transform of a scene object. Threads: main thread only.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"

namespace Engine {

// The space a rotation or translation is given in.
enum class Space { World, Self };

// The pose of a scene object and its place in the hierarchy. Every scene object has exactly one.
//
// Change tracking: every change of a transform's local pose or parent takes a new number from one
// counter that only grows. `changeVersion()` is the largest number on the way to the root, so it
// moves whenever the world pose may have moved; physics and rendering keep the version they last
// synced and compare. `hasChanged` is true when the world pose changed since it was last set
// false (new transforms start true); the engine never clears it.
//
// The world pose and the change version are kept on the transform until a change here or above
// marks it stale; a read of a stale transform works them out from its parent's kept ones.
class Transform final : public Component {
  KVRT_TYPE(Transform, Component, "Engine.Transform")

 public:
  Transform() : version_(NextVersion()) {}
  // A copy is a new transform: same local pose, a fresh version, hasChanged true.
  Transform(const Transform& other);

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Touch();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  void SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = p;
    localRotation_ = q;
    Touch();
  }

  Vector3 position() const { return World().position; }
  void SetPosition(Vector3 world);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const { return World().scale; }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // SetPosition then SetRotation, reading the parent's world pose once.
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  // Points carry position, rotation and scale; directions rotation only; vectors rotation and scale.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
  Vector3 InverseTransformVector(Vector3 world) const { return worldToLocalMatrix().MultiplyVector(world); }
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  // Turn so that the axis points along `direction` (forward by a look rotation, right and up by
  // the shortest turn).
  void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }
  void SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::right(), direction)); }
  void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }

  // Euler angles in degrees (z, x, y), about the object's own axes or the world's.
  void Rotate(Vector3 eulers, Space space = Space::Self);
  void Rotate(float xDeg, float yDeg, float zDeg, Space space = Space::Self) { Rotate(Vector3{xDeg, yDeg, zDeg}, space); }
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  // Turns position and rotation about the world axis through `point`.
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  // Points forward at the target, up as near `worldUp` as it can; a target at the position changes nothing.
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
  void Translate(Vector3 translation, Space space = Space::Self);
  void Translate(float x, float y, float z, Space space = Space::Self) { Translate(Vector3{x, y, z}, space); }
  // Along the axes of `relativeTo` (world axes when null).
  void Translate(Vector3 translation, const Transform* relativeTo);

  bool hasChanged() const { return changeVersion() > clearedAt_; }
  void SetHasChanged(bool changed);
  std::uint64_t changeVersion() const { return World().version; }
  // The newest number handed out so far (unchanged means no transform changed).
  static std::uint64_t currentVersion() { return versionCounter_; }

  // Hierarchy (held by the scene objects; these are views of it).
  Transform* parent() const;
  Transform* root() const;
  // Re-parents; keeps the world pose when `worldPositionStays`, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // Child by name or by path "a/b/c" below this transform; nullptr when missing.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* parent) const;
  void DetachChildren();

 private:
  // World rotation, lossy scale and position, and the largest change version on the way to the
  // root.
  struct WorldPose {
    Quaternion rotation;
    Vector3 scale;
    Vector3 position;
    std::uint64_t version = 0;
    Vector3 Apply(Vector3 local) const { return rotation * Vector3::Scale(scale, local) + position; }
  };

  static std::uint64_t NextVersion() { return ++versionCounter_; }
  void Touch() {
    version_ = NextVersion();
    if (!stale_) MarkStale();
  }
  // Marks this transform and its descendants stale, stopping at stale ones: a clean transform's
  // ancestors are clean, so a stale one's descendants are stale already.
  void MarkStale();
  const WorldPose& World() const {
    if (stale_) Refresh();
    return world_;
  }
  // Works out the kept pose of this stale transform and of its stale ancestors, from the root
  // down.
  void Refresh() const;
  void RefreshFromParent() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  std::uint64_t version_ = 0;
  std::uint64_t clearedAt_ = 0;
  mutable WorldPose world_;
  mutable bool stale_ = true;
  // Main-thread only, like the rest of the scene.
  static inline std::uint64_t versionCounter_ = 0;
};

}  // namespace Engine
