/*
 * Declares a tile component whose public Engine::Ref fields point at the scene parts it drives,
 * while shared pointers hold the item being shown. Create and Setup each come in a record form and
 * a def form, chosen by the type of the first argument. The Refresh calls and setters then work on
 * that stored item, and the current mode, owned count and flags are read back through small
 * accessors. Work that spans waits sits in static routines that receive the tile as a Ref, with
 * modelPass_ telling a current model load from an outdated one.
 */
#pragma once
// The item tile of every item grid: one owned record or one def for sale, with its icon or model,
// its name and its badges (owned count, member only, demoted, can't trade, rare, set, pet
// clothing, day/night, duration, upgrades ...), a price tag in the store modes coloured by
// affordability (recoloured on every "OnCurrencyUpdate" while enabled), a current look and a
// favourite star ("aim" with "fav"; taps within 0.75 s of the last request are ignored). The
// model routine runs on the global runner and holds the tile through a handle: after each wait
// it ends when the tile has gone. The slot widget it sits under owns its click.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/UI_Btn_Master.h"

// Names are enough here because Engine::Ref, std::shared_ptr and plain pointers can be declared on
// incomplete types. Code that reads through info, def or a button field must include the full
// header of that class itself.
class ActorInfo;
class DenStoreItemEntry;
class IPurchasable;
class Message;
class PurchasedItemInfo;
class UI_AlphaItemBadgeButton;
class UI_Btn_Blueprint;
class UI_Btn_Crafted;
class UI_Btn_EcoItem;
class UI_FantasyRarity;
class UI_InventoryStack;
class UI_ItemUpgrade;
class UI_PetTierBadge;
class UI_Trade_Item;
namespace Engine {
class GameObject;
class Transform;
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
class UITweenScale;
class UIWidget;
}  // namespace Engine

class UI_InventoryItem : public ManagedBehaviour {
  KVRT_TYPE(UI_InventoryItem, ManagedBehaviour, "UI_InventoryItem")
  KVRT_MEMBERS(UI_InventoryItem)

 public:
  // The values are fixed explicitly, so reordering the names is harmless but renumbering is not
  // for code that stores or passes the int32_t. A new tile starts at Inventory, value 0.
  enum class Mode : int32_t { Inventory = 0, Shop = 1, Trade = 2, Gift = 3, MyShop = 4, TradeList = 5 };
  static constexpr const char* JSON_FAV_KEY = "fav";

  // Has to be spelled out: declaring the copy constructor below stops the language from supplying
  // a default one.
  UI_InventoryItem() = default;
  // Declaring this also removes the implicit move constructor, so building a tile from std::move
  // copies. When members are listed by hand in its body, a newly added field left off that list
  // gets its default value instead of the source's.
  UI_InventoryItem(const UI_InventoryItem& other);
  ~UI_InventoryItem() override;

