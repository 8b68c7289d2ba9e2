/*
 * Decides at start whether a scene marker becomes content and leaves the creation itself to the
 * functions in FeatureNeighbours. A marker asks its spawner in MStart, picks one kind from its
 * ids, spawns it and destroys its own object. Work that has to wait, such as a mesh being built or
 * a model load, therefore runs on a SpawnedContentRoutines component of the new object and not on
 * the marker. The den spawner instead polls from its own coroutine until the world is ready, then
 * starts its two item routines on GCR.
 */
#include "data/features/InteractableSpawner.h"

#include <memory>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/PlayerRecordsSeam.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/features/FeatureNeighbours.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace {

// The one log line of a neighbour that is not there yet.
void LogAbsent(const std::string& objectName, const char* what, const Engine::Object* context) {
  Dbg::LogError(objectName + ": " + what + " is not available, nothing spawned", context);
}

}  // namespace

// The party and the calendar condition must both hold, and spawnOnPlay skips both. Without a
// currentLevelID function the level counts as an empty text, which fails the party test.
bool InteractableSpawner::ShouldSpawn() const {
  if (spawnOnPlay) return true;
  if (BaseDef::isValidDefID(partyID)) {
    const auto& level = FeatureNeighbours::Env().currentLevelID;
    if ((level ? level() : std::string()) != "32838") return false;
  }
  if (!BaseDef::isValidDefID(calendarID)) return true;
  if (const auto calendar = CalendarChartData::GetDefWithDefID(calendarID, true)) return calendar->IsAvailable();
  Dbg::LogError("Failed to find CalendarChart def on " + gameObject()->name(), gameObject());
  return true;
}

void InteractableSpawnerEpicDen::MStart() {
  InteractableSpawner::MStart();
  if (ShouldSpawn()) StartCoroutine(Init(this));
}

// Static with a Ref instead of a member using this, because the spawner can be destroyed while the
// routine waits; the Ref then tests false and nothing is spawned.
Engine::Routine InteractableSpawnerEpicDen::Init(Engine::Ref<InteractableSpawnerEpicDen> self) {
  while (true) {
    const FeatureNeighbours& env = FeatureNeighbours::Env();
    // An unset function counts as not ready, so the wait goes on, one check per resume, until both
    // functions exist and answer true.
    if (env.denItemManagerExists && env.denItemManagerExists() && env.localAvatarExists && env.localAvatarExists()) break;
    co_yield nullptr;
  }
  if (!self) co_return;
  self->SpawnDenItem(self->wallpaperID, static_cast<int32_t>(DenAccessoryDef::EItemType::WALLPAPER), " is not a wallpaper item");
  self->SpawnDenItem(self->flooringID, static_cast<int32_t>(DenAccessoryDef::EItemType::FLOORING), " is not a floor item");
}

void InteractableSpawnerEpicDen::SpawnDenItem(const std::string& defID, int32_t itemType, const char* wrongTypeError) const {
  if (!BaseDef::isValidDefID(defID)) return;
  const auto def = DenAccessoryChartData::GetDefWithDefID(defID, true);
  // An unknown id and a def of another item type end in the same message, so the wrong-type text
  // can also mean that the def was not found.
  if (!def || static_cast<int32_t>(def->itemType) != itemType) {
    Dbg::LogError(gameObject()->name() + ": " + defID + wrongTypeError, gameObject());
    return;
  }
  const auto& spawn = FeatureNeighbours::Env().spawnDenItemInWorld;
  GCR* gcr = GCR::instance();
  if (!spawn || !gcr) return LogAbsent(gameObject()->name(), "the den item manager", gameObject());
  // Started on the GCR instance, so the spawn routine is not tied to this spawner's own
  // coroutines.
  gcr->StartCoroutine(spawn(PlayerRecordsSeam::NewDenItemRecord(def), false));
}

InteractableSpawner* InteractableSpawnObject::ParentSpawner() {
  // A failed search leaves the Ref empty, so the next call searches again.
  if (!_parentSpawner) _parentSpawner = GetComponentInParent<InteractableSpawner>();
  return _parentSpawner.get();
}

