/*
 * Builds an item tile and keeps its badges, colours and model up to date. Create copies the window
 * manager's template and runs Setup; a record is first resolved to its def, then both ways share
 * the Setup that takes a def. That one fills the badges, applies the mode through SetMode and
 * starts SpawnModel, which loads the picture or model over several frames. `def` says what the
 * item is, while `info`, the owned record, may be null, and the marks for favourites, upgrades and
 * selection depend on it.
 */
#include "ui/inventory/UI_InventoryItem.h"

#include <algorithm>
#include <utility>

#include "core/GlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/PurchasableDef.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PotionChartData.h"
#include "economy/StoreManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/UIButtonColor.h"
#include "engine/WidgetKit.h"
#include "model/ActorInfo.h"
#include "model/PetInfo.h"
#include "model/PurchasedItemInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/requests/AvatarXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/inventory/TileCompanions.h"
#include "ui/inventory/UI_InventoryStack.h"
#include "ui/inventory/UI_Panel_Inventory.h"
#include "ui/pets/UI_FantasyRarity.h"
#include "ui/pets/UI_PetTierBadge.h"
#include "ui/stores/UI_Shop.h"
#include "ui/trading/UI_Trade_Item.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/SharedUtils.h"
#include "util/core/DateUtils.h"

namespace {

// Seconds after a favourite click in which further clicks are ignored.
constexpr float kTileFavoriteDelay = 0.75f;
constexpr const char* kTileWindowTrade = "UI_Window_Trade";
constexpr const char* kTileWindowRecycle = "UI_Window_RecycleItem";

// Badges are optional: a template without one simply shows nothing, so callers do not check.
void TileShow(Engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void TileShow(const Engine::Ref<Engine::GameObject>& object, bool shown) { TileShow(object.get(), shown); }

// A window on its way open counts as open; one the manager does not return counts as closed.
bool TileWindowOpen(const char* id) {
  KVRTWindow* window = KVRTWindowManager::GetWindow(id);
  return window && window->IsOpenOrOpening();
}

// The upgrade rows in spawn order: upgrade def id, description text id ("" for the potion's
// own), whether an actor record never shows it, and whether its click is information only.
struct TileUpgradeRow {
  const char* id;
  const char* textId;
  bool notForActors;
  bool infoOnly;
};
// The order matters twice. SpawnItemUpgradeIcon stops at six icons, so early rows win the places,
// and it puts each new icon in front, so later rows stand before earlier ones.
constexpr TileUpgradeRow kTileUpgradeRows[] = {
    {"81067", "", false, false},  {"99631", "", false, false},  {"83026", "", false, false},
    {"86234", "", false, false},  {"89093", "", false, false},  {"92724", "", false, false},
    {"84213", "", false, false},  {"84212", "", false, false},  {"84374", "", false, false},
    {"89900", "", true, false},   {"92977", "", false, false},  {"93935", "", false, true},
    {"95404", "", false, false},  {"95405", "", false, false},  {"96221", "", false, false},
    {"96220", "", false, false},  {"96182", "", true, false},   {"98387", "", false, false},
    {"98386", "", false, false},  {"101193", "", false, false}, {"101192", "", false, false}};


}  // namespace

// Pairs names with member pointers so that fields can be reached by name. A field added to the
// class needs its own pair here to be reachable that way.
Engine::MemberTable UI_InventoryItem::MakeMemberTable() {
  using T = UI_InventoryItem;
  return Engine::MemberTableBuilder<T>("UI_InventoryItem")
      .Field("iconItem", &T::iconItem)
      .Field("labelItemName", &T::labelItemName)
      .Field("background", &T::background)
      .Field("modelParent", &T::modelParent)
      .Field("groupLoading", &T::groupLoading)
      .Field("scaleTransform", &T::scaleTransform)
      .Field("spriteOverlay", &T::spriteOverlay)
      .Field("spriteBG", &T::spriteBG)
      .Field("spriteBGMember", &T::spriteBGMember)
      .Field("groupCantTrade", &T::groupCantTrade)
      .Field("groupCantRecycle", &T::groupCantRecycle)
      .Field("groupNewInventoryItem", &T::groupNewInventoryItem)
      .Field("groupFrame", &T::groupFrame)
      .Field("labelItemPrice", &T::labelItemPrice)
      .Field("spritePriceTagBG", &T::spritePriceTagBG)
      .Field("groupPriceTag", &T::groupPriceTag)
      .Field("widgetCurrency", &T::widgetCurrency)
      .Field("groupIsPartOfSet", &T::groupIsPartOfSet)
      .Field("mainWidget", &T::mainWidget)
      .Field("colorDefault", &T::colorDefault)
      .Field("colorDefault_premium", &T::colorDefault_premium)
      .Field("colorCurrent", &T::colorCurrent)
      .Field("groupOwned", &T::groupOwned)
      .Field("labelQuantityOwned", &T::labelQuantityOwned)
      .Field("groupIsSapphireItem", &T::groupIsSapphireItem)
      .Field("groupIsRare", &T::groupIsRare)
      .Field("itemUpgradeGrid", &T::itemUpgradeGrid)
      .Field("itemUpgradeIconTemplate", &T::itemUpgradeIconTemplate)
      .Field("groupIsBundle", &T::groupIsBundle)
      .Field("groupIsPetClothing", &T::groupIsPetClothing)
      .Field("groupIsDayNightClothing", &T::groupIsDayNightClothing)
      .Field("groupDuration", &T::groupDuration)
      .Field("labelDuration", &T::labelDuration)
      .Field("groupIsPet", &T::groupIsPet)
      .Field("groupMembersOnly", &T::groupMembersOnly)
      .Field("groupDemoted", &T::groupDemoted)
      .Field("groupIsInTradeList", &T::groupIsInTradeList)
      .Field("groupIsInMyShop", &T::groupIsInMyShop)
      .Field("groupFavorite", &T::groupFavorite)
      .Field("groupFavorited", &T::groupFavorited)
      .Field("groupNotFavorited", &T::groupNotFavorited)
      .Field("favoriteStarTween", &T::favoriteStarTween)
      .Field("tierBadge", &T::tierBadge)
      .Field("stack", &T::stack)
      .Field("buttonisAlphaItem", &T::buttonisAlphaItem)
      .Field("buttonEcoItem", &T::buttonEcoItem)
      .Field("bluePrint", &T::bluePrint)
      .Field("groupWasCrafted", &T::groupWasCrafted)
      .Field("fantasyRarityTag", &T::fantasyRarityTag)
      .Field("groupIsWallpaper", &T::groupIsWallpaper)
      .Field("groupIsFlooring", &T::groupIsFlooring)
      .Field("groupIsInteractive", &T::groupIsInteractive)
      .Field("textureIsPartOfset", &T::textureIsPartOfset)
      .Field("groupCollab", &T::groupCollab)
      .Field("groupTokenUsed", &T::groupTokenUsed)
      .Field("groupOffIfItemOnly", &T::groupOffIfItemOnly)
      .Field("offIfMyShopSetPrice", &T::offIfMyShopSetPrice)
      .Field("groupAssignedToThisShop", &T::groupAssignedToThisShop)
      .Field("labelMyShopExplorerTimer", &T::labelMyShopExplorerTimer)
      .Field("groupMyShopExplorer", &T::groupMyShopExplorer)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_InventoryItem);

UI_InventoryItem::UI_InventoryItem(const UI_InventoryItem& other) = default;
UI_InventoryItem::~UI_InventoryItem() = default;

// --- creation ---

namespace {

// Returns null, with a log entry, when there is no window manager or no template. The copy is put
// under its parent at once, because Setup and ParentTradeItem read that parent.
UI_InventoryItem* TileFromTemplate(Engine::Transform* parent) {
  KVRTWindowManager* windows = KVRTWindowManager::instance();
  Engine::GameObject* tpl = windows ? windows->inventoryItemTemplate() : nullptr;
  if (!tpl) {
    Dbg::LogError("UI_InventoryItem: no tile template");
    return nullptr;
  }
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*tpl, parent, false);
  // Template children keep their own layers when copied, so the whole copy is moved to the
  // parent's layer.
  if (parent) CoreSceneObjectExtensions::SetLayerRecursively(copy, parent->gameObject()->layer());
  auto* tile = copy->GetComponent<UI_InventoryItem>();
  if (!tile) tile = copy->AddComponent<UI_InventoryItem>();
  return tile;
}

}  // namespace

