/*
 * Applies start-time adjustments to scene objects and drives a few small runtime effects on
 * materials and splines. The components share no state: each works on its own fields, which the
 * member tables expose by name, and on the engine objects those fields refer to. Most do their
 * work once in `MStart`, after calling the base version; `RotateOnAwake` acts in `Awake`,
 * `UVScroll` on each update, and `TextureAssigner` and `SplineWalkerBlocker` only when called or
 * triggered. Null references and out-of-range material slots are skipped, so a partly filled
 * component does what it can.
 */
#include "world/level/SmallWorldBehaviours.h"

#include <algorithm>

#include "core/CoreGlobalSettingsManager.h"
#include "core/DeviceQualityLevel.h"
#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Terrain.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/SharedUtils.h"
#include "util/scene/BezierSplineWalker.h"

namespace {

// Without a settings instance the answer is false, so both low-quality components leave their
// object alone when the quality is unknown. The enum is compared as a number, which makes levels
// below Low count too.
bool LowQualityDevice() {
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  return settings && static_cast<int32_t>(settings->quality) <= static_cast<int32_t>(DeviceQualityLevel::Low);
}

}  // namespace

Engine::MemberTable LowQualityDestroy::MakeMemberTable() {
  return Engine::MemberTableBuilder<LowQualityDestroy>("LowQualityDestroy").Build();
}
KVRT_BUNDLE_COMPONENT(LowQualityDestroy);

void LowQualityDestroy::MStart() {
  ManagedBehaviour::MStart();
  if (LowQualityDevice()) Engine::Object::Destroy(gameObject());
}

Engine::MemberTable LowQualityDisable::MakeMemberTable() {
  return Engine::MemberTableBuilder<LowQualityDisable>("LowQualityDisable").Build();
}
KVRT_BUNDLE_COMPONENT(LowQualityDisable);

void LowQualityDisable::MStart() {
  ManagedBehaviour::MStart();
  if (LowQualityDevice()) gameObject()->SetActive(false);
}

Engine::MemberTable PlatformDependantObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<PlatformDependantObject>("PlatformDependantObject")
      .Field("enabledPlatforms", &PlatformDependantObject::enabledPlatforms)
      .Field("targetObject", &PlatformDependantObject::targetObject)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PlatformDependantObject);

// With no target or no settings the target keeps the state it had in the scene. An empty platform
// list matches nothing and therefore hides the target.
void PlatformDependantObject::MStart() {
  ManagedBehaviour::MStart();
  Engine::Transform* target = targetObject.get();
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  if (!target || !settings) return;
  const bool shown = std::find(enabledPlatforms.begin(), enabledPlatforms.end(), settings->bundlePlatform) !=
                     enabledPlatforms.end();
  // The active state is touched only when it differs from the wanted one, so a target already in
  // the right state gets no redundant switch.
  if (target->gameObject()->activeSelf() != shown) SharedUtils::SetActiveUI(target->gameObject(), shown);
}

// The list element has its own table because `textureAssignments` holds these structs by value.
// The strings are the data names of the fields, so renaming a C++ member does not call for
// changing them.
Engine::MemberTable TextureAssigner::TextureAssignment::MakeMemberTable() {
  return Engine::MemberTableBuilder<TextureAssignment>("TextureAssigner+TextureAssignment")
      .Field("texture", &TextureAssignment::texture)
      .Field("textureID", &TextureAssignment::textureID)
      .Build();
}

Engine::MemberTable TextureAssigner::MakeMemberTable() {
  return Engine::MemberTableBuilder<TextureAssigner>("TextureAssigner")
      .Field("meshRenderer", &TextureAssigner::meshRenderer)
      .Field("materialIndex", &TextureAssigner::materialIndex)
      .Field("textureAssignments", &TextureAssigner::textureAssignments)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TextureAssigner);

// The first entry with a matching id wins, and later duplicates are never reached. A missing
// renderer or a bad slot returns before the search and logs nothing; the error is logged only when
// no entry has the id.
void TextureAssigner::Assign(const std::string& textureId) {
  Engine::Renderer* renderer = meshRenderer.get();
  if (!renderer || materialIndex < 0 || static_cast<size_t>(materialIndex) >= renderer->materialCount()) return;
  for (const TextureAssignment& assignment : textureAssignments) {
    if (assignment.textureID != textureId) continue;
    if (Engine::Material* material = renderer->materialAt(static_cast<size_t>(materialIndex)))
      material->SetTexture("_MainTex", assignment.texture.get());
    // Returning here even when the slot has no material keeps the error below for unknown ids
    // alone.
    return;
  }
  Dbg::LogError("no texture assignment with this id found");
}

Engine::MemberTable UVScroll::MakeMemberTable() {
  return Engine::MemberTableBuilder<UVScroll>("UVScroll")
      .Field("materialIndex", &UVScroll::materialIndex)
      .Field("uvAnimationRate", &UVScroll::uvAnimationRate)
      .Field("textureName", &UVScroll::textureName)
      .Field("uvOffset", &UVScroll::uvOffset)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UVScroll);

