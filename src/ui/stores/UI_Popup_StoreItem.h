/*
 * Holds the item popup's state and declares the steps that act on it, from opening through display
 * to purchase and reply. Static openers are the entry points for other code, and the chosen item,
 * its list and its store id then sit in private fields that the display and buy methods share.
 * Display work and delayed steps run as static routines that can still be waiting when the item
 * changes, so they carry their own handle and arguments. Purchase outcomes arrive later through
 * separate message handlers, not as return values. Code that changes the current item must
 * therefore allow for work already in flight.
 */
#pragma once
// The store item popup ("UI_Popup_StoreItem"): one purchasable item shown as a model or an icon
// with its name and price, from a list it can step through; a read-only view of an owned record;
// or a yes/no question about one. At most one exists: `instance()`.
//
// Display: each pass (`SpawnAccessory`) loads the currency's skin, opens the currency window
// beside the popup when buying is allowed, resets the badges, builds the model under
// `spawnedItemParent` and fills the texts. Passes carry a number: after every wait a pass that
// is no longer the newest ends without writing, so what is shown is the shown item's.
//
// Buying (`BtnClicked_Buy`): the buy rules in their fixed order (upsell, exchange shop, mission
// warning, membership, pet station, eye-swap potion, pets, bought once, player shop), each
// answered warning remembered for the window object's life, then `StoreManager::PurchaseItem`.
// The replies ("Network.ib", "dib", "*pb", "pb", "$cx", "#sb", "ess", "dsb" ...) add the record,
// put on a bought accessory ("iu") unless the customizer is open, grow the inventory for its
// potions and play the purchase animation, which closes the popup.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "data/defs/PurchasableEnums.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/UI_Btn_Master.h"

class AvatarAccessoryDef;
class AvatarDef;
class CurrencyExchangeDef;
class DenAccessoryDef;
class DenAudioDef;
class DenDef;
class DenStoreBuyMessage;
class ExchangeShopStatusMessage;
class IPurchasable;
class InventoryItemInfo;
class IMessage;
class Message;
class MissionActiveateMessage;
class MissionDef;
class PackStatusDef;
class PetBuyMessage;
class PotionDef;
class PurchasableDef;
class PurchasedItemInfo;
class UI_Btn_EcoItem;
class UI_Btn_LootBoxNotify;
class UI_Btn_MasterblockCreator;
class UI_Btn_MusicSequenceCreator;
class UI_Btn_WishlistItem;
class UI_CustomAccessoryWindow;
class CoreAudioSource;
namespace Engine {
class Collider;
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
}  // namespace Engine

class UI_Popup_StoreItem : public KVRTWindow {
  KVRT_TYPE(UI_Popup_StoreItem, KVRTWindow, "UI_Popup_StoreItem")
  KVRT_MEMBERS(UI_Popup_StoreItem)

 public:
  // Same text as the name given to KVRT_TYPE, but spelled out separately, so a rename has to touch
  // both.
  static constexpr const char* _windowId = "UI_Popup_StoreItem";
  // Has to be declared ahead of the `purchase` field, which stores it by value.
  struct PurchaseObjects {
    KVRT_MEMBERS(PurchaseObjects)
   public:
    Engine::Ref<Engine::Transform> transformBottomLeft, transformBottonRight, transformCenter, bgScale;
    Engine::Ref<Engine::UISprite> spriteScrim;
    Engine::Ref<Engine::GameObject> groupTrailFX;
  };
  using ResponseCallback = std::function<void(bool, std::shared_ptr<PurchasedItemInfo>)>;

  UI_Popup_StoreItem();
  // Together with the declared destructor this suppresses the implicit move constructor, so
  // `std::move` on a popup still copies. If the definition is written by hand, a newly added field
  // must be copied there explicitly; an omitted one silently takes its default instead.
  UI_Popup_StoreItem(const UI_Popup_StoreItem& other);
  ~UI_Popup_StoreItem() override;