// Null means there was no template. A null record still returns a tile: Setup logs it and stops
// early.
UI_InventoryItem* UI_InventoryItem::Create(std::shared_ptr<PurchasedItemInfo> inInfo, Mode inMode,
                                           Engine::Transform* inParent, float inScale,
                                           const std::string& inInventoryOwnerUserName,
                                           const std::vector<std::string>& userItemIDs, bool isCurrent,
                                           bool isNewInventoryItem, bool forceHideFavorite) {
  UI_InventoryItem* tile = TileFromTemplate(inParent);
  if (!tile) return nullptr;
  tile->Setup(std::move(inInfo), inMode, inScale, inInventoryOwnerUserName, isCurrent, isNewInventoryItem, userItemIDs);
  // Has to follow Setup, which sets the star's visibility itself.
  if (forceHideFavorite) tile->SetFavoriteVisible(false);
  return tile;
}

// For items without an owned record, as in a store. `info` is not set, so marks that need a record
// stay out.
UI_InventoryItem* UI_InventoryItem::Create(std::shared_ptr<IPurchasable> inPurchasableDef, Mode inMode,
                                           Engine::Transform* inParent, float inScale,
                                           const std::string& inInventoryOwnerUserName,
                                           const std::vector<std::string>& userItemIDs, bool isCurrent,
                                           bool isNewInventoryItem) {
  UI_InventoryItem* tile = TileFromTemplate(inParent);
  if (!tile) return nullptr;
  tile->Setup(std::move(inPurchasableDef), inMode, inScale, inInventoryOwnerUserName, isCurrent, isNewInventoryItem,
              userItemIDs);
  return tile;
}

// --- set-up ---

