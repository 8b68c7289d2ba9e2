#pragma once
// The den being shown, least form: whether it is the local player's own, who owns it, its den
// def, and the eco power left: the "power" of every generator placed less that of every consumer
// switched on, and the shown den's room record (none when unknown). The manager object exists
// while a den level carries it; the class-wide members work without it. A den status effect
// handed over by the den event manager becomes the current one (none clears it) and its message
// is sent on as "OnDenStatusEffectProcessed".
//
// MyDen: the room manager is in a player's den (an owner name known, not an epic den) whose owner
// name equals the player's user name exactly; offline (fake server) any such den is the player's.
// Owner: the user registered under the den owner's name, else a new record of that name.
// SetShownDen overrides both (a den without a room manager, tests); ClearShownDen drops that.
//
// Every "LevelLoaded" while the manager lives: in the player's own den the HUD's den visitors are
// emptied, "OnInventoryMenuOpened" ("message" "visitor") is sent and the status of the player's
// shop items is asked ("mseGS"); then the cached den def is cleared and IsChangingDen ends.
// denDef: the first den def of the den chart whose level is the current den or hideout level.
//
// CustomizeDen switches decorating mode: it posts "OnDenCustomize" ("isOn"), clears the touch
// selection and sets touch mode "34321" with the den-decorating camera (the hot-spot camera in a
// hot-spot decorating den; off: "34322" and the camera on the local player); turning it off clears
// the item selection and sends the pending den changes (pets, then items). Without a touch
// manager it logs "TouchManager.instance" and changes nothing else; without a player camera
// "SetCameraMode"; turning off without a den item manager "DenItemManager.instance".
//
// At start the HUD's den-info button is shown in another player's den (not in a hideout or the
// staff headquarters) and hidden elsewhere; it is hidden again at tear-down. In a hot-spot
// decorating den isCustomizing follows the hot-spot state every frame. UsePortal sends the local
// avatar to the den of a portal's owner.
//
// The phantom attack: at start the attack is watched when calendar "26359" is available and the
// day and time of "71130" lies ahead; once it is reached, the five phantom portals of the scene
// nearest the local avatar attack (only the nearest sends phantoms to fight), once per visit, and
// 30 s later the world news journal opens. A scene-set template of not-yet-approved player art is
// copied far outside the den at start and its material's main texture becomes the placeholder.
//
// At start the creator-name batcher of the den's player art is made (SetMasterpieceCount sets its
// count) and the hideout chest and gem tree are spawned under the scene-set spawn points (none
// without a point). A recycle or sale of an item stored on a wall or floor hot-spot location puts
// the hot-spot manager's default wallpaper or flooring back there three frames later; the den item
// manager's UpdateHotSpotTextures runs RefreshHotspotWallpaperAndFlooring while the manager lives,
// which only counts its runs here.
#include <cstdint>
#include <functional>
#include <memory>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture2D.h"

class DenAccessoryDataObject;
class DenAccessoryInfo;
class DenDef;
class DenRoomItemInfo;
class CalendarDef;
class CoreAudioSource;
class DenStoreItemEntry;
class ItemMetaDataValueMessage;
class MasterpieceCreatorManager;
class DenStatusEffectMessage;
class HotSpotLocationWallpaperFlooring;
class PurchasedItemInfo;
class IMessage;
class StatusEffectDef;
class UserInfo;
enum class PlayerCameraMode : int32_t;
namespace Engine {
class Material;
class Texture;
class Transform;
}  // namespace Engine

class DenManager : public SingletonManagerBase<DenManager> {
  KVRT_TYPE(DenManager, SingletonManagerBase<DenManager>, "DenManager")
  KVRT_MEMBERS(DenManager)

 public:
  DenManager() = default;
  DenManager(const DenManager& other) = default;

  static bool MyDen();
  static std::shared_ptr<UserInfo> Owner();
  // The room manager's hideout and staff-den flags (false without a room manager).
  static bool PackHideout();
  static bool AlphaHideout();
  static bool VUZEEpicDen();
  static int32_t GetEcoPowerRemaining();
  // In the player's own den: the placed generators of that def (def "62237" also counts the
  // items of def "62772") and their power; -1 elsewhere.
  static int32_t GetEcoGeneratorCount(const std::string& denAccessoryDefID);
  static int32_t GetEcoGeneratorOutput(const std::string& denAccessoryDefID);
  // Set while a den room change asked of the server is pending.
  inline static bool IsChangingDen = false;
  inline static std::shared_ptr<DenRoomItemInfo> denInfo;
  // The room record of the den last shown, kept across levels.
  inline static std::shared_ptr<DenRoomItemInfo> CachedDenInfo;
  void OnDenStatusEffect(DenStatusEffectMessage& message);
  bool isCustomizing = false;
  // Read by the decorating window to show its den-upgrade buttons; set by the den level.
  bool isUpgradeable = false;
  // A den manager exists and decorating mode is on.
  static bool IsCustomizing() { return instance() && instance()->isCustomizing; }
  void CustomizeDen(bool on);
  // The player camera's mode; without a camera "SetCameraMode" is logged.
  void SetCameraMode(PlayerCameraMode mode);
  void ResetDenChanges();
  // Nothing for a record without a portal owner id or without a room manager.
  void UsePortal(const DenAccessoryInfo* record);
  void StartAttack();
  bool checkForHunt() const { return checkForHunt_; }
  bool attackStarted() const { return attackStarted_; }
  std::shared_ptr<StatusEffectDef> currentStatusEffectDef;

  // The hideout's reward objects and their sounds (scene-set).
  struct HideoutInfo {
    KVRT_MEMBERS(HideoutInfo)

