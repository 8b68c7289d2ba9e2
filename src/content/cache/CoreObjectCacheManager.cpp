/*
 * Shares assets between scene objects: an entry ties a key to an asset and to the requesters using
 * it. GetCachedObjectOfType answers from the list or loads through CoreBundleManager and adds an
 * entry; GetAndSetCachedTextureOfObject stores a private copy instead. Releasing only removes
 * requesters. The sweep that MStart launches drops entries without live users and unloads the
 * bundles of those marked for it. Two requests for one key may load side by side and each add an
 * entry, which the sweep later merges.
 */
#include "content/cache/CoreObjectCacheManager.h"

#include <algorithm>
#include <memory>

#include "content/CoreBundleManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "util/TextUtf16.h"

namespace {

// The search resumes after the inserted text, so this is a single pass: "a///b" with "//" to "/"
// becomes "a//b". `from` must not be empty, as an empty text matches everywhere and the loop would
// not end.
void CacheReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The names become part of the cache key, so two qualities of one asset are separate entries.
const char* QualityName(AssetQualityLevel quality) {
  switch (quality) {
    case AssetQualityLevel::None: return "None";
    case AssetQualityLevel::Low: return "Low";
    case AssetQualityLevel::Medium: return "Medium";
    case AssetQualityLevel::High: return "High";
  }
  return "None";
}

bool Lists(const std::vector<Engine::Ref<Engine::GameObject>>& users, const Engine::GameObject* requester) {
  return std::any_of(users.begin(), users.end(), [&](const auto& u) { return u.get() == requester; });
}

void LogMissingRequester() { Dbg::LogError("Object cache: the requester reference is missing"); }

// A private copy of an asset: templates, textures and sprites can be copied.
Engine::Object* CopyOf(Engine::Object* source) {
  if (auto* object = dynamic_cast<Engine::GameObject*>(source)) return Engine::GameObject::Instantiate(*object);
  if (auto* texture = dynamic_cast<Engine::Texture2D*>(source)) return Engine::Asset::Make<Engine::Texture2D>(*texture);
  if (auto* sprite = dynamic_cast<Engine::Sprite*>(source)) return Engine::Asset::Make<Engine::Sprite>(*sprite);
  // Other types, and a null source, give null, which the caller reports as not copyable.
  return nullptr;
}

}  // namespace

// Builds the key that both storing and releasing must use. For a type with the full name
// "Engine.Texture2D" at Low quality, "/Actors/Hero/" becomes "actors/hero.texture2dlow". The
// trailing slash is cut only when there was a leading one, and "Engine" is removed from the path
// part as well as the type name.
std::string CoreObjectCacheManager::GetStoredBundleID(std::string_view bundleId, AssetQualityLevel quality,
                                                      const Engine::TypeInfo& type) {
  std::string key(bundleId);
  if (!key.empty() && key.front() == '/') {
    key.erase(0, 1);
    if (!key.empty() && key.back() == '/') key.pop_back();
  }
  key += type.fullName;
  CacheReplaceAll(key, "//", "/");
  CacheReplaceAll(key, "Engine", "");
  key += QualityName(quality);
  return TextUtf16::ToLowerInvariant(key);
}

// Returns the first match, which is the one used while duplicates exist. The pointer is good only
// until the list changes, so do not hold it across a co_yield.
CoreObjectCacheManager::CachedObject* CoreObjectCacheManager::Find(std::string_view key) {
  for (CachedObject& entry : _cachedObjects)
    if (entry.bundleID == key) return &entry;
  return nullptr;
}

Engine::Routine CoreObjectCacheManager::GetCachedObjectOfType(std::string bundleId, const Engine::TypeInfo& type,
                                                              Engine::GameObject* requester, BundleLoadType loadType,
                                                              BundleQueue queue, ObjectCallback callback,
                                                              AssetQualityLevel quality, std::string priorBundleId,
                                                              bool manualBundleUnload) {
  // The manager and requester go in as Refs so the routine can notice their end after a wait. The
  // type goes in as an address, so the TypeInfo must outlive the routine.
  return RequestRoutine(Engine::Ref<CoreObjectCacheManager>(this), std::move(bundleId), &type,
                        Engine::Ref<Engine::GameObject>(requester), loadType, queue, std::move(callback), quality,
                        std::move(priorBundleId), manualBundleUnload);
}