// The offset advances by rate times frame time, whatever the frame rate: at a rate of (1, 0), 50
// frames of 0.02 s move it by 1 in x. It also advances while the renderer is disabled, so the
// scroll reappears where it would have been.
void UVScroll::MUpdate() {
  ManagedBehaviour::MUpdate();
  uvOffset = uvOffset + uvAnimationRate * Engine::Time::deltaTime();
  Apply(true);
}

// Passes false so that the zero offset reaches the material even on a disabled renderer, which the
// per-frame path would skip.
void UVScroll::reset() {
  uvOffset = Engine::Vector2();
  Apply(false);
}

// Looks the renderer up on this object at each call and writes the stored offset to one slot. With
// `onlyWhenShown` a disabled renderer is left untouched, but `uvOffset` itself is not changed here
// in either case.
void UVScroll::Apply(bool onlyWhenShown) {
  Engine::Renderer* renderer = gameObject()->GetComponent<Engine::Renderer>();
  if (!renderer || (onlyWhenShown && !renderer->enabled())) return;
  if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= renderer->materialCount()) return;
  if (Engine::Material* material = renderer->materialAt(static_cast<size_t>(materialIndex)))
    material->SetTextureOffset(textureName, uvOffset);
}

Engine::MemberTable RotateOnAwake::MakeMemberTable() {
  return Engine::MemberTableBuilder<RotateOnAwake>("RotateOnAwake").Field("rotateTo", &RotateOnAwake::rotateTo).Build();
}
KVRT_BUNDLE_COMPONENT(RotateOnAwake);

void RotateOnAwake::Awake() { transform()->SetEulerAngles(rotateTo); }

Engine::MemberTable ShadowCaster::MakeMemberTable() {
  using C = ShadowCaster;
  return Engine::MemberTableBuilder<C>("ShadowCaster")
      .Field("shadowCaster", &C::shadowCaster)
      .Field("scaledObject", &C::scaledObject)
      .Field("editorScale", &C::editorScale)
      .Field("playScale", &C::playScale)
      .Field("positionObject", &C::positionObject)
      .Field("editorPosition", &C::editorPosition)
      .Field("playPosition", &C::playPosition)
      .Field("objectRotation", &C::objectRotation)
      .Field("editorRotation", &C::editorRotation)
      .Field("playRotation", &C::playRotation)
      .Field("terrainShadows", &C::terrainShadows)
      .Field("objectMaterial", &C::objectMaterial)
      .Field("playMaterial", &C::playMaterial)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ShadowCaster);

// The lists are handled independently, so an object may appear in several of them. The play values
// overwrite whatever transform the objects had; nothing is saved for switching back.
void ShadowCaster::MStart() {
  ManagedBehaviour::MStart();
  for (const Engine::Ref<Engine::GameObject>& o : shadowCaster)
    if (Engine::GameObject* go = o.get()) go->SetActive(false);
  for (const Engine::Ref<Engine::GameObject>& o : scaledObject)
    if (Engine::GameObject* go = o.get()) go->transform()->SetLocalScale(playScale);
  // True here means that the terrain stops casting shadows; false leaves its setting as it is.
  if (terrainShadows)
    if (Engine::Terrain* terrain = Engine::Terrain::activeTerrain()) terrain->SetCastShadows(false);
  for (const Engine::Ref<Engine::GameObject>& o : positionObject) {
    Engine::GameObject* go = o.get();
    if (!go) continue;
    go->transform()->SetLocalPosition(playPosition);
    // The rotation is written in both cases: without `objectRotation` the objects get
    // `editorRotation`, by default (0, 0, 0), rather than keeping their own. Position and rotation
    // are both relative to the parent.
    go->transform()->SetLocalEulerAngles(objectRotation ? playRotation : editorRotation);
  }
  // Renderers and materials are paired by index. With three renderers and two materials, indices 0
  // and 1 are switched, while index 2 logs an error and keeps its material. An empty renderer
  // entry is skipped first and logs nothing, but still uses up its index.
  for (size_t i = 0; i < objectMaterial.size(); ++i) {
    Engine::Renderer* renderer = objectMaterial[i].get();
    if (!renderer) continue;
    if (i >= playMaterial.size()) {
      Dbg::LogError("ShadowCaster: no play material for renderer " + std::to_string(i) + " on " + gameObject()->name());
      continue;
    }
    renderer->SetSharedMaterial(playMaterial[i].get());
  }
}

Engine::MemberTable SplineWalkerBlocker::MakeMemberTable() {
  return Engine::MemberTableBuilder<SplineWalkerBlocker>("SplineWalkerBlocker").Build();
}
KVRT_BUNDLE_COMPONENT(SplineWalkerBlocker);

// Colliders without a walker are ignored, so other objects can pass through the volume with no
// effect.
void SplineWalkerBlocker::OnTriggerEnter(Engine::Collider* other) {
  if (BezierSplineWalker* walker = other ? other->GetComponent<BezierSplineWalker>() : nullptr) walker->Restart();
}
