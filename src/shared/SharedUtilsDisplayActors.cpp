// Display avatars and pets: actors standing in windows under a UI parent in their def's pose,
// the dais angle, their particles once dressed, and the clothing model that fits one animal.
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/AvatarAccessoryDataObject.h"
#include "content/CoreBundleManager.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/PurchasedItemInfo.h"
#include "social/PackManager.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

// Display actors are created far below the scene, moved under a UI parent, posed from their def
// and put on the parent's layer, with their effects switched off. SpawnPet and SpawnAvatar take
// their creators from ItemRulesEnv() and hand the actor to a callback only while the parent still
// exists. The accessory half works in two loads: a data asset first, from which the variant for
// the animal is picked, then the model at the path built from it. Parents, actors and cache
// objects are held as Ref, since they can be destroyed while a routine waits.
const Vector3 kSpawnPosition{0, -10000, 0};

// Height always comes from the def, while useUIPosition decides about x and z: a def position of
// (2, 5, 3) gives (0, 5, 0) without it. Without useUIRotation the actor gets a fixed turn of 150
// degrees about y. A def that is not an AvatarDef leaves the transform as it was.
void ApplyUIPose(Transform* t, const ActorInfo& record, bool useUIRotation, bool useUIPosition) {
  const auto* def = dynamic_cast<const AvatarDef*>(record.def.get());
  if (!def) return;
  const Vector3 at = def->uiPosition;
  t->SetLocalPosition(Vector3{useUIPosition ? at.x : 0, at.y, useUIPosition ? at.z : 0});
  t->SetLocalEulerAngles(useUIRotation ? def->uiRotation : Vector3{0, 150, 0});
  const auto* pet = dynamic_cast<const PetInfo*>(&record);
  t->SetLocalScale(AvatarChartData::GetAvatarUIScale(*def, pet ? std::optional<int32_t>(pet->level()) : std::nullopt));
}

// Under the parent, posed, on the parent's layer.
void PlaceUnder(ActorBase& actor, Transform* parent, const ActorInfo& record, bool useUIRotation, bool useUIPosition) {
  Transform* t = actor.transform();
  // The parent must be set first, since the pose is written in local values that count from it.
  t->SetParent(parent);
  ApplyUIPose(t, record, useUIRotation, useUIPosition);
  CoreTransformExtensions::SetLayer(t, parent->gameObject()->layer());
}

// One asset of the path through the cache object's claim (quality None) or straight from the
// bundle manager (quality Low), on the global runner; `out` may outlive the caller.
Engine::Routine LoadAccessoryAsset(std::string path, const Engine::TypeInfo& type, Ref<GameObject> cacheObject,
                                   std::shared_ptr<Ref<Engine::Object>> out) {
  // A missing runner, cache or bundle manager ends the routine with `out` still null, which
  // callers treat as a failed load.
  GCR* runner = GCR::instance();
  if (!runner) co_return;
  auto keep = [out](Engine::Object* loaded) { *out = loaded; };
  Engine::Routine load;
  if (cacheObject.get()) {
    CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
    if (!cache) co_return;
    load = cache->GetCachedObjectOfType(std::move(path), type, cacheObject.get(), BundleLoadType::LoadAsset,
                                        BundleQueue::AvatarNetworkAcc, std::move(keep), AssetQualityLevel::None, {},
                                        false);
  } else {
    CoreBundleManager* bundles = CoreBundleManager::coreInstance();
    if (!bundles) co_return;
    load = bundles->LoadBundledAssetOfType(std::move(path), type, std::move(keep), BundleLoadType::LoadAsset,
                                           BundleQueue::AvatarNetworkAcc, AssetQualityLevel::Low, false, false);
  }
  Engine::Coroutine started = runner->StartCoroutine(std::move(load));
  co_yield started;
}

// The variant of the data for the fitting animal; "" without a matching entry.
std::string VariantFor(const Engine::Object* data, const std::string& animalID, const std::string& fittingID) {
  // With an empty animalID the first entry wins, whichever animal it is for. Otherwise the first
  // entry for fittingID does; foot data is matched by avatar only, clothing by avatar or pet.
  const bool anyAnimal = animalID.empty();
  if (const auto* feet = dynamic_cast<const AvatarAccessoryFootDataObject*>(data)) {
    for (const auto& entry : feet->perAvatarSettings)
      if (anyAnimal || entry.avatarID == fittingID) return entry.backBundleID;
  } else if (const auto* clothing = dynamic_cast<const AvatarAccessoryDataObject*>(data)) {
    for (const auto& entry : clothing->perAvatarSettings)
      if (anyAnimal || entry.avatarID == fittingID || entry.petID == fittingID) return entry.bundleID;
  }
  return {};
}

}  // namespace