// The order of the tests is the priority: a marker with valid den item and character ids answers
// DenAcc, and its character id is ignored.
InteractableSpawnObject::InteractableSpawnType InteractableSpawnObject::SpawnType() const {
  if (BaseDef::isValidDefID(denAccDefID)) return InteractableSpawnType::DenAcc;
  if (BaseDef::isValidDefID(avatarAccDefID)) return InteractableSpawnType::AvatarAcc;
  if (BaseDef::isValidDefID(npcDefID)) return InteractableSpawnType::NPC;
  return InteractableSpawnType::Undefined;
}

void InteractableSpawnObject::MStart() {
  ManagedBehaviour::MStart();
  InteractableSpawner* parent = ParentSpawner();
  // A forced marker skips the whole check: it spawns without a parent, and also under a parent
  // whose ShouldSpawn would answer false.
  if (!_forceSpawnWithoutInteractableSpawner) {
    if (!parent) {
      Dbg::LogError(gameObject()->name() + " is not under an InteractableSpawner, disabling", gameObject());
      Engine::Object::Destroy(gameObject());
      return;
    }
    if (!parent->ShouldSpawn()) {
      Engine::Object::Destroy(gameObject());
      return;
    }
  }
  switch (SpawnType()) {
    case InteractableSpawnType::DenAcc: SpawnDenItem(); break;
    case InteractableSpawnType::NPC: SpawnNPC(); break;
    case InteractableSpawnType::AvatarAcc: SpawnAvatarAccessory(); break;
    case InteractableSpawnType::Undefined: break;
  }
  // Reached whether or not something was spawned, so a marker without a valid id, or one whose
  // neighbour was absent, is removed as well.
  Engine::Object::Destroy(gameObject());
}

void InteractableSpawnObject::SpawnDenItem() {
  const FeatureNeighbours& env = FeatureNeighbours::Env();
  // The override colours replace the colour index; denAccColorIndex counts only in the other
  // branch.
  if (_useOverridingColor) {
    if (!env.spawnInteractableWithColors) return LogAbsent(gameObject()->name(), "Interactable::Spawn", gameObject());
    env.spawnInteractableWithColors(denAccDefID, transform(), OverrideColors());
  } else {
    if (!env.spawnInteractable) return LogAbsent(gameObject()->name(), "Interactable::Spawn", gameObject());
    env.spawnInteractable(denAccDefID, denAccColorIndex, transform());
  }
}

void InteractableSpawnObject::SpawnNPC() {
  const FeatureNeighbours& env = FeatureNeighbours::Env();
  if (!env.createNPC || !env.createAvatarNow) return LogAbsent(gameObject()->name(), "the avatar manager", gameObject());
  // The name is optional: without a generator the character is created with an empty one.
  const std::string name = env.generateRandomName ? env.generateRandomName() : std::string();
  Engine::GameObject* actor =
      env.createAvatarNow(kNPCActorTemplate, env.createNPC(name, npcDefID), transform()->position(), transform()->rotation());
  if (!actor) return;
  // Both routines below run side by side on this component, each with its own wait for the mesh,
  // so neither depends on the other being started.
  auto* runner = actor->AddComponent<SpawnedContentRoutines>();
  if (!npcAnimation.empty())
    runner->StartCoroutine(SpawnedContentRoutines::NPCPlayAnimationWhenFinishedLoading(actor, npcAnimation));
  if (BaseDef::isValidDefID(npcEmoteDef))
    runner->StartCoroutine(SpawnedContentRoutines::NPCPlayEmoteWhenFinishedLoading(actor, npcEmoteDef));
}

