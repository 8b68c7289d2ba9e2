#pragma once
// Props that watch the player and a loader of every catalogue model: `CameraFollow_Rotation`
// turns toward the local avatar while it is within the object's field of regard, and
// `ShaderSpawner` builds the model of every accessory, den item, avatar and pet def once, so that
// their materials are loaded.
#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class CameraFollow_Rotation : public SceneBehaviour {
  KVRT_TYPE(CameraFollow_Rotation, SceneBehaviour, "CameraFollow_Rotation")
  KVRT_MEMBERS(CameraFollow_Rotation)

 public:
  CameraFollow_Rotation() = default;
  CameraFollow_Rotation(const CameraFollow_Rotation& other) = default;

  float rotationMin = 0, rotationMax = 0;
  float rotationY = 0;
  bool lockRotationX = false;
  bool charMove = false;
  Engine::Vector3 _forward;

  // One frame's turn (and rise) toward an avatar standing at `avatarPosition`.
  void Follow(Engine::Vector3 avatarPosition, float deltaTime);

 protected:
  void Start() override;
  void Update() override;
};

class ShaderSpawner : public ManagedBehaviour {
  KVRT_TYPE(ShaderSpawner, ManagedBehaviour, "ShaderSpawner")
  KVRT_MEMBERS(ShaderSpawner)

 public:
  ShaderSpawner() = default;
  ShaderSpawner(const ShaderSpawner& other) = default;

  void MStart() override;
  static Engine::Routine SpawnAllAccessories(Engine::Ref<ShaderSpawner> self);
  static Engine::Routine SpawnAllDenAccessories(Engine::Ref<ShaderSpawner> self);
  static Engine::Routine SpawnAllAvatars(Engine::Ref<ShaderSpawner> self);
  static Engine::Routine SpawnAllPets(Engine::Ref<ShaderSpawner> self);
};
