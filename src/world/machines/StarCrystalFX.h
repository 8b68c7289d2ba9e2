#pragma once
// A crystal of the wishing well's star path: lit with `activeMat`, dull with `dullMat`, on the
// renderer of its own object (found at start). Threads: main thread only.
#include "engine/Behaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

class StarCrystalFX : public Engine::Behaviour {
  KVRT_TYPE(StarCrystalFX, Engine::Behaviour, "StarCrystalFX")
  KVRT_MEMBERS(StarCrystalFX)

 public:
  StarCrystalFX() = default;
  StarCrystalFX(const StarCrystalFX& other) : Engine::Behaviour(other), dullMat(other.dullMat), activeMat(other.activeMat) {}

  Engine::Ref<Engine::Material> dullMat, activeMat;

  bool isActive() const { return _isActive; }
  void Activate();
  void Deactivate();

 protected:
  void Start() override;

 private:
  Engine::Renderer* Rend();
  Engine::Ref<Engine::Renderer> _rend;
  bool _isActive = false;
};