  // --- template fields (read only) ---
  Engine::Ref<Engine::GameObject> _attachSceneObject;
  Engine::Ref<Engine::UITexture> iconItem;
  Engine::Ref<Engine::UILabel> labelItemName;
  Engine::Ref<Engine::UIWidget> background;
  Engine::Ref<Engine::Transform> modelParent;
  Engine::Ref<Engine::GameObject> groupLoading;
  Engine::Ref<Engine::Transform> scaleTransform;
  Engine::Ref<Engine::UISprite> spriteOverlay;
  Engine::Ref<Engine::GameObject> groupName;
  Engine::Ref<Engine::UISprite> spriteBG, spriteBGMember, spriteNameBG;
  Engine::Ref<Engine::GameObject> groupCantTrade, groupCantRecycle, groupNewInventoryItem;
  std::vector<Engine::Ref<Engine::GameObject>> groupFrame;
  Engine::Ref<Engine::UILabel> labelItemPrice;
  Engine::Ref<Engine::UISprite> spritePriceTagBG;
  Engine::Ref<Engine::GameObject> groupPriceTag;
  Engine::Ref<Engine::UIWidget> widgetCurrency;
  // A nested type can't be declared ahead from outside its class, so this field needs the full
  // UI_Btn_Master.h, unlike the button classes named above.
  UI_Btn_Master::ObjectStoreStatus status;
  Engine::Ref<Engine::GameObject> groupIsInteractive;
  Engine::Ref<Engine::UITexture> textureIsInteractive;
  Engine::Ref<Engine::GameObject> groupIsWallpaper, groupIsFlooring;
  Engine::Ref<UI_Btn_EcoItem> buttonEcoItem;
  Engine::Ref<Engine::GameObject> groupIsPartOfSet;
  Engine::Ref<Engine::UITexture> textureIsPartOfset;
  Engine::Ref<Engine::UIWidget> mainWidget;
  Engine::Color colorDefault = Engine::Color::white(), colorDefault_premium = Engine::Color::white(),
                colorCurrent = Engine::Color::white();
  Engine::Ref<Engine::GameObject> groupOwned;
  Engine::Ref<Engine::UILabel> labelQuantityOwned;
  Engine::Ref<Engine::GameObject> groupIsSapphireItem, groupIsRare;
  Engine::Ref<UI_AlphaItemBadgeButton> buttonisAlphaItem;
  Engine::Ref<UI_PetTierBadge> tierBadge;
  Engine::Ref<Engine::UIGrid> itemUpgradeGrid;
  Engine::Ref<Engine::GameObject> itemUpgradeIconTemplate;
  Engine::Ref<Engine::GameObject> groupHasFact, groupIsBundle, groupIsPetClothing, groupIsDayNightClothing;
  Engine::Ref<Engine::GameObject> groupDuration;
  Engine::Ref<Engine::UILabel> labelDuration;
  Engine::Ref<UI_Btn_Blueprint> bluePrint;
  Engine::Ref<UI_Btn_Crafted> groupWasCrafted;
  Engine::Ref<Engine::GameObject> groupIsMasterpiece, groupIsPet, groupPetLevel, groupPetEnergy, groupTokenUsed;
  std::vector<Engine::Ref<Engine::GameObject>> groupMembersOnly;
  Engine::Ref<Engine::GameObject> groupDemoted, groupCollab;
  Engine::Ref<Engine::UITexture> collabTexture;
  Engine::Ref<UI_InventoryStack> stack;
  Engine::Ref<Engine::GameObject> groupIsInTradeList;
  Engine::Ref<Engine::UILabel> labelMyShopExplorerTimer;
  Engine::Ref<Engine::GameObject> groupMyShopExplorer, groupColorLabel;
  Engine::Ref<Engine::UILabel> labelColorName;
  std::vector<Engine::Ref<Engine::GameObject>> groupOffIfItemOnly, offIfMyShopSetPrice, groupAssignedToThisShop;
  Engine::Ref<UI_FantasyRarity> fantasyRarityTag;
  Engine::Ref<Engine::GameObject> groupIsInMyShop, groupFavorite, groupFavorited, groupNotFavorited;
  Engine::Ref<Engine::UITweenScale> favoriteStarTween;

  // --- program state ---
  std::shared_ptr<DenStoreItemEntry> myShopInfo;
  // Shared ownership: the def stays alive as long as the tile holds it, even if the caller drops
  // its own pointer. It is null until assigned, as are info and myShopInfo.
  std::shared_ptr<IPurchasable> def;
  // Untouched slots hold the text "-1", not an empty string, so a test with empty() reports them
  // as filled; compare with "-1" instead.
  std::string color1DefID = "-1", color2DefID = "-1", color3DefID = "-1", color4DefID = "-1";
  std::shared_ptr<PurchasedItemInfo> info;
  std::string inventoryOwnerUserName;

  // --- creation ---
  static UI_InventoryItem* Create(std::shared_ptr<PurchasedItemInfo> inInfo, Mode inMode, Engine::Transform* inParent,
                                  float inScale, const std::string& inInventoryOwnerUserName,
                                  const std::vector<std::string>& userItemIDs, bool isCurrent, bool isNewInventoryItem,
                                  bool forceHideFavorite);
  // Has no forceHideFavorite, so the argument count, eight against nine, also separates the two
  // forms. The list of IDs comes before the two flags here but after them in Setup.
  static UI_InventoryItem* Create(std::shared_ptr<IPurchasable> inPurchasableDef, Mode inMode,
                                  Engine::Transform* inParent, float inScale,
                                  const std::string& inInventoryOwnerUserName,
                                  const std::vector<std::string>& userItemIDs, bool isCurrent, bool isNewInventoryItem);

