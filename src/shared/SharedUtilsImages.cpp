// The image road: image def paths, picture loads onto widgets, canvas images and scene objects,
// pictures by URL from the content host, and the chosen icons.
#include <algorithm>
#include <memory>
#include <string>

#include "content/CoreBundleManager.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/DynamicAssetQualityLevel.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/catalogue/CurrencyDef.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ImageDef.h"
#include "data/defs/PurchasableDef.h"
#include "world/DenAccessoryDataObject.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/WebRequest.h"
#include "engine/WidgetKit.h"
#include "model/PurchasedItemInfo.h"
#include "ui/framework/GameUIManager.h"
#include "ui/hud/UI_HUD.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/SharedUtils.h"
#include "world/MaterialExtensions.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Texture;
using Engine::Texture2D;

// An image def is turned into a bundle path, the path is loaded through the object cache or the
// bundle manager, and the result goes onto a target and to a callback. The methods that set or get
// an icon by def start the matching Download routine on GCR and do not wait for it. Targets are
// held as Ref and tested again after the waits, since they can be destroyed meanwhile. Pictures by
// URL skip the bundles and use a web request. The avatar, trophy and jewel helpers choose an id
// and then take the same road.
constexpr const char* kJewelColorable = "74472";
constexpr const char* kJewelColorableOverlay = "74646";
constexpr const char* kAnimatedWallpaperMaterial = "75837";

bool CalendarAvailableNow(const std::string& id) {
  if (!BaseDef::isValidDefID(id)) return false;
  const auto calendar = CalendarChartData::GetDefWithDefID(id, false);
  return calendar && calendar->IsAvailable();
}

const char* QualityFolder(AssetQualityLevel level) {
  switch (level) {
    case AssetQualityLevel::Low: return "/LQ";
    case AssetQualityLevel::Medium: return "/MQ";
    case AssetQualityLevel::High: return "/HQ";
    // Other levels add no folder, so the path stays as it was.
    default: return "";
  }
}

// One asset through the object cache for the requester, or straight from the bundle manager;
// the load runs on GCR and is waited for by its handle.
template <class T>
Engine::Routine LoadPicture(std::string path, Ref<GameObject> requester, bool getFromCache,
                            std::shared_ptr<Ref<T>> out) {
  GCR* runner = GCR::instance();
  // The early exits leave `out` null, which callers treat as a picture not found.
  if (!runner) co_return;
  std::function<void(T*)> keep = [out](T* loaded) { *out = loaded; };
  Engine::Routine load;
  if (getFromCache) {
    CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
    // The cache keeps its claim under the requester, so without a live one there is nobody to load
    // for; the bundle branch needs none.
    if (!cache || !requester) co_return;
    load = cache->GetCachedObject<T>(std::move(path), requester.get(), BundleLoadType::LoadAsset, BundleQueue::UI,
                                     std::move(keep), AssetQualityLevel::None);
  } else {
    CoreBundleManager* bundles = CoreBundleManager::coreInstance();
    if (!bundles) co_return;
    load = bundles->LoadBundledAsset<T>(std::move(path), std::move(keep), BundleLoadType::LoadAsset, BundleQueue::UI,
                                        AssetQualityLevel::Low, false, false);
  }
  Engine::Coroutine started = runner->StartCoroutine(std::move(load));
  co_yield started;
}

void ReleaseClaims(GameObject* requester) {
  // Run before a new load for the same object, so that the claim on its old picture does not stay
  // in the cache.
  if (CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance(); cache && requester)
    cache->ClearCachedObject(requester);
}

void LogMissing(const std::string& path) { Dbg::LogError("Could not find asset for Image: " + path); }

// Callbacks that promise a Texture2D get null for another kind of texture, even if that one is
// already shown on the widget.
Texture* AsTexture2D(Texture* texture) { return dynamic_cast<Texture2D*>(texture) ? texture : nullptr; }

void Start(Engine::Routine routine) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(std::move(routine));
}

