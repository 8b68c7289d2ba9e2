/*
 * Runs the root of a level scene and the geometry groups that fade with it. The root settles on an
 * entry point when first asked, prepares the flight collision when enabled, and then switches the
 * camera colliders each frame to follow the local avatar's flying state. A fade request goes from
 * the root to each of its groups, which either switch their renderers or swap material shaders. A
 * group must record its original shaders before the first swap, so both its start and its fade go
 * through the same one-time collection.
 */
#include "world/LevelBase.h"

#include "engine/BundleTypes.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "util/SharedUtils.h"
// The flight check reads the local avatar's mover every frame.
#include "world/RoomAvatarSeam.h"

namespace {

void SetLayerRecursively(Engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (const auto& child : object.children())
    if (child) SetLayerRecursively(*child, layer);
}

}  // namespace

Engine::MemberTable PlayerCameraOptions_CM::MakeMemberTable() {
  using O = PlayerCameraOptions_CM;
  return Engine::MemberTableBuilder<O>("PlayerCameraOptions_CM")
      .Field("virtualCameraID", &O::virtualCameraID)
      .Field("zoomMultiply", &O::zoomMultiply)
      .Field("minZoomLevel", &O::minZoomLevel)
      .Field("maxZoomLevel", &O::maxZoomLevel)
      .Field("reduceZoomNearColliderDistance", &O::reduceZoomNearColliderDistance)
      .Field("yaw", &O::yaw)
      .Field("tilt", &O::tilt)
      .Field("distance", &O::distance)
      .Field("height", &O::height)
      .Field("keyboardHeight", &O::keyboardHeight)
      .Field("minZoomTiltOffset", &O::minZoomTiltOffset)
      .Field("maxZoomTiltOffset", &O::maxZoomTiltOffset)
      .Field("useFOV", &O::useFOV)
      .Field("fov", &O::fov)
      .Field("orbitYawFromCenter", &O::orbitYawFromCenter)
      .Field("cameraLerpMultiplier", &O::cameraLerpMultiplier)
      .Field("strength", &O::strength)
      .Build();
}

Engine::MemberTable LevelBase::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelBase>("LevelBase")
      .Field("worldCollisionGround", &LevelBase::_worldCollisionGround)
      .Field("worldCollisionFlight", &LevelBase::_worldCollisionFlight)
      .Field("fxBundleID", &LevelBase::fxBundleID)
      .Field("fxCalendarID", &LevelBase::fxCalendarID)
      .Field("defaultSpawnPoint", &LevelBase::defaultSpawnPoint)
      .Field("randomSpawnPoints", &LevelBase::randomSpawnPoints)
      .Field("defaultSpawnPointFlight", &LevelBase::defaultSpawnPointFlight)
      .Field("randomSpawnPointsFlight", &LevelBase::randomSpawnPointsFlight)
      .Field("useExactSpawnPoint", &LevelBase::useExactSpawnPoint)
      .Field("gates", &LevelBase::gates)
      .Field("miniGames", &LevelBase::miniGames)
      .Field("isParty", &LevelBase::isParty)
      .Field("delayLoad", &LevelBase::_delayLoad)
      .Field("useCameraOptions", &LevelBase::useCameraOptions)
      .Field("cameraOptions", &LevelBase::cameraOptions)
      .Field("geoFadeGroups", &LevelBase::geoFadeGroups)
      .Field("defaultTouchableMode", &LevelBase::defaultTouchableMode)
      .Field("defaultPlayerCameraMode", &LevelBase::defaultPlayerCameraMode)
      .Field("windowSkinBundleID", &LevelBase::windowSkinBundleID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelBase);

// The choice is kept in spawnPoint_, so a random pick stays the same for later callers. While
// nothing could be chosen the member stays null and the next call tries again.
Engine::Transform* LevelBase::spawnPoint() {
  if (spawnPoint_) return spawnPoint_.get();
  Engine::Transform* chosen = defaultSpawnPoint.get();
  if (!randomSpawnPoints.empty()) {
    // The upper bound has to be exclusive: with three entries the index is 0, 1 or 2. An empty
    // entry leaves the default point chosen.
    const int index = Engine::Random::Range(0, static_cast<int>(randomSpawnPoints.size()));
    if (Engine::Transform* entry = randomSpawnPoints[static_cast<size_t>(index)].get()) chosen = entry;
  }
  spawnPoint_ = chosen;
  return chosen;
}

