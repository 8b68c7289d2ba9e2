#pragma once
// One crystal of the light-ray turret: its mesh colour tweens to a colour and, unless the
// duration is -1, back to the colour it had at start; its effects restart in a colour and stop
// emitting after a duration.
#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Renderer;
}  // namespace Engine

class LightRayGame_Turret_Crystal : public ManagedBehaviour {
  KVRT_TYPE(LightRayGame_Turret_Crystal, ManagedBehaviour, "LightRayGame_Turret_Crystal")
  KVRT_MEMBERS(LightRayGame_Turret_Crystal)

 public:
  static constexpr float kColorSeconds = 0.2f;

  LightRayGame_Turret_Crystal() = default;
  LightRayGame_Turret_Crystal(const LightRayGame_Turret_Crystal& other);
  ~LightRayGame_Turret_Crystal() override;

  Engine::Ref<Engine::Renderer> crystalMesh;
  Engine::Ref<Engine::GameObject> groupFX;

  void SetColor(Engine::Color color, float duration);
  void SetFXColor(Engine::Color color, float duration);
  Engine::Color MeshColor() const;
  Engine::Color DefaultColor() const { return defaultColor_; }

  void MStart() override;

 private:
  Engine::Color defaultColor_ = Engine::Color::white();
};
