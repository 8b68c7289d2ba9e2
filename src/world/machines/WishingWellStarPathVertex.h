#pragma once
// One vertex of the wishing well's star path: its position is its local position; lighting it
// lights its crystal, when it has one. Threads: main thread only.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class StarCrystalFX;

class WishingWellStarPathVertex : public Engine::Behaviour {
  KVRT_TYPE(WishingWellStarPathVertex, Engine::Behaviour, "WishingWellStarPathVertex")
  KVRT_MEMBERS(WishingWellStarPathVertex)

 public:
  WishingWellStarPathVertex() = default;
  WishingWellStarPathVertex(const WishingWellStarPathVertex& other) : Engine::Behaviour(other), _crystal(other._crystal) {}

  Engine::Ref<StarCrystalFX> _crystal;

  Engine::Vector3 Position() const;
  void ActivateVertex();
  void DeactivateVertex();
};