// A child "OverlayIcon" with the widget's pivot, size and depth + 1, showing the overlay picture.
void AddJewelOverlay(Engine::UITexture* widget) {
  GameObject* overlay = GameObject::Create("OverlayIcon");
  auto* texture = overlay->AddComponent<Engine::UITexture>();
  CoreSceneObjectExtensions::SetParent(overlay, widget->gameObject());
  texture->pivot = widget->pivot;
  texture->width = widget->width;
  texture->height = widget->height;
  // One depth above the widget, so that the overlay is drawn over it.
  texture->depth = widget->depth + 1;
  Engine::Transform* t = overlay->transform();
  t->SetLocalScale(Engine::Vector3{1, 1, 1});
  t->SetLocalPosition(Engine::Vector3{});
  t->SetLocalRotation(Engine::Quaternion::identity());
  // The overlay is its own requester in the cache, so its claim is kept apart from the widget's.
  // Its id is not kJewelColorable, so no further overlay follows from this load.
  SharedUtils::SetIconUsingImageDefID(kJewelColorableOverlay, texture, SharedUtils::EImageQuality::DeviceHigh, nullptr,
                                      false, true, true);
}

std::string ContentHostURL(const std::string& path) {
  CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  if (!settings) return path;
  // STAGE and PROD read the live folder; another tier gets "Dev/" after the base URL, so "a/b"
  // becomes the base plus "Dev/a/b". Without settings the path comes back as it is.
  const bool live = settings->serverTier == ServerTier::STAGE || settings->serverTier == ServerTier::PROD;
  return settings->GetCDNBaseURL() + (live ? "" : "Dev/") + path;
}

// One picture download; `named` is the text the failure line names.
Engine::Routine DownloadPicture(std::string url, std::string named, Ref<Engine::UITexture> widget,
                                std::function<void(Texture*)> onComplete) {
  const std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::GetTexture(url);
  // The request is polled once a frame; the shared pointer held in this routine keeps it alive
  // until then.
  request->Send();
  while (!request->isDone()) co_yield nullptr;
  // Only an arrived texture is a success: a failed request may carry no error text.
  Texture2D* texture = request->state() == Engine::WebRequest::State::Finished ? request->texture() : nullptr;
  if (texture) {
    if (Engine::UITexture* live = widget.get()) {
      live->SetMainTexture(nullptr);
      live->SetMainTexture(texture);
    }
  } else {
    Dbg::LogError("error finding texture: " + named + " for V");
    if (Engine::UITexture* live = widget.get()) Dbg::LogError(live->gameObject()->name());
  }
  // Called whether the picture arrived or not, with null for a failure, and also when the widget
  // has been destroyed.
  if (onComplete) onComplete(texture);
}

void SetCurrencySprite(Engine::UISprite* sprite, const std::string& spriteName, int32_t sizeWidth) {
  // The aspect lock is lifted first, so that MakePixelPerfect can set both sides to the sprite's
  // own size; a sizeWidth of 0 keeps that size.
  sprite->keepAspectRatio = Engine::AspectRatioSource::Free;
  sprite->spriteName = spriteName;
  sprite->MakePixelPerfect();
  if (sizeWidth == 0) return;
  sprite->keepAspectRatio = Engine::AspectRatioSource::BasedOnWidth;
  // The sprite's proportions give the height: a 100 by 50 sprite at sizeWidth 40 becomes 20 high.
  // The test guards the division against a width of zero.
  if (sprite->spritePixelWidth > 0 && sprite->spritePixelHeight > 0)
    sprite->height = sizeWidth * sprite->spritePixelHeight / sprite->spritePixelWidth;
  sprite->width = sizeWidth;
}

}  // namespace

