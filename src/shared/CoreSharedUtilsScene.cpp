// CoreSharedUtils: activation, copies of templates and components, hierarchy clean-up, the
// deferred unloading of unreferenced assets, image paths and pixels, the device class and the
// UI root height.
#include <algorithm>
#include <exception>

#include "content/cache/CoreObjectCacheManager.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/ImageDef.h"
#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Color.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/LoadedObjects.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "util/InvariantNumber.h"
#include "core/CorePlatformUtils.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// Handle of the loop that serves the two request flags below. ClearAssets starts it on demand.
Engine::Coroutine gClearAssetsLoop;
// Raised by ClearAssets and lowered by the loop once served, so several requests before its next
// step end in one unload.
bool gClearAssets = false;
bool gGarbageCollect = false;
// -1 means not looked up yet; see rootResolution.
int32_t gRootResolution = -1;

constexpr const char* kSpawnNull = "********* Trying to spawn null object!";

// The audio source's members a copy leaves alone.
bool SkippedProperty(std::string_view name) {
  // Compared by exact name on whatever type is being copied, so a property of another component
  // with one of these names is left out too.
  return name == "minVolume" || name == "maxVolume" || name == "rolloffFactor";
}

}  // namespace

const Engine::Vector3 CoreSharedUtils::Zero{0, 0, 0};
const Engine::Vector3 CoreSharedUtils::One{1, 1, 1};
const Engine::Quaternion CoreSharedUtils::Identity = Engine::Quaternion::identity();

// --- activation ---

void CoreSharedUtils::SetActive(Engine::GameObject* object, bool active) {
  // The engine call is skipped when the object's own flag already has the wanted value.
  if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

void CoreSharedUtils::SetActive(Engine::Transform* transform, bool active) {
  if (transform != nullptr) SetActive(transform->gameObject(), active);
}

void CoreSharedUtils::SetActive(const std::vector<Engine::Transform*>& transforms, bool active) {
  for (Engine::Transform* t : transforms) SetActive(t, active);
}

// Null entries are allowed, since the single-object overload ignores them.
void CoreSharedUtils::SetActiveUIGroup(const std::vector<Engine::GameObject*>& objects, bool active) {
  for (Engine::GameObject* o : objects) SetActive(o, active);
}

// --- copies ---

Engine::GameObject* CoreSharedUtils::Instance(const Engine::GameObject* original) {
  return Instance(original, Zero, Identity);
}

// The placement given here replaces the template's own. The overload without placement therefore
// puts the copy at the origin, unrotated, wherever the template stands. A null template gives
// null, so the result needs a check.
Engine::GameObject* CoreSharedUtils::Instance(const Engine::GameObject* original, const Engine::Vector3& position,
                                              const Engine::Quaternion& rotation) {
  if (original == nullptr) {
    Dbg::LogError(kSpawnNull);
    return nullptr;
  }
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*original);
  copy->transform()->SetPositionAndRotation(position, rotation);
  return copy;
}

// The pointers are optional, and a null one means the default rather than the original's value: a
// null position with a rotation gives a copy at the origin with that rotation.
Engine::Object* CoreSharedUtils::InstantiateComponent(const Engine::Component* original, const Engine::Vector3* position,
                                                      const Engine::Quaternion* rotation) {
  if (original == nullptr) {
    Dbg::LogError(kSpawnNull);
    return nullptr;
  }
  Engine::Component* copy = Engine::GameObject::Instantiate(*original);
  copy->transform()->SetPositionAndRotation(position ? *position : Zero, rotation ? *rotation : Identity);
  return copy;
}

// Both objects must have exactly the same dynamic type; a base and a derived object are refused,
// because the table's accessors work on raw pointers to one class. The result true says that the
// types matched, not that every member was copied.
bool CoreSharedUtils::CopyComponentMembers(Engine::Object* target, const Engine::Object* source) {
  if (target == nullptr || source == nullptr || typeid(*target) != typeid(*source)) return false;
  const Engine::MemberTable* table = Engine::TypeRegistry::Find(typeid(*target));
  if (table == nullptr) {
    Dbg::LogWarning("CopyComponent: no member table registered for " + std::string(target->GetType().fullName));
    return true;
  }
  // The table's members take pointers to its class: the most-derived objects.
  void* self = dynamic_cast<void*>(target);
  const void* from = dynamic_cast<const void*>(source);
  const auto& properties = table->Properties();
  // The loop takes the entries in front of the inherited ones. With 12 properties, 9 of them from
  // the base, indexes 0 to 2 are copied. The comparison below keeps the unsigned subtraction from
  // wrapping when the base lists more than the type itself.
  const size_t inherited = table->base() ? table->base()->Properties().size() : 0;
  const size_t own = properties.size() > inherited ? properties.size() - inherited : 0;
  for (size_t i = 0; i < own; ++i) {
    const Engine::PropertyInfo& p = properties[i];
    if (!p.set || !p.get || SkippedProperty(p.name)) continue;
    // The try stands inside the loop so that one throwing property does not stop the copying of
    // those after it.
    try {
      p.set(self, p.get(from));
    } catch (const std::exception&) {
      // a property that cannot be read or written is skipped
    }
  }
  // Fields come after the properties, so their copied values replace whatever the property setters
  // wrote into the same fields. Fields of base classes are not part of this pass.
  for (const Engine::FieldInfo& f : table->OwnFields())
    if (f.set && f.get) f.set(self, f.get(from));
  return true;
}