  // --- set-up and refresh ---
  void Setup(std::shared_ptr<PurchasedItemInfo> inInfo, Mode inMode, float inScale,
             const std::string& inInventoryOwnerUserName, bool isCurrent, bool isNewInventory,
             const std::vector<std::string>& userItemIDs);
  // Both Setup forms take seven arguments, so a bare nullptr as the first is ambiguous and won't
  // compile; pass a typed shared_ptr. isCurrent and isNewInventory are neighbouring bools, and
  // swapping them compiles silently.
  void Setup(std::shared_ptr<IPurchasable> inDef, Mode inMode, float inScale,
             const std::string& inInventoryOwnerUserName, bool isCurrent, bool isNewInventory,
             const std::vector<std::string>& userItemIDs);
  Mode mode() const { return _mode; }
  void SetMode(Mode value);
  void Refresh();
  void SetShopMode(bool inValue);
  void RefreshIsOwned();
  void RefreshIsInAnyMyShopsOrTrading();
  void RefreshIsSelectedInInventory();
  void SetCurrent(bool inValue);
  bool IsCurrent() const { return _isCurrent; }
  void SetWidgetSize();
  Engine::UISprite* BG() const;
  void Loading(bool inLoading);
  bool loading() const { return _loading; }
  void SetupForItemOnly();
  void SetupForMyShopPriceEdit();
  void SetFavoriteVisible(bool visible);
  void ToggleFrame(bool inValue);
  void ToggleMyShopExplorerObject(bool visible);
  void SetMyShopExplorerTimer(int64_t inTimeToExpiration);
  void OnItemActiveUpgradeChanged();
  bool assignedToShop() const { return _assignedToShop; }
  void SetAssignedToShop(bool value);
  UI_Trade_Item* ParentTradeItem();
  // Reads 0 both before a count has been stored and when the count is zero, so 0 alone doesn't
  // prove that ownership was checked.
  int32_t numOwned() const { return _numOwned; }
  // Refers to the tile's own list, not a copy. Adding or clearing icons during a loop over it can
  // invalidate the iterators, so copy the vector first if the loop body may refresh the tile.
  const std::vector<Engine::Ref<UI_ItemUpgrade>>& itemUpgrades() const { return _itemUpgrades; }

  // --- badge buttons ---
  void BtnClicked_OwnedItem();
  void BtnClicked_IsDayNight();
  void BtnClicked_Favorite();
  void BtnClicked_UnFavorite();
  void RefreshFavoriteDisplay();

  void SpawnItemUpgradeIcon(const std::string& potionDefID, const std::string& locDefID,
                            const std::shared_ptr<PurchasedItemInfo>& inInfo, bool infoOnly);
  void SpawnItemUpgradeIcon(const std::string& potionDefID, const std::shared_ptr<PurchasedItemInfo>& inInfo,
                            bool infoOnly);

 protected:
  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;

 private:
  // A tile misses the updates sent while it is disabled, so its price colour can be stale on
  // return until it is worked out again.
  void OnCurrencyUpdate(Message& message);
  void UpdatePriceTag();
  void SpawnUpgradeIcons();
  void ToggleFavorite(bool value);
  void ClearMemory();
  // Static, with both arguments by value: the routine outlives the call that started it, so a raw
  // this or a reference could dangle after a wait. The shared_ptr keeps the actor data alive
  // meanwhile, while the tile has to be tested again after each wait.
  static Engine::Routine SpawnModel(Engine::Ref<UI_InventoryItem> tile, std::shared_ptr<ActorInfo> actor);
  static Engine::Routine ClearFavoriteDelay(Engine::Ref<UI_InventoryItem> tile);
  static Engine::Routine CheckSet(Engine::Ref<UI_InventoryItem> tile);

  // With a favourite request at 0 s, a tap at 0.5 s falls inside the 0.75 s window and is dropped,
  // while one at 0.8 s is accepted.
  bool _favoriteDelay = false;
  bool _assignedToShop = false;
  bool _loading = false;
  bool _isCurrent = false;
  // Channels run from 0 to 1, giving about 1.0, 0.929 and 0.8 at full alpha. The f suffixes
  // matter: integer 237 / 255 would be 0.
  Engine::Color _defaultColor{255.0f / 255.0f, 237.0f / 255.0f, 204.0f / 255.0f, 1.0f};
  Engine::Ref<UI_Trade_Item> _parentTradeItem;
  // A null _parentTradeItem can mean either not searched yet or searched with no result; this flag
  // tells the two apart.
  bool _parentTradeItemLooked = false;
  Mode _mode = Mode::Inventory;
  int32_t _numOwned = 0;
  std::vector<Engine::Ref<UI_ItemUpgrade>> _itemUpgrades;
  bool listening_ = false;
  // A live handle isn't enough, since the same tile may be given another item during a load. If
  // pass 3 is still waiting when pass 4 starts, the number no longer matches 3, and the late
  // result of pass 3 must be discarded.
  int32_t modelPass_ = 0;  // the model routine whose result is kept
};