void UI_InventoryItem::Setup(std::shared_ptr<PurchasedItemInfo> inInfo, Mode inMode, float inScale,
                             const std::string& inInventoryOwnerUserName, bool isCurrent, bool isNewInventory,
                             const std::vector<std::string>& userItemIDs) {
  // Assigned before the checks, so a null record also clears the one held before, while `def`
  // keeps its earlier value.
  info = inInfo;
  if (!inInfo) return Dbg::LogError("info is NULL", this);
  // The record's def must also be purchasable; a null def and one of another kind both end here.
  auto purchasable = std::dynamic_pointer_cast<IPurchasable>(inInfo->def);
  if (!purchasable) return Dbg::LogError("info.def is NULL", this);
  // Colours come from the record, since two copies of one def can be coloured differently. They
  // are read before the shared Setup, which starts the model that uses them.
  if (const auto* colored = dynamic_cast<const IColoredItemInfo*>(inInfo.get())) {
    color1DefID = colored->color1DefID();
    color2DefID = colored->color2DefID();
    color3DefID = colored->color3DefID();
    color4DefID = colored->color4DefID();
  }
  Setup(std::move(purchasable), inMode, inScale, inInventoryOwnerUserName, isCurrent, isNewInventory, userItemIDs);
}

void UI_InventoryItem::Setup(std::shared_ptr<IPurchasable> inDef, Mode inMode, float inScale,
                             const std::string& inInventoryOwnerUserName, bool isCurrent, bool isNewInventory,
                             const std::vector<std::string>& /*userItemIDs*/) {
  // 1. The owned count of the def held before, then the new def.
  RefreshIsOwned();
  def = std::move(inDef);
  // Without a record there are no own colours, and "-1" stands in all four places.
  if (!info) color1DefID = color2DefID = color3DefID = color4DefID = "-1";
  const PurchasableDef* shared = def ? def->sharedPurchasableDef() : nullptr;
  auto* mutableShared = const_cast<PurchasableDef*>(shared);
  // 2. Name and den item badges.
  std::string name = mutableShared ? mutableShared->GetLocalizedName() : std::string();
  if (const auto* den = dynamic_cast<const DenAccessoryDef*>(shared)) {
    TileShow(groupIsWallpaper, den->itemType == DenAccessoryDef::EItemType::WALLPAPER);
    TileShow(groupIsFlooring, den->itemType == DenAccessoryDef::EItemType::FLOORING);
  }
  if (buttonEcoItem) buttonEcoItem->Setup(shared);
  // 3. Name overrides of pet records.
  const auto pet = std::dynamic_pointer_cast<PetInfo>(info);
  TileShow(groupIsPet, pet != nullptr);
  // 4.
  if (labelItemName) labelItemName->text = name;
  gameObject()->SetName(name);
  if (Engine::Transform* parent = transform()->parent()) parent->gameObject()->SetName(name);
  // 5.
  SetMode(inMode);
  inventoryOwnerUserName = inInventoryOwnerUserName;
  // One factor for all three axes, so the tile keeps its proportions.
  if (scaleTransform) scaleTransform->SetLocalScale(Engine::Vector3(inScale, inScale, inScale));
  TileShow(groupNewInventoryItem, isNewInventory);
  // 6.
  const bool premium = def && def->IsPremium();
  TileShow(groupIsSapphireItem, premium);
  // 7. Trading and recycling marks.
  const UI_Panel_Inventory* panel = UI_Panel_Inventory::instance();
  // Once an inventory panel exists, a tile is usable only if it has a record and the panel accepts
  // it. A tile made from a bare def is therefore marked untradeable while the panel exists;
  // without a panel this test marks nothing.
  const bool unusable = panel && !(info && panel->ItemIsUsable(*info));
  const bool tradeOpen = TileWindowOpen(kTileWindowTrade);
  // An item whose def forbids trading gets the mark while the trade window is open, and an
  // unusable one gets it regardless of windows.
  TileShow(groupCantTrade, unusable || (tradeOpen && def && !def->canTrade()));
  // Unlike the trade mark, this one depends on the def and the open recycle window alone.
  TileShow(groupCantRecycle, def && !def->canRecycle() && TileWindowOpen(kTileWindowRecycle));
  // 8. Clothing badges.
  if (const auto* clothing = dynamic_cast<const AvatarAccessoryDef*>(shared)) {
    TileShow(groupIsDayNightClothing, clothing->IsDayNightItem());
    TileShow(groupIsPetClothing, clothing->isPetAccessory());
    // The set badge is left to a routine that runs at the end of the frame.
    if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(CheckSet(this));
  }
  // 9. Potions.
  if (const auto* potion = dynamic_cast<const PotionDef*>(shared)) {
    // The badge needs both the potion type and a positive duration; a blueprint with a duration
    // does not show it.
    TileShow(groupDuration, potion->resourceType == ResourceType::Potion && potion->duration > 0);
    if (labelDuration && potion->duration > 0) labelDuration->text = SharedUtils::FormatTimer(potion->duration);
    if (bluePrint) {
      bluePrint->gameObject()->SetActive(potion->resourceType == ResourceType::Blueprint);
      // Set up for blueprints only; for other potion defs the panel is just hidden.
      if (potion->resourceType == ResourceType::Blueprint) bluePrint->Setup(shared);
    }
  }
  // 10. Bundles, members and demotion.
  TileShow(groupIsBundle, dynamic_cast<const BundlePackDef*>(shared) != nullptr);
  const bool memberOnly = def && def->isMemberOnly();
  for (const auto& group : groupMembersOnly) TileShow(group, memberOnly);
  // Reads `_mode`, so it must stay after SetMode. For a player who is not a member, a members-only
  // item is marked in every mode but Shop, MyShop included. With no user known the mark is left
  // untouched.
  if (const auto me = UserInfo::Me::User())
    TileShow(groupDemoted, !me->isMember() && memberOnly && _mode != Mode::Shop);
  // 11. Fantasy rarity of actor records.
  const auto actor = std::dynamic_pointer_cast<ActorInfo>(info);
  if (fantasyRarityTag) fantasyRarityTag->gameObject()->SetActive(false);
  // 12. Favourites.
  if (info) RefreshFavoriteDisplay();
  // The star needs a record and the Inventory mode; the line above has already chosen which of its
  // two looks is on.
  SetFavoriteVisible(info && _mode == Mode::Inventory);
  // 13. The model, then the current look.
  ++modelPass_;
  // The pass number is raised before the routine starts and copies it. A newer Setup thus makes an
  // older, still loading pass recognisable as outdated.
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(SpawnModel(this, actor));
  // SetMode has already set the look from the panel's selection; coming last, the caller's
  // `isCurrent` wins until the next Refresh.
  SetCurrent(isCurrent);
}