std::string SharedUtils::GetImagePath(const ImageDef* def, EImageQuality quality) {
  // An empty path means there is nothing to load, and the callers test for it. The parts are added
  // in a fixed order, bundle, language, quality: "Icons/Hat" can become "Icons/Hat/en/LQ".
  if (!def || !def->isAvailable()) return {};
  std::string path = def->bundleID;
  if (def->calendarRefArray) {
    const std::vector<std::string>& calendars = *def->calendarRefArray;
    const std::vector<std::string> none;
    const std::vector<std::string>& variants = def->bundleIDArray ? *def->bundleIDArray : none;
    for (size_t i = 0; i < calendars.size(); ++i) {
      // The two arrays are matched by index. The first open calendar with a non-empty variant wins
      // and replaces the plain bundle; a missing or shorter variant array just leaves those
      // calendars out.
      if (!CalendarAvailableNow(calendars[i]) || i >= variants.size() || variants[i].empty()) continue;
      path = variants[i];
      break;
    }
  }
  // Tested before the suffixes, which would otherwise turn an empty bundle into a path that looks
  // loadable.
  if (path.empty()) return path;
  if (def->localize) path += "/" + LocalizationChartData::GetCurrentLanguageAbbreviation();
  if (def->highQualityAndLowQuality)
    path += QualityFolder(DynamicAssetQualityLevel::GetImageQualityLevel(static_cast<::EImageQuality>(quality)));
  return path;
}

Engine::Routine SharedUtils::DownloadIconUsingImageDef(std::shared_ptr<ImageDef> def, Ref<Engine::UITexture> widget,
                                                       EImageQuality quality, std::function<void(Texture*)> onComplete,
                                                       bool makePixelPerfect, bool setTexture, bool getFromCache,
                                                       bool useLoadingObject) {
  // onComplete is called once on each way through: at once with null when there is no path,
  // otherwise after the load, even if that failed or the widget is gone.
  const std::string path = GetImagePath(def.get(), quality);
  if (path.empty()) {
    if (onComplete) onComplete(nullptr);
    co_return;
  }
  const Ref<GameObject> loading = useLoadingObject ? SpawnLoading(widget.get()) : nullptr;
  // The release must come before the new load: the new claim is made under the same object and
  // would be dropped with the old one.
  if (Engine::UITexture* live = widget.get(); live && (live->texture || !live->mainTexture.empty()))
    ReleaseClaims(live->gameObject());
  co_yield nullptr;
  auto loaded = std::make_shared<Ref<Texture>>();
  // The widget may have been destroyed during the frame just waited, so it is read again, and once
  // more after the load.
  if (Engine::UITexture* live = widget.get()) {
    {
      Engine::Routine step = LoadPicture<Texture>(path, Ref<GameObject>(live->gameObject()), getFromCache, loaded);
      co_yield std::move(step);
    }
    if (!loaded->get()) {
      LogMissing(path);
    } else {
      if (setTexture && widget) {
        widget->SetMainTexture(nullptr);
        widget->SetMainTexture(loaded->get());
        if (makePixelPerfect) widget->MakePixelPerfect();
      }
      // The spinner goes once the picture has loaded, even when the widget was not given it.
      if (GameObject* spinner = loading.get()) Engine::Object::Destroy(spinner);
    }
  }
  if (onComplete) onComplete(AsTexture2D(loaded->get()));
  // def cannot be null here, since GetImagePath gives an empty path for a null def and that case
  // has returned. The overlay comes after onComplete.
  if (def->defID == kJewelColorable && widget) AddJewelOverlay(widget.get());
}

void SharedUtils::SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::UITexture* widget, EImageQuality quality,
                                       std::function<void(Texture*)> onComplete, bool makePixelPerfect,
                                       bool useLoadingObject) {
  // The raw pointer becomes a Ref in the call, so the routine can tell when the widget is
  // destroyed. The texture is set and the cache is used.
  Start(DownloadIconUsingImageDef(std::move(def), widget, quality, std::move(onComplete), makePixelPerfect, true, true,
                                  useLoadingObject));
}

void SharedUtils::SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::UITexture* widget,
                                       std::function<void(Texture*)> onComplete, bool makePixelPerfect) {
  SetIconUsingImageDef(std::move(def), widget, EImageQuality::DeviceLow, std::move(onComplete), makePixelPerfect, true);
}