  using KVRTWindow::Open;
  // Hands out a plain, non-owning pointer. Test it for null before use, and fetch it again after a
  // wait instead of keeping it.
  static UI_Popup_StoreItem* instance() { return _instance.get(); }

  // --- openers ---
  static void PreviewItem(std::shared_ptr<PurchasableDef> def, const std::string& storeDefID, bool allowColorSwitch,
                          bool allowPurchase);
  // The two trailing flags are both bool, so swapping them compiles without complaint: `true,
  // false` allows colour switching but no purchase, and `false, true` the reverse.
  static void PreviewItem(const std::vector<std::shared_ptr<PurchasableDef>>& defs, const std::string& storeDefID,
                          bool allowColorSwitch, bool allowPurchase);
  static void OpenWithItemInfo(std::shared_ptr<PurchasedItemInfo> info);
  // The answer comes back through `onResponse` as a bool plus a record pointer, so the caller
  // continues in the callback and not after this call.
  static void OpenAsYesNoDialogWithItemInfo(std::shared_ptr<PurchasedItemInfo> info, std::string yesText,
                                            std::string noText, ResponseCallback onResponse);
  static void OpenAsYesNoSelectionDialogWithItemInfo(std::shared_ptr<PurchasedItemInfo> info,
                                                     std::function<void()> onNextSelection, std::string yesText,
                                                     std::string noText, ResponseCallback onResponse);

  // --- template ---
  PurchaseObjects purchase;
  // The second price is spread over four fields: `labelItemPrice2`, `groupPriceTag2`,
  // `spritePriceTag2` and `iconCurrency2`. Code that shows, hides or fills one tag should treat
  // its four parts as a set.
  Engine::Ref<Engine::UILabel> labelItemName, labelItemPrice, labelItemPrice2, labelQuantityOwned, labelDuration;
  Engine::Ref<Engine::GameObject> groupPriceTag, groupPriceTag2, groupSapphires, groupItemName, groupOwned;
  Engine::Ref<Engine::UISprite> spritePriceTag, spritePriceTag2;
  Engine::Ref<Engine::UIWidget> iconCurrency, iconCurrency2;
  Engine::Ref<Engine::UITexture> iconItem, textureIsInteractive, textureSet;
  Engine::Ref<Engine::GameObject> spawnedItemParent;
  Engine::Ref<Engine::UIButton> buttonBuy, buttonTryOn, buttonSwapColor;
  Engine::Ref<Engine::GameObject> groupCloseButton, groupPrevNextItemButtons, inputBlocker, groupProcessing,
      groupLoading, groupFinishedLoading, groupFullScreenLoading, groupPurchased;
  Engine::Ref<Engine::GameObject> groupIsInteractive, groupIsSet, groupIsWallpaper, groupisFlooring,
      groupIsPetClothing, groupIsPotion, groupPotionDuration, groupIsBlueprint, groupIsRare, groupSeePrizes,
      groupMyShopExplorerItem, groupYesNoDialog, groupYesNoWithSelectionDialog, groupOnOff, groupPetCertificate;
  // A nested type cannot be forward declared outside its class, which is why UI_Btn_Master.h is
  // included here while the other button types are only named.
  UI_Btn_Master::ObjectStoreStatus status;
  Engine::Ref<UI_Btn_EcoItem> buttonEcoItem;
  Engine::Ref<UI_Btn_LootBoxNotify> groupIsLootBoxToken;
  Engine::Ref<UI_Btn_WishlistItem> buttonWishlist;
  Engine::Ref<UI_Btn_MasterblockCreator> mbCreator;
  Engine::Ref<UI_Btn_MusicSequenceCreator> msCreator;
  Engine::Ref<UI_CustomAccessoryWindow> customAccessoryWindow;
  Engine::Ref<CoreAudioSource> purchaseSuccessSound;
  // A list, unlike the single group fields above, so showing or hiding it takes a loop; an empty
  // list simply does nothing.
  std::vector<Engine::Ref<Engine::GameObject>> groupMembersOnly;
  std::vector<Engine::Ref<Engine::Collider>> disableCollidersAfterPurchase;