Engine::Routine SharedUtils::SpawnPet(std::shared_ptr<PetInfo> pet, Ref<Transform> parent, bool useUIRotation,
                                      bool useUIPosition, std::function<void(ActorBase*)> onActor) {
  const auto& create = ItemRulesEnv().createAvatarAndWait;
  // A pet that cannot be made is reported as a null actor, but only to a caller whose parent is
  // still there.
  if (!pet || !create) {
    if (onActor && parent) onActor(nullptr);
    co_return;
  }
  auto ready = [pet, parent, useUIRotation, useUIPosition, onActor](ActorBase* actor) {
    Transform* live = parent.get();
    // With the parent gone nobody would own the actor, so it is destroyed here and onActor is not
    // called.
    if (!live) {
      if (actor) Engine::Object::Destroy(actor->gameObject());
      return;
    }
    if (actor) {
      PlaceUnder(*actor, live, *pet, useUIRotation, useUIPosition);
      CoreTransformExtensions::SetActiveFXRecursively(actor->transform(), false);
    }
    if (onActor) onActor(actor);
  };
  co_yield create("37507", pet, kSpawnPosition, Engine::Quaternion::identity(), std::move(ready), false);
}

Engine::Routine SharedUtils::SpawnAvatar(std::shared_ptr<ActorInfo> record, Ref<Transform> parent, bool useUIRotation,
                                         bool useUIPosition, std::function<void(ActorBase*)> onActor) {
  const auto& create = ItemRulesEnv().createAvatarNow;
  // The actor is placed in the same pass that creates it, while onActor waits for the finish
  // handler. A missing record, creator or actor ends quietly, without a callback.
  if (!record || !create) co_return;
  // The actor is known only once created; the handler may come in any later frame.
  auto made = std::make_shared<Ref<ActorBase>>();
  auto finished = [made, parent, onActor](const std::shared_ptr<ActorInfo>&) {
    ActorBase* actor = made->get();
    if (!actor) return;
    if (!parent) {
      Engine::Object::Destroy(actor->gameObject());
      return;
    }
    if (onActor) onActor(actor);
  };
  ActorBase* actor = create("22119", record, kSpawnPosition, Engine::Quaternion::identity(), std::move(finished), nullptr);
  *made = actor;
  Transform* live = parent.get();
  // If the parent is gone already, the actor stays at the spawn position until the finish handler
  // destroys it.
  if (!actor || !live) co_return;
  PlaceUnder(*actor, live, *record, useUIRotation, useUIPosition);
  actor->UpdateAccessoriesFromInfo();
  CoreTransformExtensions::SetActiveFXRecursively(actor->transform(), false);
}

void SharedUtils::SetDaisRotation(Transform* transform, const AvatarDef& def, bool includeUIRotation) {
  if (!transform) return;
  // The dais angle is added to the def's y turn: uiDaisRotation 30 and uiRotation (10, 150, 0)
  // give (10, 180, 0), or (0, 30, 0) when the UI rotation is left out.
  const Vector3 r = def.uiRotation;
  transform->SetLocalEulerAngles(includeUIRotation ? Vector3{r.x, def.uiDaisRotation + r.y, r.z}
                                                   : Vector3{0, def.uiDaisRotation, 0});
}

// Looks once a frame whether the accessories are built, since particles that come with them would
// miss an earlier stop. The actor is tested anew on each pass, so destroying it ends the wait.
Engine::Routine SharedUtils::AdjustAvatarParticles(Ref<ActorBase> actor) {
  // An actor without a body has nothing left to build.
  while (actor && actor->Mesh() && !actor->Mesh()->finishedBuildingAccessories) co_yield nullptr;
  ActorBase* live = actor.get();
  if (!live) co_return;
  for (Engine::ParticleSystem* particles : live->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(false))
    particles->Stop();
}

// Follows one step only: the fitting animal's own fittingAvatarDefId is not looked up. An invalid
// id, an unknown animal or one without a valid fitting id comes back unchanged, so the caller
// needs no special case.
std::string SharedUtils::GetFittingAvatarDefId(const std::string& animalDefID) {
  if (!BaseDef::isValidDefID(animalDefID)) return animalDefID;
  std::shared_ptr<AvatarDef> def = AvatarChartData::GetDefWithDefID(animalDefID, false);
  if (!def) def = PetChartData::GetDefWithDefID(animalDefID, false);
  if (def && BaseDef::isValidDefID(def->fittingAvatarDefId)) return def->fittingAvatarDefId;
  return animalDefID;
}

