/*
 * Tweens one crystal's mesh colour and runs its particle effects for a limited time. MStart
 * records the material's colour, and SetColor moves away from it and, on request, back to it; if
 * MStart has not run, the return goes to white. Mesh and effects are independent, so neither
 * setter touches the other's state. Tweens and delayed callbacks hold Refs and test them before
 * use, because they can fire after the objects are gone.
 */
#include "world/events/LightRayGame_Turret_Crystal.h"

#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"

Engine::MemberTable LightRayGame_Turret_Crystal::MakeMemberTable() {
  return Engine::MemberTableBuilder<LightRayGame_Turret_Crystal>("LightRayGame_Turret_Crystal")
      .Field("crystalMesh", &LightRayGame_Turret_Crystal::crystalMesh)
      .Field("groupFX", &LightRayGame_Turret_Crystal::groupFX)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LightRayGame_Turret_Crystal);

LightRayGame_Turret_Crystal::LightRayGame_Turret_Crystal(const LightRayGame_Turret_Crystal& other)
    : ManagedBehaviour(other), crystalMesh(other.crystalMesh), groupFX(other.groupFX) {}

LightRayGame_Turret_Crystal::~LightRayGame_Turret_Crystal() = default;

namespace {
// The renderer's own material, or none without a renderer or material.
Engine::Material* CrystalMaterial(Engine::Renderer* mesh) { return mesh ? mesh->material() : nullptr; }

// Returns the tween so that the caller can attach a completion callback. The colour travels as
// four floats; a missing material reads as white, and writes to it are skipped.
Engine::TweenPtr TweenCrystalColor(const Engine::Ref<Engine::Renderer>& mesh, Engine::Color to, float delay) {
  Engine::TweenPtr tween = Engine::Tween::To(
      [mesh] {
        Engine::Material* m = CrystalMaterial(mesh.get());
        const Engine::Color c = m ? m->color() : Engine::Color::white();
        return Engine::TweenValue{{c.r, c.g, c.b, c.a}};
      },
      [mesh](const Engine::TweenValue& v) {
        if (Engine::Material* m = CrystalMaterial(mesh.get())) m->SetColor(Engine::Color(v.v[0], v.v[1], v.v[2], v.v[3]));
      },
      Engine::TweenValue{{to.r, to.g, to.b, to.a}}, 4, LightRayGame_Turret_Crystal::kColorSeconds);
  tween->SetEase(Engine::Ease::InOutCubic).SetDelay(delay).SetTarget(mesh.get());
  return tween;
}
}  // namespace

void LightRayGame_Turret_Crystal::MStart() {
  ManagedBehaviour::MStart();
  if (Engine::Material* material = CrystalMaterial(crystalMesh.get())) defaultColor_ = material->color();
}

Engine::Color LightRayGame_Turret_Crystal::MeshColor() const {
  Engine::Material* material = CrystalMaterial(crystalMesh.get());
  return material ? material->color() : Engine::Color::white();
}

// A duration of -1 keeps the new colour. Otherwise the duration is the hold, used as the delay of
// a second tween chained on completion: with 1, the colour is reached at 0.2 s, held until 1.2 s
// and back by 1.4 s.
void LightRayGame_Turret_Crystal::SetColor(Engine::Color color, float duration) {
  if (!crystalMesh) return;
  Engine::TweenPtr tween = TweenCrystalColor(crystalMesh, color, 0);
  if (duration == -1) return;
  Engine::Ref<LightRayGame_Turret_Crystal> self(this);
  tween->callbacks().onComplete = [self, duration] {
    if (self) TweenCrystalColor(self->crystalMesh, self->defaultColor_, duration);
  };
}

void LightRayGame_Turret_Crystal::SetFXColor(Engine::Color color, float duration) {
  Engine::GameObject* group = groupFX.get();
  if (!group) return;
  // Switching off and on restarts the effects even when the group was already active.
  group->SetActive(false);
  group->SetActive(true);
  for (Engine::ParticleSystem* system : group->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    Engine::ParticleMainModule& main = system->main();
    // Only red, green and blue change; each system keeps its own alpha.
    main.startColor = Engine::Color(color.r, color.g, color.b, main.startColor.a);
    main.loop = true;
    system->emission().enabled = true;
    Engine::Ref<Engine::ParticleSystem> kept(system);
    // The systems loop, so emission has to be switched off explicitly; the group itself stays
    // active.
    OV::Waiters::WaitController::DoAfterWait(duration, [kept] {
      if (kept) kept->emission().enabled = false;
    });
  }
}