  // --- state ---
  bool isVisible = true;
  bool forceNoChangeColor = false;
  int32_t ColorIndex() const { return _colorIndex; }
  // Static, so the value belongs to the class and not to one window: a quantity of 5 left here is
  // still 5 for the next popup until something assigns it again.
  inline static int32_t numOfItems = 1;
  std::shared_ptr<IPurchasable> purchasableDef() const { return _purchasableDef; }
  bool allowPurchase() const { return _allowPurchase; }
  bool allowChangeColor() const { return _allowChangeColor; }
  // Returns a reference to the live field, so its text changes when the popup moves to another
  // store. Copy it if the old value is needed later.
  const std::string& storeDefID() const { return _storeDefID; }
  CurrencyType currencyType() const { return _currencyType; }
  // Non-owning; do not hold the pointer across `DestroySpawnedItem` or a new display pass.
  Engine::GameObject* spawnedItem() const { return _spawnedItem.get(); }
  // Empty until assigned, and calling an empty `std::function` throws `std::bad_function_call`, so
  // test it first. The same goes for `onNextSelection`.
  ResponseCallback onResponse;
  std::function<void()> onNextSelection;
  // These typed pointers are stored apart from `_purchasableDef` and nothing in their declarations
  // ties them to it. Each keeps its object alive, so one left over from an earlier item would
  // still look valid; refresh or clear them whenever the item changes.
  std::shared_ptr<AvatarAccessoryDef> avatarAccDef;
  std::shared_ptr<DenAccessoryDef> denAccDef;
  std::shared_ptr<DenDef> denDef;
  std::shared_ptr<PotionDef> potionDef;
  std::shared_ptr<PackStatusDef> packStatusDef;
  std::shared_ptr<AvatarDef> avDef;
  std::shared_ptr<DenAudioDef> denAudioDef;
  std::shared_ptr<CurrencyExchangeDef> currencyExchangeDef;

  // --- item display ---
  void UpdateWindowPropertiesFromShop(const std::string& storeDefID, std::shared_ptr<IPurchasable> item,
                                      bool allowPurchase);
  void UpdateWindowPropertiesFromShop(const std::string& storeDefID,
                                      const std::vector<std::shared_ptr<PurchasableDef>>& items, bool allowPurchase);
  void SetStoreItemInfo(const std::string& storeDefID, std::shared_ptr<IPurchasable> item, bool allowPurchase);
  // Takes `IPurchasable` pointers, whereas the list overload of `UpdateWindowPropertiesFromShop`
  // takes `PurchasableDef` pointers. Vectors of different pointer types do not convert to each
  // other, so the elements must be carried over one by one.
  void SetStoreItemInfo(const std::string& storeDefID, const std::vector<std::shared_ptr<IPurchasable>>& items,
                        bool allowPurchase);
  void SpawnUIItem();
  void SetData();
  void SetupIsOwned();
  void Loading(bool inLoading);
  void Processing(bool inProcessing);
  void LoadingSkin(bool inLoading);
  void DestroySpawnedItem();
  void ResetDisplayPriceAndNames();
  void SetItemName(const std::string& text, bool localize);
  void RecycleHandler(KVRTWindow* window);
  // Constant true, so a caller waiting on this check never waits for this window.
  bool AllPageSystemPagesDoneLoading() const { return true; }
  void BtnClicked_DialogYes();
  void BtnClicked_DialogNo();
  void BtnClicked_DialogSelection();