Engine::Routine CoreObjectCacheManager::RequestRoutine(Engine::Ref<CoreObjectCacheManager> self, std::string bundleId,
                                                       const Engine::TypeInfo* type,
                                                       Engine::Ref<Engine::GameObject> requester,
                                                       BundleLoadType loadType, BundleQueue queue,
                                                       ObjectCallback callback, AssetQualityLevel quality,
                                                       std::string priorBundleId, bool manualBundleUnload) {
  // Ends without calling back, unlike a failed load, which calls back with null.
  if (!requester || !self) {
    LogMissingRequester();
    co_return;
  }
  // Only takes the requester off the old entry, which stays until the next sweep. If old and new
  // keys are equal, the lookup below still finds the entry and adds the requester again.
  if (!priorBundleId.empty()) self->ClearCachedObject(priorBundleId, quality, *type, requester.get());
  const std::string key = GetStoredBundleID(bundleId, quality, *type);
  if (CachedObject* entry = self->Find(key)) {
    if (!Lists(entry->sceneObjectReferences, requester.get())) entry->sceneObjectReferences.emplace_back(requester.get());
    if (callback) {
      Engine::Object* object = entry->objectReference.get();
      // An entry whose object has gone, or is not of the requested type, answers null.
      callback(object && object->GetType().Is(*type) ? object : nullptr);
      co_return;
    }
  }
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  GCR* runner = GCR::instance();
  // Shared with the handler: the load runs on the global runner and may outlive this routine.
  auto loaded = std::make_shared<Engine::Ref<Engine::Object>>();
  if (bundles && runner) {
    Engine::Coroutine load = runner->StartCoroutine(bundles->LoadBundledAssetOfType(
        bundleId, *type, [loaded](Engine::Object* o) { *loaded = o; }, loadType, queue, quality, false,
        manualBundleUnload));
    co_yield load;
  } else {
    Dbg::LogError("Object cache: no bundle manager to load " + bundleId);
  }
  // The manager may have been destroyed during the wait; its list must not be touched then, and
  // the callback is not called.
  if (!self) co_return;
  Engine::Object* object = loaded->get();
  // If the requester vanished during the load, no entry is added, as nobody would be using it. The
  // callback still receives the object.
  if (object && requester) {
    CachedObject entry;
    entry.bundleID = key;
    entry.objectReference = object;
    entry.sceneObjectReferences.emplace_back(requester.get());
    // Kept along with the path, load type and quality because the sweep needs them to unload the
    // bundle later.
    entry.manualUnload = manualBundleUnload;
    entry.bundleLoadType = loadType;
    entry.bundlePath = bundleId;
    entry.qualityLevel = quality;
    self->_cachedObjects.push_back(std::move(entry));
  }
  if (callback) callback(object);
}

// Has no wait inside, so the body runs in one uninterrupted step and the raw pointers need to hold
// only until then.
Engine::Routine CoreObjectCacheManager::GetAndSetCachedTextureOfObject(Engine::Object* source,
                                                                       Engine::GameObject* requester,
                                                                       ObjectCallback callback) {
  if (!requester) {
    LogMissingRequester();
    co_return;
  }
  if (!source) {
    Dbg::LogError("inObject is NULL for " + requester->name());
    co_return;
  }
  // Not built by GetStoredBundleID: the name keeps its case and gets no type or quality, so
  // sources with the same name share the first copy.
  const std::string key = std::string(kForcedCachedPrefix) + source->name();
  if (CachedObject* entry = Find(key)) {
    if (!Lists(entry->sceneObjectReferences, requester)) entry->sceneObjectReferences.emplace_back(requester);
    if (callback) {
      callback(entry->objectReference.get());
      co_return;
    }
  }
  Engine::Object* copy = CopyOf(source);
  if (!copy) {
    Dbg::LogError("Object cache: cannot copy " + source->name());
    if (callback) callback(nullptr);
    co_return;
  }
  CachedObject entry;
  entry.bundleID = key;
  entry.forceCachedTexture = true;
  entry.objectReference = copy;
  entry.sceneObjectReferences.emplace_back(requester);
  _cachedObjects.push_back(std::move(entry));
  if (callback) callback(copy);
}

