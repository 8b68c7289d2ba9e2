#pragma once
// The game's shared static helpers, on top of the core layer's: switching interface objects on
// and off, walking and clearing hierarchies, copies of templates, fitting a model into a window's
// model frame, number, duration, size and name texts, colours, ranges and random choices.
// Every random choice draws from the engine's shared generator (Engine::Random) with a fixed
// number of draws, which seeded mini-games replay. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/defs/PurchasableEnums.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "net/requests/AdPlacementType.h"
#include "util/DateTime.h"
#include "util/core/CoreSharedUtils.h"
#include "util/misc/ItemCustomData.h"

class Achievement;
class ActorBase;
class BuddyInfo;
struct PackMemberInfo;
class ActorInfo;
class BaseDef;
class ClothingInfo;
class DenAccessoryInfo;
class IPurchasable;
class InventoryItemInfo;
class PurchasedItemInfo;
class UI_Trade_Item;
class UI_InventoryItem;
class UI_SpinWithMouse;
class EcoConsumerItemInfo;
class UserInfo;
struct PackCrestInfo;
struct TradeItem;
class AvatarAccessoryDef;
class AvatarInfo;
class DataQuality;
class DenAccessoryDataObject;
class DenAccessoryDef;
class HotspotItemInfo;
class ImageDef;
enum class AssetQualityLevel : int32_t;
class CoreAudioSource;
class ConditionalEventDef;
enum class TargetMode : int32_t;
class AvatarDef;
class KVRTWindow;
class MiniGameDef;
class PetInfo;
class PurchasableDef;
enum class UserNameStatus : int32_t;
namespace Engine {
class BoxCollider;
class Image;
class RawImage;
class Sprite;
class Material;
class RenderTexture;
class Texture2D;
class Collider;
struct Bounds;
struct Rect;
class Camera;
struct Matrix4x4;
class Renderer;
class Transform;
class UILabel;
class UIPanel;
class Texture;
class UITable;
class UITexture;
class UISlider;
class Behaviour;
class UITweener;
class UIWidget;
class VirtualCamera;
}  // namespace Engine

class SharedUtils : public CoreSharedUtils {
 public:
  static constexpr float MAX_HORIZONTAL_EXTENT = 140.0f;
  static constexpr float MAX_VERTICAL_EXTENT = 125.0f;
  static constexpr float MAXES_ASPECT_RATIO = 1.12f;

  // An avatar viewer's camera and the camera positions (local positions of the presets) for the
  // four body sizes; set in a window's scene data.
  struct UIAvatarCamera {
    Engine::VirtualCamera* camera = nullptr;
    Engine::Transform* posS = nullptr;
    Engine::Transform* posM = nullptr;
    Engine::Transform* posL = nullptr;
    Engine::Transform* posXL = nullptr;
  };

  // --- Activation: the own flag is written only when the object exists and it differs. Inline:
  // windows call it every frame for many widgets, mostly without a change.
  static void SetActiveUI(Engine::GameObject* inObject, bool inActive) {
    if (inObject && inObject->activeSelf() != inActive) inObject->SetActive(inActive);
  }
  static void SetActiveUI(Engine::Component* inComponent, bool inActive) {
    if (inComponent) SetActiveUI(inComponent->gameObject(), inActive);
  }
  static void SetActiveObjectArray(std::span<Engine::GameObject* const> objects, bool active);

  // --- Layers: the target (and, when recursive, every descendant) takes the layer.
  static void SetLayer(Engine::GameObject* target, const Engine::GameObject* layerSource, bool recursive);
  static void SetLayer(Engine::GameObject* target, int32_t layer, bool recursive);

  // --- Hierarchy.
  // Destroys (at the end of the frame) the object of every direct child whose name is not the
  // excluded one; null spares none. A missing transform does nothing.
  static void DestroyChildren(Engine::Transform* transform, const char* excludedName = nullptr);
  static void DestroyChildren(Engine::Transform* transform, const std::vector<std::string>& excludedNames);
  // The first component of the kind on each object of the hierarchy, pre-order, inactive objects
  // included; the starting object only when includeParent is set.
  static std::vector<Engine::UITweener*> GetTweeners(const Engine::GameObject* object, bool includeParent);
  static std::vector<Engine::UIPanel*> GetPanels(const Engine::Transform* transform, bool includeParent);
  static std::vector<Engine::UILabel*> GetLabels(const Engine::Transform* transform, bool includeParent);
  static std::vector<Engine::Renderer*> GetRenderers(const Engine::Transform* transform, bool includeParent);
  // True when some present renderer is visible to a camera.
  static bool IsVisible(std::span<Engine::Renderer* const> renderers);
  // Sizes the widget along its longer side (the height when they are equal).
  static void SetWidgetSize(Engine::UIWidget* widget, int32_t size);

  // --- Copies of templates: a missing template logs "********* Trying to spawn null object!" and
  // answers null.
  static Engine::GameObject* Instance(const Engine::GameObject* original);
  static Engine::GameObject* Instance(const Engine::GameObject* original, Engine::Vector3 position);
  static Engine::GameObject* Instance(const Engine::GameObject* original, Engine::Vector3 position,
                                      Engine::Quaternion rotation);
  // The same for a component template: the copy's component of the template's type.
  template <class T>
  static T* Instantiate(const T* original) {
    return Instantiate(original, Engine::Vector3::zero(), Engine::Quaternion::identity());
  }
  template <class T>
  static T* Instantiate(const T* original, Engine::Vector3 position, Engine::Quaternion rotation) {
    if (!original) {
      LogSpawnNull();
      return nullptr;
    }
    T* copy = Engine::GameObject::Instantiate(*original);
    if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;
  }

  // --- Models in windows.
  // Scale 0 fits the model automatically at depth uiPosition.z; otherwise sets the local pose.
  static void TransformForUI(Engine::GameObject* model, Engine::Vector3 uiPosition, Engine::Vector3 uiRotation,
                             float uiScale);
  // Centres and scales the model into the frame (its bounds' centre on the parent's origin).
  // A model without meshes is left at position zero and scale 1.
  static void AutoTransformForUI(Engine::GameObject* model, float zPosition, Engine::Vector3 uiRotation);
  // The world box of the meshes of the active filters and skinned renderers, collider objects
  // excepted; false when there is none.
  static bool GetBoundsOfModel(const Engine::GameObject* model, Engine::Bounds& out);
  // The uniform scale fitting the half-extents into the frame; 0 when it cannot.
  static float GetScaleToFitInUI(Engine::Vector3 extents);
  // Grows the box (or starts it, when hasBox is false) by the eight corners of the local box.
  static void EncapsulateBounds(bool& hasBox, Engine::Bounds& box, const Engine::Bounds& local,
                                const Engine::Matrix4x4& matrix);
  static bool IsColliderSceneObject(const Engine::GameObject* object);
  // Raises renderQueue to the highest final render queue of the widgets' draw calls on the
  // transform and its descendants (inactive ones included; widgets not drawn yet are skipped);
  // never lowers it.
  static void RecursivelyGetHighestRenderQueue(const Engine::Transform* transform, int32_t& renderQueue);
  // Moves the camera to the body size's preset, at once or over 1 s with the sine in-out ease.
  // An unknown size logs "BODY SIZE NOT SET FOR THIS AVATAR IN CHART: DEFAULTING TO LARGE" and
  // uses posL. A missing camera or preset does nothing.
  static void AdjustCameraForAvatarSize(const AvatarDef& avatar, const UIAvatarCamera& avatarCamera, bool animate);

  // --- Numbers and durations.
  // "#,###.####" in the current culture for values above 0 (7 significant digits, at most four
  // decimals, no leading zero: 0.5 gives ".5"); "0" for 0, negatives and NaN.
  static std::string FormatNumber(float value);
  static std::string FormatNumber(int32_t value) { return FormatNumber(static_cast<float>(value)); }
  // Minutes (hours counted in) and seconds, "mm:ss", of the duration rounded to milliseconds.
  static std::string FormatTimer(float seconds);
  static std::string FormatTimer(int32_t seconds) { return FormatTimer(static_cast<float>(seconds)); }
  static std::string FormatTimer(double seconds) { return FormatTimer(static_cast<float>(seconds)); }
  // A localised duration in the largest fitting unit, each unit rounded up from the previous one.
  static std::string LocalizeTimeSimple(int32_t seconds);
  // The number and its English ordinal suffix ("1st", "-1st", "111th").
  static std::string Ordinal(int32_t number);
  // "GB ", "MB ", "KB " or "BY " and the truncated count.
  static std::string GetSize(uint32_t bytes);
  static std::string GetSize(int32_t bytes) { return GetSize(static_cast<uint32_t>(bytes)); }

  // --- Names: Moderated names unchanged; guests "20970", everyone else "2525" (localised).
  static std::string GetDisplayUserName(const std::string& userName, UserNameStatus status);

  // --- Colours.
  static Engine::Color SetColor(int32_t r, int32_t g, int32_t b) { return SetColor(r, g, b, 255); }
  static Engine::Color SetColor(int32_t r, int32_t g, int32_t b, int32_t a);
  static Engine::Color colorIsSapphireLabel() { return SetColor(53, 83, 133); }