   public:
    std::string chestDefID = "2148";
    std::string gemTreeDefID = "19959";
    Engine::Ref<Engine::Transform> gemTreeSpawnPoint, chestSpawnPoint;
    Engine::Ref<CoreAudioSource> sfxGemTreeAlreadyRedeemed, sfxGemTreeNotRedeemed, sfxChestAlreadyRedeemed,
        sfxChestNotRedeemed, sfxChestHop, sfxGemCollected;
  };
  HideoutInfo hideoutInfo;
  // Made at start; none before.
  std::shared_ptr<MasterpieceCreatorManager> mpManager;
  void SetMasterpieceCount(int32_t count);
  // Called after a recycle and after a sale from the own den shop; a sale of no den item changes nothing.
  void OnDenItemsRecycled(const std::vector<int32_t>& invIds);
  void OnDenItemSold(const DenStoreItemEntry& entry);
  // The hot-spot surfaces' re-apply, least form: its runs are counted.
  void RefreshHotspotWallpaperAndFlooring(ItemMetaDataValueMessage* message);
  int32_t hotSpotRefreshes = 0;
  static void SetShownDen(bool myDen, std::shared_ptr<UserInfo> owner) {
    shown_ = ShownDen{myDen, std::move(owner)};
  }
  static void ClearShownDen() { shown_.reset(); }
  std::shared_ptr<DenDef> denDef();

  // The den's surfaces (DenManagerSurfaces.cpp): the wall and floor objects (scene-set) that
  // wallpaper and flooring go on, and the placeholder of player art not yet approved. Change*
  // hands the data object to the den item manager and puts it on every surface: a custom
  // material as a second material of each surface, else the texture (scrolled by the record's
  // def) with the frame animation of the data object. A surface without a renderer logs
  // "Den Surface, " + name + ", does not have a Renderer".
  std::vector<Engine::Ref<Engine::GameObject>> DenWalls, DenFloors;
  Engine::Ref<Engine::Texture2D> unmoderatedTexture;
  Engine::Ref<Engine::GameObject> UnmoderatedMPRenderObjectTemplate;
  static void ChangeWallpaper(DenAccessoryDataObject* data, const std::shared_ptr<DenAccessoryInfo>& record);
  static void ChangeFlooring(DenAccessoryDataObject* data, const std::shared_ptr<DenAccessoryInfo>& record);
  static Engine::Texture2D* UnmoderatedTexture();
  static Engine::Vector2 SetUVScroll(const DenAccessoryInfo* record);
  static void UpdateSurfaceMaterials(const std::vector<Engine::Ref<Engine::GameObject>>& surfaces,
                                     const DenAccessoryDataObject& data, const DenAccessoryInfo* record);
  static void UpdateSurfaceMaterialsWithCustomMaterial(const std::vector<Engine::Ref<Engine::GameObject>>& surfaces,
                                                       const DenAccessoryDataObject& data);
  // An animated strip: the model of bundle def "75880" is loaded under a new object; its
  // renderer's material goes on every surface as the second material, with the strip's texture,
  // scroll and frame animation and the record's colours. Without that model or its renderer the
  // surfaces stay as they are.
  static void UpdateSurfaceMaterialsForAnimation(const std::vector<Engine::Ref<Engine::GameObject>>& surfaces,
                                                 DenAccessoryDataObject* data,
                                                 const std::shared_ptr<DenAccessoryInfo>& record);
  static void UpdateSurfaceObjectMaterial(Engine::GameObject* surface, const DenAccessoryDataObject& data,
                                          Engine::Texture* texture, Engine::Vector2 scrollSpeed,
                                          const Engine::Material* replacement);

  // The covering of a hot-spot wallpaper or flooring location, least form: kept per location key
  // ("hotspot" + "Wallpaper" or "Flooring" + the surface index) in this client only (no den
  // record metadata, no item metadata request, not put on the den). Unknown: id -1, def and image
  // "-1", not approved, no colours.
  struct WallpaperOrFlooringMetaData {
    int32_t id = -1;
    std::string defId = "-1", imageId = "-1";
    bool approved = false;
    std::optional<std::array<std::string, 4>> colors;
  };
  static std::string GetKey(const HotSpotLocationWallpaperFlooring& location);
  static WallpaperOrFlooringMetaData GetWallpaperOrFlooringMetaData(const HotSpotLocationWallpaperFlooring& location);
  // None clears the location's key; batching has no effect here.
  static void SetWallpaperOrFlooringMetaData(const HotSpotLocationWallpaperFlooring& location,
                                             const std::shared_ptr<PurchasedItemInfo>& record, bool batching);
  static void ClearWallpaperOrFlooringMetaData() { hotSpotCoverings_.clear(); }

  void MStart() override;
  void MUpdate() override;
  void Deinit() override;
  void MOnDestroy() override;

 private:
  struct ShownDen {
    bool myDen;
    std::shared_ptr<UserInfo> owner;
  };
  void OnLevelLoaded(IMessage& message);
  void ListenForLevels(bool on);
  inline static std::optional<ShownDen> shown_;
  inline static std::vector<std::pair<std::string, WallpaperOrFlooringMetaData>> hotSpotCoverings_;
  void MakeUnmoderatedTexture();
  void SpawnHideoutItems();
  // Three frames later: every wall or floor location storing an id the test accepts takes its default.
  void RevertSurfacesStoring(std::function<bool(int32_t)> stored);
  void HookHotSpotTextures(bool on);
  bool hookedHotSpotTextures_ = false;
  std::shared_ptr<DenDef> denDef_;
  std::shared_ptr<CalendarDef> huntEventStart_;
  bool checkForHunt_ = false;
  bool attackStarted_ = false;
  bool listening_ = false;
};