// --- modes ---

void UI_InventoryItem::SetMode(Mode value) {
  // `def` and `info` must be in place before a mode is set, because the steps below read both.
  _mode = value;
  // Back to the plain colour first. The selection refresh at the end may colour the background
  // again, and in the other order its colour would be lost.
  if ((_mode == Mode::Inventory || _mode == Mode::Trade) && spriteBG) spriteBG->color = _defaultColor;
  // Called for both outcomes, since SetShopMode also refreshes badges that do not depend on shop
  // mode.
  SetShopMode(_mode == Mode::Shop || _mode == Mode::MyShop);
  RefreshIsInAnyMyShopsOrTrading();
  RefreshIsSelectedInInventory();
}

// Repeats SetMode's steps for the present mode and counts the owned copies again. Call it when the
// record, shop or selection changed but the mode did not.
void UI_InventoryItem::Refresh() {
  if ((_mode == Mode::Inventory || _mode == Mode::Trade) && spriteBG) spriteBG->color = _defaultColor;
  SetShopMode(_mode == Mode::Shop || _mode == Mode::MyShop);
  RefreshIsOwned();
  RefreshIsInAnyMyShopsOrTrading();
  RefreshIsSelectedInInventory();
}

void UI_InventoryItem::SetShopMode(bool inValue) {
  const PurchasableDef* shared = def ? def->sharedPurchasableDef() : nullptr;
  if (inValue) {
    // Rare items get no store status.
    if (shared && !def->isRare())
      StoreManager::SetStoreStatus(*shared, status.groupStatus.get(), status.labelStoreStatus.get(),
                                   status.spriteStoreStatusBG.get());
    TileShow(groupPriceTag, true);
    // An entry of a player's shop brings its own currency. Otherwise the def's currency is shown
    // and the tag is coloured through StoreManager.
    if (myShopInfo) {
      SharedUtils::SetCurrencyIcon(myShopInfo->CurrencyType, widgetCurrency.get(), 0);
    } else {
      UpdatePriceTag();
      if (def) SharedUtils::SetCurrencyIcon(def->CurrencyType(), widgetCurrency.get(), 0);
    }
    if (labelItemPrice) labelItemPrice->text = def ? SharedUtils::FormatNumber(def->GetCost()) : std::string();
  } else {
    TileShow(groupPriceTag, false);
    if (labelItemPrice) labelItemPrice->text.clear();
  }
  // Switches just the sprite, not the object: whether the badge is active at all was decided in
  // Setup by the premium test.
  if (groupIsSapphireItem)
    if (auto* sprite = groupIsSapphireItem->GetComponent<Engine::UISprite>()) sprite->SetEnabled(!inValue);
  // Whatever the value: tier badge, rare badge, collaboration frame, upgrades, numbered badge.
  if (tierBadge) tierBadge->gameObject()->SetActive(false);
  // Hidden just above and shown again only for an actor record, so a tile given another kind of
  // record loses the badge.
  if (const auto actor = std::dynamic_pointer_cast<const ActorInfo>(info); actor && tierBadge) {
    tierBadge->gameObject()->SetActive(true);
    tierBadge->Setup(actor, true);
  }
  SharedUtils::SetIsRareOrExotic(groupIsRare.get(), shared);
  // No record and a record without a collaboration image both give no value, which hides the
  // frame.
  const std::optional<std::string> collab = info ? info->GetCollabImageDefid() : std::nullopt;
  TileShow(groupCollab, collab.has_value());
  // Runs on every refresh; the duplicate check in SpawnItemUpgradeIcon keeps the icons from piling
  // up.
  if (info) SpawnUpgradeIcons();
  const bool alpha = def && def->isAlpha();
  if (buttonisAlphaItem) {
    buttonisAlphaItem->gameObject()->SetActive(alpha);
    // Whether the item is numbered comes from the def, so `info` can be null here for a tile made
    // without a record.
    if (alpha) buttonisAlphaItem->Setup(info);
  }
}