std::vector<Engine::Object*> CoreSharedUtils::ObjectsOfTypeInScene(const Engine::TypeInfo& type) {
  // HasFlag is true for a single shared bit, so one of these flags is enough to leave an object
  // out of the result.
  constexpr auto kHidden = static_cast<Engine::HideFlags>(
      static_cast<uint8_t>(Engine::HideFlags::NotEditable) | static_cast<uint8_t>(Engine::HideFlags::HideInHierarchy) |
      static_cast<uint8_t>(Engine::HideFlags::HideInInspector) | static_cast<uint8_t>(Engine::HideFlags::HideAndDontSave));
  std::vector<Engine::Object*> out;
  for (Engine::Object* o : Engine::LoadedObjects::FindAll(type))
    if (!HasFlag(o, kHidden)) out.push_back(o);
  return out;
}

// Tests for overlap, not for the full set: with several flags given, one match is enough. A null
// object has no flags.
bool CoreSharedUtils::HasFlag(const Engine::Object* object, Engine::HideFlags flags) {
  return object != nullptr && (static_cast<uint8_t>(object->hideFlags) & static_cast<uint8_t>(flags)) != 0;
}

// --- hierarchy ---

void CoreSharedUtils::DestroyChildren(Engine::Transform* transform) {
  if (transform == nullptr) return;
  // Counting upwards relies on Destroy being deferred: the children stay attached while the loop
  // runs. If they left the list at once, every second one would be skipped.
  for (int i = 0; i < transform->childCount(); ++i) Engine::Object::Destroy(transform->GetChild(i)->gameObject());
}

// Takes the first child again and again, because immediate destruction shortens the list and moves
// the next child to index 0.
void CoreSharedUtils::DestroyChildrenImmediate(Engine::Transform* transform) {
  if (transform == nullptr) return;
  while (transform->childCount() > 0) Engine::Object::DestroyImmediate(transform->GetChild(0)->gameObject());
}

// Null entries are skipped, and an empty list counts as not visible.
bool CoreSharedUtils::IsVisible(const std::vector<Engine::Renderer*>& renderers) {
  for (const Engine::Renderer* r : renderers)
    if (r != nullptr && r->isVisible()) return true;
  return false;
}

// --- unreferenced assets ---

Engine::Routine CoreSharedUtils::ClearAssetsCoroutine() {
  while (true) {
    // The flags are looked at once a frame, so all requests made between two steps share one
    // unload and at most one collection.
    if (gClearAssets) {
      Engine::Resources::UnloadUnusedAssets();
      gClearAssets = false;
    }
    if (gGarbageCollect) {
      GC();
      gGarbageCollect = false;
    }
    co_yield nullptr;
  }
}

// Without the global runner the work is done before the call returns. With it, the call leaves a
// request that the loop serves later.
void CoreSharedUtils::ClearAssets(bool garbageCollect, bool useGlobalRunner) {
  if (!useGlobalRunner) {
    Engine::Resources::UnloadUnusedAssets();
    if (garbageCollect) GC();
    return;
  }
  // A loop stopped with GCR's routines counts as none, so later requests still run.
  if (!gClearAssetsLoop.IsRunning()) {
    GCR* gcr = GCR::instance();
    // Without a runner the request is dropped and the flags stay as they were.
    if (gcr == nullptr) return;
    gClearAssetsLoop = gcr->StartCoroutine(ClearAssetsCoroutine());
  }
  // Set after the loop has been started. If its first step has already run, the next step sees the
  // flags, so the request is not lost either way.
  gClearAssets = true;
  // The flag is raised but not lowered here: a later request without collection does not cancel
  // one that asked for it.
  if (garbageCollect) gGarbageCollect = true;
}

