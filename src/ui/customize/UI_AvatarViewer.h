#pragma once
// The avatar viewer window, least form: its spawned player and pet meshes and the records of its
// spawned avatar and pets, when it shows them, and whether it is on (`isOn`, set by its opener).
#include <memory>

class ActorMesh;
class AvatarInfo;
class PetInfo;

class UI_AvatarViewer {
 public:
  static UI_AvatarViewer* instance() { return instance_; }
  static void SetInstance(UI_AvatarViewer* window) { instance_ = window; }

  bool isOn = true;
  ActorMesh* spawnedPlayerMesh = nullptr;
  ActorMesh* spawnedPetMeshPrimary = nullptr;
  ActorMesh* spawnedPetMeshSecondary = nullptr;
  std::shared_ptr<AvatarInfo> spawnedAvatarInfo;
  std::shared_ptr<PetInfo> spawnedPetInfoPrimary;
  std::shared_ptr<PetInfo> spawnedPetInfoSecondary;

 private:
  inline static UI_AvatarViewer* instance_ = nullptr;
};