void UI_InventoryItem::UpdatePriceTag() {
  if (def) StoreManager::UpdatePriceTagColor(*def, spritePriceTagBG.get(), labelItemPrice.get(), gameObject());
}

void UI_InventoryItem::OnCurrencyUpdate(Message& /*message*/) {
  // A currency change can alter the price tag's colour, which matters only where a price is shown.
  if (_mode == Mode::Shop || _mode == Mode::MyShop) UpdatePriceTag();
}

// --- upgrade icons ---

void UI_InventoryItem::SpawnUpgradeIcons() {
  if (!info) return;
  const bool isActor = std::dynamic_pointer_cast<ActorInfo>(info) != nullptr;
  const std::string defId = info->def ? info->def->defID : std::string();
  // These two defs get the icon even without the upgrade, and for them the click only informs. Any
  // other item needs the upgrade, and its click opens the window.
  if (defId == "63747" || defId == "71211" || info->hasUpgrade("71930"))
    SpawnItemUpgradeIcon("71930", "63748", info, defId == "63747" || defId == "71211");
  for (const TileUpgradeRow& row : kTileUpgradeRows) {
    // Skipped for actors even when the record has the upgrade.
    if (row.notForActors && isActor) continue;
    if (info->hasUpgrade(row.id)) SpawnItemUpgradeIcon(row.id, info, row.infoOnly);
  }
}

void UI_InventoryItem::SpawnItemUpgradeIcon(const std::string& potionDefID, const std::string& locDefID,
                                            const std::shared_ptr<PurchasedItemInfo>& inInfo, bool infoOnly) {
  // An upgrade the item has by default is no news and gets no icon.
  if (!inInfo || inInfo->IsUpgradeDefault(potionDefID)) return;
  if (!itemUpgradeGrid || !itemUpgradeIconTemplate) return;
  // Six at most: with five children a sixth is still added, with six the call ends.
  if (itemUpgradeGrid->transform()->childCount() > 5) return;
  // Icons that are gone are passed over, so their upgrade can be added again.
  for (const auto& icon : _itemUpgrades)
    if (icon && icon->potionDefID == potionDefID) return;
  Engine::GameObject* copy =
      Engine::GameObject::Instantiate(*itemUpgradeIconTemplate, itemUpgradeGrid->transform(), false);
  copy->transform()->SetLocalPosition(Engine::Vector3::zero());
  copy->transform()->SetLocalScale(Engine::Vector3::one());
  auto* icon = copy->GetComponent<UI_ItemUpgrade>();
  // A template without the component still works; it is added to the copy.
  if (!icon) icon = copy->AddComponent<UI_ItemUpgrade>();
  icon->Setup(this, potionDefID, locDefID, inInfo, false,
              infoOnly ? UI_ItemUpgrade::ClickMode::InfoOnly : UI_ItemUpgrade::ClickMode::OpenWindow);
  // The newest icon goes to the front, and the grid is laid out afterwards so that it takes the
  // new order into account.
  copy->transform()->SetAsFirstSibling();
  _itemUpgrades.emplace_back(icon);
  itemUpgradeGrid->Reposition();
}

// Uses the potion's own description as the text. If the chart has no such potion, the text stays
// empty and the icon is still made.
void UI_InventoryItem::SpawnItemUpgradeIcon(const std::string& potionDefID,
                                            const std::shared_ptr<PurchasedItemInfo>& inInfo, bool infoOnly) {
  std::string text;
  if (const auto potion = PotionChartData::GetDefWithDefID(potionDefID, false))
    text = potion->localizedDescription;
  SpawnItemUpgradeIcon(potionDefID, text, inInfo, infoOnly);
}

// --- owned count, marks, selection ---

UI_Trade_Item* UI_InventoryItem::ParentTradeItem() {
  // Looked up once, with a miss remembered as well, because RefreshIsOwned asks often. A tile
  // moved to another parent later keeps the first answer.
  if (!_parentTradeItemLooked) {
    _parentTradeItemLooked = true;
    if (Engine::Transform* parent = transform()->parent())
      _parentTradeItem = parent->gameObject()->GetComponentInParent<UI_Trade_Item>();
  }
  return _parentTradeItem.get();
}

