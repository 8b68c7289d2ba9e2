#pragma once
// Scene markers that turn into world content when the level starts. An InteractableSpawner
// decides for its child markers (InteractableSpawnObject) whether they spawn: always with
// spawnOnPlay; never for a party spawner outside level "32838"; otherwise while its calendar is
// open (a missing calendar def is logged and lets them spawn). Each marker spawns at most one
// thing (a den item before an accessory before a character) and destroys its own object in its
// managed start. InteractableSpawnerEpicDen also places a wallpaper and a flooring once the den
// item manager and the local avatar exist.
//
// What the marker reaches in the world (Interactable::Spawn, the avatar manager, the actor, the
// accessory model loader, the den item manager) goes through FeatureNeighbours until those
// classes exist; an absent member spawns nothing and is logged.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Object.h"

class InteractableSpawner : public ManagedBehaviour {
  KVRT_TYPE(InteractableSpawner, ManagedBehaviour, "InteractableSpawner")

 public:
  bool spawnOnPlay = false;
  std::string calendarID;
  std::string partyID;
  std::string hideoutID;

  // Asked by every child marker; not cached.
  bool ShouldSpawn() const;
};

class InteractableSpawnerEpicDen : public InteractableSpawner {
  KVRT_TYPE(InteractableSpawnerEpicDen, InteractableSpawner, "InteractableSpawnerEpicDen")

 public:
  std::string wallpaperID;
  std::string flooringID;

  void MStart() override;

 private:
  static Engine::Routine Init(Engine::Ref<InteractableSpawnerEpicDen> self);
  void SpawnDenItem(const std::string& defID, int32_t itemType, const char* wrongTypeError) const;
};

class InteractableSpawnObject : public ManagedBehaviour {
  KVRT_TYPE(InteractableSpawnObject, ManagedBehaviour, "InteractableSpawnObject")

 public:
  enum class InteractableSpawnType : int32_t { Undefined = 0, DenAcc = 1, NPC = 2, AvatarAcc = 3 };

  std::string denAccDefID;
  int32_t denAccColorIndex = 0;
  std::string avatarAccDefID;
  int32_t avatarAccColorIndex = 0;
  std::string npcDefID;
  std::string npcEmoteDef;
  std::string npcAnimation;
  bool _forceSpawnWithoutInteractableSpawner = false;
  bool _useOverridingColor = false;
  Engine::Color _overrideColor1{1, 1, 1, 1};
  Engine::Color _overrideColor2{1, 1, 1, 1};
  Engine::Color _overrideColor3{1, 1, 1, 1};
  Engine::Color _overrideColor4{1, 1, 1, 1};
  bool _isQuitting = false;

  // The nearest spawner on the object or an ancestor, cached once found.
  InteractableSpawner* ParentSpawner();
  InteractableSpawnType SpawnType() const;
  void MStart() override;

  // The actor template of spawned characters.
  static constexpr const char* kNPCActorTemplate = "22085";

 protected:
  void OnApplicationQuit() override { _isQuitting = true; }

 private:
  std::array<Engine::Color, 4> OverrideColors() const {
    return {_overrideColor1, _overrideColor2, _overrideColor3, _overrideColor4};
  }
  void SpawnDenItem();
  void SpawnNPC();
  void SpawnAvatarAccessory();

  Engine::Ref<InteractableSpawner> _parentSpawner;
};

// Runs the routines of spawned content on the content's own object, so that they outlive the
// marker and end with the content: the character's animation and emotes, the accessory's load.
class SpawnedContentRoutines : public SceneBehaviour {
  KVRT_TYPE(SpawnedContentRoutines, SceneBehaviour, "SpawnedContentRoutines")

 public:
  // Waits until the actor's mesh is built, then plays the animation once (not one-shot).
  static Engine::Routine NPCPlayAnimationWhenFinishedLoading(Engine::Ref<Engine::GameObject> actor, std::string animation);
  // Waits until the mesh is built, turns the actor's overlay on, then shows the emote every 4 to
  // 9 whole seconds until the actor is gone.
  static Engine::Routine NPCPlayEmoteWhenFinishedLoading(Engine::Ref<Engine::GameObject> actor, std::string emoteDefID);
  // Loads the accessory model under `root`, coloured with `colors` (none: as loaded).
  static Engine::Routine LoadAccessoryModel(Engine::Ref<Engine::GameObject> root, std::string accessoryDefID,
                                            std::optional<std::array<Engine::Color, 4>> colors);
};
