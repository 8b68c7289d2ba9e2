// Models by bundle path, block-model framing, texture capture and single-asset unloads.
#include <algorithm>
#include <memory>
#include <string>

#include "actors/CustomizerData.h"
#include "content/CoreBundleManager.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/BundleIDChartData.h"
#include "engine/GameObject.h"
#include "engine/RenderTexture.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/SharedUtils.h"

namespace {

using Engine::GameObject;
using Engine::Ref;

// One template by path through the cache object's claim or straight from the bundle manager.
Engine::Routine LoadTemplate(std::string path, Ref<GameObject> cacheObject, bool useCache,
                             std::shared_ptr<Ref<GameObject>> out) {
  // The load runs on the global runner and is waited for by its handle: temporaries inside a
  // co_yield expression are not safe with this compiler. It may outlive this routine (`out` is
  // shared).
  GCR* runner = GCR::instance();
  // Both early exits in this routine leave `out` empty, and GetModelReporting reads an empty ref
  // as a load that brought nothing.
  if (!runner) co_return;
  // The callback holds its own share of `out`, so a load that ends after this routine is gone
  // still has somewhere to write.
  std::function<void(GameObject*)> keep = [out](GameObject* loaded) { *out = loaded; };
  Engine::Routine load;
  if (useCache) {
    CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
    if (!cache) co_return;
    load = cache->GetCachedObject<GameObject>(std::move(path), cacheObject.get(), BundleLoadType::LoadAsset,
                                              BundleQueue::Default, std::move(keep), AssetQualityLevel::None);
  } else {
    CoreBundleManager* bundles = CoreBundleManager::coreInstance();
    if (!bundles) co_return;
    load = bundles->LoadBundledAsset<GameObject>(std::move(path), std::move(keep), BundleLoadType::LoadAsset,
                                                 BundleQueue::Default, AssetQualityLevel::Low, false, false);
  }
  Engine::Coroutine started = runner->StartCoroutine(std::move(load));
  // Control comes back once the started load has ended, so a caller that waits for this routine
  // can read `out` straight afterwards.
  co_yield started;
}

// A copy of the template at the parent's place, made its child at its origin.
GameObject* PlaceModelUnder(const GameObject* templ, Engine::Transform* parent) {
  // Works for the model and for its attachment, whose parent is then the model's own transform.
  // The template stays as it was, since only the copy is moved.
  GameObject* copy = SharedUtils::Instance(templ, parent->position(), parent->rotation());
  if (!copy) return nullptr;
  Engine::Transform* t = copy->transform();
  // The parent is set before the local values, because those are relative to whatever parent the
  // copy has when they are written.
  t->SetParent(parent);
  t->SetLocalPosition(Engine::Vector3{});
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale(Engine::Vector3{1, 1, 1});
  return copy;
}

// The path form with an extra report of a model that did not arrive.
Engine::Routine GetModelReporting(std::string modelPath, std::string attachmentPath, Ref<Engine::Transform> parent,
                                  std::function<void(GameObject*)> created, Ref<GameObject> cacheObject,
                                  std::function<void()> failed) {
  // A parent that is null from the start ends the routine with a log line only; `failed` is kept
  // for a model that could not be loaded or placed.
  if (!parent) {
    Dbg::LogError("Stopping Get Model Routing because Parent is null");
    co_return;
  }
  // Decided once, before the first wait, so that the model and the attachment take the same route
  // through LoadTemplate.
  const bool useCache = cacheObject.get() != nullptr;
  auto model = std::make_shared<Ref<GameObject>>();
  co_yield LoadTemplate(std::move(modelPath), cacheObject, useCache, model);
  // The parent is read again because it may have been destroyed while the model was loading. A
  // missing template, a lost parent and a failed copy all end up as a null `copy`.
  Engine::Transform* live = parent.get();
  GameObject* copy = model->get() && live ? PlaceModelUnder(model->get(), live) : nullptr;
  if (!copy) {
    if (failed) failed();
    co_return;
  }
  // The ref watches the copy during the second wait. The raw pointer `copy` may be used again only
  // after `placed` has been tested.
  const Ref<GameObject> placed(copy);
  auto attachment = std::make_shared<Ref<GameObject>>();
  co_yield LoadTemplate(std::move(attachmentPath), cacheObject, useCache, attachment);
  // If the copy was destroyed while the attachment loaded, the routine ends and calls neither
  // `created` nor `failed`.
  if (!placed) co_return;
  // The attachment is optional: when it does not arrive, the model is still finished and reported.
  if (attachment->get()) PlaceModelUnder(attachment->get(), copy->transform());
  // The layer is set after the attachment has joined the model's hierarchy and before `created`
  // hands the finished model over.
  if (Engine::Transform* p = parent.get()) SharedUtils::SetLayer(copy, p->gameObject(), true);
  if (created) created(copy);
}

}  // namespace

