#pragma once
// The service behind every store: item def ids resolved to their purchasable defs (the store
// type's own chart first, then the fixed chart order), the items a store offers today (its
// shelves switched by their calendars, each shelf's first entry skipped, platform-only items
// kept off other platforms), the store skin, display records for items not owned, the status
// badge and the price-tag colours, the purchase of one item (affordability, several pets, the
// player-shop purchase "dsb", currency exchange "$cx", else the typed buy request of the item's
// kind) and the shopping cart. Once started it resets the game when the device clock jumps by
// three days or more while a store is open and global "29290" is on. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Object.h"
#include "model/StoreShoppingCartItem.h"
#include "util/misc/ItemCustomData.h"

class BaseDef;
class ClothingInfo;
class DenAccessoryInfo;
class DenStoreItemEntry;
class IPurchasable;
class Message;
class PetInfo;
class PurchasableDef;
enum class EStoreType : int32_t;

namespace Engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace Engine

class StoreManager : public SingletonManagerBase<StoreManager> {
  KVRT_TYPE(StoreManager, SingletonManagerBase<StoreManager>, "StoreManager")

 public:
  using ShoppingCartItem = StoreShoppingCartItem;
  enum class EStoreSkin : int32_t { GEM = 0, SAPPHIRE = 1 };

  StoreManager() = default;
  StoreManager(const StoreManager& other) : SingletonManagerBase(other) {}
  ~StoreManager() override;

  // --- catalogue ---
  static std::shared_ptr<PurchasableDef> GetPurchasableDef(const std::string& defID, EStoreType storeType);
  static std::string GetStoreImage(const std::string& storeDefID);
  static EStoreType GetStoreType(const std::string& storeDefID);
  static EStoreSkin GetStoreSkin(const std::string& storeDefID, EStoreType storeType);
  // None when the store is missing.
  static std::optional<std::vector<std::string>> GetAccessories(const std::string& storeDefID, EStoreType storeType,
                                                                bool forceShow);
  static std::optional<std::vector<std::string>> GetStoreAccessories(const std::string& storeAccessoriesDefID,
                                                                     EStoreType storeType, bool forceShow);

  // --- display records of items not owned ---
  static std::shared_ptr<ClothingInfo> GetAvatarAccessoryInfo(const std::shared_ptr<BaseDef>& accessoryDef);
  // A den item not owned (inventory id -1, the def's cost): the four colour ids of the def's colour
  // set at the index, or the def's default colours for an index outside the list; the override
  // form's colour ids are all "-1". None for a def id the den item chart lacks.
  static std::shared_ptr<DenAccessoryInfo> GetDenAccessoryInfo(const std::string& defID, int32_t colorIndex);
  static std::shared_ptr<DenAccessoryInfo> GetDenAccessoryInfoWithOverrideColors(const std::string& defID);

  // --- badge and price tag ---
  struct StoreStatus {
    std::string textDefId;  // empty: the badge is hidden
    std::string text;
    int32_t days = 0;
    uint8_t r = 0, g = 0, b = 0;
  };
  // The badge of a def by the first rule that applies.
  static StoreStatus GetStoreDaysRemaining(const PurchasableDef& def);
  static void SetStoreStatus(const PurchasableDef& def, Engine::GameObject* groupStatus, Engine::UILabel* label,
                             Engine::UISprite* background);
  static void SetStoreDaysRemaining(const PurchasableDef& def, Engine::GameObject* groupStatus, Engine::UILabel* label,
                                    Engine::UISprite* background);
  static void UpdatePriceTagColor(const IPurchasable& item, Engine::UISprite* sprite, Engine::UILabel* label,
                                  Engine::GameObject* tweenRoot);

  // --- purchase ---
  static void PurchaseItem(const std::shared_ptr<PurchasableDef>& item, const std::string& storeDefID = {},
                           int32_t colorIndex = -1, const std::function<void()>& onComplete = nullptr,
                           EStoreType storeType = EStoreType{0}, const PetInfo* pet = nullptr,
                           const std::string& nameDefID1 = {}, const std::string& nameDefID2 = {},
                           int32_t petCount = 1, const ItemCustomData* customData = nullptr);
  // An item of another player's den shop.
  static void PurchaseItem(const DenStoreItemEntry& item, const std::function<void()>& onComplete = nullptr);

  // --- cart ---
  static void AddToShoppingCart(std::shared_ptr<IPurchasable> item, const std::string& storeDefID, int32_t colorIndex,
                                int32_t amount, const std::function<void()>& onComplete = nullptr,
                                std::optional<ItemCustomData> customData = std::nullopt);
  static void ClearShoppingCart() { shoppingCart.clear(); }
  static void RemoveItemFromShoppingCart(int32_t index);
  static int32_t GetItemCountFromShoppingCartIndex(int32_t index);
  static void ChangeAmountBasedOnIndex(int32_t index, int32_t amount);
  inline static std::vector<ShoppingCartItem> shoppingCart;
  inline static int32_t shoppingCartIndex = 0;

  // --- world stores of the scene ---
  Engine::Ref<Engine::Object> storeManager2D;
  Engine::Ref<Engine::Object> storeManager3D;
  bool isStore() const { return storeManager2D || storeManager3D; }

  void OnNewDay(Message& message);
  void MStart() override;
  void MOnDestroy() override;

 private:
  bool listening_ = false;
};
