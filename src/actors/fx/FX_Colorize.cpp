/*
 * Reads one body colour from the actor's skinned mesh material and copies it to the start colour
 * of the object's particles and trail and to its own renderer's material. SetColor does the work
 * at start and on each refresh: it finds the source renderer unless one is set, looks up the
 * targets once, then reads and writes.
 */
#include "actors/fx/FX_Colorize.h"

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"

Engine::MemberTable FX_Colorize::MakeMemberTable() {
  return Engine::MemberTableBuilder<FX_Colorize>("FX_Colorize")
      .Field("meshRenderer", &FX_Colorize::meshRenderer)
      .Field("matchColor", &FX_Colorize::matchColor)
      .Field("targetMaterialColorProperty", &FX_Colorize::targetMaterialColorProperty)
      .Build();
}
KVRT_BUNDLE_COMPONENT(FX_Colorize);

void FX_Colorize::LookUpOwnParts() {
  if (_lookedUp) return;
  _lookedUp = true;
  _particleSystem = GetComponent<Engine::ParticleSystem>();
  _trailRenderer = GetComponent<Engine::TrailRenderer>();
  _attachedRenderer = GetComponent<Engine::Renderer>();
}

void FX_Colorize::SetColor() {
  if (!meshRenderer) {
    if (ActorMesh* mesh = GetComponentInParent<ActorMesh>()) {
      ActorBase* actor = mesh->actorBase();
      Engine::GameObject* body = mesh->MeshSkinnedObject();
      auto* skinned = body ? body->GetComponent<Engine::SkinnedMeshRenderer>() : nullptr;
      // The renderer is kept only once the actor has its info. Before that meshRenderer stays
      // empty and the check below destroys the component.
      if (skinned && actor && actor->info()) meshRenderer = skinned;
    }
  }
  LookUpOwnParts();
  if ((!_particleSystem && !_trailRenderer && !_attachedRenderer) || !meshRenderer) {
    Engine::Object::Destroy(this);
    return;
  }
  _material = meshRenderer->material();
  Engine::Material* material = _material.get();
  if (!material) return;
  // The order must follow MatchColor, whose value is the index: Color3 is 2 and reads _BlueColor.
  static constexpr const char* kProperties[] = {"_RedColor", "_GreenColor", "_BlueColor", "_HeterochromiaPrimary"};
  const int index = static_cast<int>(matchColor);
  // The range is tested before the array is indexed; a material without the property leaves the
  // targets unchanged.
  if (index < 0 || index > 3 || !material->HasProperty(kProperties[index])) return;
  const Engine::Color c = material->GetColor(kProperties[index]);
  if (Engine::ParticleSystem* system = _particleSystem.get()) system->main().startColor = c;
  if (Engine::TrailRenderer* trail = _trailRenderer.get()) trail->style().SetStartColor(c);
  if (Engine::Renderer* own = _attachedRenderer.get())
    if (Engine::Material* ownMaterial = own->material()) ownMaterial->SetColor(targetMaterialColorProperty, c);
}