void SharedUtils::SetIconUsingImageDefID(const std::string& imageDefID, Engine::UITexture* widget, EImageQuality quality,
                                         std::function<void(Texture*)> onComplete, bool pixelPerfect, bool setTexture,
                                         bool useCache) {
  auto image = ImageChartData::GetDefWithDefID(imageDefID, true);
  // An unknown id is answered inside this call, before it returns; a known one is answered from
  // the started routine.
  if (!image) {
    if (onComplete) onComplete(nullptr);
    return;
  }
  Start(DownloadIconUsingImageDef(std::move(image), widget, quality, std::move(onComplete), pixelPerfect, setTexture,
                                  useCache, true));
}

Engine::Routine SharedUtils::DownloadIconUsingImageDef(std::shared_ptr<ImageDef> def, Ref<Engine::RawImage> image,
                                                       EImageQuality quality, std::function<void(Texture*)> onComplete,
                                                       bool setTexture) {
  // The same steps as for a UITexture, but this road always uses the cache and has no loading
  // object, pixel-perfect sizing or jewel overlay.
  const std::string path = GetImagePath(def.get(), quality);
  if (path.empty()) {
    if (onComplete) onComplete(nullptr);
    co_return;
  }
  if (Engine::RawImage* live = image.get(); live && (live->shown || !live->texture.empty()))
    ReleaseClaims(live->gameObject());
  co_yield nullptr;
  auto loaded = std::make_shared<Ref<Texture>>();
  if (Engine::RawImage* live = image.get()) {
    {
      Engine::Routine step = LoadPicture<Texture>(path, Ref<GameObject>(live->gameObject()), true, loaded);
      co_yield std::move(step);
    }
    if (!loaded->get()) {
      LogMissing(path);
    } else if (setTexture && image) {
      image->SetTexture(nullptr);
      image->SetTexture(loaded->get());
    }
  }
  if (onComplete) onComplete(AsTexture2D(loaded->get()));
}

void SharedUtils::SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::RawImage* image, EImageQuality quality,
                                       std::function<void(Texture*)> onComplete, bool setTexture) {
  Start(DownloadIconUsingImageDef(std::move(def), Ref<Engine::RawImage>(image), quality, std::move(onComplete),
                                  setTexture));
}

void SharedUtils::SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::RawImage* image,
                                       std::function<void(Texture*)> onComplete, bool setTexture) {
  SetIconUsingImageDef(std::move(def), image, EImageQuality::DeviceLow, std::move(onComplete), setTexture);
}

Engine::Routine SharedUtils::DownloadIconUsingImageDef(std::shared_ptr<ImageDef> def, Ref<Engine::Image> image,
                                                       EImageQuality quality,
                                                       std::function<void(Engine::Sprite*)> onComplete,
                                                       bool setTexture) {
  // Loads a Sprite in place of a Texture, so onComplete gets it without the Texture2D test.
  const std::string path = GetImagePath(def.get(), quality);
  if (path.empty()) {
    if (onComplete) onComplete(nullptr);
    co_return;
  }
  if (Engine::Image* live = image.get(); live && live->sprite) ReleaseClaims(live->gameObject());
  co_yield nullptr;
  auto loaded = std::make_shared<Ref<Engine::Sprite>>();
  if (Engine::Image* live = image.get()) {
    {
      Engine::Routine step = LoadPicture<Engine::Sprite>(path, Ref<GameObject>(live->gameObject()), true, loaded);
      co_yield std::move(step);
    }
    if (!loaded->get()) {
      LogMissing(path);
    } else if (setTexture && image) {
      image->sprite = nullptr;
      image->sprite = loaded->get();
      // sprite is assigned as a plain member, so the graphic has to be told to rebuild; the other
      // targets go through a setter.
      image->SetVerticesDirty();
    }
  }
  if (onComplete) onComplete(loaded->get());
}

void SharedUtils::SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::Image* image,
                                       std::function<void(Engine::Sprite*)> onComplete, bool setTexture) {
  Start(DownloadIconUsingImageDef(std::move(def), Ref<Engine::Image>(image), EImageQuality::DeviceLow,
                                  std::move(onComplete), setTexture));
}

