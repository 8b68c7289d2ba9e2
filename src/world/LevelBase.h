#pragma once
// The root of a level scene: the static instance while enabled (cleared when any root is
// disabled), where the player enters (`spawnPoint`, chosen once per root from
// `randomSpawnPoints`, else `defaultSpawnPoint`), the gates and mini-game doors, the camera and
// touch modes the level starts in, its camera options, the old tagged camera colliders, the
// loading-screen hold (`delayLoad`), the window skin, the collision sets and the level's fade
// groups. Every frame the camera collider parent is active exactly while the local avatar is
// not flying (when the level supports flight).
#include <cstdint>
#include <string>
#include <vector>

#include "core/CoreLevelBase.h"
#include "engine/GameObject.h"
#include "engine/MemberTable.h"
#include "world/PlayerCamera.h"

namespace Engine {
class Renderer;
class Shader;
}  // namespace Engine

class LevelFadeGroup;

class LevelBase : public CoreLevelBaseWorld {
  KVRT_TYPE(LevelBase, CoreLevelBaseWorld, "LevelBase")
  KVRT_MEMBERS(LevelBase)

 public:
  LevelBase() = default;
  LevelBase(const LevelBase& other) = default;
  // The live level when it is a game level.
  static LevelBase* instance() { return dynamic_cast<LevelBase*>(CoreLevelBase::instance()); }

  // The entry point: the first read chooses it, every later read gives the same node.
  Engine::Transform* spawnPoint();
  const PlayerCameraOptions_CM* CameraOptions() const { return useCameraOptions ? &cameraOptions : nullptr; }
  bool delayLoad() const { return _delayLoad; }
  void SetDelayLoad(bool value) { _delayLoad = value; }
  // Every object tagged "DenCamera_Collider", deactivated, its renderer off; searched once.
  const std::vector<Engine::Ref<Engine::GameObject>>& OldCameraColliders();
  void FadeLevel(bool fade);
  Engine::GameObject* CameraColliderParent() const { return cameraColliderParent_.get(); }

  // Scene data, in the design's order.
  Engine::Ref<Engine::GameObject> _worldCollisionGround;
  Engine::Ref<Engine::GameObject> _worldCollisionFlight;
  std::string fxBundleID;
  std::string fxCalendarID;
  Engine::Ref<Engine::Transform> defaultSpawnPoint;
  std::vector<Engine::Ref<Engine::Transform>> randomSpawnPoints;
  Engine::Ref<Engine::Transform> defaultSpawnPointFlight;
  std::vector<Engine::Ref<Engine::Transform>> randomSpawnPointsFlight;
  bool useExactSpawnPoint = false;
  Engine::Ref<Engine::Transform> gates;
  Engine::Ref<Engine::Transform> miniGames;
  bool isParty = false;
  bool _delayLoad = false;
  bool useCameraOptions = false;
  PlayerCameraOptions_CM cameraOptions;
  std::vector<Engine::Ref<LevelFadeGroup>> geoFadeGroups;
  std::string defaultTouchableMode = "34322";
  PlayerCameraMode defaultPlayerCameraMode = PlayerCameraMode::TargetLocalPlayer;
  std::string windowSkinBundleID;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Engine::Ref<Engine::Transform> spawnPoint_;
  Engine::Ref<Engine::GameObject> cameraColliderParent_;
  bool oldCollidersSearched_ = false;
  std::vector<Engine::Ref<Engine::GameObject>> oldCameraColliders_;
};

// A part of the level geometry that fades to a see-through look (or switches its renderers off)
// while the level is faded.
class LevelFadeGroup : public SceneBehaviour {
  KVRT_TYPE(LevelFadeGroup, SceneBehaviour, "LevelFadeGroup")
  KVRT_MEMBERS(LevelFadeGroup)

 public:
  LevelFadeGroup() = default;
  LevelFadeGroup(const LevelFadeGroup& other)
      : SceneBehaviour(other), toggleOnOff(other.toggleOnOff), fadingShader(other.fadingShader), alpha(other.alpha) {}
  void Fade(bool fade);
  bool Faded() const { return faded_; }

  bool toggleOnOff = false;
  Engine::Ref<Engine::Shader> fadingShader;
  float alpha = 0.3f;

 protected:
  void Start() override;

 private:
  void Collect();
  bool collected_ = false;
  std::vector<Engine::Ref<Engine::Shader>> initialShaders_;
  std::vector<Engine::Ref<Engine::Renderer>> renderers_;
  bool faded_ = false;
};