// Counts the player's copies of `def`. Setup and MOnEnable can both call it before there is a def,
// which counts as zero and hides the badge.
void UI_InventoryItem::RefreshIsOwned() {
  const UI_Trade_Item* slot = ParentTradeItem();
  // Inside a trade slot that is in use the badge is hidden and `_numOwned` keeps its last value.
  if (slot && slot->mode() != UI_Trade_Item::Mode::None) {
    TileShow(groupOwned, false);
    return;
  }
  _numOwned = def ? static_cast<int32_t>(SharedUtils::GetOwnedItemList(def.get()).size()) : 0;
  if (_numOwned <= 0) {
    TileShow(groupOwned, false);
    return;
  }
  TileShow(groupOwned, true);
  if (labelQuantityOwned) labelQuantityOwned->text = std::to_string(_numOwned);
  // The name label gets this size and place only when the count is shown with it.
  if (labelItemName) {
    labelItemName->width = 369;
    labelItemName->transform()->SetLocalPosition(Engine::Vector3(24.8f, -138.0f, 0.0f));
  }
}

void UI_InventoryItem::RefreshIsInAnyMyShopsOrTrading() {
  // Without a record, or outside these two modes, the marks keep their last state.
  if (!info || (_mode != Mode::Inventory && _mode != Mode::Trade)) return;
  const bool inShop = info->IsInAnyPlayerStore();
  for (const auto& group : groupAssignedToThisShop) TileShow(group, false);
  TileShow(groupIsInMyShop, inShop);
  TileShow(groupIsInTradeList, false);
  _assignedToShop = inShop;
}

void UI_InventoryItem::RefreshIsSelectedInInventory() {
  // With no panel or no record there is no selection to compare, so the present look stays.
  if (!UI_Panel_Inventory::instance() || !info) return;
  bool selected = false;
  // Both parts are needed: two copies of an item can share a def and differ in `invId`. Comparing
  // them instead of the record pointers also matches another record object for the same copy.
  for (const auto& record : UI_Panel_Inventory::SelectedItems())
    selected = selected || (record && record->def == info->def && record->invId == info->invId);
  SetCurrent(selected);
}

// Sets the mark directly; the next RefreshIsInAnyMyShopsOrTrading in Inventory or Trade mode
// replaces it with the record's own answer.
void UI_InventoryItem::SetAssignedToShop(bool value) {
  _assignedToShop = value;
  TileShow(groupIsInMyShop, value);
}

// --- looks ---

void UI_InventoryItem::SetCurrent(bool inValue) {
  const PurchasableDef* shared = def ? def->sharedPurchasableDef() : nullptr;
  // 1. A premium item in the player's own shop keeps the premium colour from now on.
  if (def && def->IsPremium())
    if (const UI_Shop* shop = UI_Shop::instance(); shop && shop->isMyShop) colorDefault = colorDefault_premium;
  if (SharedUtils::ItemIs2D(shared)) {
    // 2. Pictures: a crystal colours its background, any other picture its icon.
    const auto* potion = dynamic_cast<const PotionDef*>(shared);
    // The picture of a resource keeps its own colours, and the background shows the selection in
    // its place.
    if (potion && potion->resourceType == ResourceType::Resource) {
      if (Engine::UISprite* bg = BG()) bg->color = inValue ? colorCurrent : colorDefault;
    } else if (iconItem) {
      iconItem->color = inValue ? Engine::Color(0.0f, 172.0f / 255.0f, 1.0f, 1.0f) : Engine::Color::white();
    }
    // Puts the shop marks right behind the icon: at icon depth 10 they get 9. Without an icon they
    // get 0.
    const int32_t below = iconItem ? iconItem->depth - 1 : 0;
    for (const auto& group : groupAssignedToThisShop)
      if (group)
        if (auto* widget = group->GetComponent<Engine::UIWidget>()) widget->depth = below;
  } else {
    // 3. The button above the tile and the background take the colour.
    const Engine::Color c = inValue ? colorCurrent : colorDefault;
    Engine::Transform* parent = transform()->parent();
    // Searched from the parent upwards, so a button on the tile itself is not found.
    Engine::UIButton* button = parent ? parent->gameObject()->GetComponentInParent<Engine::UIButton>() : nullptr;
    if (auto* colors = button ? button->gameObject()->GetComponent<Engine::UIButtonColor>() : nullptr) {
      const bool widgetTarget = button->tweenTarget && button->tweenTarget->GetComponent<Engine::UIWidget>();
      // Pressed and hover colours are the base made darker, by 0.4 if the button tints a widget
      // and by 0.2 otherwise. With 0.4, a red of 0.9 becomes 0.5 and one of 0.3 stops at 0. Alpha
      // is unchanged.
      const float darker = widgetTarget ? 0.4f : 0.2f;
      const Engine::Color dark(std::max(c.r - darker, 0.0f), std::max(c.g - darker, 0.0f), std::max(c.b - darker, 0.0f),
                               c.a);
      colors->defaultColor = c;
      colors->pressed = dark;
      colors->hover = dark;
      // The fields alone do not repaint the button, so it is updated once all three are set.
      colors->UpdateColor(true);
    }
    if (Engine::UISprite* bg = BG()) bg->color = c;
  }
  // 4.
  _isCurrent = inValue;
}