void LevelBase::OnEnable() {
  CoreLevelBaseWorld::OnEnable();
  // Only a level with a flight collision set looks up the camera collider parent; without it
  // Update has nothing to switch.
  if (Engine::GameObject* flight = _worldCollisionFlight.get()) {
    const int layer = Engine::LayerMask::NameToLayer("WorldCollision");
    // A negative layer means the name is not known, and the objects then keep the layers they
    // have.
    if (layer >= 0) SetLayerRecursively(*flight, layer);
    cameraColliderParent_ = Engine::GameObject::Find("CameraColliders");
  }
}

void LevelBase::Update() {
  const bool local = RoomAvatarSeam::LocalExists();
  Engine::GameObject* parent = cameraColliderParent_.get();
  if (!local || !_worldCollisionFlight || !parent) return;
  const bool flying = RoomAvatarSeam::LocalFlying();
  // Equal values mean the parent is in the wrong state: active while flying, or inactive on the
  // ground. SetActive is therefore called on a change only, not every frame.
  if (parent->activeSelf() == flying) parent->SetActive(!flying);
}

const std::vector<Engine::Ref<Engine::GameObject>>& LevelBase::OldCameraColliders() {
  if (oldCollidersSearched_) return oldCameraColliders_;
  // Set before the search, so that a level with no tagged objects is not searched again on each
  // call.
  oldCollidersSearched_ = true;
  for (Engine::GameObject* object : Engine::GameObject::FindGameObjectsWithTag("DenCamera_Collider")) {
    object->SetActive(false);
    if (auto* renderer = object->GetComponent<Engine::Renderer>()) renderer->SetEnabled(false);
    oldCameraColliders_.emplace_back(object);
  }
  return oldCameraColliders_;
}

void LevelBase::FadeLevel(bool fade) {
  for (const Engine::Ref<LevelFadeGroup>& group : geoFadeGroups)
    if (LevelFadeGroup* g = group.get()) g->Fade(fade);
}

// --- fade groups ---

Engine::MemberTable LevelFadeGroup::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelFadeGroup>("LevelFadeGroup")
      .Field("toggleOnOff", &LevelFadeGroup::toggleOnOff)
      .Field("fadingShader", &LevelFadeGroup::fadingShader)
      .Field("alpha", &LevelFadeGroup::alpha)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelFadeGroup);

void LevelFadeGroup::Start() { Collect(); }

// Stores one shader per material slot in a single flat list, in renderer order. An empty slot
// stores null to keep its place, because Fade finds a shader by position alone.
void LevelFadeGroup::Collect() {
  if (collected_) return;
  collected_ = true;
  for (Engine::Renderer* renderer : gameObject()->GetComponentsInChildren<Engine::Renderer>(true)) {
    renderers_.emplace_back(renderer);
    for (Engine::Material* material : renderer->sharedMaterials())
      initialShaders_.emplace_back(material ? material->shader() : nullptr);
  }
}

void LevelFadeGroup::Fade(bool fade) {
  // A fade may be asked for before Start has run; collecting here makes sure the original shaders
  // are known before they are replaced.
  Collect();
  if (toggleOnOff) {
    for (const Engine::Ref<Engine::Renderer>& r : renderers_)
      if (Engine::Renderer* renderer = r.get()) renderer->SetEnabled(!fade);
    return;
  }
  if (!fadingShader) return;
  size_t shaderIndex = 0;
  for (const Engine::Ref<Engine::Renderer>& r : renderers_) {
    Engine::Renderer* renderer = r.get();
    const size_t count = renderer ? renderer->sharedMaterials().size() : 0;
    // The faded_ test lets a repeated request for the same state pass without touching the
    // materials.
    if (renderer && fade && !faded_) {
      for (Engine::Material* material : renderer->materials()) {
        if (!material) continue;
        material->SetShader(fadingShader.get());
        // Only the alpha is replaced; the material keeps its red, green and blue.
        Engine::Color c = material->color();
        c.a = alpha;
        material->SetColor(c);
      }
    } else if (renderer && !fade && faded_) {
      // Restoring begins at this renderer's first slot in the flat list. If the first renderer has
      // two materials and the second three, the second one reads entries 2 to 4.
      size_t i = shaderIndex;
      for (Engine::Material* material : renderer->materials()) {
        if (material && i < initialShaders_.size()) material->SetShader(initialShaders_[i].get());
        // Counts empty materials too, since they also hold an entry in the list.
        ++i;
      }
    }
    shaderIndex += count;
  }
  faded_ = fade;
}