// Forgets the loop and its pending requests, but makes no stop call to GCR. Reset::ResetRoutine
// stops the runner's routines right after calling this.
void CoreSharedUtils::StopClearAssetsCoroutine() {
  if (!gClearAssetsLoop) return;
  gClearAssetsLoop = Engine::Coroutine();
  gClearAssets = false;
  gGarbageCollect = false;
}

void CoreSharedUtils::GC() { Engine::GC::Collect(); }

// --- images ---

std::string CoreSharedUtils::GetImagePath(const ImageDef* def, EImageQuality quality) {
  // A null definition gives an empty path, which DownloadSpriteUsingImageDef answers with a null
  // sprite.
  return def ? def->GetImagePath(quality == EImageQuality::LQ) : std::string();
}

// Waits for the cache to deliver the sprite, then calls back once, with null on failure. The
// definition and the callback are taken by value so that they live in the routine across its
// suspensions.
Engine::Routine CoreSharedUtils::DownloadSpriteUsingImageDef(std::shared_ptr<ImageDef> def, Engine::GameObject* owner,
                                                             std::function<void(Engine::Sprite*)> callback,
                                                             EImageQuality quality) {
  const std::string path = GetImagePath(def.get(), quality);
  if (path.empty()) {
    if (callback) callback(nullptr);
    co_return;
  }
  // Taken before the first yield, while the raw owner pointer can still be relied on; after that
  // yield, only the handle is used.
  const Engine::Ref<Engine::GameObject> requester(owner);
  if (CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance(); cache && requester)
    cache->ClearCachedObject(requester.get());
  co_yield nullptr;
  // The owner is held through a handle: one destroyed meanwhile asks for nothing.
  auto delivered = std::make_shared<Engine::Ref<Engine::Sprite>>();
  // Looked up again, because the cache may have gone away or been replaced during the frame just
  // waited.
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  GCR* gcr = GCR::instance();
  if (requester && cache && gcr) {
    // The result sits in a shared handle for two reasons: the delivery may outlive this routine,
    // and a sprite destroyed before it is handed on reads as null instead of dangling.
    Engine::Coroutine request = gcr->StartCoroutine(cache->GetCachedObject<Engine::Sprite>(
        path, requester.get(), BundleLoadType::LoadAsset, BundleQueue::UI,
        [delivered](Engine::Sprite* sprite) { *delivered = Engine::Ref<Engine::Sprite>(sprite); }));
    co_yield request;
  }
  // Covers every way to end without a sprite: a destroyed owner, no cache, no runner or a failed
  // load.
  if (!*delivered) Dbg::LogError("Could not find asset for Image: " + path);
  // Called even when the owner has been destroyed meanwhile, so the callback must not assume that
  // the owner still exists.
  if (callback) callback(delivered->get());
}

void CoreSharedUtils::SetSpriteUsingImageDef(std::shared_ptr<ImageDef> def, Engine::GameObject* owner,
                                             std::function<void(Engine::Sprite*)> callback) {
  // Without a runner nothing is started and the callback is not called, unlike in
  // SetIconUsingImageDef, which answers null.
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(DownloadSpriteUsingImageDef(std::move(def), owner, std::move(callback)));
}

void CoreSharedUtils::SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::Image* image, EImageQuality quality,
                                           std::function<void(Engine::Sprite*)> callback, bool setTexture) {
  GCR* gcr = GCR::instance();
  if (!gcr || !image) {
    if (callback) callback(nullptr);
    return;
  }
  // Emptied at once, so the old picture is not shown during the load; after a failed load the
  // image stays empty. With setTexture false the image is left alone and the sprite goes to the
  // callback alone.
  if (setTexture) image->sprite = nullptr;
  // The image may be destroyed while the sprite loads, so it is tested through this handle before
  // it is written to.
  const Engine::Ref<Engine::Image> target(image);
  auto assign = [target, setTexture, callback = std::move(callback)](Engine::Sprite* sprite) {
    if (setTexture && target && sprite) {
      target->sprite = sprite;
      target->SetVerticesDirty();
    }
    if (callback) callback(sprite);
  };
  gcr->StartCoroutine(DownloadSpriteUsingImageDef(std::move(def), image->gameObject(), std::move(assign), quality));
}

std::string CoreSharedUtils::GetSharedImagesURL() {
  CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  const std::string base = settings ? settings->GetSharedBaseURL() : std::string();
  // No separator is added after the base, so the base must bring its own slash. Without a settings
  // manager the result is a relative path that begins with "shared/".
  return base + "shared/" + CoreGlobalSettingsManager::ClientID() + "/";
}