// Makes the main widget cover the background although the two may be scaled differently. A
// background 200 wide at world scale 0.5 covers 100 units; a main widget at scale 0.25 needs a
// width of 400 for that. Fractions are cut off.
void UI_InventoryItem::SetWidgetSize() {
  Engine::UISprite* bg = spriteBG.get();
  if (!mainWidget || !bg) return;
  const Engine::Vector3 bgScale = bg->transform()->lossyScale();
  const Engine::Vector3 mainScale = mainWidget->transform()->lossyScale();
  // A zero scale would divide by zero below, so the old size stays.
  if (mainScale.x == 0 || mainScale.y == 0) return;
  mainWidget->width = static_cast<int32_t>(bgScale.x / mainScale.x * static_cast<float>(bg->width));
  mainWidget->height = static_cast<int32_t>(bgScale.y / mainScale.y * static_cast<float>(bg->height));
}

// Falls back to the ordinary background when a members-only item has no sprite of its own. The
// result can still be null, so callers check it.
Engine::UISprite* UI_InventoryItem::BG() const {
  return def && def->isMemberOnly() && spriteBGMember ? spriteBGMember.get() : spriteBG.get();
}

void UI_InventoryItem::Loading(bool inLoading) {
  // An unchanged state returns early and leaves the group as it is.
  if (inLoading == _loading) return;
  _loading = inLoading;
  TileShow(groupLoading, inLoading);
}

void UI_InventoryItem::SetupForItemOnly() {
  for (const auto& group : groupOffIfItemOnly) TileShow(group, false);
}

void UI_InventoryItem::SetupForMyShopPriceEdit() {
  for (const auto& group : offIfMyShopSetPrice) TileShow(group, false);
}

void UI_InventoryItem::SetFavoriteVisible(bool visible) { TileShow(groupFavorite, visible); }

void UI_InventoryItem::ToggleFrame(bool inValue) {
  for (const auto& part : groupFrame) TileShow(part, false);
  if (!groupIsPet) return;
  if (auto* grid = groupIsPet->GetComponentInChildren<Engine::UIGrid>(true)) {
    // Reads the position first, so only the height moves and x and z are kept.
    Engine::Vector3 at = grid->transform()->localPosition();
    at.y = inValue ? 0.0f : -50.0f;
    grid->transform()->SetLocalPosition(at);
  }
}

void UI_InventoryItem::ToggleMyShopExplorerObject(bool visible) { TileShow(groupMyShopExplorer, visible); }

void UI_InventoryItem::SetMyShopExplorerTimer(int64_t inTimeToExpiration) {
  if (!labelMyShopExplorerTimer) return;
  // The text is worked out once from the time left now. It does not count down by itself; the
  // caller has to call again.
  const TimeSpan left = DateUtils::GetTimeToDate(inTimeToExpiration);
  labelMyShopExplorerTimer->text =
      DateUtils::GetLocalizedTimeString(left, "hours") + " " + DateUtils::GetLocalizedTimeString(left, "minutes");
}

// Loads the model again under a new pass number, so a load still under way can no longer end the
// loading state. Badges and upgrade icons are not refreshed here.
void UI_InventoryItem::OnItemActiveUpgradeChanged() {
  ++modelPass_;
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(SpawnModel(this, std::dynamic_pointer_cast<ActorInfo>(info)));
}

// --- badge buttons ---

void UI_InventoryItem::BtnClicked_OwnedItem() {
  // Shows the count from the last RefreshIsOwned, without counting again.
  KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("28912", {_numOwned}));
}

void UI_InventoryItem::BtnClicked_IsDayNight() { KVRTWindowManager::QueuePopupOK("66774"); }

void UI_InventoryItem::BtnClicked_Favorite() { ToggleFavorite(true); }
void UI_InventoryItem::BtnClicked_UnFavorite() { ToggleFavorite(false); }

// Ignored without a record or while the delay from the last click runs, which limits how often
// requests go out.
void UI_InventoryItem::ToggleFavorite(bool value) {
  if (_favoriteDelay || !info) return;
  // Rewound first, so the star animation plays in full on a repeated click.
  if (favoriteStarTween) favoriteStarTween->ResetToBeginning(), favoriteStarTween->PlayForward();
  AvatarXtHandler::RequestSetItemMetaData(*info, JSON_FAV_KEY, value ? "1" : "0", false);
  // Reads the flag back from the record instead of using `value`, so the star shows what the
  // record holds after the request call.
  RefreshFavoriteDisplay();
  // Set before the routine that clears it is started.
  _favoriteDelay = true;
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(ClearFavoriteDelay(this));
}

Engine::Routine UI_InventoryItem::ClearFavoriteDelay(Engine::Ref<UI_InventoryItem> tile) {
  co_yield Engine::WaitForSeconds{kTileFavoriteDelay};
  // The tile can be gone when the delay ends, so it is looked up again.
  if (UI_InventoryItem* t = tile.get()) t->_favoriteDelay = false;
}

// Exactly one of the two looks is on; a tile without a record counts as not favourited.
void UI_InventoryItem::RefreshFavoriteDisplay() {
  const bool favorited = info && info->GetMetaDataBool(JSON_FAV_KEY, false);
  TileShow(groupFavorited, favorited);
  TileShow(groupNotFavorited, !favorited);
}

