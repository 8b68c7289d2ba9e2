#pragma once
// One perch of a placed accessory: a touch target (sphere trigger 0.6 on touch layer "34326")
// that walks the local avatar there and perches it, or flies it there when it flies. The live
// points of the scene are listed for flyers that look for a perch by themselves.
#include <algorithm>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/interactive/Perchable.h"

class ActorBase;
class LocalAvatarDistanceCheck;
class Touchable;
namespace Engine {
class Collider;
}

class PerchPoint : public ManagedBehaviour {
  KVRT_TYPE(PerchPoint, ManagedBehaviour, "PerchPoint")
  KVRT_MEMBERS(PerchPoint)

 public:
  using EPerchType = Perchable::EPerchType;

  PerchPoint() = default;
  PerchPoint(const PerchPoint& other)
      : ManagedBehaviour(other),
        hideColliderWhenActorNotClose(other.hideColliderWhenActorNotClose),
        _perchType(other._perchType) {}

  // Set: the point's colliders work only while the local avatar is near.
  bool hideColliderWhenActorNotClose = false;
  Engine::Ref<LocalAvatarDistanceCheck> _distanceScript;
  std::vector<Engine::Ref<Engine::Collider>> _colliders;
  EPerchType _perchType = EPerchType::ALL;

  static const std::vector<PerchPoint*>& All() { return live_; }

  void Setup(EPerchType perchType) { _perchType = perchType; }
  void MStart() override;
  void MUpdate() override;

  // Bound by name by the point's Touchable.
  void TouchStart(Touchable* touchable) { GetPerch(touchable); }
  void TouchHoverStart(Touchable* touchable) { GetPerch(touchable); }
  void GetPerch(Touchable* touchable);
  void GetPerchLocal(Touchable* touchable);
  void GetPerchAR(Touchable* touchable);
  // Walks the actor to the point and then perches it there (on the global routine runner).
  void NavigateToPerch(ActorBase* actor);

 protected:
  void OnEnable() override {
    ManagedBehaviour::OnEnable();
    live_.push_back(this);
  }
  void OnDisable() override {
    ManagedBehaviour::OnDisable();
    Unlist();
  }
  void OnDestroy() override {
    ManagedBehaviour::OnDestroy();
    Unlist();
  }

 private:
  void Unlist() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }
  inline static std::vector<PerchPoint*> live_;
};