Engine::Routine SharedUtils::DownloadIconUsingImageDef(std::shared_ptr<ImageDef> def, Ref<GameObject> owner,
                                                       std::function<void(Texture*)> onComplete) {
  // Nothing is shown: the owner only carries the cache claim. Its earlier claims are not released
  // here, so an owner can hold several pictures side by side.
  const std::string path = GetImagePath(def.get(), EImageQuality::DeviceHigh);
  if (path.empty()) {
    if (onComplete) onComplete(nullptr);
    co_return;
  }
  co_yield nullptr;
  auto loaded = std::make_shared<Ref<Texture>>();
  if (owner) {
    {
      Engine::Routine step = LoadPicture<Texture>(path, owner, true, loaded);
      co_yield std::move(step);
    }
    if (!loaded->get()) LogMissing(path);
  }
  if (onComplete) onComplete(AsTexture2D(loaded->get()));
}

void SharedUtils::GetIconUsingImageDef(std::shared_ptr<ImageDef> def, GameObject* owner,
                                       std::function<void(Texture*)> onComplete) {
  Start(DownloadIconUsingImageDef(std::move(def), Ref<GameObject>(owner), std::move(onComplete)));
}

Engine::Routine SharedUtils::DownloadTextureUsingImageDef(std::shared_ptr<ImageDef> def, Ref<GameObject> owner,
                                                          std::function<void(Texture*)> onComplete) {
  const std::string path = GetImagePath(def.get(), EImageQuality::DeviceHigh);
  // Differs from the icon road above: no frame is waited first, a failed load is not logged here,
  // and onComplete gets a texture of whatever kind, not only a Texture2D.
  auto loaded = std::make_shared<Ref<Texture>>();
  if (!path.empty() && owner) {
    Engine::Routine step = LoadPicture<Texture>(path, owner, true, loaded);
    co_yield std::move(step);
  }
  if (onComplete) onComplete(loaded->get());
}

Engine::Routine SharedUtils::SetIconUsingString(std::string bundlePath, Ref<Engine::UITexture> widget,
                                                std::function<void()> onComplete, bool makePixelPerfect) {
  // The path is used as given, without availability, calendar, language or quality. onComplete
  // takes no argument, so a caller cannot tell from it whether the picture was found.
  if (bundlePath.empty()) {
    if (onComplete) onComplete();
    co_return;
  }
  const Ref<GameObject> loading = SpawnLoading(widget.get());
  auto loaded = std::make_shared<Ref<Texture>>();
  if (Engine::UITexture* live = widget.get()) {
    {
      Engine::Routine step = LoadPicture<Texture>(bundlePath, Ref<GameObject>(live->gameObject()), true, loaded);
      co_yield std::move(step);
    }
    if (!loaded->get()) {
      LogMissing(bundlePath);
    } else {
      if (widget) {
        widget->SetMainTexture(nullptr);
        widget->SetMainTexture(loaded->get());
        if (makePixelPerfect) widget->MakePixelPerfect();
      }
      if (GameObject* spinner = loading.get()) Engine::Object::Destroy(spinner);
    }
  }
  if (onComplete) onComplete();
}

GameObject* SharedUtils::SpawnLoading(Engine::UITexture* widget) {
  UI_HUD* hud = UI_HUD::instance();
  // Without a HUD, a template or a widget there is no spinner; callers go on and find a null Ref.
  if (!hud || !hud->sharedLoading || !widget) return nullptr;
  GameObject* copy = Instance(hud->sharedLoading.get());
  if (!copy) return nullptr;
  // Half the shorter side, so a 200 by 120 widget gets a spinner 60 wide.
  if (auto* sprite = copy->GetComponent<Engine::UISprite>()) sprite->width = std::min(widget->width, widget->height) / 2;
  Engine::Transform* t = copy->transform();
  t->SetParent(widget->transform());
  t->SetLocalScale(Engine::Vector3{1, 1, 1});
  t->SetLocalPosition(Engine::Vector3{});
  CoreSceneObjectExtensions::SetLayerRecursively(copy, widget->gameObject()->layer());
  return copy;
}

