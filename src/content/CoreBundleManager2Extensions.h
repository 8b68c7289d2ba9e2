/*
 * Forwards loads to CoreBundleManager2 with the scene object moved to the front of the argument
 * list. The class keeps no state and checks nothing itself: ids and handlers are moved on, and the
 * object becomes the reference that groups the load and counts as a user of the bundle. The plain
 * forms answer the QRoutine of the load, the AndWait forms a routine that waits for that QRoutine.
 * Failures come back through the handler as a null pointer, not through the returned value.
 */
#pragma once
// Loads of the second bundle manager with a scene object as the reference object: the object is
// the first argument, the rest as CoreBundleManager2's own forms.
//   CoreBundleManager2Extensions::LoadBundledAsset<Engine::Texture2D>(owner, "ui/icons/star", onIcon);
// MultiBundleElements splits "multi/bundle/path:asset" at its last ':' (at position 1 or later).
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "content/CoreBundleManager2.h"

class CoreBundleManager2Extensions {
 public:
  using EntryHandler = CoreBundleManager2::EntryHandler;

  // T has to be named when the handler is a lambda, since it cannot be deduced through
  // std::function. The manager passes the result through dynamic_cast<T*>, so an asset of another
  // type reaches the handler as null, just like a failed load.
  template <class T>
  static QRoutinePtr LoadBundledAsset(Engine::GameObject* object, std::string bundleId, std::function<void(T*)> handler,
                                      AssetQualityLevel quality = AssetQualityLevel::None,
                                      BundlePriority priority = BundlePriority::Normal, EntryHandler entryHandler = {}) {
    return CoreBundleManager2::LoadBundledAsset<T>(std::move(bundleId), object, std::move(handler), quality, priority,
                                                   std::move(entryHandler));
  }
  // Ends in LoadGlobalAsset, so the entry has the type GlobalAsset. TimeLeft answers -1 for that
  // type, so losing its last user does not start the five-second unload that a LoadAsset entry
  // gets.
  template <class T>
  static QRoutinePtr LoadGlobalBundledAsset(Engine::GameObject* object, std::string bundleId,
                                            std::function<void(T*)> handler,
                                            AssetQualityLevel quality = AssetQualityLevel::None,
                                            BundlePriority priority = BundlePriority::Normal,
                                            EntryHandler entryHandler = {}) {
    return CoreBundleManager2::LoadGlobalAsset<T>(std::move(bundleId), object, std::move(handler), quality, priority,
                                                  std::move(entryHandler));
  }
  // The object and the parent have separate roles and may differ: the object is the reference the
  // load is tied to, the parent is handed on for the copy. The handler receives the copy, not the
  // asset held by the bundle.
  template <class T>
  static QRoutinePtr InstantiateBundledAsset(Engine::GameObject* object, std::string bundleId,
                                             Engine::Transform* parent, bool active, std::function<void(T*)> handler,
                                             AssetQualityLevel quality = AssetQualityLevel::None,
                                             BundlePriority priority = BundlePriority::Normal,
                                             EntryHandler entryHandler = {}) {
    return CoreBundleManager2::InstantiateBundledAsset<T>(std::move(bundleId), object, parent, active,
                                                          std::move(handler), quality, priority,
                                                          std::move(entryHandler));
  }
  // Not a coroutine itself: the inner load call is evaluated as the argument of WaitFor, so the
  // request goes out at the call, before the returned routine first runs. The end of the wait does
  // not tell success; the handler's argument does.
  template <class T>
  static Engine::Routine LoadBundledAssetAndWait(Engine::GameObject* object, std::string bundleId,
                                                 std::function<void(T*)> handler,
                                                 AssetQualityLevel quality = AssetQualityLevel::None,
                                                 BundlePriority priority = BundlePriority::Normal,
                                                 EntryHandler entryHandler = {}) {
    return CoreBundleManager2::LoadBundledAssetAndWait<T>(std::move(bundleId), object, std::move(handler), quality,
                                                          priority, std::move(entryHandler));
  }
  // The request goes out at the call here too, so several calls in a row queue all their loads
  // before the first one is awaited.
  template <class T>
  static Engine::Routine InstantiateBundledAssetAndWait(Engine::GameObject* object, std::string bundleId,
                                                        Engine::Transform* parent, bool active,
                                                        std::function<void(T*)> handler,
                                                        AssetQualityLevel quality = AssetQualityLevel::None,
                                                        BundlePriority priority = BundlePriority::Normal,
                                                        EntryHandler entryHandler = {}) {
    return CoreBundleManager2::InstantiateBundledAssetAndWait<T>(std::move(bundleId), object, parent, active,
                                                                 std::move(handler), quality, priority,
                                                                 std::move(entryHandler));
  }

  // (the text before the last ':', the text after it) when that ':' stands at position 1 or
  // later; otherwise (none, the whole text).
  static std::pair<std::optional<std::string>, std::string> MultiBundleElements(std::string_view text);
};
