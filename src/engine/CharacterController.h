#pragma once
// A capsule moved by explicit calls: `Move` sweeps it through the world at once (not in the world
// step), sliding along walls, climbing steps up to `stepOffset` and refusing slopes steeper than
// `slopeLimit`. Other bodies meet it as a kinematic capsule; triggers report it.
#include <cstdint>

#include "engine/Collider.h"

namespace Engine {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
inline bool HasFlag(CollisionFlags set, CollisionFlags f) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(f)) != 0;
}

class CharacterController;

// What OnControllerColliderHit receives for each surface a move touched.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  Vector3 moveDirection;
  float moveLength = 0;
};

class CharacterController final : public Collider {
  KVRT_TYPE(CharacterController, Collider, "Engine.CharacterController")

 public:
  Kind kind() const override { return Kind::Controller; }

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  float slopeLimit() const { return slopeLimit_; }  // degrees
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset) { stepOffset_ = offset; }
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width) { skinWidth_ = width; }
  float minMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float d) { minMoveDistance_ = d; }
  KVRT_MEMBERS(CharacterController)

 public:

  // Moves by `motion` now; the flags say what the capsule touched.
  CollisionFlags Move(Vector3 motion);
  // Moves at `speed` (units per second, y ignored) for this frame's delta time, with gravity.
  bool SimpleMove(Vector3 speed);
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  Vector3 velocity() const { return velocity_; }

 private:
  friend class PhysicsWorld;
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_;
  float fallSpeed_ = 0;  // SimpleMove's gravity
};

}  // namespace Engine
