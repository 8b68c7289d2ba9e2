#pragma once
// Joints of the 3D world: they tie the body on their own object to a connected body, or to the
// world when there is none. Anchor and axis are in the own body's space; with
// `autoConfigureConnectedAnchor` the connected anchor is where the anchor is when the joint is
// made. A joint waits (inactive) while a body it needs is not in the world.
#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace Engine {

class Rigidbody;

struct JointLimits {
  float min = 0;  // degrees
  float max = 0;
};
struct JointMotor {
  float targetVelocity = 0;  // degrees per second
  float force = 0;
};
struct JointSpring {
  float spring = 0;
  float damper = 0;
  float targetPosition = 0;  // degrees
};

class Joint : public Behaviour {
  KVRT_TYPE(Joint, Behaviour, "Engine.Joint")

 public:
  Joint();
  Joint(const Joint& other);
  ~Joint() override;

  Rigidbody* connectedBody() const;
  void SetConnectedBody(Rigidbody* body);
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(Vector3 a);
  Vector3 axis() const { return axis_; }
  void SetAxis(Vector3 a);
  Vector3 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector3 a);
  bool autoConfigureConnectedAnchor() const { return autoConnected_; }
  void SetAutoConfigureConnectedAnchor(bool a);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool c);

  enum class Kind : uint8_t { Fixed, Hinge, Spring, Configurable, Character };
  virtual Kind kind() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Rebuild();

 private:
  friend class PhysicsWorld;
  std::shared_ptr<struct ObjectAnchor> connected_;
  Vector3 anchor_;
  Vector3 axis_{1, 0, 0};
  Vector3 connectedAnchor_;
  bool autoConnected_ = true;
  bool enableCollision_ = false;
  int32_t slot_ = -1;
};

class FixedJoint final : public Joint {
  KVRT_TYPE(FixedJoint, Joint, "Engine.FixedJoint")

 public:
  Kind kind() const override { return Kind::Fixed; }
};

// Turns about its axis; limits, a motor or a spring (towards the target angle) when enabled.
class HingeJoint final : public Joint {
  KVRT_TYPE(HingeJoint, Joint, "Engine.HingeJoint")

 public:
  Kind kind() const override { return Kind::Hinge; }
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool u);
  JointLimits limits() const { return limits_; }
  void SetLimits(JointLimits l);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool u);
  JointMotor motor() const { return motor_; }
  void SetMotor(JointMotor m);
  bool useSpring() const { return useSpring_; }
  void SetUseSpring(bool u);
  JointSpring spring() const { return spring_; }
  void SetSpring(JointSpring s);
  float angle() const;  // degrees from the pose it was made in

 private:
  bool useLimits_ = false, useMotor_ = false, useSpring_ = false;
  JointLimits limits_;
  JointMotor motor_;
  JointSpring spring_;
};

// Pulls the anchors together with `spring` and `damper` while their distance is outside
// [minDistance, maxDistance].
class SpringJoint final : public Joint {
  KVRT_TYPE(SpringJoint, Joint, "Engine.SpringJoint")

 public:
  Kind kind() const override { return Kind::Spring; }
  float spring() const { return spring_; }
  void SetSpring(float s) { spring_ = s; }
  float damper() const { return damper_; }
  void SetDamper(float d) { damper_ = d; }
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float d) { minDistance_ = d; }
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float d) { maxDistance_ = d; }

 private:
  float spring_ = 10, damper_ = 0.2f, minDistance_ = 0, maxDistance_ = 0;
};

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

// Each linear and angular axis (of the joint's frame: axis, its normal, their cross) locked,
// limited or free. Linear limits share one distance; angular X has low and high limits, Y and Z
// symmetric ones (degrees).
class ConfigurableJoint final : public Joint {
  KVRT_TYPE(ConfigurableJoint, Joint, "Engine.ConfigurableJoint")

 public:
  Kind kind() const override { return Kind::Configurable; }
  ConfigurableJointMotion motion[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                       ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                       ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
  float linearLimit = 0;
  float lowAngularXLimit = 0, highAngularXLimit = 0, angularYLimit = 0, angularZLimit = 0;
  // The fields take effect when the joint is (re)made: enable it, or call Apply.
  void Apply() { Rebuild(); }
};

// A ball-and-socket joint for limbs: the anchors stay together; the body twists about the axis
// between lowTwistLimit and highTwistLimit and swings about the axis's normal up to swing1Limit
// and about their cross up to swing2Limit either way (degrees). The limits take effect when the
// joint is (re)made: enable it, or call Apply.
class CharacterJoint final : public Joint {
  KVRT_TYPE(CharacterJoint, Joint, "Engine.CharacterJoint")

 public:
  Kind kind() const override { return Kind::Character; }
  float lowTwistLimit = -20, highTwistLimit = 70, swing1Limit = 40, swing2Limit = 0;
  void Apply() { Rebuild(); }
};

}  // namespace Engine