Engine::Routine SharedUtils::GetModel(std::string modelPath, std::string attachmentPath, Ref<Engine::Transform> parent,
                                      std::function<void(GameObject*)> created, Ref<GameObject> cacheObject) {
  // The empty last argument means that a model that does not arrive ends the routine without a
  // call; `created` runs only with a placed model.
  return GetModelReporting(std::move(modelPath), std::move(attachmentPath), std::move(parent), std::move(created),
                           std::move(cacheObject), nullptr);
}

void SharedUtils::DownloadBundle(const std::string& bundleIdDefID, Engine::Transform* parent,
                                 std::function<void(GameObject*)> onComplete) {
  // An unknown id or a missing runner ends the call here, before any routine starts, so
  // `onComplete` is not called.
  const auto def = BundleIDChartData::GetDefWithDefID(bundleIdDefID, true);
  GCR* runner = GCR::instance();
  if (!def || !runner) return;
  // The attachment path is derived from the model's: a def path of "A/B" gives "A/B/Attachment".
  // The empty cache ref makes GetModelReporting load both through the bundle manager.
  runner->StartCoroutine(GetModelReporting(
      def->path, def->path + "/Attachment", Ref<Engine::Transform>(parent),
      [onComplete = std::move(onComplete)](GameObject* model) {
        if (onComplete) onComplete(model);
      },
      Ref<GameObject>(), [] { Dbg::LogError("Download Bundle Failed"); }));
}

void SharedUtils::Masterblocks::SetupMasterblockUIObject(const MasterblockModel& result, Engine::Vector2 rotation,
                                                         int32_t uiWidth, float heightOffset,
                                                         const std::function<void()>& completed) {
  // Without a game object nothing is built and `completed` is not called.
  if (!result.gameObject) return;
  Engine::Transform* model = result.gameObject->transform();
  Engine::Transform* parent = model->parent();
  // The new object takes the model's place under the old parent, and the model moves below it.
  // Rotation, scale and screen position then belong to the offset, while the model itself only
  // carries the shift that centres it.
  GameObject* offset = GameObject::Create("Offset");
  Engine::Transform* o = offset->transform();
  CoreSceneObjectExtensions::SetParent(offset, parent ? parent->gameObject() : nullptr);
  o->SetLocalScale(Engine::Vector3{1, 1, 1});
  o->SetLocalPosition(Engine::Vector3{});
  o->SetLocalEulerAngles(Engine::Vector3{rotation.x, rotation.y, 0});
  model->SetParent(o);
  model->SetLocalPosition(Engine::Vector3{});
  model->SetLocalRotation(Engine::Quaternion::identity());
  model->SetLocalScale(Engine::Vector3{1, 1, 1});
  const float largest = std::max({result.localSize.x, result.localSize.y, result.localSize.z});
  const auto width = static_cast<float>(uiWidth);
  // Fits the longest side to 90 percent of the width, divided by 2.2. With a width of 220 and a
  // longest side of 2, that is (220 - 22) / 2.2 / 2 = 45. The same factor on all three axes keeps
  // the proportions.
  const float scale = (width - 0.1f * width) / 2.2f / largest;
  o->SetLocalScale(Engine::Vector3{scale, scale, scale});
  // Moving the model back by its centre puts that centre on the offset's origin, so the offset's
  // rotation turns the model about its middle. The shift is in unscaled units, as the scale sits
  // on the offset above it.
  model->SetLocalPosition(Engine::Vector3{-result.localCenter.x, -result.localCenter.y, -result.localCenter.z});
  const Engine::Vector3 at = o->localPosition();
  // The depth grows with the model: a z size of 2 gives -152. The height starts from the zero set
  // above, so it ends up equal to `heightOffset`.
  o->SetLocalPosition(Engine::Vector3{at.x, at.y + heightOffset, -150.0f - result.localSize.z});
  if (completed) completed();
}