void InteractableSpawnObject::SpawnAvatarAccessory() {
  if (!FeatureNeighbours::Env().getAvatarAccessoryModel)
    return LogAbsent(gameObject()->name(), "the accessory model loader", gameObject());
  // The model is recoloured as den items are: the override colours when asked for, else the
  // def's colour set at the index.
  std::optional<std::array<Engine::Color, 4>> colors;
  if (_useOverridingColor) {
    colors = OverrideColors();
  } else if (const auto def = AvatarAccessoryChartData::GetDefWithDefID(avatarAccDefID, true)) {
    const auto& sets = def->colors();
    // The bounds are tested before the set is read. With two sets, index 1 is used if that set has
    // at least four colours; index 2 or -1 leaves colors empty, and the model keeps its loaded
    // colours.
    if (avatarAccColorIndex >= 0 && static_cast<size_t>(avatarAccColorIndex) < sets.size() &&
        sets[static_cast<size_t>(avatarAccColorIndex)].size() >= 4) {
      const auto& set = sets[static_cast<size_t>(avatarAccColorIndex)];
      colors = std::array<Engine::Color, 4>{set[0], set[1], set[2], set[3]};
    }
  }
  // A new root at the marker's pose keeps the model (and its load) after the marker is gone.
  Engine::GameObject* root = Engine::GameObject::Create("AvatarAccessory");
  root->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
  root->transform()->SetLocalScale(transform()->localScale());
  // LoadAccessoryModel calls getAvatarAccessoryModel without testing it, so the check at the top
  // of this method has to stay ahead of this start.
  root->AddComponent<SpawnedContentRoutines>()->StartCoroutine(
      SpawnedContentRoutines::LoadAccessoryModel(root, avatarAccDefID, colors));
}

// The animation name is taken by value because the routine outlives the marker whose field it
// comes from; a reference would dangle after the first wait.
Engine::Routine SpawnedContentRoutines::NPCPlayAnimationWhenFinishedLoading(Engine::Ref<Engine::GameObject> actor,
                                                                            std::string animation) {
  const FeatureNeighbours& env = FeatureNeighbours::Env();
  while (actor && !(env.actorMeshFinishedBuilding && env.actorMeshFinishedBuilding(actor.get()))) co_yield nullptr;
  // The wait also ends when the actor is destroyed, so the actor is tested again before it is
  // used.
  if (actor && env.actorPlayAnim) env.actorPlayAnim(actor.get(), animation, false);
}

Engine::Routine SpawnedContentRoutines::NPCPlayEmoteWhenFinishedLoading(Engine::Ref<Engine::GameObject> actor,
                                                                        std::string emoteDefID) {
  const FeatureNeighbours& env = FeatureNeighbours::Env();
  while (actor && !(env.actorMeshFinishedBuilding && env.actorMeshFinishedBuilding(actor.get()))) co_yield nullptr;
  if (!actor) co_return;
  if (env.actorSetUsesActorUI) env.actorSetUsesActorUI(actor.get(), true);
  // The first emote shows at once and the pause follows it. The actor is tested after each pause,
  // since it may have been destroyed meanwhile.
  while (actor) {
    if (env.actorShowEmote) env.actorShowEmote(actor.get(), AvatarEmoteChartData::GetDefWithDefID(emoteDefID, true));
    const float pause = static_cast<float>(Engine::Random::Range(4, 10));
    co_yield Engine::WaitForSeconds{pause};
  }
}

Engine::Routine SpawnedContentRoutines::LoadAccessoryModel(Engine::Ref<Engine::GameObject> root, std::string accessoryDefID,
                                                           std::optional<std::array<Engine::Color, 4>> colors) {
  const FeatureNeighbours& env = FeatureNeighbours::Env();
  const auto def = AvatarAccessoryChartData::GetDefWithDefID(accessoryDefID, true);
  if (!def) co_return;
  // The result cell is shared between this routine and the callback, so the callback still has a
  // valid place to write if the routine's frame is destroyed before the load answers.
  auto model = std::make_shared<Engine::Ref<Engine::GameObject>>();
  Engine::Routine load = env.getAvatarAccessoryModel(def, [model](Engine::GameObject* loaded) { *model = loaded; });
  // Yielding the load suspends this routine until the load has run, and only then is the cell
  // read.
  co_yield std::move(load);
  // The root can be destroyed during the load, and a failed load can leave the cell empty; in both
  // cases there is nothing to attach. Otherwise the model keeps its local pose under the root and
  // so appears at the marker's place.
  if (!root || !*model) co_return;
  (*model)->transform()->SetParent(root->transform(), false);
  if (colors && env.changeColor) env.changeColor(model->get(), *colors);
}
