/*
 * Callers use the typed templates, which wrap their callback with Typed and pass it to the untyped
 * AddLoad or AddInstantiate in the source file. Those call the process-wide hooks with this
 * collection's target. Only the callback depends on T, so the hooks deal in plain Engine::Object
 * pointers.
 */
#pragma once
// A QRoutineCollection of bundle loads bound to one scene object. The loads go through the
// bundle manager's hooks; until a bundle manager installs them, every load logs an error and
// answers none.
#include <functional>
#include <string>

#include "content/BundleEnums.h"
#include "core/routines/QRoutineCollection.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class BundleDownloadCollection : public QRoutineCollection {
 public:
  using ObjectResult = std::function<void(Engine::Object*)>;
  // What the bundle manager provides: each load starts a QRoutine for the target object.
  struct BundleLoader {
    // Each hook may be left empty, and is tested before it is called.
    std::function<bool(const std::string& bundleId)> bundleExists;
    std::function<QRoutinePtr(Engine::GameObject* target, const std::string& bundleId, ObjectResult result,
                              AssetQualityLevel quality, BundlePriority priority)>
        loadBundledAsset;
    std::function<QRoutinePtr(Engine::GameObject* target, const std::string& bundleId, Engine::Transform* parent,
                              bool active, ObjectResult result, AssetQualityLevel quality, BundlePriority priority)>
        instantiateBundledAsset;
  };
  // Replaces all the hooks at once, for existing collections too; a default-made BundleLoader
  // removes them. The hooks are called in place, so a hook must not replace the loader while it
  // runs.
  static void SetBundleLoader(BundleLoader loader) { Loader() = std::move(loader); }

  explicit BundleDownloadCollection(Engine::GameObject* target) : target_(target) {}

  // T only selects the cast applied to the loaded object. Answers none when no routine was
  // started.
  template <class T>
  QRoutinePtr AddBundleLoad(const std::string& bundleId, std::function<void(T*)> result,
                            AssetQualityLevel quality = AssetQualityLevel::None,
                            BundlePriority priority = BundlePriority::Normal) {
    return AddLoad(bundleId, Typed<T>(std::move(result)), quality, priority);
  }
  template <class T>
  QRoutinePtr AddBundleInstantiate(const std::string& bundleId, Engine::Transform* parent, bool active,
                                   std::function<void(T*)> result, AssetQualityLevel quality = AssetQualityLevel::None,
                                   BundlePriority priority = BundlePriority::Normal) {
    return AddInstantiate(bundleId, parent, active, Typed<T>(std::move(result)), quality, priority);
  }
  // Answers none for a bundle that does not exist, and the result callback is then dropped without
  // being called. Callers that wait for the callback must check the returned routine.
  template <class T>
  QRoutinePtr AddBundleLoadIfExists(const std::string& bundleId, std::function<void(T*)> result,
                                    AssetQualityLevel quality = AssetQualityLevel::None,
                                    BundlePriority priority = BundlePriority::Normal) {
    if (!BundleExists(bundleId)) return nullptr;
    return AddBundleLoad<T>(bundleId, std::move(result), quality, priority);
  }
  // The same check as in AddBundleLoadIfExists, made before anything is instantiated.
  template <class T>
  QRoutinePtr AddBundleInstantiateIfExists(const std::string& bundleId, Engine::Transform* parent, bool active,
                                           std::function<void(T*)> result,
                                           AssetQualityLevel quality = AssetQualityLevel::None,
                                           BundlePriority priority = BundlePriority::Normal) {
    if (!BundleExists(bundleId)) return nullptr;
    return AddBundleInstantiate<T>(bundleId, parent, active, std::move(result), quality, priority);
  }

  Engine::GameObject* target() const { return target_.get(); }

 private:
  static BundleLoader& Loader();
  static bool BundleExists(const std::string& bundleId);
  template <class T>
  static ObjectResult Typed(std::function<void(T*)> result) {
    // An empty callback stays empty, so that a hook can test for it; the wrapper below would look
    // callable and throw when called.
    if (!result) return {};
    // An object that is not a T reaches the callback as nullptr, just as a null object does, so
    // the callback must handle null and cannot tell the two apart.
    return [result = std::move(result)](Engine::Object* o) { result(dynamic_cast<T*>(o)); };
  }
  QRoutinePtr AddLoad(const std::string& bundleId, ObjectResult result, AssetQualityLevel quality,
                      BundlePriority priority);
  QRoutinePtr AddInstantiate(const std::string& bundleId, Engine::Transform* parent, bool active, ObjectResult result,
                             AssetQualityLevel quality, BundlePriority priority);

  // A handle and not a raw pointer: the object is looked up again at each load.
  Engine::Ref<Engine::GameObject> target_;
};
