#pragma once
// What the feature defs and spawners ask of the player model and the world, until those classes
// exist: each member is filled by its owner (or a test); an empty member means the neighbour is
// absent (no local player, no mission progress, no level loaded). The local player's level and
// membership come from CatalogueNeighbours::Env().localPlayer.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class AvatarAccessoryDef;
class AvatarEmoteDef;
class AvatarInfo;
class DenAccessoryInfo;
namespace Engine {
class GameObject;
class Behaviour;
class Transform;
}  // namespace Engine

struct FeatureNeighbours {
  // Earlier membership purchases made with sapphires that the account reports; absent: 0.
  std::function<int32_t()> sapphireMembershipPurchases;
  // RoomManager.CurrentLevelID; absent: the empty text.
  std::function<std::string()> currentLevelID;

  // --- what the scene spawners reach ---
  // Interactable::Spawn with a colour index, and with four override colours (colour index -1):
  // a new root object "Interactable" at the parent's world pose and local scale.
  std::function<void(const std::string& denItemDefID, int32_t colorIndex, Engine::Transform* parent)> spawnInteractable;
  std::function<void(const std::string& denItemDefID, Engine::Transform* parent, const std::array<Engine::Color, 4>& colors)>
      spawnInteractableWithColors;
  // AvatarNameUtils::GenerateRandomName; absent: the empty text.
  std::function<std::string()> generateRandomName;
  // AvatarInfo::CreateNPC (name, avatar def id, no NPC def).
  std::function<std::shared_ptr<AvatarInfo>(const std::string& name, const std::string& avatarDefID)> createNPC;
  // AvatarManager::CreateAvatarNow (template def id, record, world pose; no callback or parent);
  // none when the template does not exist.
  std::function<Engine::GameObject*(const std::string& templateDefID, const std::shared_ptr<AvatarInfo>& record,
                                    Engine::Vector3 position, Engine::Quaternion rotation)>
      createAvatarNow;
  // ActorBase of an actor object: Mesh.finishedBuilding, PlayAnim, usesActorUI, ShowEmote.
  std::function<bool(Engine::GameObject* actor)> actorMeshFinishedBuilding;
  std::function<void(Engine::GameObject* actor, const std::string& animation, bool oneShot)> actorPlayAnim;
  std::function<void(Engine::GameObject* actor, bool uses)> actorSetUsesActorUI;
  std::function<void(Engine::GameObject* actor, const std::shared_ptr<AvatarEmoteDef>& emote)> actorShowEmote;
  // The accessory model loader (SharedUtils::GetAvatarAccessoryModel, its materials made unique):
  // the routine hands the model, or none, to the callback.
  std::function<Engine::Routine(const std::shared_ptr<AvatarAccessoryDef>& def,
                                std::function<void(Engine::GameObject* model)> onModel)>
      getAvatarAccessoryModel;
  // SharedUtils::ChangeColor of a model with four colours.
  std::function<void(Engine::GameObject* model, const std::array<Engine::Color, 4>& colors)> changeColor;
  // The den item manager and the local avatar exist; DenItemManager::External_SpawnDenItemInWorld.
  std::function<bool()> denItemManagerExists;
  std::function<bool()> localAvatarExists;
  std::function<Engine::Routine(const std::shared_ptr<DenAccessoryInfo>& record, bool drag)> spawnDenItemInWorld;
  // In place of CoreBundleManager::LoadBundledAsset (load type LoadAsset, queue Default, quality
  // Low, both flags false), which the bundle markers use when this is empty: the routine hands
  // the loaded asset, or none, to the callback.
  std::function<Engine::Routine(Engine::Behaviour* owner, const std::string& path,
                                std::function<void(Engine::GameObject* asset)> onAsset)>
      loadBundledAsset;

  static FeatureNeighbours& Env();
};