Engine::Routine SharedUtils::LoadURLTexture(std::string path, Ref<Engine::UITexture> widget,
                                            std::function<void(Texture*)> onComplete) {
  // Built before path is moved on as the name for the failure line, which thus shows the path
  // without the host.
  std::string url = ContentHostURL(path);
  {
    Engine::Routine step = DownloadPicture(std::move(url), std::move(path), std::move(widget), std::move(onComplete));
    co_yield std::move(step);
  }
}

Engine::Routine SharedUtils::LoadURLTexture(std::string url, Ref<Engine::UITexture> widget) {
  // The given URL is used as it is, with no content host before it; a copy serves as the name
  // because the original is moved.
  std::string named = url;
  {
    Engine::Routine step = DownloadPicture(std::move(url), std::move(named), std::move(widget), nullptr);
    co_yield std::move(step);
  }
}

Engine::Routine SharedUtils::LoadURLTextureUsingImageDefID(std::string imageDefID, Ref<Engine::UITexture> widget,
                                                           std::function<void(Texture*)> onComplete) {
  const auto def = ImageChartData::GetDefWithDefID(imageDefID, true);
  if (!def) {
    if (onComplete) onComplete(nullptr);
    co_return;
  }
  // Uses the plain bundleID and not GetImagePath, so availability, calendars, language and quality
  // have no effect on this picture.
  std::string url = ContentHostURL(def->bundleID + ".png");
  std::string named = url;
  {
    Engine::Routine step = DownloadPicture(std::move(url), std::move(named), std::move(widget), std::move(onComplete));
    co_yield std::move(step);
  }
}

void SharedUtils::SetCurrencyIcon(CurrencyType currency, Engine::UIWidget* widget, int32_t sizeWidth) {
  // A sprite needs a name and a texture an id. PhantomCoins and EcoCredits set only an id, the
  // default only the dollar sprite name.
  std::string id, spriteName;
  switch (currency) {
    case CurrencyType::Gems: id = "21573", spriteName = "icn_currency_gems"; break;
    case CurrencyType::Sapphires: id = "29498", spriteName = "icn_currency_sapphires"; break;
    case CurrencyType::Tickets: id = "38944", spriteName = "icn_currency_tickets"; break;
    case CurrencyType::PhantomCoins: id = "52313"; break;
    case CurrencyType::EcoCredits: id = "62249"; break;
    default: spriteName = "icn_currency_dollar"; break;
  }
  if (auto* sprite = dynamic_cast<Engine::UISprite*>(widget)) {
    // A sprite that has this name already is left alone, its size included. sizeWidth has no
    // effect on a UITexture.
    if (sprite->spriteName != spriteName) SetCurrencySprite(sprite, spriteName, sizeWidth);
    return;
  }
  if (auto* texture = dynamic_cast<Engine::UITexture*>(widget))
    SetIconUsingImageDefID(id, texture, EImageQuality::DeviceHigh, nullptr, false, true, true);
}

void SharedUtils::SetCurrencyIcon(const PurchasedItemInfo* item, Engine::UIWidget* widget, int32_t sizeWidth) {
  const auto* def = item ? dynamic_cast<const PurchasableDef*>(item->def.get()) : nullptr;
  if (!def) return;
  SetCurrencyIcon(def->CurrencyType(), widget, sizeWidth);
}

std::string SharedUtils::GetCurrencyImageDefID(CurrencyType currency) {
  switch (currency) {
    case CurrencyType::Sapphires: return "29498";
    case CurrencyType::Tickets: return "38944";
    case CurrencyType::PhantomCoins: return "52313";
    case CurrencyType::EcoCredits: return "62249";
    // Gems and currencies without an id of their own share this one; SetCurrencyIcon has a dollar
    // sprite for its default instead.
    default: return "21573";
  }
}