  // --- buying ---
  void BtnClicked_Buy();
  void OnPurchasedHandled();
  // `payload` is a pointer, so unlike the reference parameters of the handlers below it can be
  // null. Check it before reading, even when `success` is true.
  void OnBuy(bool success, int32_t inventoryID, const IMessage* payload);
  void OnPetBuy(PetBuyMessage& message);
  void OnExchangeStatus(ExchangeShopStatusMessage& message);
  void OnMyShopBuy(DenStoreBuyMessage& message);
  void OnMyShopUpdateWarningClosed(const std::string& button);
  void OnMissionActive(MissionActiveateMessage& message);
  void PurchaseSuccess();
  void PlayPurchaseFX();
  void OnBuyAvatarAccessory(const std::shared_ptr<InventoryItemInfo>& record);
  void OnBuyPetAccessory(const std::shared_ptr<InventoryItemInfo>& record);
  void TweenInHUDAfterPurchaseSpin();
  void EnableBuyButtonAndClose();
  void LocalClose();
  // A plain on/off switch: neither wrapper counts calls, so two disables followed by one enable
  // ask for the colliders to be on.
  void DisableButtons() { ToggleBoxColliders(false); }
  void EnableButtons() { ToggleBoxColliders(true); }
  void ToggleBoxColliders(bool on);
  bool hasSeenMissionWarning() const { return _hasSeenMissionWarning; }

 protected:
  void MAwake() override;
  void MOnEnable() override;
  void MUpdate() override;
  void MOnDisable() override;
  void MOnDestroy() override;

 private:
  // Static with by-value parameters because the routine outlives the call that starts it: it keeps
  // its own handle and pass number instead of relying on `this` or the caller's variables.
  static Engine::Routine SpawnAccessory(Engine::Ref<UI_Popup_StoreItem> popup, int32_t pass);
  // The currency is fixed when the routine starts, so a later change to `_currencyType` does not
  // alter which skin this run is loading.
  static Engine::Routine SetSkin(Engine::Ref<UI_Popup_StoreItem> popup, CurrencyType currency);
  // `step` must be a member taking no arguments and returning void, so `LocalClose` fits but
  // `OnBuy` does not.
  static Engine::Routine AfterSeconds(Engine::Ref<UI_Popup_StoreItem> popup, float seconds,
                                      void (UI_Popup_StoreItem::*step)());
  void SetCurrencyIcons();
  void TakeTypedViews();
  void OnMissionWarning(const std::string& button, std::shared_ptr<MissionDef> mission);
  void RegisterReplyListeners(bool on);
  void OnTypedBuy(IMessage& message);
  void OnCurrencyExchangeBuy(IMessage& message);
  void OnPackStatusBuy(IMessage& message);
  void BindButtons();
  bool IsOwnedRecord() const;

  // The default is a real currency, so this field alone cannot show that none has been chosen yet.
  CurrencyType _currencyType = CurrencyType::Gems;
  bool _initialSetupComplete = false;
  int32_t _colorIndex = 0;
  bool _allowPurchase = false;
  std::string _storeDefID;
  // Zero-based position in the list below. Zero is also the starting value while the list is
  // empty, so check for emptiness before indexing.
  int32_t _purchasableDefIndex = 0;
  std::vector<std::shared_ptr<IPurchasable>> _purchasableDefs;
  std::shared_ptr<IPurchasable> _purchasableDef;
  Engine::Ref<Engine::GameObject> _spawnedItem;
  bool _allowChangeColor = false;
  bool _isPetToy = false;
  int32_t _numOwned = 0;
  bool _hasSeenDemotionWarning = false;
  std::shared_ptr<InventoryItemInfo> _invItemInfo;
  bool _hasSeenMissionWarning = false;
  bool _hasSeenTokenPetWarning = false;
  bool _isInteractive = false;
  // Registration state is tracked in separate flags, so one group of listeners can be on while
  // another is off. Each must change together with the registration it describes, or a later add
  // or remove will act on the wrong state.
  bool listening_ = false;
  bool listeningMyShop_ = false;
  bool listeningMission_ = false;
  bool buttonsBound_ = false;
  bool skinKnown_ = false;
  // Number of the newest display pass. If pass 4 is waiting when the user steps on, this becomes
  // 5; pass 4 then resumes, finds 4 is not 5 and ends without writing.
  int32_t displayPass_ = 0;
  inline static Engine::Ref<UI_Popup_StoreItem> _instance;
};