  // --- Ranges.
  using CoreSharedUtils::GetPercentage;
  using CoreSharedUtils::Map;
  // Computed in double, answered as a float; not clamped.
  static float Map(float value, float fromStart, float fromEnd, float toStart, float toEnd);
  // The clamped fraction of the range; 0 for equal bounds.
  static float GetPercentage(float value, float minimum, float maximum);
  static float GetValueFromPercentage(float fraction, float minimum, float maximum);

  // --- Random choices.
  // One draw in [0, count); an empty collection logs and answers the default value.
  template <class T>
  static T Random(std::span<const T> items) {
    if (items.empty()) {
      LogEmptyRandom();
      return T{};
    }
    const int index = Engine::Random::Range(0, static_cast<int>(items.size()));
    return items[static_cast<size_t>(index)];
  }
  template <class T>
  static T Random(const std::vector<T>& items) {
    return Random(std::span<const T>(items));
  }
  // Fisher-Yates from the last element: length − 1 draws.
  template <class T>
  static void ShuffleArray(std::span<T> items) {
    for (size_t i = items.size(); i-- > 1;) Swap(items, i);
  }
  // The same walk down to index 0: count draws (the last one always 0).
  template <class T>
  static void ShuffleList(std::vector<T>& items) {
    for (size_t i = items.size(); i-- > 0;) Swap(std::span<T>(items), i);
  }
  // A draw in [minimum − 1, maximum] clamped into [minimum, maximum]: the minimum is twice as likely.
  static int32_t Randomize(int32_t minimum, int32_t maximum);
  static int32_t Randomize(int32_t maximum) { return Randomize(0, maximum); }
  // A draw in [minimum − 1, maximum + 1] clamped into [minimum, maximum].
  static float Randomize(float minimum, float maximum);
  static float Randomize(float maximum) { return Randomize(0.0f, maximum); }

  // A point of the collider's box (own scale and world position; no rotation, no parent scale):
  // per axis x, y, z one draw a unit beyond each side, clamped into the box.
  static Engine::Vector3 GetRandomPointInBoxCollider(const Engine::BoxCollider& collider);

  // --- World triggers.
  // What the actor layer tells of the actor on one object: whether there is one, the game-server
  // id of its owner and whether it is a pet. A seam until the actors land; the default sees none.
  struct ActorFacts {
    bool present = false;
    int32_t ownerSfsUserId = -1;
    bool isPet = false;
  };
  using ActorLookup = std::function<ActorFacts(const Engine::GameObject&)>;
  static void SetActorLookup(ActorLookup lookup);

  // What the actor layer tells of an actor for its name bar (a seam until the actors land; the
  // default sees none): its appearance record, whether it is the local player's own avatar and
  // whether it shows its pet model instead of the avatar.
  struct ActorNameFacts {
    std::shared_ptr<ActorInfo> info;
    bool isLocalPlayerAvatar = false;
    bool usePetModelInsteadOfAvatar = false;
  };
  using ActorNameLookup = std::function<ActorNameFacts(const Engine::GameObject& actor)>;
  // The localised name of an appearance record; the default is its catalogue def's name.
  using RecordNameLookup = std::function<std::string(const ActorInfo& record)>;
  static void SetActorNameLookups(ActorNameLookup actors, RecordNameLookup names);
  // The name above an actor: with name bars showing user names (UserInfo::Me::BarIsUserName),
  // the owner's display name, except for the local avatar while the avatar-creation window is
  // open; else the owner's primary pet's name when the actor shows its pet; else the record's own
  // name. Nothing for a missing actor, record or owner.
  static std::string SettingsBasedUsername(const Engine::GameObject* actor);
  // True when the nearest actor on the collider's object or its parents is the local player's own
  // avatar (same game-server user id as UserInfo::Me's user, not a pet).
  static bool ColliderIsLocalPlayer(const Engine::Collider* collider);