void SharedUtils::SetAvatarIcon(const AvatarDef* def, Engine::UITexture* widget) {
  if (!def || !widget) return;
  widget->keepAspectRatio = Engine::AspectRatioSource::BasedOnWidth;
  // An icon that is not found arrives as a null def and leaves the widget's picture unchanged.
  SetIconUsingImageDef(ImageChartData::GetDefWithDefID(def->iconDefID, true), widget, nullptr, false);
}

void SharedUtils::SetAvatarIcon(const AvatarDef* def, Engine::RawImage* image) {
  if (!def || !image) return;
  SetIconUsingImageDef(ImageChartData::GetDefWithDefID(def->iconDefID, true), image, EImageQuality::DeviceLow, nullptr,
                       true);
}

void SharedUtils::SetRankTrophy(Engine::UITexture* widget, int32_t rank) {
  if (rank > 3) return;
  static constexpr const char* kTrophies[] = {"48394", "48395", "48393"};
  // The array is ordered by rank, so rank 2 reads index 1, "48395". The test keeps a rank below 1
  // away from the array; ranks above 3 have returned already.
  const std::string id = rank >= 1 ? kTrophies[rank - 1] : "";
  SetIconUsingImageDefID(id, widget, EImageQuality::DeviceHigh, nullptr, false, true, true);
}

std::string SharedUtils::GetInventoryTypeIcon(const PurchasableDef* def) {
  return GetInventoryTypeIcon(GetInventoryItemType(def));
}

void SharedUtils::SetIconFromDataObject(Engine::UITexture* widget, const DenAccessoryDataObject* data,
                                        const std::string& color1, const std::string& color2,
                                        const std::string& color3, const std::string& /*color4*/) {
  // Three outcomes: a custom material with the white UI texture under it, a plain texture, or a
  // texture whose animated material arrives later by download. The colours are used only in the
  // last.
  if (!widget || !data || !data->asset) return;
  Engine::Object* asset = data->asset.get();
  if (data->isCustomMaterial) {
    auto* material = dynamic_cast<Engine::Material*>(asset);
    if (!material) {
      Dbg::LogError(asset->name() + " is not a custom material");
      return;
    }
    widget->material = material;
    GameUIManager* ui = GameUIManager::instance();
    widget->SetMainTexture(ui ? ui->whiteTexture.get() : nullptr);
    return;
  }
  auto* texture = dynamic_cast<Texture*>(asset);
  if (!texture) {
    Dbg::LogError(asset->name() + " is not a texture");
    return;
  }
  widget->SetMainTexture(nullptr);
  // A material left from an earlier custom or animated picture would otherwise still be used to
  // draw the new texture.
  widget->material = nullptr;
  widget->SetMainTexture(texture);
  if (!data->isAnimatedTexture) return;
  // The download ends later, when the widget or the data may be gone, so both are held as Refs.
  const Ref<Engine::UITexture> target(widget);
  const Ref<const DenAccessoryDataObject> source(data);
  DownloadBundle(kAnimatedWallpaperMaterial, widget->transform(),
                 [target, source, color1, color2, color3](GameObject* model) {
                   auto* renderer = model ? model->GetComponentInChildren<Engine::Renderer>() : nullptr;
                   // If the model cannot be used, the widget keeps the still texture set above.
                   if (!target || !renderer || !renderer->sharedMaterial()) return;
                   // The copy takes the colours and frames, so that other users of the shared
                   // material are not changed.
                   Engine::Material* copy = Engine::Asset::Make<Engine::Material>(*renderer->sharedMaterial());
                   if (source) MaterialExtensions::SetFrameAnimationFromDenAccessoryData(copy, *source);
                   const std::string* ids[] = {&color1, &color2, &color3};
                   const char* properties[] = {"_RedColor", "_GreenColor", "_BlueColor"};
                   // Ids and properties pair by index, so color2 goes to "_GreenColor". An unknown
                   // colour leaves the value copied from the shared material.
                   for (size_t i = 0; i < 3; ++i)
                     if (const auto color = ColorChartData::GetDefWithDefID(*ids[i], false))
                       SetMatParam(copy, properties[i], color->primaryColor());
                   target->material = copy;
                 });
}