// --- routines ---

Engine::Routine UI_InventoryItem::CheckSet(Engine::Ref<UI_InventoryItem> tile) {
  // After this wait the tile and its def are read afresh, since the tile may have been destroyed
  // or set up with another item meanwhile.
  co_yield Engine::WaitForEndOfFrame{};
  UI_InventoryItem* t = tile.get();
  if (!t) co_return;
  const auto* clothing = t->def ? dynamic_cast<const AvatarAccessoryDef*>(t->def->sharedPurchasableDef()) : nullptr;
  TileShow(t->groupIsPartOfSet, clothing && clothing->BelongsToSetDef() != nullptr);
}

// Replaces the tile's model: removes the old holder, makes a new one, waits for GetModel to fill
// it, then ends the loading state. The raw pointer `t` must be fetched from `tile` again after
// each wait, as the tile can be destroyed during it.
Engine::Routine UI_InventoryItem::SpawnModel(Engine::Ref<UI_InventoryItem> tile, std::shared_ptr<ActorInfo> actor) {
  UI_InventoryItem* t = tile.get();
  if (!t) co_return;
  // Kept to be compared after loading. If pass 1 is still loading when another Setup raises the
  // number to 2, pass 1 finds 2 at its end and leaves the loading mark to pass 2.
  const int32_t pass = t->modelPass_;
  if (t->_attachSceneObject) {
    Engine::Object::Destroy(t->_attachSceneObject.get());
    // Cleared before the wait, so nothing reaches for the destroyed holder in the frame between.
    t->_attachSceneObject = nullptr;
    co_yield nullptr;
    t = tile.get();
    if (!t) co_return;
  }
  // Read after the wait, so a def changed in that frame is the one used.
  const PurchasableDef* shared = t->def ? t->def->sharedPurchasableDef() : nullptr;
  const std::string holderName = shared ? "Attachment" + shared->defName : std::string("Attachment");
  Engine::GameObject* holder = Engine::GameObject::Create(holderName);
  // A missing parent is reported but does not stop the load; the holder then stays outside the
  // tile's hierarchy.
  if (!t->modelParent) Dbg::Report("UI_InventoryItem Missing parent: " + holderName);
  else {
    holder->transform()->SetParent(t->modelParent.get(), false);
    CoreSceneObjectExtensions::SetLayerRecursively(holder, t->modelParent->gameObject()->layer());
  }
  // Stored before loading starts, so a newer pass or ClearMemory can destroy the holder while its
  // model is still on the way.
  t->_attachSceneObject = holder;
  SharedUtils::ModelFlags flags;
  flags.useUIRotation = flags.useUIPosition = flags.useIconShader = true;
  // The record's def comes first; the tile's own def serves when there is no record. If neither
  // gives a def, loading is skipped and the tile is shown at once.
  std::shared_ptr<BaseDef> modelDef = t->info ? t->info->def : std::dynamic_pointer_cast<BaseDef>(t->def);
  if (modelDef) {
    SharedUtils::ModelColors colors{t->color1DefID, t->color2DefID, t->color3DefID, t->color4DefID};
    co_yield SharedUtils::GetModel(holder, t->iconItem, modelDef, colors, flags, actor, t->info, false, nullptr);
  }
  t = tile.get();
  // Past this point the pass is the newest one, and only that may end the loading state.
  if (!t || t->modelPass_ != pass) co_return;
  t->Loading(false);
  if (t->scaleTransform) t->scaleTransform->gameObject()->SetActive(true);
}

// Lets go of the textures and the model holder. The reference is emptied afterwards, so a second
// call finds nothing to destroy.
void UI_InventoryItem::ClearMemory() {
  if (iconItem) iconItem->SetMainTexture(nullptr);
  if (textureIsPartOfset) textureIsPartOfset->SetMainTexture(nullptr);
  if (_attachSceneObject) Engine::Object::Destroy(_attachSceneObject.get());
  _attachSceneObject = nullptr;
}

// --- life cycle ---

void UI_InventoryItem::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // The flag keeps the tile from being registered twice and tells the disable and destroy steps
  // whether there is anything to remove.
  if (!listening_) {
    CoreMessageManager::AddListener("OnCurrencyUpdate", this, &UI_InventoryItem::OnCurrencyUpdate);
    listening_ = true;
  }
  // Size and owned count are brought up to date on each enable, as both can change while the tile
  // is off.
  SetWidgetSize();
  RefreshIsOwned();
}

void UI_InventoryItem::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  if (listening_) {
    CoreMessageManager::RemoveListener("OnCurrencyUpdate", this, &UI_InventoryItem::OnCurrencyUpdate);
    listening_ = false;
  }
}

void UI_InventoryItem::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // Covers a tile destroyed while still registered; otherwise the message manager would keep a
  // callback to an object that no longer exists.
  if (listening_) {
    CoreMessageManager::RemoveListener("OnCurrencyUpdate", this, &UI_InventoryItem::OnCurrencyUpdate);
    listening_ = false;
  }
  ClearMemory();
}