  // --- Catalogue defs.
  // The inventory kind of a catalogue def by its class; none or an unknown class logs
  // "cannot find inventory type" and answers Unknown.
  static InventoryType GetInventoryItemType(const PurchasableDef* def);
  // Culture-aware comparison (CultureText) of the display names (GetLocalizedName) of a and b.
  static int SortPurchasableListByName(PurchasableDef* a, PurchasableDef* b);
  // The image def id of an inventory kind's icon; "" for kinds without one.
  static std::string GetInventoryTypeIcon(InventoryType type);
  // Sort rank of a def's inventory kind: 0 for none; avatar 0, pet and den 1, avatar accessory 2,
  // den item 3, currency 4, any other kind 5.
  static int32_t GetInventoryTypeSortOrder(const PurchasableDef* def);
  // The amount, a blank and the currency word (singular below 2); a currency without a word
  // logs "Cant Get Currency Name: No Currency Type Found" and answers "".
  static std::string GetCurrencyNameSingularOrPlural(CurrencyType type, int32_t amount);
  // The first def of the id found, without error messages, in the accessory, pet accessory,
  // den-item, animal, pet, den, den-music, potion, bundle-pack, prize (overrides applied) and
  // user-variable charts; none for an invalid id or when no chart has it.
  static std::shared_ptr<PurchasableDef> GetPurchasableDefFromDefID(std::string_view defID);
  // The inventory-increase item of an inventory type and tier (0 to 2), least form: the items
  // registered with SetInventoryPurchaseableByTier; none for any other.
  static std::shared_ptr<PurchasableDef> GetInventoryPurchaseableByTier(InventoryType type, int32_t tier);
  static void SetInventoryPurchaseableByTier(InventoryType type, int32_t tier, std::shared_ptr<PurchasableDef> def);
  // --- Icons and images. An image def's picture is found at GetImagePath and loaded as a routine
  // on the global runner GCR, through the object cache for the target's object (or straight from
  // the bundle manager when getFromCache is off). Each routine re-checks its target after every
  // wait: a target gone meanwhile gets nothing set and the callback still runs (with none).
  // A load that delivers nothing logs "Could not find asset for Image: " + path.
  enum class EImageQuality : int32_t { DeviceHigh = 0, DeviceLow = 1, DeviceMedium = 2, High = 3, Medium = 4, Low = 5 };
  // The first available calendar variant with a bundle id, else bundleID; then "/" + the
  // interface language when localised, then "/LQ", "/MQ" or "/HQ" when the def has quality
  // folders. Empty for a missing or unavailable def.
  static std::string GetImagePath(const ImageDef* def, EImageQuality quality);
  // The main load onto a texture widget (a routine the caller starts): the loading indicator
  // when asked, the widget's earlier cache claims released when it shows a texture, one frame,
  // the load, the texture set (setTexture) and made pixel-perfect (makePixelPerfect); the
  // callback gets the texture when two-dimensional. The "74472" picture gets an "OverlayIcon"
  // child showing "74646".
  static Engine::Routine DownloadIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::Ref<Engine::UITexture> widget,
                                                   EImageQuality quality,
                                                   std::function<void(Engine::Texture*)> onComplete,
                                                   bool makePixelPerfect, bool setTexture, bool getFromCache,
                                                   bool useLoadingObject);
  // Starts the main load on GCR with setTexture and getFromCache on.
  static void SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::UITexture* widget, EImageQuality quality,
                                   std::function<void(Engine::Texture*)> onComplete, bool makePixelPerfect,
                                   bool useLoadingObject);
  // The same at DeviceLow with the loading indicator.
  static void SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::UITexture* widget,
                                   std::function<void(Engine::Texture*)> onComplete, bool makePixelPerfect);
  // Looks the def up in the image chart (misses logged there; the callback then gets none) and
  // starts the main load with the loading indicator.
  static void SetIconUsingImageDefID(const std::string& imageDefID, Engine::UITexture* widget, EImageQuality quality,
                                     std::function<void(Engine::Texture*)> onComplete, bool pixelPerfect,
                                     bool setTexture, bool useCache);
  // Canvas raw image: the caller's quality, no loading indicator, no overlay.
  static Engine::Routine DownloadIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::Ref<Engine::RawImage> image,
                                                   EImageQuality quality,
                                                   std::function<void(Engine::Texture*)> onComplete, bool setTexture);
  static void SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::RawImage* image, EImageQuality quality,
                                   std::function<void(Engine::Texture*)> onComplete, bool setTexture);
  static void SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::RawImage* image,
                                   std::function<void(Engine::Texture*)> onComplete, bool setTexture);
  // Canvas image: the same with a sprite.
  static Engine::Routine DownloadIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::Ref<Engine::Image> image,
                                                   EImageQuality quality,
                                                   std::function<void(Engine::Sprite*)> onComplete, bool setTexture);
  static void SetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::Image* image,
                                   std::function<void(Engine::Sprite*)> onComplete, bool setTexture);
  // Scene object: only its cache claim; the texture (two-dimensional) goes to the callback.
  // DeviceHigh, no release of earlier claims.
  static Engine::Routine DownloadIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::Ref<Engine::GameObject> owner,
                                                   std::function<void(Engine::Texture*)> onComplete);
  static void GetIconUsingImageDef(std::shared_ptr<ImageDef> def, Engine::GameObject* owner,
                                   std::function<void(Engine::Texture*)> onComplete);
  // As the scene-object form without the frame wait and without the error line; any texture.
  static Engine::Routine DownloadTextureUsingImageDef(std::shared_ptr<ImageDef> def, Engine::Ref<Engine::GameObject> owner,
                                                      std::function<void(Engine::Texture*)> onComplete);
  // A bundle path loaded unchanged onto the widget, always with the loading indicator; the
  // callback runs after the load, or at once for an empty path.
  static Engine::Routine SetIconUsingString(std::string bundlePath, Engine::Ref<Engine::UITexture> widget,
                                            std::function<void()> onComplete, bool makePixelPerfect);
  // A copy of the heads-up display's shared loading indicator centred on the widget, on its
  // layer, its sprite half the widget's smaller side; none without the display, template or widget.
  static Engine::GameObject* SpawnLoading(Engine::UITexture* widget);
  // Pictures from the content host by web request (routines). The path form asks
  // GetCDNBaseURL + "Dev/" (except on STAGE and PROD) + path; the URL form asks the URL as given;
  // the def form asks for the def's bundleID + ".png". Only an arrived texture counts as loaded:
  // a failure logs "error finding texture: " + path (the full URL for the def form) + " for V"
  // and the widget's name, and the callback gets none.
  static Engine::Routine LoadURLTexture(std::string path, Engine::Ref<Engine::UITexture> widget,
                                        std::function<void(Engine::Texture*)> onComplete);
  static Engine::Routine LoadURLTexture(std::string url, Engine::Ref<Engine::UITexture> widget);
  static Engine::Routine LoadURLTextureUsingImageDefID(std::string imageDefID, Engine::Ref<Engine::UITexture> widget,
                                                       std::function<void(Engine::Texture*)> onComplete);
  // The currency's atlas sprite on a sprite widget (left alone when it already shows it), else
  // its image def on a texture widget at DeviceHigh. sizeWidth 0 keeps the sprite's pixel size.
  static void SetCurrencyIcon(CurrencyType currency, Engine::UIWidget* widget, int32_t sizeWidth);
  static void SetCurrencyIcon(const PurchasedItemInfo* item, Engine::UIWidget* widget, int32_t sizeWidth);
  // The image def id of a currency's icon; "21573" (gems) for any currency without its own.
  static std::string GetCurrencyImageDefID(CurrencyType currency);
  // The avatar def's icon at DeviceLow, the widget keeping its aspect ratio from the width.
  static void SetAvatarIcon(const AvatarDef* def, Engine::UITexture* widget);
  static void SetAvatarIcon(const AvatarDef* def, Engine::RawImage* image);
  // Gold, silver and bronze trophies for ranks 1 to 3; ranks of 0 and below load nothing, ranks
  // above 3 leave the widget alone.
  static void SetRankTrophy(Engine::UITexture* widget, int32_t rank);
  static std::string GetInventoryTypeIcon(const PurchasableDef* def);
  // A den item's data-object picture: a custom material (with the interface's white texture) or
  // a texture, an animated one tinted by colours 1 to 3 through the "75837" model's material.
  static void SetIconFromDataObject(Engine::UITexture* widget, const DenAccessoryDataObject* data,
                                    const std::string& color1, const std::string& color2, const std::string& color3,
                                    const std::string& color4);
  // The user variable's LocalizationDefID; "" when the def does not exist.
  static std::string GetLocalizedUserVarCurrencyDefId(const std::string& userVarDefID);
  // A model by bundle path under the parent, at its origin, with the optional attachment under
  // the model, all on the parent's layer; `created` gets the copy. Through the object cache for
  // the cache object (quality None) or straight from the bundle manager (quality Low). A missing
  // parent logs "Stopping Get Model Routing because Parent is null"; a model that does not arrive
  // ends silently; neither calls back.
  static Engine::Routine GetModel(std::string modelPath, std::string attachmentPath, Engine::Ref<Engine::Transform> parent,
                                  std::function<void(Engine::GameObject*)> created,
                                  Engine::Ref<Engine::GameObject> cacheObject);

  // --- Models of catalogue defs (routines: run them on GCR or wait for them). The target gets
  // the def's model framed for the interface, or the icon the def's picture when there is no
  // model. Every step re-checks the target: a copy or display actor whose target went meanwhile
  // is destroyed; for animals the callback is then not called, for other defs it is.
  struct ModelFlags {
    bool useUIRotation = false;
    bool useUIPosition = false;
    bool useIconShader = false;
  };
  // Colour def ids 1 to 4; "-1" means no colour.
  struct ModelColors {
    std::string c1 = "-1", c2 = "-1", c3 = "-1", c4 = "-1";
  };
  // The core: avatars and pets become display actors, everything else a model or a picture.
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, Engine::Ref<Engine::UITexture> icon,
                                  std::shared_ptr<BaseDef> def, ModelColors colors, ModelFlags flags, bool useUIScale,
                                  std::shared_ptr<ActorInfo> actor, std::shared_ptr<PurchasedItemInfo> item, bool ar,
                                  std::function<void()> callback);
  // The core with the UI scale.
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, Engine::Ref<Engine::UITexture> icon,
                                  std::shared_ptr<BaseDef> def, ModelColors colors, ModelFlags flags,
                                  std::shared_ptr<ActorInfo> actor, std::shared_ptr<PurchasedItemInfo> item, bool ar,
                                  std::function<void()> callback);
  // A new child of the target named after the def, the model loaded on it with no flags; the
  // model callback gets the child (destroyed when the target went meanwhile).
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, std::shared_ptr<PetInfo> pet,
                                  std::function<void(Engine::GameObject*)> onModel);
  // Colours from the def's first colour variant; ids it lacks count as "-1".
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, std::shared_ptr<DenAccessoryDef> def,
                                  std::function<void(Engine::GameObject*)> onModel);
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, std::shared_ptr<AvatarAccessoryDef> def,
                                  std::function<void(Engine::GameObject*)> onModel,
                                  std::shared_ptr<PurchasedItemInfo> item);
  // An owned item with UI rotation and position; the model callback gets the target.
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, Engine::Ref<Engine::UITexture> icon,
                                  std::shared_ptr<InventoryItemInfo> item,
                                  std::function<void(Engine::GameObject*)> onModel);
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, Engine::Ref<Engine::UITexture> icon,
                                  std::shared_ptr<HotspotItemInfo> item, ModelFlags flags);
  // A den-shop listing by its item record; any other entry by its def.
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, Engine::Ref<Engine::UITexture> icon,
                                  std::shared_ptr<IPurchasable> entry, ModelFlags flags,
                                  std::shared_ptr<ActorInfo> actor, bool ar);
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, Engine::Ref<Engine::UITexture> icon,
                                  std::shared_ptr<PurchasableDef> def, ModelFlags flags, bool ar);
  // A coloured record with its own colours; any other by its def.
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, Engine::Ref<Engine::UITexture> icon,
                                  std::shared_ptr<PurchasedItemInfo> item, ModelFlags flags,
                                  std::shared_ptr<ActorInfo> actor, bool ar);
  // The purchasable-def selector: the def's store record chooses the road. A missing def logs
  // "inPurchasableDef is NULL", a missing target is reported; neither calls back.
  static Engine::Routine GetModel(Engine::Ref<Engine::GameObject> target, Engine::Ref<Engine::UITexture> icon,
                                  std::shared_ptr<PurchasableDef> def, ModelFlags flags, bool ar,
                                  std::function<void()> callback);
  // What the model road asks of parties of higher layers; an empty entry means that party does
  // not exist (animals are then not shown, nothing else is called).
  struct ModelEnvironment {
    // SpawnPet / SpawnAvatar (record, parent, use-UI-rotation, use-UI-position, actor callback):
    // routines that place a display actor under the parent.
    std::function<Engine::Routine(std::shared_ptr<PetInfo>, Engine::Transform*, bool, bool,
                                  std::function<void(Engine::GameObject*)>)>
        spawnPet;
    std::function<Engine::Routine(std::shared_ptr<AvatarInfo>, Engine::Transform*, bool, bool,
                                  std::function<void(Engine::GameObject*)>)>
        spawnAvatar;
    // Whether the local player has a pack (PackManager::myPackInfo).
    std::function<bool()> localPlayerHasPack;
    // HandlePackMerchItem and HandleCustomAccessoryItem (item record, placed copy, def).
    std::function<void(PurchasedItemInfo*, Engine::GameObject*, const PurchasableDef*)> handlePackMerchItem;
    std::function<void(PurchasedItemInfo*, Engine::GameObject*, const PurchasableDef*)> handleCustomAccessoryItem;
    // The upgrade material set of a clothing-potion upgrade put on a display copy.
    std::function<void(PurchasedItemInfo*, Engine::GameObject*)> applyUpgradeMaterial;
  };
  static ModelEnvironment& ModelEnv();
  // The level's variant, else the first of hq, mq, lq present; none (logged
  // "Unable to GetModelFromDataQuality: " + path) when none is.
  static Engine::GameObject* GetModelFromDataQuality(std::string_view path, const DataQuality* data,
                                                     AssetQualityLevel level);
  // The id with a leading "/" (added when missing).
  static std::string GetProperBundleID(std::string_view bundleID);
  // The den item's model under the parent with its data object's behaviours set up; the model
  // callback gets it. No def or no data object: no callback.
  static Engine::Routine GetDenModelWithBehaviour(Engine::Ref<Engine::GameObject> parent,
                                                  std::shared_ptr<DenAccessoryDef> def, bool isInUI, bool isInShop,
                                                  std::function<void(Engine::GameObject*)> onModel);
  // The bundle-id def's path and its "/Attachment" under the parent, started on the global
  // runner; onComplete gets the placed model. No def loads nothing; a model that does not arrive
  // logs "Download Bundle Failed"; neither calls onComplete.
  static void DownloadBundle(const std::string& bundleIdDefID, Engine::Transform* parent,
                             std::function<void(Engine::GameObject*)> onComplete);

  // --- Painting and special materials. Painting writes the renderers' own material lists
  // (copied once per renderer) through SetMatParam, which skips equal colours; then the colour
  // dependants are refreshed (a missing colour reaches them as opaque white).
  // Nothing for a missing material or property or no colour; else the colour unless it already
  // equals it (the engine's colour equality).
  static void SetMatParam(Engine::Material* material, std::string_view property, std::optional<Engine::Color> color);
  // One colour def as "_Color". A missing def logs "ColorDef1 " + id + " is NULL for " + name.
  static void ChangeColor(Engine::GameObject* object, const std::string& colorDefID);
  // Colour defs 1-3 as "_RedColor", "_GreenColor", "_BlueColor" (the fourth is not used); a
  // missing one logs "ColorDef<n> " + id + " is NULL for " + name and paints nothing of its own.
  static void ChangeColor(Engine::GameObject* object, const std::string& id1, const std::string& id2,
                          const std::string& id3, const std::string& id4);
  static void ChangeColor(Engine::GameObject* object, std::optional<Engine::Color> c1, std::optional<Engine::Color> c2,
                          std::optional<Engine::Color> c3, std::optional<Engine::Color> c4 = std::nullopt);
  // The next (or previous) colour variant of the def, wrapping at both ends; its index is
  // reported in newIndex (0 without an object or variants; no variants logs "No list of colors
  // for: " + name). IChangeableColor components get the variant's colours too.
  static void ChangeColor(Engine::GameObject* object, PurchasableDef* def, int32_t currentIndex, int32_t& newIndex,
                          bool increase);
  static std::vector<std::vector<Engine::Color>> GetPurchasableAccessoryColorList(PurchasableDef* def);
  static std::vector<std::vector<std::string>> GetPurchasableAccessoryColorIDList(const PurchasableDef* def);
  // The index must be in range for accessory and den item defs.
  static std::vector<std::string> GetPurchasableAccessoryColorIDs(const PurchasableDef* def, int32_t variantIndex);
  static Engine::Color SetColorHSL(Engine::Color color);
  // Only replaces a texture that is set and differs.
  static void SetTexture(Engine::Material* material, std::string_view property, Engine::Texture* texture);
  // Copies of the upgrade material U carrying the item material E's texture and colours.
  static Engine::Material* CreateLightDarkSideMeshMaterialInstance(const Engine::Material* upgrade, Engine::Material* existing);
  static Engine::Material* CreateCorruptionMaterialInstance(const Engine::Material* upgrade, const Engine::Material* existing);
  static Engine::Material* CreateGlitterMaterialInstance(const Engine::Material* upgrade, const Engine::Material* existing);
  static Engine::Material* CreatePurityMaterialInstance(const Engine::Material* upgrade, const Engine::Material* existing);
  static Engine::Material* CreateSpooklightMaterialInstance(const Engine::Material* upgrade, const Engine::Material* existing);
  static Engine::Material* CreateSweetHeartMaterialInstance(const Engine::Material* upgrade, const Engine::Material* existing);
  static Engine::Material* CreateFlameMaterialInstance(const Engine::Material* upgrade, const Engine::Material* existing);
  // A clothing-potion upgrade on a placed den item or worn accessory (particle material optional).
  static void ApplyMaterialToRenderer(Engine::Renderer* renderer, Engine::Material* meshMaterial,
                                      Engine::Material* particleMaterial);
  // A clothing-potion upgrade's material set; empty when all four are none.
  struct UpgradeMaterials {
    Engine::Material* MeshMaterial = nullptr;
    Engine::Material* SkinnedMeshMaterial = nullptr;
    Engine::Material* ParticleMaterial = nullptr;
    const Engine::GameObject* FXTemplate = nullptr;
    bool IsNull() const { return !MeshMaterial && !SkinnedMeshMaterial && !ParticleMaterial && !FXTemplate; }
  };
  // The upgrade on a freshly placed display copy: every mesh and skinned renderer under it (inactive
  // ones included) takes upgrade materials; the effect template, when it has SkinnedParticles,
  // becomes a child emitting from all of the copy's renderers.
  static void ApplyUpgradeMaterialToModel(Engine::GameObject* copy, const UpgradeMaterials& upgrade);

  // --- Customizer views.
  // Clears the parent and places the customizer type's room (CustomizerData's entry, its bundle-id
  // def) at the parent on the parent's layer; the callback gets it, or none after "No
  // CustomizerData found", "No CustomizerInfo found" or "Could not set environment to: " + id.
  // Started on the global runner; the routine is there for callers that wait.
  static void LoadCustomizerEnvironment(int32_t customizerType, Engine::Transform* parent,
                                        std::function<void(Engine::GameObject*)> callback);
  static Engine::Routine LoadCustomizerEnvironmentRoutine(int32_t customizerType, Engine::Ref<Engine::Transform> parent,
                                                          std::function<void(Engine::GameObject*)> callback);

  // --- Block models, texture capture and unloading.
  // What framing needs of a built block model: its scene object and its local bounds.
  struct MasterblockModel {
    Engine::GameObject* gameObject = nullptr;
    Engine::Vector3 localCenter;
    Engine::Vector3 localSize;
  };
  class Masterblocks {
   public:
    // Puts the model under a new "Offset" object (child of the model's parent, turned by (x, y, 0))
    // scaled (W − 0.1·W) / 2.2 / the largest local size, the model centred on it, at local z
    // −150 − the size in z and y raised by the height offset.
    static void SetupMasterblockUIObject(const MasterblockModel& result, Engine::Vector2 rotation, int32_t uiWidth,
                                         float heightOffset, const std::function<void()>& completed);
  };
  // A new RGB24 texture with the render texture's pixels; the active render texture is restored.
  static Engine::Texture2D* ToTexture2D(Engine::RenderTexture* renderTexture);
  // A missing asset logs "*** Attempting to unload NULL object".
  static void Unload(const Engine::Object* asset);

  // --- Buying and giving items.
  // The inventory-full popup's choices and its inventory-increase tiers.
  enum class InventoryFullChoice : int32_t { None = 0, Recycle = 1, Buy = 2 };
  enum class InventoryTier : int32_t { Tier_1_Coins = 0, Tier_2_Sapphires = 1, Tier_3_Sapphires = 2 };
  // The last step of a purchase the store has allowed. An item that does not fit
  // (UserInfo::Me::CanFitInInventory) is kept in _recycleDef and asks the inventory-full
  // question (the popup for den and avatar accessories, else yes/no "18773" naming the item,
  // "18774", "17539", "2561"); otherwise the buy request of its kind is sent: an exchange item
  // "esb", clothing "ipb"/"ibc"/"ib", den items "dob" (hot spots)/"dib", rooms "drb", pack status
  // "#sb" (once per run; again queues "97976"/"45620"), pets "peb"/"pb", den music "dmb", potions
  // "*pb". Every road but the refusals ends by setting up the den item manager's selections.
  static void GiveItem(const std::shared_ptr<PurchasableDef>& def, const std::string& storeDefID = {},
                       int32_t colorIndex = -1, const PetInfo* pet = nullptr, const std::string& nameDefID1 = {},
                       const std::string& nameDefID2 = {}, int32_t petCount = 1,
                       const ItemCustomData* customData = nullptr);
  // The inventory-full question without a def; `onOpen` receives the recycle window once open.
  static void ShowInventoryFullPopup(InventoryType type, std::function<void(KVRTWindow*)> onOpen);
  // The answer to GiveItem's question: "btn_yes" opens the recycle window for _recycleDef's
  // kind; _recycleDef is cleared in every case.
  static void InventoryFullCallback(const std::string& buttonName);
  // Opens "UI_Window_RecycleItem", waits for it and sets it up for the def's kind.
  static Engine::Routine InventoryFull(std::shared_ptr<PurchasableDef> def);
  // The popup naming what is missing of the currency (see the currency table in the .cpp).
  static void ShowCantAffordPopup(int32_t cost, CurrencyType currency, const std::string& itemNameTextID,
                                  bool isCurrencyExchange);
  static void OnGemUpsellWindowDownloaded(KVRTWindow* window);
  // The def of the id from the kind's chart (errors logged by the chart); null for a kind
  // without a chart.
  static std::shared_ptr<PurchasableDef> GetPurchasableDef(const std::string& defID, InventoryType type);
  // The inventory-size upgrade potion of a tier; none outside 0..2.
  static std::shared_ptr<PurchasableDef> GetInventoryPurchaseableByTier(InventoryType type, InventoryTier tier);
  static bool HasPurchasedItem(const PurchasableDef* def);
  static std::shared_ptr<PurchasableDef>& recycleDef() { return _recycleDef; }

  // --- App-level actions.
  static void StandaloneQuit() { OnAndroidQuit(); }
  // An OK popup, unless the progress screen shows or fades: then the reset dialog resets with
  // NONE and the message (a NONE reset acts as its button: the game restarts).
  static void QueuePopup(const std::string& message, const std::string& title,
                         std::function<void(const std::string&)> callback = nullptr,
                         const std::string& okButtonText = {});
  // "ka" without parameters: world, no sub-room, no keep-alive restart, unsigned.
  static void KeepAlive();
  // Loads the scene alone and asks for the release of unreferenced assets on the global runner.
  static void LoadLevel(const std::string& levelSceneName);
  static void LoadMiniGame(const std::string& miniGameDefID, const std::vector<std::string>& parameters);
  static void LoadMiniGame(const std::shared_ptr<MiniGameDef>& def, const std::vector<std::string>& parameters);
  // The progress screen, then (when it has opened) the room manager's load of level "1446".
  static void LoadVelmoraForOnboarding();
  // "utc" and user variable "27872" = 1.
  static void SetOldTutorialVarsComplete();
  // Nothing on the production tier.
  static void CopyTextToClipboard(const std::string& text);
  static void SendEmail(const std::string&, const std::string&, const std::string&) {}
  static std::string GetNewVersionNotificationString();
  static std::string GetParentPermissionPopupMessage();
  // Day of the year of the server time divisible by 3 (and, when asked, winter calendar "28150"
  // available); rain in the even hours of those days.
  static bool IsSnowing(bool checkForWinter);
  static bool IsRaining();
  static bool IsSummerCarnival();
  // Unless bit 7 of user variable "20515" is set: 2 s later, once the window manager exists with
  // no window open, queues "UI_Popup_RegisterForNotifications" (the bit is not set here).
  static void QueueRegisterForNotificationsPopupIfNeverSeen();
  // A random clip of the source's random-clip component, played through the shared UI player;
  // nothing without such a component.
  static void PlayRandomAudio(CoreAudioSource* source);

  // --- Owned items and inventory look-ups: the local player's account (UserInfo::Me), read only.
  // Every list is a new list owned by the caller.
  enum class EInventoryType : int32_t {
    NONE = 0, AVATAR_ACC = 1, AVATAR = 2, DEN_ACC = 3, DEN = 4, PET = 5, DEN_AUDIO = 6, QUIBS = 7, HOTSPOT = 8,
    PET_ACC = 9, POTION = 10
  };
  // The records of the def (matched by its shared purchasable def's id), by the def's class:
  // clothing from the avatar then the pet accessories; den items (none for Masterpiece and
  // Masterblock); den rooms; pets (for a pet def) then avatars; den music (none for the custom
  // song "70851"); potions. Empty for no def, no local user or any other class.
  static std::vector<std::shared_ptr<PurchasedItemInfo>> GetOwnedItemList(const IPurchasable* purchasable);
  // The records of one kind; Potion holds the non-purchase-once potions of resource type Potion,
  // Potion_Resource the other resource types.
  static std::vector<std::shared_ptr<InventoryItemInfo>> GetInventoryViaType(InventoryType type);
  static std::vector<const PurchasableDef*> GetPurchasableDefsFromIPurchasableList(
      const std::vector<const IPurchasable*>& purchasables);
  // Accessories whose def's sort tags hold the tag, walked from the last owned to the first, once
  // per matching tag entry; the avatar form then moves the equipped ones to the front (the one
  // equipped last first).
  static std::vector<std::shared_ptr<ClothingInfo>> GetAvatarItems(std::string_view sortTag);
  static std::vector<std::shared_ptr<ClothingInfo>> GetPetItems(std::string_view sortTag);
  // Once per den item; none (not an empty list) before the local user exists.
  static std::optional<std::vector<std::shared_ptr<DenAccessoryInfo>>> GetDenItems(std::string_view sortTag);
  // The den item at the index when its def carries the tag: one element or none.
  static std::vector<std::shared_ptr<DenAccessoryInfo>> GetDenItemInfos(int32_t index, std::string_view sortTag);
  // The fashion-contest wardrobe as new records numbered 0, 1, 2... in the def's first colours.
  static std::vector<std::shared_ptr<ClothingInfo>> GetAvatarItemsBestDressed();
  static std::vector<std::shared_ptr<ClothingInfo>> GetAvatarItemsBestDressed(std::string_view sortTag);
  // How many defs of the kind carry the tag; a def of another class logs and is skipped.
  static int32_t GetDenItemCountWithSortTag(const std::vector<const PurchasableDef*>& defs, std::string_view sortTag);
  static int32_t GetPetItemCountWithSortTag(const std::vector<const PurchasableDef*>& defs, std::string_view sortTag);
  static int32_t GetAvatarItemCountWithSortTag(const std::vector<const PurchasableDef*>& defs,
                                               std::string_view sortTag);
  // "count/limit" with the limit raised to the count; "0/0" without a local user.
  static std::string GetInventoryCountString(EInventoryType type, bool ignoreEquippedPets);
  // The kind mappings; anything outside a table gives -1.
  static InventoryType TradeTypeToInventoryType(int32_t tradeType);
  static int32_t InventoryTypeToTradeType(InventoryType type);
  static InventoryType GetInventoryTypeWithOldRecycleType(int32_t recycleType);
  // Item-kind tests.
  static bool IsSapphireItem(const UI_Trade_Item* slot);
  static bool IsTicketItem(const UI_Trade_Item* slot);
  static bool IsSetItem(const UI_Trade_Item* slot);
  static bool AllowSwapColor(const BaseDef* def);
  static bool AllowSwapColor(const PurchasableDef* def);
  static bool ItemIs2D(const PurchasableDef* def);
  static bool ItemIsFlooringWallpaper(const PurchasableDef* def);
  static bool IsDino(const ActorInfo* record);
  static bool IsDino(std::string_view avatarDefID);
  static bool IsFantasy(const ActorInfo* record);
  static bool IsDinoLocalAvatar();
  static bool IsDinoLocalPet();
  static bool IsDinoLocal() { return IsDinoLocalPet() || IsDinoLocalAvatar(); }
  static bool IsDinoRequired() { return false; }
  static bool IsDinoRequired(std::string_view /*levelDefID*/) { return false; }
  // Shows the dinosaur, exotic or rare badge (in that precedence) on the tile's badge object;
  // never hides it.
  static void SetIsRareOrExotic(Engine::GameObject* badge, const PurchasableDef* def);

  // --- Player shop, trade list and pack merchandise.
  static std::vector<InventoryType> MyShopExplorerSupportedTypes();
  // 0 for a member or while global "69957" is off; else global "69958".
  static float MyShopFeePercentage();
  // The fraction times the price in single precision, rounded up.
  static int32_t MyShopFee(int32_t price);
  // Yes/no on an item listed in the player's shop; yes takes it off the shop and calls back with
  // the server's success flag (a failure also shows "57555"); no calls nothing.
  static void MyShopShowActiveInventoryWarning(std::string textID, std::shared_ptr<InventoryItemInfo> record,
                                               std::function<void(bool)> confirm);
  static std::string MyShopSwapItemForPetLocString(const std::string& textID);
  // Yes/no on an item in the trade list; yes calls back with true.
  static void MyShopShowActiveTradeItemWarning(const TradeItem& entry, std::function<void(bool)> confirm);
  static void MyShopShowActiveTradeItemWarning(const InventoryItemInfo* record, std::function<void(bool)> confirm);
  static void ShowGenericItemInMyShopWarning();
  static bool ItemInTradeList(const TradeItem& entry);
  static bool ItemInTradeList(InventoryType type, int32_t invId);
  // Yes runs the continue action, any other answer the cancel action.
  static void ShowMemberOnlyTradeWarning(std::function<void()> onContinue, std::function<void()> onCancel);
  static void ShowDemotionWarning_Accessories(std::function<void()> onContinue, std::function<void()> onCancel);
  // A pack item shows the record's "packCrest" (nine comma-separated def ids; fewer is refused
  // with a logged error) or the local pack's crest; an alpha item the record's "alpha" or the
  // local pack's allegiance. Models without a PackAccessoryItem are left alone.
  static void HandlePackMerchItem(const InventoryItemInfo* record, Engine::GameObject* model, const PurchasableDef* def);
  static void HandlePackMerchItem(const PackCrestInfo& crest, Engine::GameObject* model);
  static void HandlePackMerchItem(int32_t alpha, Engine::GameObject* model);
  // The "packCrest" text as a crest; none (logged) with fewer than nine fields.
  static std::optional<PackCrestInfo> ParsePackCrestMetaData(std::string_view text);
  // The "alpha" metadata as an integer; none (logged) when it does not read as one.
  static std::optional<int32_t> ParsePackAlphaMetaData(std::string_view text);
  static void HandleCustomAccessoryItem(const InventoryItemInfo* record, Engine::GameObject* model,
                                        const PurchasableDef* def);
  static void HandleMasterblockAccessoryItem(const InventoryItemInfo* record, Engine::GameObject* model,
                                             const PurchasableDef* def);
  // With upgrade "71930": the launcher of bundle-id def "71968" under the accessory, at its
  // origin with world rotation identity.
  static Engine::Routine HandlePaintseedLauncherUpgradedItem(std::shared_ptr<InventoryItemInfo> record,
                                                             Engine::Ref<Engine::GameObject> upgraded,
                                                             std::shared_ptr<PurchasableDef> def);
  static void SetPackUXHelperPackID(Engine::Transform* parent, int32_t packID);

  // --- Display avatars and pets: actors standing in a window, created out of sight at
  // (0, -10000, 0) and then put under their parent in the animal def's UI pose (x and z of
  // uiPosition only with useUIPosition, y always; uiRotation with useUIRotation, else
  // (0, 150, 0); the record's UI scale), on the parent's layer, "FX" objects off. A parent gone
  // before the actor is ready leaves no actor and no callback.
  // Ends when the pet is ready; the callback gets the actor, or none without the template.
  static Engine::Routine SpawnPet(std::shared_ptr<PetInfo> pet, Engine::Ref<Engine::Transform> parent,
                                  bool useUIRotation, bool useUIPosition, std::function<void(ActorBase*)> onActor);
  // Ends after creating; the callback comes once the actor has applied its record.
  static Engine::Routine SpawnAvatar(std::shared_ptr<ActorInfo> record, Engine::Ref<Engine::Transform> parent,
                                     bool useUIRotation, bool useUIPosition, std::function<void(ActorBase*)> onActor);
  // (uiRotation.x, uiDaisRotation + uiRotation.y, uiRotation.z), or (0, uiDaisRotation, 0).
  static void SetDaisRotation(Engine::Transform* transform, const AvatarDef& def, bool includeUIRotation);
  // Once the actor's accessories are built, stops the particle systems of its active hierarchy.
  static Engine::Routine AdjustAvatarParticles(Engine::Ref<ActorBase> actor);
  // The def id whose clothing fit the animal borrows; the id itself without one.
  static std::string GetFittingAvatarDefId(const std::string& animalDefID);
  // "AvatarAccessories" + bundle id + "/" + the fitting animal's variant + "/Model_HQ/" from the
  // accessory's data asset (first entry for no animal). Misses log and never call back.
  static Engine::Routine GetAvatarAccessoryModelPath(std::string accessoryDefID,
                                                     std::function<void(const std::string&)> onPath,
                                                     std::string animalDefID, Engine::Ref<Engine::GameObject> cacheObject);
  // The template (not a copy) of that path.
  static Engine::Routine GetAvatarAccessoryModel(std::string accessoryDefID,
                                                 std::function<void(Engine::GameObject*)> onModel,
                                                 std::string animalDefID, Engine::Ref<Engine::GameObject> cacheObject);

  // What the owned-item, shop and display-actor helpers ask of layers not built here; empty
  // entries mean that party does not exist.
  struct ItemRulesEnvironment {
    // QuibManager::QuibList's count.
    std::function<int32_t()> quibCount;
    // MiniGames.BestDressed.BestDressedUtils: the wardrobe's list def id (absent: "22150") and
    // whether the pets edition runs (absent: no).
    std::function<std::string()> bestDressedItemListDefId;
    std::function<bool()> isBestDressedPetsEdition;
    // ActorBase::IsPlayAsYourPet of the local avatar.
    std::function<bool()> localPlaysAsPet;
    // DenStoreXtHandler::RemoveDenStoreItem (player-store id, owner, record, kind): completes
    // once with the store update reply's Success flag, or with none when no reply came.
    std::function<void(int32_t, const std::shared_ptr<UserInfo>&, const std::shared_ptr<InventoryItemInfo>&,
                       InventoryType, std::function<void(std::optional<bool>)>)>
        removeDenStoreItem;
    // AvatarManager::CreateAvatarAndWait (template def id, record, position, rotation, ready
    // handler, skip-update): a routine calling the handler once with the actor, or none.
    std::function<Engine::Routine(const std::string&, const std::shared_ptr<ActorInfo>&, Engine::Vector3,
                                  Engine::Quaternion, std::function<void(ActorBase*)>, bool)>
        createAvatarAndWait;
    // AvatarManager::CreateAvatarNow (template def id, record, position, rotation, finished-update
    // handler, parent override): the actor, or none.
    std::function<ActorBase*(const std::string&, const std::shared_ptr<ActorInfo>&, Engine::Vector3, Engine::Quaternion,
                             std::function<void(const std::shared_ptr<ActorInfo>&)>, Engine::Transform*)>
        createAvatarNow;
  };
  static ItemRulesEnvironment& ItemRulesEnv();
  // The model road's display actors and special-accessory handlers: the ones above.
  static ModelEnvironment DefaultModelEnvironment();

  // What these helpers ask of windows and managers of higher layers; empty entries mean that
  // party does not exist (nothing is called).
  // --- Persistent emote data. The piece-index form packs five piece indices (0-63, six bits
  // each, layer 0 lowest) into one integer written in decimal; the colour form is the JSON of a
  // SharedEmoteOptions record whose three colour def ids tint the model.
  // Packs five indices of 0-63; a one-element array (a single choice) is the element itself;
  // other input logs an error and gives 0.
  static int32_t GetIntFromPersistentEmoteIndices(std::span<const int32_t> indices);
  // The five indices of a decimal text; text that is no 32-bit integer gives five zeros.
  static std::array<int32_t, 5> GetPersistentEmoteIndicesFromInt(std::string_view text);
  // Five lists of bundle-id def ids, one per layer: 64 entries ("-1" past the list def's end)
  // for a layer with a list def, empty otherwise; empty when the emote def is missing.
  static std::vector<std::vector<std::string>> GetPersistentEmoteBundleIDsWithEmoteDefID(std::string_view emoteDefID);
  // The primary colours of the colour defs found for cID1-cID3, in order; none for text that is
  // no JSON object or lacks one of the three ids.
  static std::optional<std::vector<Engine::Color>> GetColorsFromPersistentEmoteData(std::string_view text);

  // --- Item names in chat. The index maps linkable store items to their lower-cased localized
  // names in insertion order; the chat manager builds it once, the reset routine clears it.
  // Builds the index (when empty) from the den music, den accessory, avatar accessory, pet
  // accessory and potion charts; yields a frame after the 1st, 51st, 101st ... indexed def.
  static Engine::Routine SetupAvailablePurchasables();
  static void ClearPurchasables();
  static size_t PurchasablesCount();
  // True when the message names an indexed item (global settings 37344 and 37391 both on):
  // found gets every def whose name is the longest one found, newMessage the message with the
  // player's markup escaped and each occurrence of that name coloured for the label kit
  // (rich text or widget kit). Otherwise found is empty and newMessage the message unchanged.
  static bool GetMessageAndGetPurchasableFromMessage(std::string_view message,
                                                     std::vector<std::shared_ptr<PurchasableDef>>& found,
                                                     std::string& newMessage, bool richText);

  struct GameEnvironment {
    // UI_Popup_InventoryFull::Open for the kind; the handler gets the chosen answer.
    std::function<void(InventoryType, std::function<void(InventoryFullChoice)>)> openInventoryFull;
    // UI_Window_RecycleItem::Setup for the kind (and the store item popup's RecycleHandler on its
    // close, when that popup is open).
    std::function<void(KVRTWindow*, InventoryType)> setupRecycleWindow;
    // The upsell window's set-up routine in create-account mode with the gem-bonus focus, when
    // the window is an upsell window.
    std::function<void(KVRTWindow*)> setupGemUpsell;
    // UI_Window_ItemHighlight::OpenWindow (den accessory def id, message).
    std::function<void(const std::string&, const std::string&)> openItemHighlight;
    // DenItemManager::External_SetupUISelections, when the den item manager exists.
    std::function<void()> denItemSetupUISelections;
    // The room manager: LoadLevelSingle, LoadMinigame and the level load routine by level def.
    std::function<void(const std::string&)> loadLevelSingle;
    std::function<void(const std::shared_ptr<MiniGameDef>&, const std::vector<std::string>&)> loadMinigame;
    std::function<void(const std::string& levelDefID)> loadLevel;
  };
  static GameEnvironment& GameEnv();
  // --- Local files: names relative to the writable data folder (PersistentDataPathUtil), with
  // further "/" allowed; no folder is created. A name that is empty, absolute, holds a ".." part
  // or a control character, or no data folder, logs an error and fails (Save and Delete false,
  // Load none, FileExists false).
  // Replaces the file whole (or keeps the old one when the write fails: false, logged); none
  // deletes the file and answers true.
  static bool Save(std::string_view fileName, std::optional<std::span<const uint8_t>> bytes);
  // The whole file; none when it does not exist or cannot be read.
  static std::optional<std::vector<uint8_t>> Load(std::string_view fileName);
  // True also when there was no file.
  static bool Delete(std::string_view fileName);
  static bool FileExists(std::string_view fileName);
  // --- Checksums and text decoding.
  // MD5 as 32 lower-case hexadecimal digits.
  static std::string CalculateCheckSum(std::span<const uint8_t> bytes);
  static std::string CalculateCheckSum(std::string_view bytes);
  // Base64 of the Base64 of a UTF-8 text, decoded twice; Invariant::FormatError for text that is
  // not Base64 at either stage.
  static std::string Base64Decode(std::string_view text);
  // Whether the text matches, ignoring case, the pattern of global setting "28882" (anywhere in
  // the text unless the pattern is anchored). False without the setting or when the pattern
  // does not compile (logged once per pattern).
  static bool isUUID(std::string_view text);
  // The integers of the text split at every delimiter; empty for the empty text. A piece that is
  // not a 32-bit decimal integer (an empty one included) raises Invariant::FormatError (or
  // Invariant::OverflowError).
  static std::set<int32_t> StringToIntSet(std::string_view text, char delimiter);

  // --- Dynamic tooltips and conditional tap targets. What they ask of the conditional-event
  // manager, the tip windows and the interface cameras of higher layers; an empty entry means
  // that party does not exist.
  struct TipEnvironment {
    // ConditionalEventManager: its instance exists; IsCompleted; SendConditionalCompleteMessage
    // (posts "OnConditionalEventCompleted" with the def id); CheckConditionals with its flag.
    std::function<bool()> conditionalEventManagerExists;
    std::function<bool(const ConditionalEventDef&)> isCompleted;
    std::function<void(const ConditionalEventDef&)> sendConditionalCompleteMessage;
    std::function<void(bool)> checkConditionals;
    // UI_Window_Tip: closes its instance when it exists.
    std::function<void()> closeTipWindow;
    // Adds UI_ConditionalEventItemTip to the item's object, sets its event id, target,
    // close-on-scrim flag and target mode, and lets it look up its def.
    std::function<void(Engine::GameObject* item, const ConditionalEventDef&, Engine::Transform* target,
                       bool closeOnScrimPress, TargetMode mode)>
        addConditionalEventItemTip;
    // True while the item is a mini-game button (UI_Btn_MiniGame) whose icon has not arrived.
    std::function<bool(const Engine::Component& item)> iconPending;
    // The widget kit's main interface camera; the actor overlay canvas (UI_Actor_Canvas);
    // Camera_CanvasUI's cached camera; the player camera's cached camera.
    std::function<Engine::Camera*()> widgetKitCamera;
    std::function<Engine::Transform*()> actorCanvas;
    std::function<Engine::Camera*()> canvasUICamera;
    std::function<Engine::Camera*()> playerCamera;
  };
  static TipEnvironment& TipEnv();
  // The components of one kind under a transform (shared/SharedUtilsTooltips.h makes them).
  struct ComponentFinder {
    // The first on the transform or below it, inactive ones included or not.
    std::function<Engine::Component*(Engine::Transform*, bool includeInactive)> first;
    // All of them, inactive ones included.
    std::function<std::vector<Engine::Component*>(Engine::Transform*)> all;
  };
  // Attaches a conditional-event tip to the first T under the transform once it exists and is
  // shown (shared/SharedUtilsTooltips.h); the caller runs it on GCR. Every failed check ends it
  // quietly, leaving the event open.
  template <class T>
  static Engine::Routine AddDynamicTooltip(std::shared_ptr<ConditionalEventDef> def, Engine::Transform* transform,
                                           bool addDelegateToChildren, float delay, bool closeOnScrimPress,
                                           TargetMode mode);
  static Engine::Routine AddDynamicTooltipOf(std::shared_ptr<ConditionalEventDef> def, Engine::Transform* transform,
                                             ComponentFinder finder, bool addDelegateToChildren, float delay,
                                             bool closeOnScrimPress, TargetMode mode);
  // With a def, adds to every button's and event trigger's click list under the object
  // (inactive ones included) a handler calling OnConditionalTargetTapped; earlier ones stay.
  static void AddDynamicConditionalDelegate(std::shared_ptr<ConditionalEventDef> def, Engine::GameObject* object,
                                            std::function<void()> callback);
  // Completes the event unless already completed, closes the tip window, runs the callback.
  static void OnConditionalTargetTapped(const std::shared_ptr<ConditionalEventDef>& def,
                                        const std::function<void()>& callback);
  // The viewport point of the transform seen by the camera that draws it.
  static Engine::Vector3 GetTargetViewportPoint(const Engine::Transform& transform);
  // The quadrant as the value of a widget pivot (Engine::UIWidget::Pivot): BottomLeft 6,
  // BottomRight 8, TopLeft 0, TopRight 2 in that order of
  // tests (the middle lines go to the first that matches); Center only for non-numbers.
  static int32_t GetTargetScreenLocation(Engine::Vector3 viewportPoint);

  // --- Sort orders: three-way comparers (negative, 0, positive) for the lists' sorts. Names are
  // lower-cased and compared culture-aware (CultureText); a missing buddy, pack member or user
  // counts as the empty name and as a favourite.
  static int SortByAchievementTarget(const Achievement& a, const Achievement& b);
  static int SortByInvID(const InventoryItemInfo& a, const InventoryItemInfo& b);
  static int SortByInvID(const UI_Trade_Item& a, const UI_Trade_Item& b);
  // Newest (highest) id first.
  static int SortByInvIDReverse(const InventoryItemInfo& a, const InventoryItemInfo& b);
  static int SortByInvIDReverse(const UI_Trade_Item& a, const UI_Trade_Item& b);
  // Not listed in a player shop before listed.
  static int SortByMyShopListingBool(const InventoryItemInfo& a, const InventoryItemInfo& b);
  // Nearer to the local avatar's mesh first; 0 while there is no local avatar mesh.
  static int SortByDistanceToPlayer(const Engine::Transform* a, const Engine::Transform* b);
  static int SortByInventoryType(const PurchasableDef* a, const PurchasableDef* b);
  static int SortBuddiesAlphabetically(const BuddyInfo* a, const BuddyInfo* b);
  static int SortBuddiesByFavorite(const BuddyInfo* a, const BuddyInfo* b);
  static int SortPackMembersAlphabetically(const PackMemberInfo* a, const PackMemberInfo* b);
  static int SortPackMembersByFavorite(const PackMemberInfo* a, const PackMemberInfo* b);
  static int SortUsersAlphabetically(const UserInfo* a, const UserInfo* b);

  // --- Account, social and ads.
  // What these helpers ask of managers and windows of higher layers; an empty entry means that
  // party does not exist.
  struct AccountEnvironment {
    // The local avatar's mesh position (AvatarManager); none without an avatar or mesh.
    std::function<std::optional<Engine::Vector3>()> localAvatarMeshPosition;
    // AvatarManager::GetByUserName finds an avatar.
    std::function<bool(const std::string& userName)> hasAvatarForUserName;
    // BuddyManager::GetBuddyByUserName and BuddyManager::IsFavorite.
    std::function<std::shared_ptr<BuddyInfo>(const std::string& userName)> getBuddyByUserName;
    std::function<bool(const std::string& userName)> isFavorite;
    // AdsManager::IsAdAvailable and ShowAd (the handler gets the success flag when the ad ends).
    std::function<bool(AdPlacementType)> isAdAvailable;
    std::function<void(AdPlacementType, std::function<void(bool)>)> showAd;
    // Closes UI_Window_IncentivizedAdUpsell when it is open.
    std::function<void()> closeIncentivizedAdUpsell;
  };
  static AccountEnvironment& AccountEnv();
  // Global 38725.
  static bool MembershipAvailable();
  // Replaces the table's children by the benefit lines of list "37775" (benefitsList) or
  // "59159": "38599" is left out on request, "38159" in "37775" is prefixed with the sapphires
  // of prize chest "33101", and "39023" with mini-game balance "38984" is added when that is
  // above 1. The line whose text is that of highlightTextID goes first, highlighted. The table
  // is laid out after 3 frames and its scroll view reset 3 frames later.
  static void SpawnMembershipBenefits(Engine::UITable* table, const Engine::GameObject* lineTemplate,
                                      int32_t maxLabelHeight, bool leaveOut, bool benefitsList,
                                      const std::string& highlightTextID);
  static void SpawnBenefit(const std::string& text, Engine::UITable* table, const Engine::GameObject* lineTemplate,
                           int32_t maxLabelHeight, bool highlight);
  // The user variable's ImageDefID; "" when the def does not exist.
  static std::string GetUserVarCurrencyIconFromDefId(const std::string& userVarDefID);
  // False during a level load and in a MINIGAME level.
  static bool CanReceiveRequests();
  // The calendar def exists (misses logged) and is live now.
  static bool CalendarDateIsAvailable(const std::string& calendarDefID);
  static bool IsPlayerNearby(const UserInfo* user);
  // Also false for an offline buddy.
  static bool IsPlayerNearby(const BuddyInfo* buddy);
  static bool IsBuddy(const UserInfo* user);
  static bool IsBuddy(const std::string& userName);
  // Looks at the world clock every 10 s while the network manager exists; a change of the day of
  // the month sends "NewDay" and leaves the time between the two looks in diffTime. Runs for the
  // rest of the program; the first look after a start only takes the time.
  static Engine::Routine CheckNewDay();
  inline static TimeSpan diffTime;
  inline static bool _initialTimeSet = false;
  inline static DateTime _priorTime;
  // Shows the ad when there is one; else logs "AD Not Available" and queues the OK popup "56321".
  // The callback runs once in both cases with the success flag and the placement.
  static void WatchAd(AdPlacementType placement, std::function<void(bool, AdPlacementType)> onComplete,
                      Engine::GameObject* loadingObject);
  // Global 56611 in seconds; 0 without it.
  static float GetAdTimeoutDuration();

  // --- Item preview, spin targets and eco icons.
  // The store item popup for the defs (colour switching unless forced off).
  static void PreviewItem(std::shared_ptr<PurchasableDef> def, const std::string& storeDefID,
                          bool forceNoColorSwapping, bool allowPurchase);
  static void PreviewItem(const std::vector<std::shared_ptr<PurchasableDef>>& defs, const std::string& storeDefID,
                          bool forceNoColorSwapping, bool allowPurchase);
  // The item viewer for a trade slot: items whose look players made (paint-seed trees,
  // masterpieces) show the slot's own picture or model, others their record.
  static void PreviewItem(const UI_Trade_Item* slot);
  // Animals, pets, den items and pet clothing; avatar clothing unless its def disables spinning.
  static bool IsSpinnable(const PurchasableDef* def);
  // Waits for the tile's model, then points the spin control at its animator (animals, waited
  // for) or its first skinned mesh, animation, animator or mesh renderer; none without one.
  static Engine::Routine SetSpinTarget(Engine::Ref<UI_SpinWithMouse> spin, Engine::Ref<UI_InventoryItem> tile);
  // The generator badge "62429" or consumer badge "62428" ("62810" for a consumer switched on
  // while the den's eco power is negative), shown only for eco generators and consumers; other
  // defs hide the texture.
  static void SetEcoItemTexture(Engine::UITexture* texture, const PurchasableDef* def,
                                const EcoConsumerItemInfo* consumer);

  // --- Pets, eco power and expeditions.
  struct ItemMetadataConsts {
    static constexpr const char* AutoNurtureAssignedItemInvID = "an_itemInvID";
    static constexpr const char* AutoNurtureAssignedItemDefID = "an_itemDefID";
    static constexpr const char* AutoNurtureAssignedSlotIndex = "an_slotIndex";
    static constexpr const char* AutoNurtureNextNurtureTime = "an_nextNurtureTime";
  };
  // What these helpers ask of windows and managers of higher layers; an empty entry means that
  // party does not exist.
  struct PetEnvironment {
    // UI_Popup_StoreItem::PreviewItem (defs, store def id, allow colour switching, allow purchase).
    std::function<void(const std::vector<std::shared_ptr<PurchasableDef>>&, const std::string&, bool, bool)>
        previewStoreItems;
    // UI_Popup_ItemViewer::OpenWindow for a shown object (object, name, spinnable, record) and for
    // a record (record, spinnable; no collectible id, not mine, not a showcase party).
    std::function<void(Engine::GameObject*, const std::string&, bool, const std::shared_ptr<PurchasedItemInfo>&)>
        openItemViewerForObject;
    std::function<void(const std::shared_ptr<PurchasedItemInfo>&, bool)> openItemViewer;
    // The den manager: GetEcoConsumedPower, GetEcoScore and EcoItemsOffline (the den's eco power
    // balance below 0); empty while no den is loaded.
    std::function<int32_t()> ecoConsumedPower;
    std::function<int32_t()> ecoScore;
    std::function<bool()> ecoItemsOffline;
    // ExpeditionManager::GetPetsOnExpeditions and ShowPetOnExpeditionPopup.
    std::function<std::vector<std::shared_ptr<PetInfo>>()> petsOnExpeditions;
    std::function<void(const std::shared_ptr<PetInfo>&)> showPetOnExpeditionPopup;
    // StoreManager2D on the object (added when missing, given the store def id) opened.
    std::function<void(Engine::GameObject*, const std::string& storeDefID)> openStore2D;
  };
  static PetEnvironment& PetEnv();
  // The local user's pets not on an expedition; 0 without a local user.
  static int32_t GetAvailablePetCount();
  // With no pet available: the pet-away popup for the first pet away, else the OK popup "43898".
  static void CheckAndShowNoPetWarning();
  // Levels 1 to 20 as text, 21 and above as the small tier badge, level 0 or no pet hides it.
  static void SetPetLevelUI(const std::shared_ptr<PetInfo>& pet, Engine::GameObject* levelObject);
  // The energy stat, rounded down, for a pet with a level that is not away, when forced or while
  // a pet-care window is open; hidden otherwise.
  static void SetPetEnergyUI(const PetInfo* pet, Engine::GameObject* energyObject, bool force);
  static bool CanNurture();
  // "29565" for all pets, else the icon of the first pet def of the list.
  static std::shared_ptr<ImageDef> GetPetTypeIconDef(const std::vector<std::string>& petDefIDs, bool allPets);
  static void SetPetTypeIcon(const std::vector<std::string>& petDefIDs, bool allPets, Engine::UITexture* widget);
  static std::vector<std::shared_ptr<PurchasableDef>> GetPetAdoptionTokenList();
  // The den's consumed power over its eco score ("consumed/score" on the label), tweened onto the
  // bar (0.5 s when animating) with its colour; nothing while no den is loaded.
  static void SetEcoPowerRemainingSlider(Engine::UITexture* fill, Engine::UILabel* label, bool animate);
  static void SetEcoPowerRemainingSlider(Engine::UISlider* slider, Engine::UILabel* label, bool animate);
  // Green below 0.65 (compared in double with the single-precision ratio), yellow below 1, red.
  static Engine::Color GetSliderColorForEcoConsumption(float ratio);
  static void ShowEcoGeneratorInfo(Engine::Behaviour* caller);
  static void ShowLearnAboutExpeditions();
  static void ShowExpeditionClueInfoWindow(const std::string& relicFactID);
  static std::string GetExpeditionHowToFindCluesMessage(const std::string& relicNameTextID);
  static std::string GetGlobalVarIDByFact(const std::string& relicFactID);
  static int32_t GetRequiredRelicClueCount(const std::string& relicFactID);

  // --- Screen, device and limits. The limits read the global chart once and keep the value for
  // the process (a reset does not clear them); before the chart exists they log "GlobalChartData
  // not ready" and answer -1 without caching.
  static int32_t UserNameLengthMax();
  static int32_t UserNameLengthMin();
  static int32_t PasswordLengthMin();
  // The same setting as UserNameLengthMax.
  static int32_t PasswordLengthMax();
  // Global "21811", plus the room's increasedDenSize in the player's own den (not cached).
  static int32_t DenAccessoriesRoomMax();
  static int32_t DenPetsRoomMax();
  static float MaintenanceModeTimer();
  static bool RussianSupported();
  // The account language once logged in, else the interface language.
  static bool IsRussian();
  // The interface root's manual height for the screen as first sampled.
  static int32_t rootResolution();
  static float dpi();
  static float notchOffset();
  static const std::string& modelNumber();
  static bool isNotchModel();
  static bool debugDoNotchOffset();
  static bool hasNotch();
  // The notch offset; relative divides by 1024 for the width and then by 768 for the height.
  static float GetNotchSize(bool useWidth, bool useHeight, bool relative);
  // Screen point with y from the top.
  static Engine::Vector2 WorldToGUIPoint(const Engine::Camera& camera, Engine::Vector3 worldPoint);
  // The top-down screen rectangle covering the collider's world box.
  static Engine::Rect RectWithObject(const Engine::BoxCollider& collider, const Engine::Camera& camera);
  static bool PointOnScreen(Engine::Vector3 point);
  static Engine::Rect TransformRectWithMatrix(Engine::Rect rect, const Engine::Matrix4x4& matrix);
  // Starts on GCR the check that the object's touch target is at least 48 dp each way; an
  // undersized one with a button, event trigger or close button is logged.
  static void SetGooglePlayMinimumTouchRequirements(Engine::GameObject* object);
  // Forgets the cached limits and device answers: only for a fresh process (tests); a game reset
  // keeps them.
  static void ResetProcessCaches();

 private:
  inline static std::shared_ptr<PurchasableDef> _recycleDef;
  static void LogEmptyRandom();
  static void LogSpawnNull();
  template <class T>
  static void Swap(std::span<T> items, size_t i) {
    const auto j = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(i + 1)));
    std::swap(items[i], items[j]);
  }
};