void CoreObjectCacheManager::ClearCachedObject(std::string_view bundleId, AssetQualityLevel quality,
                                               const Engine::TypeInfo& type, Engine::GameObject* requester) {
  const std::string key = GetStoredBundleID(bundleId, quality, type);
  // Goes on after a match, because duplicates of the key may each list the requester. The entries
  // themselves stay for the sweep.
  for (CachedObject& entry : _cachedObjects) {
    if (entry.bundleID != key) continue;
    auto& users = entry.sceneObjectReferences;
    const auto at = std::find_if(users.begin(), users.end(), [&](const auto& u) { return u.get() == requester; });
    if (at != users.end()) users.erase(at);
  }
}

// Releases the requester from every entry, whatever the key.
void CoreObjectCacheManager::ClearCachedObject(Engine::GameObject* requester) {
  for (auto entry = _cachedObjects.rbegin(); entry != _cachedObjects.rend(); ++entry)
    std::erase_if(entry->sceneObjectReferences, [&](const auto& u) { return u.get() == requester; });
}

void CoreObjectCacheManager::DestroyForcedCachedObject(CachedObject& entry) {
  // Limits this to copies the cache made itself; assets loaded from bundles are left alone.
  if (!entry.forceCachedTexture) return;
  if (Engine::Object* object = entry.objectReference.get()) Engine::Object::Destroy(object);
}

// Merges at most one duplicate into the entry at `index`, which keeps its own object and settings
// and gains the other's users without repeats. It returns right after the erase, since the indices
// have shifted.
void CoreObjectCacheManager::FixDuplicateCache(size_t index) {
  if (index >= _cachedObjects.size()) return;
  // Copied, not referenced, because the erase below may move the entry.
  const std::string key = _cachedObjects[index].bundleID;
  for (size_t other = 0; other < _cachedObjects.size(); ++other) {
    if (other == index || _cachedObjects[other].bundleID != key) continue;
    std::vector<Engine::Ref<Engine::GameObject>> users = std::move(_cachedObjects[other].sceneObjectReferences);
    auto& survivor = _cachedObjects[index].sceneObjectReferences;
    for (auto& user : users)
      if (!Lists(survivor, user.get())) survivor.push_back(std::move(user));
    _cachedObjects.erase(_cachedObjects.begin() + static_cast<std::ptrdiff_t>(other));
    return;
  }
}

void CoreObjectCacheManager::SweepOnce() {
  FixDuplicateCache(_fixDuplicateCache);
  // One index is checked for duplicates per sweep: with three entries the cursor goes 0, 1, 2, 0.
  // An empty list puts it back to 0.
  ++_fixDuplicateCache;
  if (_fixDuplicateCache >= _cachedObjects.size()) _fixDuplicateCache = 0;
  // Runs backwards so that erasing an entry does not shift those still to be visited.
  for (size_t i = _cachedObjects.size(); i-- > 0;) {
    CachedObject& entry = _cachedObjects[i];
    auto& users = entry.sceneObjectReferences;
    for (size_t u = users.size(); u-- > 0;)
      if (!users[u]) users.erase(users.begin() + static_cast<std::ptrdiff_t>(u));
    // An entry without its object is of no use to its requesters, so it is emptied and dropped
    // below.
    if (!entry.objectReference) users.clear();
    if (!users.empty()) continue;
    // Must come before the erase, since the path, quality and load type are read from the entry.
    // Without a bundle manager the entry is dropped with no unload.
    if (entry.manualUnload)
      if (CoreBundleManager* bundles = CoreBundleManager::coreInstance())
        bundles->UnloadAssetBundle(entry.bundlePath, entry.qualityLevel, entry.bundleLoadType, true);
    _cachedObjects.erase(_cachedObjects.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Static and holding a Ref, so after each wait it can test whether the manager still exists and
// end if not.
Engine::Routine CoreObjectCacheManager::CacheRoutine(Engine::Ref<CoreObjectCacheManager> self) {
  while (self) {
    self->SweepOnce();
    co_yield nullptr;
  }
}

void CoreObjectCacheManager::MStart() {
  CoreManagerBase::MStart();
  StartCoroutine(CacheRoutine(Engine::Ref<CoreObjectCacheManager>(this)));
}

// Empties the list without unloading bundles or destroying assets. A load still under way finds
// its manager gone and adds nothing.
void CoreObjectCacheManager::MOnDestroy() {
  CoreManagerBase::MOnDestroy();
  for (CachedObject& entry : _cachedObjects) {
    entry.objectReference = nullptr;
    entry.sceneObjectReferences.clear();
  }
  _cachedObjects.clear();
}
