// Den items placed in a game's scene and the game's splash picture (MiniGameBase).
#include <memory>
#include <string>
#include <utility>

#include "content/BundleEnums.h"
#include "content/CoreBundleManager.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/ImageDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "minigames/framework/MiniGameBase.h"

#include <functional>
#include <string>
#include "util/CoreSceneObjectExtensions.h"

namespace {

// The highest layer a placed den item can be given. A layer outside 0 to 31 is not applied, so
// passing -1 leaves the model with the layers it was loaded with.
constexpr int32_t kDenItemTopLayer = 31;

}  // namespace

// Tests every def id of the chart, so the cost grows with the chart and the result keeps the
// chart's id order. Ids without a def are skipped, and an unmatched type gives an empty list.
std::vector<std::shared_ptr<DenAccessoryDef>> MiniGameBase::GetDenAccessoryList(int32_t itemType) {
  std::vector<std::shared_ptr<DenAccessoryDef>> items;
  for (const std::string& id : DenAccessoryChartData::GetDefIDs())
    if (auto def = DenAccessoryChartData::GetDefWithDefID(id, false); def && static_cast<int32_t>(def->itemType) == itemType)
      items.push_back(std::move(def));
  return items;
}

// The id is taken by value because the routine still needs it for its error message after the
// wait, when a caller's string could be gone.
Engine::Routine MiniGameBase::InstanceDenAccessoryObject(std::string denItemDefId, Engine::Transform* parent,
                                                         int32_t layer, Engine::Vector3 localPosition,
                                                         Engine::Vector3 localEulerAngles, Engine::Vector3 localScale) {
  const auto def = DenAccessoryChartData::GetDefWithDefID(denItemDefId, false);
  if (!def) {
    Dbg::LogError("MiniGame: no den item def with id " + denItemDefId + "; nothing placed");
    co_return;
  }
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  if (!bundles) {
    Dbg::LogError("MiniGame: no bundle manager to load den item " + denItemDefId);
    co_return;
  }
  // The load can take many frames, so the parent is held as a Ref and resolved again only once the
  // model is there.
  const Engine::Ref<Engine::Transform> parentRef(parent);
  // The callback and the routine share this box. Shared ownership keeps the callback's write valid
  // even if the routine has ended by then.
  auto made = std::make_shared<Engine::Ref<Engine::Object>>();
  // The path and the answer are named before the wait: temporaries of a suspending expression
  // are not kept whole across the suspension by this compiler.
  const std::string path = "DenAccessories/" + def->bundleID + "/Model/";
  std::function<void(Engine::Object*)> loaded = [made](Engine::Object* o) { *made = o; };
  co_yield bundles->LoadBundledAssetOfType(path, Engine::GameObject::StaticType(), loaded, BundleLoadType::InstantiateAsset,
                                           BundleQueue::DenItemMesh, AssetQualityLevel::Low, false, false);
  // A load that delivered nothing and one that delivered another kind of object both give null
  // here and end the same way.
  auto* model = dynamic_cast<Engine::GameObject*>(made->get());
  if (!model) {
    Dbg::LogError("MiniGame: the model of den item " + denItemDefId + " did not load; nothing placed");
    co_return;
  }
  Engine::Transform* t = model->transform();
  // Parenting comes before the local position, rotation and scale, so the values passed in are the
  // last word and are measured from the parent.
  t->SetParent(parentRef.get(), false);
  t->SetLocalPosition(localPosition);
  t->SetLocalRotation(Engine::Quaternion::Euler(localEulerAngles));
  t->SetLocalScale(localScale);
  if (layer >= 0 && layer <= kDenItemTopLayer) CoreSceneObjectExtensions::SetLayerRecursively(model, layer);
}

// Waits until the game's def is set, then calls the action once, with the texture or with null.
Engine::Routine MiniGameBase::GetGameSplashImageFromBundle(std::function<void(Engine::Texture*)> action) {
  while (!miniGameDef) co_yield nullptr;
  const auto image = ImageChartData::GetDefWithDefID(miniGameDef->imageRef, false);
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  if (!image || !cache) {
    // The action still hears of the end: without a picture.
    if (!image) Dbg::LogError("ImageDef is missing from MiniGame: " + miniGameDef->defName);
    if (action) action(nullptr);
    co_return;
  }
  auto texture = std::make_shared<Engine::Ref<Engine::Texture>>();
  // Kept apart from the texture because a null texture is also an answer: waiting on the texture
  // itself would never end after a failed load.
  auto done = std::make_shared<bool>(false);
  // With no runner the load cannot start, so the flag is set at once and the action gets an empty
  // result instead of an endless wait.
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(cache->GetCachedObject<Engine::Texture>(
        image->bundleID, gameObject(), BundleLoadType::LoadAsset, BundleQueue::UI,
        [texture, done](Engine::Texture* loaded) {
          *texture = loaded;
          *done = true;
        },
        AssetQualityLevel::None));
  else
    *done = true;
  while (!*done) co_yield nullptr;
  if (action) action(texture->get());
}
