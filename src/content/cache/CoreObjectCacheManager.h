#pragma once
// The object cache: hands bundled assets to the scene objects that show them and remembers which
// of those requesters still use each asset. A second request for the same asset is answered at
// once; an entry goes at the first sweep (one frame) after its last requester was destroyed or
// released it, and only then, for entries that asked for it, is its bundle unloaded. The cache
// loads through the bundle manager and never destroys a loaded asset itself.
//
//   co_yield ObjectCacheManager::instance()->GetCachedObject<Engine::Texture2D>(
//       "/Images/Crests/Gold/", gameObject(), BundleLoadType::LoadAsset, BundleQueue::UI,
//       [this](Engine::Texture2D* t) { Show(t); });
//
// Keys: the bundle id without one leading and one trailing "/", the asset type's name and the
// quality's name, in lower case ("/Den/Items/Chair/" and "den/items/chair" share one entry).
// Threads: main thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/BundleEnums.h"
#include "core/CoreManagerBase.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
struct TypeInfo;
}  // namespace Engine

class CoreObjectCacheManager : public CoreManagerBase<CoreObjectCacheManager> {
  KVRT_TYPE(CoreObjectCacheManager, CoreManagerBase<CoreObjectCacheManager>, "CoreObjectCacheManager")

 public:
  using ObjectCallback = std::function<void(Engine::Object*)>;

  struct CachedObject {
    std::string bundleID;
    bool forceCachedTexture = false;
    Engine::Ref<Engine::Object> objectReference;
    std::vector<Engine::Ref<Engine::GameObject>> sceneObjectReferences;
    bool manualUnload = false;
    BundleLoadType bundleLoadType = BundleLoadType::LoadAsset;
    std::string bundlePath;
    AssetQualityLevel qualityLevel = AssetQualityLevel::None;
  };

  CoreObjectCacheManager() = default;
  CoreObjectCacheManager(const CoreObjectCacheManager& other) : CoreManagerBase(other) {}

  static std::string GetStoredBundleID(std::string_view bundleId, AssetQualityLevel quality, const Engine::TypeInfo& type);

  // Delivers the asset to the callback (loading it when not cached) and records the requester.
  // `priorBundleId` (when not empty) is released for the requester first, at the same quality
  // and type.
  template <class T>
  Engine::Routine GetCachedObject(std::string bundleId, Engine::GameObject* requester, BundleLoadType loadType,
                                  BundleQueue queue, std::function<void(T*)> callback,
                                  AssetQualityLevel quality = AssetQualityLevel::None, std::string priorBundleId = {},
                                  bool manualBundleUnload = false) {
    return GetCachedObjectOfType(std::move(bundleId), T::StaticType(), requester, loadType, queue,
                                 Erase<T>(std::move(callback)), quality, std::move(priorBundleId), manualBundleUnload);
  }
  Engine::Routine GetCachedObjectOfType(std::string bundleId, const Engine::TypeInfo& type, Engine::GameObject* requester,
                                        BundleLoadType loadType, BundleQueue queue, ObjectCallback callback,
                                        AssetQualityLevel quality, std::string priorBundleId, bool manualBundleUnload);
  // A private copy of `source`, cached under "*ForcedCache*" + its name.
  template <class T>
  Engine::Routine GetAndSetCachedTexture(T* source, Engine::GameObject* requester, std::function<void(T*)> callback) {
    return GetAndSetCachedTextureOfObject(source, requester, Erase<T>(std::move(callback)));
  }
  Engine::Routine GetAndSetCachedTextureOfObject(Engine::Object* source, Engine::GameObject* requester,
                                                 ObjectCallback callback);

  void ClearCachedObject(std::string_view bundleId, AssetQualityLevel quality, const Engine::TypeInfo& type,
                         Engine::GameObject* requester);
  void ClearCachedObject(Engine::GameObject* requester);
  static void DestroyForcedCachedObject(CachedObject& entry);
  // Merges the first other entry with the key of entry `index` into it.
  void FixDuplicateCache(size_t index);
  // One sweep: a merge step, then entries without users go.
  void SweepOnce();

  const std::vector<CachedObject>& cachedObjects() const { return _cachedObjects; }

  void MStart() override;
  void MOnDestroy() override;

  static constexpr std::string_view kForcedCachedPrefix = "*ForcedCache*";

 private:
  template <class T>
  static ObjectCallback Erase(std::function<void(T*)> callback) {
    if (!callback) return {};
    return [c = std::move(callback)](Engine::Object* o) { c(dynamic_cast<T*>(o)); };
  }
  static Engine::Routine CacheRoutine(Engine::Ref<CoreObjectCacheManager> self);
  static Engine::Routine RequestRoutine(Engine::Ref<CoreObjectCacheManager> self, std::string bundleId,
                                        const Engine::TypeInfo* type, Engine::Ref<Engine::GameObject> requester,
                                        BundleLoadType loadType, BundleQueue queue, ObjectCallback callback,
                                        AssetQualityLevel quality, std::string priorBundleId, bool manualBundleUnload);
  // The first entry of `key`, or none.
  CachedObject* Find(std::string_view key);

  std::vector<CachedObject> _cachedObjects;
  size_t _fixDuplicateCache = 0;
};
