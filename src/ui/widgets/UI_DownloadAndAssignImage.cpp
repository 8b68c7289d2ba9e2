/*
 * Fills a kit texture, a raw image or both with the picture of one image def. Enabling starts a
 * load for each target that is still empty, and each load ends in TextureSet, which swaps the
 * loading group for the finished one and calls OnDownloaded. Clearing empties the kit texture
 * again, which is also what makes the next enable load it anew.
 */
#include "ui/widgets/UI_DownloadAndAssignImage.h"

#include "content/cache/CoreObjectCacheManager.h"
#include "core/CorePlatformManager.h"
#include "core/routines/GCR.h"
#include "data/charts/ImageChartData.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/WidgetKit.h"

namespace {

void ShowGroup(const Engine::Ref<Engine::GameObject>& group, bool on) {
  if (group) SharedUtils::SetActiveUI(group.get(), on);
}

// A target that is not set counts as not inactive, so it never causes a picture to be dropped.
bool Inactive(const Engine::Component* component) {
  return component && !component->gameObject()->activeInHierarchy();
}

}  // namespace

void UI_DownloadAndAssignImage::MAwake() {
  ManagedBehaviour::MAwake();
  if (!CorePlatformManager::coreInstance()) return;
  // Levels up to 10 count as low quality, 11 and above do not. The flag matters on disable,
  // together with destoryOnDisableLQ.
  _deviceIsLowQuality = static_cast<int32_t>(CorePlatformManager::DeviceQuality()) < 11;
  ShowGroup(groupOnWhenLoadingComplete, false);
}

void UI_DownloadAndAssignImage::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  if (CorePlatformManager::coreInstance()) Assign();
}

void UI_DownloadAndAssignImage::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  if (destroyOnDisable || (destoryOnDisableLQ && _deviceIsLowQuality)) ClearTexture();
}

void UI_DownloadAndAssignImage::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  ClearTexture();
}

Engine::UITexture* UI_DownloadAndAssignImage::KitTexture() const {
  return texture ? texture.get() : GetComponent<Engine::UITexture>();
}

void UI_DownloadAndAssignImage::Assign() {
  const bool defExists = ImageChartData::GetDefWithDefID(textureToAssign, false) != nullptr;
  // An unknown def leaves the targets and both groups as they are.
  if (!defExists) return;
  // The picture may arrive after this object is gone, so the callback holds a checked reference
  // instead of a bare pointer.
  const Engine::Ref<UI_DownloadAndAssignImage> self(this);
  Engine::UITexture* kit = KitTexture();
  // A texture that already has a picture is left alone, so an enable without a clear before it
  // loads nothing.
  if (kit && kit->mainTexture.empty()) {
    Loading(true);
    SharedUtils::SetIconUsingImageDefID(
        textureToAssign, kit, imageQuality,
        [self](Engine::Texture* picture) {
          if (self) self->TextureSet(picture);
        },
        makePixelPerfect, true, true);
  }
  const bool low =
      imageQuality == SharedUtils::EImageQuality::Low || imageQuality == SharedUtils::EImageQuality::DeviceLow;
  if (rawImage && rawImage->texture.empty()) AssignRawImage(low);
}

void UI_DownloadAndAssignImage::AssignRawImage(bool lowQuality) {
  Loading(true);
  const auto def = ImageChartData::GetDefWithDefID(textureToAssign, false);
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  GCR* runner = GCR::instance();
  if (!def || !cache || !runner) {
    // Ends the attempt the same way as a finished load, so the loading group does not stay on and
    // the owner still gets its call.
    TextureSet(nullptr);
    return;
  }
  const Engine::Ref<UI_DownloadAndAssignImage> self(this);
  const Engine::Ref<Engine::RawImage> target(rawImage.get());
  auto deliver = [self, target](Engine::Texture2D* picture) {
    // The raw image refers to its picture by name. A null picture leaves the place empty, so the
    // next enable tries again.
    if (target && picture) target->texture = picture->name();
    if (self) self->TextureSet(picture);
  };
  runner->StartCoroutine(cache->GetCachedObject<Engine::Texture2D>(def->GetImagePath(lowQuality), rawImage->gameObject(),
                                                                   BundleLoadType::LoadAsset, BundleQueue::UI,
                                                                   std::move(deliver)));
}

void UI_DownloadAndAssignImage::Loading(bool value) {
  ShowGroup(groupLoading, value);
  ShowGroup(groupOnWhenLoadingComplete, !value);
}

void UI_DownloadAndAssignImage::TextureSet(Engine::Texture* /*picture*/) {
  Loading(false);
  // The object may have been disabled while the load ran, after its disable step had already
  // passed. One inactive target is enough to empty the kit texture.
  if (Inactive(KitTexture()) || Inactive(rawImage.get())) ClearTexture();
  if (OnDownloaded) OnDownloaded();
}

void UI_DownloadAndAssignImage::ClearTexture() {
  Engine::UITexture* kit = KitTexture();
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  if (!kit || !cache) return;
  // The cache entry is found by the kit texture's object, and the name is then cleared so that
  // Assign sees an empty place.
  cache->ClearCachedObject(kit->gameObject());
  kit->mainTexture.clear();
}