// Draws the outlines of the mesh's texture-coordinate triangles in white on opaque black. At
// resolution 256 the coordinate (0.5, 0.25) lands on pixel (128, 64). A null mesh gives a plain
// black sprite.
Engine::Sprite* CoreSharedUtils::GenerateUVSpriteFromMesh(const Engine::Mesh* mesh, int32_t resolution) {
  auto* texture = Engine::Asset::Make<Engine::Texture2D>(resolution, resolution);
  const std::vector<Engine::Color> black(static_cast<size_t>(resolution) * static_cast<size_t>(resolution),
                                         Engine::Color(0, 0, 0, 1));
  texture->SetPixels(black);
  if (mesh != nullptr) {
    const std::vector<int> triangles = mesh->triangles();
    const std::vector<Engine::Vector2>& uv = mesh->uv();
    const auto scale = static_cast<float>(resolution);
    auto at = [&](int index) {
      const auto i = static_cast<size_t>(index);
      // An index beyond the coordinates falls back to (0, 0). A negative one becomes a huge
      // unsigned number and takes the same way.
      return i < uv.size() ? uv[i] * scale : Engine::Vector2();
    };
    const Engine::Color white(1, 1, 1, 1);
    // Leftover indexes that do not fill a triangle are ignored: with 7 indexes the loop draws 0 to
    // 2 and 3 to 5 and leaves out index 6.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      DrawLineOnTexture(texture, at(triangles[i]), at(triangles[i + 1]), white);
      DrawLineOnTexture(texture, at(triangles[i + 1]), at(triangles[i + 2]), white);
      DrawLineOnTexture(texture, at(triangles[i + 2]), at(triangles[i]), white);
    }
  }
  texture->Apply();
  return Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(resolution), static_cast<float>(resolution)),
                                Engine::Vector2(0.5f, 0.5f), static_cast<float>(resolution));
}

void CoreSharedUtils::DrawLineOnTexture(Engine::Texture2D* texture, Engine::Vector2 p1, Engine::Vector2 p2,
                                        const Engine::Color& color) {
  if (texture == nullptr) return;
  const Engine::Vector2 delta = p2 - p1;
  // One step moves about one pixel along the line. From (0, 0) to (4, 0) the step is 0.25, and the
  // pixels with x = 0, 1, 2, 3 and 4 are set. When both ends fall into the same pixel the loop
  // does not run and nothing is drawn.
  const float step = 1.0f / delta.magnitude();
  const int endX = static_cast<int>(p2.x);
  const int endY = static_cast<int>(p2.y);
  Engine::Vector2 current = p1;
  float t = 0;
  while (static_cast<int>(current.x) != endX || static_cast<int>(current.y) != endY) {
    t = std::clamp(t, 0.0f, 1.0f);
    current = p1 + delta * t;
    texture->SetPixel(static_cast<int>(current.x), static_cast<int>(current.y), color);
    t += step;
  }
}

// --- device and screen ---

bool CoreSharedUtils::IsTablet() { return CorePlatformUtils::ScreenDiagonalInches() >= 6.5; }

// Gives 2 for a tablet, 1 for another handheld, 0 for a desktop and -1 for the rest. The screen
// size counts for handhelds alone, with a diagonal of 6.5 inches already being a tablet.
int32_t CoreSharedUtils::GetClientDeviceType() {
  switch (Engine::SystemInfo::deviceType()) {
    case Engine::DeviceType::Handheld: return IsTablet() ? 2 : 1;
    case Engine::DeviceType::Desktop: return 0;
    default: return -1;
  }
}

// The first value found is kept until ResetSceneStatics, so neither a change of screen size nor
// chart values that arrive later alter it.
int32_t CoreSharedUtils::rootResolution() {
  if (gRootResolution != -1) return gRootResolution;
  const int32_t fallback = GlobalChartData::GetIntWithDefID("28073", 0);
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  if (Engine::Application::isEditor() && settings && settings->platformEmulatePhoneInEditor) {
    gRootResolution = GlobalChartData::GetIntWithDefID("27353", 0);
    return gRootResolution;
  }
  // The chart is asked by exact screen size: 1080 by 2340 looks for
  // "RootManualHeight_Android_1080x2340". A size without an entry gets the fallback.
  const std::string name = "RootManualHeight_Android_" + Invariant::ToString(Engine::Screen::width()) + "x" +
                           Invariant::ToString(Engine::Screen::height());
  gRootResolution = GlobalChartData::GetIntWithDefName(name, fallback);
  return gRootResolution;
}

std::string CoreSharedUtils::CurrentEngineSceneName() {
  const Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
  return scene ? scene->name() : std::string();
}

// Besides dropping the asset loop, this makes the next rootResolution call read the chart again.
void CoreSharedUtils::ResetSceneStatics() {
  StopClearAssetsCoroutine();
  gRootResolution = -1;
}