Engine::Routine SharedUtils::GetAvatarAccessoryModelPath(std::string accessoryDefID,
                                                         std::function<void(const std::string&)> onPath,
                                                         std::string animalDefID, Ref<GameObject> cacheObject) {
  // onPath is called only on success; on a bad id, an unknown def or a failed data load the
  // routine just ends.
  if (!BaseDef::isValidDefID(accessoryDefID)) co_return;
  const auto def = AvatarAccessoryChartData::GetDefWithDefID(accessoryDefID, false);
  if (!def) {
    Dbg::LogError("AvatarAccessoryDef is NULL: " + accessoryDefID);
    co_return;
  }
  const std::string bundlePath = "AvatarAccessories" + GetProperBundleID(def->bundleID);
  const std::string dataPath = bundlePath + "/Data/";
  // Noted before the load, because afterwards a null cacheObject could mean either that none was
  // given or that it was destroyed.
  const bool viaCache = cacheObject.get() != nullptr;
  auto data = std::make_shared<Ref<Engine::Object>>();
  co_yield LoadAccessoryAsset(dataPath, Engine::DataAsset::StaticType(), cacheObject, data);
  // A cache object destroyed during the load: its claim went with it.
  if (!data->get() || (viaCache && !cacheObject)) {
    Dbg::LogError("Unable to find cData for: " + dataPath);
    co_return;
  }
  // The unresolved animalDefID goes along because its being empty means any animal to VariantFor.
  // For a bundlePath of "AvatarAccessories/Hat" and the variant "Wolf", onPath gets
  // "AvatarAccessories/Hat/Wolf/Model_HQ/".
  const std::string variant = VariantFor(data->get(), animalDefID, GetFittingAvatarDefId(animalDefID));
  if (onPath) onPath(bundlePath + "/" + variant + "/Model_HQ/");
}

Engine::Routine SharedUtils::GetAvatarAccessoryModel(std::string accessoryDefID,
                                                     std::function<void(GameObject*)> onModel, std::string animalDefID,
                                                     Ref<GameObject> cacheObject) {
  auto path = std::make_shared<std::string>();
  if (GCR* runner = GCR::instance()) {
    Engine::Coroutine started = runner->StartCoroutine(GetAvatarAccessoryModelPath(
        std::move(accessoryDefID), [path](const std::string& found) { *path = found; }, std::move(animalDefID),
        cacheObject));
    co_yield started;
  }
  const bool viaCache = cacheObject.get() != nullptr;
  auto model = std::make_shared<Ref<Engine::Object>>();
  co_yield LoadAccessoryAsset(*path, GameObject::StaticType(), cacheObject, model);
  // The loaded asset itself goes to onModel, not an instance of it. An asset that is not a
  // GameObject counts as not found.
  auto* templ = dynamic_cast<GameObject*>(model->get());
  if (!templ || (viaCache && !cacheObject)) {
    Dbg::LogError("modelObject NOT FOUND for " + *path);
    co_return;
  }
  if (onModel) onModel(templ);
}

SharedUtils::ModelEnvironment SharedUtils::DefaultModelEnvironment() {
  ModelEnvironment env;
  // Adapts a GameObject callback to the ActorBase one of the spawners; a null actor stays a null
  // object, so a failure is passed on.
  auto toObject = [](std::function<void(GameObject*)> onObject) {
    return [onObject = std::move(onObject)](ActorBase* actor) {
      if (onObject) onObject(actor ? actor->gameObject() : nullptr);
    };
  };
  env.spawnPet = [toObject](std::shared_ptr<PetInfo> pet, Transform* parent, bool rotation, bool position,
                            std::function<void(GameObject*)> onObject) {
    // The raw parent is wrapped in a Ref at once, so that its destruction during the spawn is
    // noticed.
    return SpawnPet(std::move(pet), Ref<Transform>(parent), rotation, position, toObject(std::move(onObject)));
  };
  env.spawnAvatar = [toObject](std::shared_ptr<AvatarInfo> avatar, Transform* parent, bool rotation, bool position,
                               std::function<void(GameObject*)> onObject) {
    return SpawnAvatar(std::move(avatar), Ref<Transform>(parent), rotation, position, toObject(std::move(onObject)));
  };
  env.localPlayerHasPack = [] { return PackManager::MyPack() != nullptr; };
  env.handlePackMerchItem = [](PurchasedItemInfo* record, GameObject* model, const PurchasableDef* def) {
    HandlePackMerchItem(record, model, def);
  };
  env.handleCustomAccessoryItem = [](PurchasedItemInfo* record, GameObject* model, const PurchasableDef* def) {
    HandleCustomAccessoryItem(record, model, def);
  };
  return env;
}