Engine::Texture2D* SharedUtils::ToTexture2D(Engine::RenderTexture* renderTexture) {
  if (!renderTexture) return nullptr;
  const int w = renderTexture->width(), h = renderTexture->height();
  auto* texture = Engine::Asset::Make<Engine::Texture2D>(w, h, Engine::TextureFormat::RGB24, false);
  // ReadPixels copies from the active render texture, so the source has to be made active first.
  // The previous one is put back at the end, or later drawing and reads would go to this texture.
  Engine::RenderTexture* previous = Engine::RenderTexture::active();
  Engine::RenderTexture::SetActive(renderTexture);
  texture->ReadPixels(Engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
  // Apply uploads the pixels that ReadPixels wrote to the texture's CPU copy; without it the GPU
  // would not show them.
  texture->Apply();
  Engine::RenderTexture::SetActive(previous);
  return texture;
}

void SharedUtils::Unload(const Engine::Object* asset) {
  if (!asset) {
    Dbg::LogError("*** Attempting to unload NULL object");
    return;
  }
  Engine::Resources::UnloadAsset(asset);
}

namespace {

// The environment routine's end: the callback, when there is one.
void Answer(const std::function<void(GameObject*)>& callback, GameObject* placed) {
  if (callback) callback(placed);
}

}  // namespace

void SharedUtils::LoadCustomizerEnvironment(int32_t customizerType, Engine::Transform* parent,
                                            std::function<void(GameObject*)> callback) {
  // The raw parent is wrapped in a ref before the routine starts, since it may be destroyed during
  // the loads. With no runner nothing starts and the callback is not called.
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(LoadCustomizerEnvironmentRoutine(customizerType, Ref<Engine::Transform>(parent),
                                                            std::move(callback)));
}

Engine::Routine SharedUtils::LoadCustomizerEnvironmentRoutine(int32_t customizerType, Ref<Engine::Transform> parent,
                                                              std::function<void(GameObject*)> callback) {
  // The old children go before any load begins, so the parent stays empty when a later step fails.
  DestroyChildren(parent.get(), static_cast<const char*>(nullptr));
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  auto data = std::make_shared<Ref<CustomizerData>>();
  if (bundles && GCR::instance()) {
    Engine::Coroutine load = GCR::instance()->StartCoroutine(bundles->LoadBundledAsset<CustomizerData>(
        "UI/CustomizerData", [data](CustomizerData* loaded) { *data = loaded; }, BundleLoadType::LoadAsset,
        BundleQueue::UI, AssetQualityLevel::None, false, false));
    co_yield load;
  }
  // One test covers a missing manager, a missing runner and a load that brought nothing, because
  // all three leave `data` empty.
  if (!data->get()) {
    Dbg::LogError("No CustomizerData found");
    Answer(callback, nullptr);
    co_return;
  }
  const CustomizerData::CustomizerInfo* info =
      data->get()->GetCustomizerInfo(static_cast<CustomizerData::ECustomizerType>(customizerType));
  if (!info) {
    Dbg::LogError("No CustomizerInfo found");
    Answer(callback, nullptr);
    co_return;
  }
  // The id is copied out of the customizer data, so the error text below can still use it after
  // the second wait.
  const std::string environmentID = info->environmentBundleID;
  const auto def = BundleIDChartData::GetDefWithDefID(environmentID, true);
  auto room = std::make_shared<Ref<GameObject>>();
  // The manager and the runner are looked up again because a wait lies between this load and the
  // first one.
  if (def && (bundles = CoreBundleManager::coreInstance()) && GCR::instance()) {
    Engine::Coroutine load = GCR::instance()->StartCoroutine(bundles->LoadBundledAsset<GameObject>(
        def->path, [room](GameObject* loaded) { *room = loaded; }, BundleLoadType::LoadAsset, BundleQueue::UI,
        AssetQualityLevel::None, false, false));
    co_yield load;
  }
  Engine::Transform* live = parent.get();
  // The parent's place is read only now, after both waits, so a parent that moved meanwhile gets
  // the room where it currently stands.
  GameObject* placed = room->get() && live ? Instance(room->get(), live->position(), live->rotation()) : nullptr;
  if (!placed) {
    Dbg::LogError("Could not set environment to: " + environmentID);
    Answer(callback, nullptr);
    co_return;
  }
  placed->transform()->SetParent(live);
  placed->transform()->SetLocalScale(Engine::Vector3{1, 1, 1});
  CoreSceneObjectExtensions::SetLayerRecursively(placed, live->gameObject()->layer());
  Answer(callback, placed);
}
