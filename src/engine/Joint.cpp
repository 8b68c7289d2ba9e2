#include "engine/Joint.h"

#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"

namespace Engine {

namespace {
PhysicsWorld& W() { return PhysicsWorld::Get(); }
}  // namespace

Joint::Joint() { SetFrameEvents(0); }
Joint::Joint(const Joint& o)
    : Behaviour(o),
      connected_(o.connected_),
      anchor_(o.anchor_),
      axis_(o.axis_),
      connectedAnchor_(o.connectedAnchor_),
      autoConnected_(o.autoConnected_),
      enableCollision_(o.enableCollision_) {
  SetFrameEvents(0);
}
Joint::~Joint() {
  if (slot_ >= 0 && Runtime::Exists()) W().RemoveJoint(this);
}
void Joint::OnEnable() { W().AddJoint(this); }
void Joint::OnDisable() { W().RemoveJoint(this); }
void Joint::Rebuild() {
  if (slot_ < 0) return;
  W().RemoveJoint(this);
  W().AddJoint(this);
}
Rigidbody* Joint::connectedBody() const { return connected_ ? static_cast<Rigidbody*>(connected_->object) : nullptr; }
void Joint::SetConnectedBody(Rigidbody* body) {
  connected_ = body ? body->Anchor() : nullptr;
  Rebuild();
}
void Joint::SetAnchor(Vector3 a) {
  anchor_ = a;
  Rebuild();
}
void Joint::SetAxis(Vector3 a) {
  axis_ = a;
  Rebuild();
}
void Joint::SetConnectedAnchor(Vector3 a) {
  connectedAnchor_ = a;
  autoConnected_ = false;
  Rebuild();
}
void Joint::SetAutoConfigureConnectedAnchor(bool a) {
  autoConnected_ = a;
  Rebuild();
}
void Joint::SetEnableCollision(bool c) {
  enableCollision_ = c;
  Rebuild();
}

void HingeJoint::SetUseLimits(bool u) {
  useLimits_ = u;
  Rebuild();
}
void HingeJoint::SetLimits(JointLimits l) {
  limits_ = l;
  Rebuild();
}
void HingeJoint::SetUseMotor(bool u) {
  useMotor_ = u;
  Rebuild();
}
void HingeJoint::SetMotor(JointMotor m) {
  motor_ = m;
  Rebuild();
}
void HingeJoint::SetUseSpring(bool u) {
  useSpring_ = u;
  Rebuild();
}
void HingeJoint::SetSpring(JointSpring s) {
  spring_ = s;
  Rebuild();
}
float HingeJoint::angle() const { return W().HingeAngle(*this); }

}  // namespace Engine
