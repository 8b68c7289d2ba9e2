#pragma once
// Behaviours: components with per-frame events and routines. Threads: main thread only.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Engine {

class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
struct ControllerColliderHit;

// A component with an enabled flag that receives the engine's per-object events, in this order:
// Awake (when its object first becomes active), OnEnable, Start (before its first Update),
// Update / LateUpdate / FixedUpdate every frame, OnDisable, OnDestroy.
class Behaviour : public Component {
  KVRT_TYPE(Behaviour, Component, "Engine.Behaviour")

 public:
  Behaviour() : Component(BehaviourKind{}) {}
  Behaviour(const Behaviour& other);
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this behaviour. It runs at once to its first wait. Starting on an
  // inactive object logs an error and returns an empty handle.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Reports of the physics worlds after each fixed step (to every behaviour of the objects
  // involved, enabled or not); see Physics.h and Physics2D.h.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  // Which per-frame events the behaviour takes part in (all by default). Behaviours driven by
  // something else (for example a manager) turn them off to stay out of the engine's lists.
  enum FrameEvents : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllFrameEvents = 7 };
  void SetFrameEvents(uint8_t events);

 private:
  friend class Runtime;
  friend class GameObject;
  friend class RoutineScheduler;
  friend class PhysicsWorld;
  friend class PhysicsWorld2D;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // OnEnable delivered and OnDisable not yet
  bool started_ = false;
  bool destroyDelivered_ = false;
  uint8_t frameEvents_ = kAllFrameEvents;
  int32_t slots_[3] = {-1, -1, -1};  // index in the update, late and fixed lists; -2 - index when it left one
  int32_t routineCount_ = 0;
};

}  // namespace Engine
