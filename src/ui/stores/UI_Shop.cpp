/*
 * Runs the shop window, from loading it and filling it with items to cleaning up when it closes.
 * Open and OpenMyShop hand over to Setup or SetupMyShop, which store the items and start
 * ShowRoutine; that routine waits for the window to become active, then builds the pages and
 * applies the skin. A player's shop uses the same path with an empty store id and asks for its
 * listings again after a purchase. Balances and owned ids follow messages while the window is
 * enabled. Listeners are tracked by flags, and the coroutines check after each wait that the
 * window still exists.
 */
#include "ui/stores/UI_Shop.h"

#include <sstream>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/catalogue/ExchangeShopDefs.h"
#include "data/catalogue/StoreDefs.h"
#include "data/charts/ExchangeShopChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/StoreChartData.h"
#include "data/defs/PurchasableDef.h"
#include "economy/StoreManager.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/InventoryItemInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/ChatXtHandler.h"
#include "net/requests/DenStoreXtHandler.h"
#include "ui/account/UI_Window_Feedback.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/inventory/UI_SortList.h"
#include "ui/inventory/UI_SortMenu.h"
#include "ui/stores/UI_ShopItem.h"
#include "ui/framework/SkinManager.h"
#include "ui/account/UI_LinkButtons.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/input/TouchManager.h"
#include "util/SharedUtils.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"

namespace {

// Names a global whose text is a comma-separated list of store ids, which Setup splits.
constexpr const char* kShopCartHiddenStores = "83773";
// Text id used when neither the store chart nor the exchange chart knows the store.
constexpr const char* kShopNoStoreName = "34609";
// The one store whose exchange-priced items bring up the heart stamp box.
constexpr const char* kShopHeartStampStore = "78007";
constexpr const char* kShopSapphireInfoLevel = "1442";

// An unset reference is ignored, so a template may leave any of these groups out.
void ShopShow(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShopWrite(const Engine::Ref<Engine::UILabel>& label, int32_t value) {
  if (label) label->text = SharedUtils::FormatNumber(value);
}

// Feedback types of the stores that show the feedback button.
int32_t ShopFeedbackType(const std::string& storeDefID) {
  using F = UI_Window_Feedback::FeedbackType;
  struct Row {
    const char* store;
    F type;
  };
  static constexpr Row kRows[] = {{"2224", F::SkarnMart},     {"2225", F::SkarnMart},    {"18101", F::SkarnMart},
                                  {"18102", F::SkarnMart},    {"29429", F::SapphireShop}, {"29430", F::SapphireShop},
                                  {"29572", F::SapphireShop}, {"30150", F::SapphireShop}, {"32599", F::ZureZazuvuv},
                                  {"32600", F::ZureZazuvuv},  {"20366", F::DenShop},     {"29415", F::DenShop}};
  // A store outside the table gives -1, and ShowRoutine then leaves the feedback button hidden;
  // "18101" gives SkarnMart.
  for (const Row& row : kRows)
    if (storeDefID == row.store) return static_cast<int32_t>(row.type);
  return -1;
}

// Entries that are null or of another type are dropped, so the result can be shorter than the
// input; order is kept.
std::vector<std::shared_ptr<PurchasableDef>> ShopDefsOf(const UI_Shop::Items& items) {
  std::vector<std::shared_ptr<PurchasableDef>> defs;
  for (const auto& item : items)
    if (auto def = std::dynamic_pointer_cast<PurchasableDef>(item)) defs.push_back(std::move(def));
  return defs;
}

}  // namespace

// The names are plain strings that the compiler cannot check against the members, so a renamed
// member needs its string looked at too. The spelling of groupEcoCreditCurrentyCount is the same
// in both.
Engine::MemberTable UI_Shop::MakeMemberTable() {
  using T = UI_Shop;
  return Engine::MemberTableBuilder<T>("UI_Shop")
      .Base<KVRTWindow>()
      .Field("pageSystemParent", &T::pageSystemParent)
      .Field("uiSortMenu", &T::uiSortMenu)
      .Field("groupTicketCurrencyCount", &T::groupTicketCurrencyCount)
      .Field("groupSapphireCurrencyCount", &T::groupSapphireCurrencyCount)
      .Field("groupGemCurrencyCount", &T::groupGemCurrencyCount)
      .Field("groupEcoCreditCurrentyCount", &T::groupEcoCreditCurrentyCount)
      .Field("groupHeartStampCount", &T::groupHeartStampCount)
      .Field("sapphireObjects", &T::sapphireObjects)
      .Field("groupSapphireStoreInfo", &T::groupSapphireStoreInfo)
      .Field("gemObjects", &T::gemObjects)
      .Field("labelStoreName", &T::labelStoreName)
      .Field("labelGems", &T::labelGems)
      .Field("labelSapphires", &T::labelSapphires)
      .Field("labelEcoCredits", &T::labelEcoCredits)
      .Field("labelHeartStamps", &T::labelHeartStamps)
      .Field("shopItemTemplate", &T::shopItemTemplate)
      .Field("groupLoading", &T::groupLoading)
      .Field("sortList", &T::sortList)
      .Field("groupNoItems", &T::groupNoItems)
      .Field("buttonFeedback", &T::buttonFeedback)
      .Field("buttonAdvancedShopping", &T::buttonAdvancedShopping)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Shop);

UI_Shop::UI_Shop() : pageSystemInfo(std::make_shared<PageSystemInfo>()) {}
// The copy gets a page system record of its own. Sharing one would let two windows overwrite each
// other's shopWindow and parent. Items, store id and listener flags are not copied, and a new
// template field has to be added to this list by hand.
UI_Shop::UI_Shop(const UI_Shop& other) : KVRTWindow(other), pageSystemInfo(std::make_shared<PageSystemInfo>()) {
  pageSystemParent = other.pageSystemParent;
  uiSortMenu = other.uiSortMenu;
  storeSkin = other.storeSkin;
  groupTicketCurrencyCount = other.groupTicketCurrencyCount;
  groupSapphireCurrencyCount = other.groupSapphireCurrencyCount;
  groupGemCurrencyCount = other.groupGemCurrencyCount;
  groupEcoCreditCurrentyCount = other.groupEcoCreditCurrentyCount;
  groupHeartStampCount = other.groupHeartStampCount;
  sapphireObjects = other.sapphireObjects;
  groupSapphireStoreInfo = other.groupSapphireStoreInfo;
  gemObjects = other.gemObjects;
  labelStoreName = other.labelStoreName;
  labelGems = other.labelGems;
  labelSapphires = other.labelSapphires;
  labelEcoCredits = other.labelEcoCredits;
  labelHeartStamps = other.labelHeartStamps;
  shopItemTemplate = other.shopItemTemplate;
  groupLoading = other.groupLoading;
  sortList = other.sortList;
  groupNoItems = other.groupNoItems;
  buttonFeedback = other.buttonFeedback;
  buttonAdvancedShopping = other.buttonAdvancedShopping;
}
UI_Shop::~UI_Shop() {
  // Clears the shared pointer only if it still points here, so destroying an old window cannot
  // wipe out a newer one.
  if (_instance.get() == this) _instance = nullptr;
}

// --- opening ---

void UI_Shop::Open(const Items& items, const std::string& storeDefID, EStoreSkin skin) {
  // A window that already exists is filled again in place instead of being loaded a second time.
  if (auto* open = KVRTWindowManager::GetWindow<UI_Shop>(_windowId)) return open->Setup(items, storeDefID, skin);
  GCR* gcr = GCR::instance();
  if (!gcr) return;
  // Loading finishes after this method has returned, so the callback holds copies of its arguments
  // and then looks the window up by id.
  gcr->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      _windowId,
      [items, storeDefID, skin](KVRTWindow*) {
        if (auto* shop = KVRTWindowManager::GetWindow<UI_Shop>(_windowId)) shop->Setup(items, storeDefID, skin);
      },
      &KVRTWindowManager::FindWindowOf<UI_Shop>));
}

void UI_Shop::OpenMyShop(std::shared_ptr<DenStoreItemInfo> shop, const Items& listings) {
  GCR* gcr = GCR::instance();
  if (!gcr) return;
  gcr->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      _windowId,
      [shop = std::move(shop), listings](KVRTWindow*) {
        if (auto* window = KVRTWindowManager::GetWindow<UI_Shop>(_windowId)) window->SetupMyShop(shop, listings);
      },
      &KVRTWindowManager::FindWindowOf<UI_Shop>));
}

// An empty store id is never an exchange shop, which covers player shops, since they are set up
// with one.
bool UI_Shop::isExchangeShop() const {
  return !storeDefID.empty() && ExchangeShopChartData::GetDefWithDefID(storeDefID, false) != nullptr;
}

// --- set-up ---

void UI_Shop::Setup(const Items& items, const std::string& inStoreDefID, EStoreSkin skin) {
  // 1.
  storeDefID = inStoreDefID;
  storeDefIDIsNull = false;
  // Stored before the coroutine starts, because ShowRoutine and ShowCurrencyBoxes both read the
  // items from this member.
  _purchasableDefs = items;
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(ShowRoutine(this, skin));
  // 2.
  ShopShow(groupNoItems, items.empty());
  // 3.
  for (const auto& object : sapphireObjects) ShopShow(object, skin == EStoreSkin::SAPPHIRE);
  // Both groups are set on each call, so a window reused with another skin does not keep the
  // previous one's objects.
  for (const auto& object : gemObjects) ShopShow(object, skin == EStoreSkin::GEM);
  ShopShow(groupSapphireStoreInfo,
           skin == EStoreSkin::SAPPHIRE && RoomManager::currentLevelID.value_or("") == kShopSapphireInfoLevel);
  // 4. Stores listed in the global keep the cart button hidden.
  if (buttonAdvancedShopping) {
    // Entries are compared exactly and spaces are not trimmed: "12,34" matches store 34, while
    // "12, 34" yields " 34" and does not.
    std::stringstream listed(GlobalChartData::GetStringWithDefID(kShopCartHiddenStores));
    std::string entry;
    bool hide = storeDefIDIsNull;
    while (std::getline(listed, entry, ','))
      if (entry == storeDefID) hide = true;
    // This step only hides the button and never shows it again; MAwake decides how it starts out.
    if (hide) buttonAdvancedShopping->SetActive(false);
  }
  // 5.
  ShowCurrencyBoxes();
}

// One pass notes which currencies occur, then each box is switched to match. Two gem items and a
// ticket item show the gem and ticket boxes and hide the other three; an empty list hides all
// five.
void UI_Shop::ShowCurrencyBoxes() {
  bool gems = false, sapphires = false, tickets = false, eco = false, hearts = false;
  for (const auto& item : _purchasableDefs) {
    // A null entry is logged and skipped, so the remaining items still count.
    if (!item) {
      Dbg::LogError("PurchasableDef is NULL");
      continue;
    }
    switch (item->CurrencyType()) {
      case CurrencyType::Gems: gems = true; break;
      case CurrencyType::Sapphires: sapphires = true; break;
      case CurrencyType::Tickets: tickets = true; break;
      case CurrencyType::EcoCredits: eco = true; break;
      // Once set, the flag stays set, and exchange-priced items in any other store leave the box
      // hidden.
      case CurrencyType::Exchange: hearts = hearts || storeDefID == kShopHeartStampStore; break;
      default: break;
    }
  }
  ShopShow(groupGemCurrencyCount, gems);
  ShopShow(groupSapphireCurrencyCount, sapphires);
  ShopShow(groupTicketCurrencyCount, tickets);
  ShopShow(groupEcoCreditCurrentyCount, eco);
  ShopShow(groupHeartStampCount, hearts);
}

// Takes a reference instead of a plain pointer because the window can be destroyed during the
// waits; the pointer is fetched again after each of them.
Engine::Routine UI_Shop::ShowRoutine(Engine::Ref<UI_Shop> shop, EStoreSkin skin) {
  UI_Shop* s = shop.get();
  if (!s) co_return;
  // 1.
  const std::vector<std::shared_ptr<PurchasableDef>> defs = ShopDefsOf(s->_purchasableDefs);
  // Stays on through the wait, the page building and the skin download; the last step switches it
  // off.
  s->Loading(true);
  // 2. Store name.
  std::string nameId = kShopNoStoreName;
  if (const auto store = StoreChartData::GetDefWithDefID(s->storeDefID, false)) nameId = store->localizedNameID;
  else if (const auto exchange = ExchangeShopChartData::GetDefWithDefID(s->storeDefID, false))
    nameId = exchange->LocalizedNameDefId;
  if (s->labelStoreName && !s->isMyShop) s->labelStoreName->text = LocalizationChartData::Get(nameId);
  // 3. Sort bar by store type.
  using M = UI_SortMenu::Type;
  const EStoreType type = StoreManager::GetStoreType(s->storeDefID);
  // The two helpers hold the plain window pointer, which is fine only because they are used before
  // the first co_yield.
  auto menu = [s](M t) {
    if (s->uiSortMenu) s->uiSortMenu->SetMenuType(t);
  };
  auto list = [s, &defs](InventoryType kind) {
    if (s->sortList) s->sortList->Setup(kind, false, defs);
  };
  // Den accessories set up only the sort list, avatar and pet accessories set up both list and
  // menu, and the other handled types set only the menu.
  switch (type) {
    case EStoreType::NONE:
    case EStoreType::CURRENCYEXCHANGE:
    case EStoreType::PACKSTATUS: menu(M::Shop); break;
    case EStoreType::DENACCESSORY: list(InventoryType::DenAccessory); break;
    case EStoreType::AVATARACCESSORY:
      list(InventoryType::AvatarAccessory);
      menu(M::Accessories);
      break;
    case EStoreType::DEN:
    case EStoreType::DENMUSIC: menu(M::DensAndDenMusic); break;
    case EStoreType::PET: menu(M::Pets); break;
    case EStoreType::AVATAR: menu(M::Shop); break;
    case EStoreType::PETACCESSORY:
      list(InventoryType::PetAccessory);
      menu(M::PetAccessories);
      break;
    default: break;
  }
  // 4. The entries, once the window is active.
  while ((s = shop.get()) && !s->gameObject()->activeInHierarchy()) co_yield nullptr;
  // The loop also ends when the window is destroyed while waiting, and then there is nothing left
  // to fill.
  if (!s) co_return;
  // Brought up to date before the entries are created, so they start from the current inventory.
  s->RebuildUserItemDefIDs();
  s->pageSystemInfo->shopWindow = s;
  // Without a parent set in the template, the pages hang directly under the window.
  s->pageSystemInfo->pageSystemParent = s->pageSystemParent ? s->pageSystemParent : Engine::Ref<Engine::Transform>(s->transform());
  s->pageSystemInfo->groupNoItems = s->groupNoItems;
  PageSystemInfo::CreatePageSystem(s->pageSystemInfo, defs, s->shopItemTemplate.get(), 0);
  // 5. Skin.
  SkinManager* skins = SkinManager::instance();
  if (skin == EStoreSkin::SAPPHIRE || skin == EStoreSkin::GEM) {
    // The routine waits for the download, so the loading indicator covers the change of skin.
    if (skins) co_yield KVRTWindow::DownloadAndSetSkin(skin == EStoreSkin::SAPPHIRE ? skins->skinSapphires : skins->skinGems,
                                                        s->gameObject());
  } else {
    Dbg::Log("No skin setup");
  }
  // The download may outlast the window, so the old pointer must not be used past this point.
  s = shop.get();
  if (!s) co_return;
  // 6. Feedback button.
  if (s->buttonFeedback) s->buttonFeedback->gameObject()->SetActive(false);
  // The button was hidden just above because a reused window may still show the last store's. It
  // returns only for a store in the store chart that has a feedback type, so an exchange shop
  // missing from that chart shows none.
  if (StoreChartData::GetDefWithDefID(s->storeDefID, false)) {
    const int32_t feedback = ShopFeedbackType(s->storeDefID);
    if (feedback >= 0) s->SetupFeedbackButton(feedback);
  }
  // 7.
  s->Loading(false);
}

void UI_Shop::SetupFeedbackButton(int32_t feedbackType) {
  if (!buttonFeedback) return;
  buttonFeedback->gameObject()->SetActive(true);
  buttonFeedback->Setup(static_cast<UI_Window_Feedback::FeedbackType>(feedbackType));
}

// --- owned ids and balances ---

void UI_Shop::RebuildUserItemDefIDs() {
  // Emptied before the user is looked up, so with no user the list ends up empty instead of stale.
  userItemDefIDs.clear();
  const auto me = UserInfo::Me::User();
  if (!me) return;
  // Generic because the record lists hold different types. Records without a def are skipped and
  // duplicates stay: owning two of one item puts its id in twice.
  auto add = [this](const auto& records) {
    for (const auto& record : records)
      if (record && record->def) userItemDefIDs.push_back(record->def->defID);
  };
  add(me->petClothing());
  add(me->avatarAccessories());
  add(me->denAccessories());
  add(me->denRooms());
  add(me->Pets());
  add(me->denAudio());
  add(me->hotspotItems());
  add(me->potions());
}

void UI_Shop::RefreshBalances() {
  // The old text is kept only so that the log line appears when the gem count changes, not on each
  // balance message.
  const std::string before = labelGems ? labelGems->text : std::string();
  ShopWrite(labelGems, UserInfo::Me::Gems);
  if (labelGems && labelGems->text != before && gameObject()->activeInHierarchy())
    Dbg::Log("#Store# Shop shows gems " + labelGems->text);
  ShopWrite(labelSapphires, UserInfo::Me::Sapphires);
  ShopWrite(labelEcoCredits, UserInfo::Me::EcoCredits);
  ShopWrite(labelHeartStamps, UserInfo::Me::GetHeartStamps());
}

void UI_Shop::OnBalanceMessage(Message& /*message*/) { RefreshBalances(); }
// Rebuilds the whole list instead of patching it, so removed items disappear too.
void UI_Shop::OnInventoryUpdate(Message& /*message*/) { RebuildUserItemDefIDs(); }

// --- refresh ---

void UI_Shop::Refresh() {
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(RefreshAfterFrames(this));
}

// Lets three frames pass, then updates the existing entries through the page system; items,
// currency boxes and skin are not set up again.
Engine::Routine UI_Shop::RefreshAfterFrames(Engine::Ref<UI_Shop> shop) {
  for (int i = 0; i < 3; ++i) co_yield nullptr;
  if (UI_Shop* s = shop.get()) s->pageSystemInfo->RefreshShopItem();
}

void UI_Shop::BtnClicked_ShoppingCart() {
  // The cart window sets itself up when it opens.
  KVRTWindowManager::OpenWindow("UI_Window_ShoppingCart", nullptr);
}

void UI_Shop::BindButtons() {
  // OnOpen runs on each opening, and without this flag a reopened window would handle one click
  // several times.
  if (buttonsBound_) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_Shop> self(this);
  // Buttons are matched by object name, so another button needs only a new row here; names not
  // listed are left alone.
  const std::pair<const char*, void (UI_Shop::*)()> bindings[] = {{"btn_Close", &UI_Shop::BtnClicked_Close},
                                                                   {"btn_ShoppingCart", &UI_Shop::BtnClicked_ShoppingCart}};
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (UI_Shop* shop = self.get()) (shop->*handler)();
        });
}

void UI_Shop::BtnClicked_Close() { Close(false, true); }

// Also drives the world camera, so Loading(false) switches that camera off. MOnDisable has to turn
// it on again for the game view.
void UI_Shop::Loading(bool inLoading) {
  ShopShow(groupLoading, inLoading);
  // The world shows behind the loading indicator only; the full-screen shop covers it otherwise.
  SetWorldCameraOn(inLoading);
}

void UI_Shop::SetWorldCameraOn(bool on) {
  if (PlayerCamera* player = PlayerCamera::instance())
    if (Engine::Camera* camera = player->CachedCamera()) camera->SetEnabled(on);
}

// --- my-shop mode ---

void UI_Shop::SetupMyShop(std::shared_ptr<DenStoreItemInfo> shop, const Items& listings) {
  _myShopInfo = std::move(shop);
  // The title is the player shop's own name; ShowRoutine leaves it alone once isMyShop is set.
  if (labelStoreName && _myShopInfo) labelStoreName->text = _myShopInfo->LocalizedName();
  // The flag keeps the listener single when the window is set up for one player shop after
  // another.
  if (!listeningMyShop_) {
    CoreMessageManager::AddListener(this, &UI_Shop::OnDenStoreBuy);
    listeningMyShop_ = true;
  }
  _purchasableDefs.clear();
  Setup(listings, "", EStoreSkin::GEM);
  isMyShop = true;
  // Player shops do not offer the cart, whatever MAwake decided for the button.
  if (buttonAdvancedShopping) buttonAdvancedShopping->SetActive(false);
}

void UI_Shop::OnDenStoreBuy(DenStoreBuyMessage& message) {
  // The reply must name this shop's inventory id, so a purchase from another player's shop does
  // not reload these listings.
  if (message.Success && _myShopInfo && message.StoreInvId == _myShopInfo->playerStoreInvId) RefreshMyShopItems();
}

void UI_Shop::RefreshMyShopItems() {
  // Does nothing outside my-shop mode, so the item popup can call it without checking what kind of
  // shop is open.
  if (!_myShopInfo) return;
  Loading(true);
  // Several refreshes before a reply share one listener, so the first reply does not rebuild the
  // shop more than once.
  if (!listeningInfo_) {
    CoreMessageManager::AddListener(this, &UI_Shop::OnDenStoreInfo);
    listeningInfo_ = true;
  }
  DenStoreXtHandler::RequestDenStoreInfo(*_myShopInfo);
}

void UI_Shop::OnDenStoreInfo(DenStoreInfoMessage& message) {
  if (message.Success) {
    Items listings;
    // The listings as their items' defs: a listing is not itself a purchasable here.
    for (const auto& entry : message.Items)
      if (entry) listings.push_back(entry->sharedPurchasableDef());
    _purchasableDefs.clear();
    // Goes through Setup again, so pages, currency boxes and the empty-shop notice all follow the
    // new listings. isMyShop is not reset, which keeps the player's title.
    Setup(listings, "", EStoreSkin::GEM);
  } else {
    // On failure the old listings stay on screen, since they are replaced only in the branch
    // above.
    Dbg::LogError("Error getting my shop items from server");
  }
  // Removed after either outcome; the next RefreshMyShopItems adds it again before sending its
  // request.
  CoreMessageManager::RemoveListener(this, &UI_Shop::OnDenStoreInfo);
  listeningInfo_ = false;
  Loading(false);
}

// --- life cycle ---

void UI_Shop::MAwake() {
  KVRTWindow::MAwake();
  _instance = this;
  // Sets the button's starting state from the player's setting; the set-up steps that follow can
  // only hide it.
  if (buttonAdvancedShopping) buttonAdvancedShopping->SetActive(!UserInfo::Me::AdvancedShoppingOff());
}

void UI_Shop::MOnEnable() {
  KVRTWindow::MOnEnable();
  // Changes made while the window was disabled were not heard, so the labels are written once
  // before listening starts.
  RefreshBalances();
  if (!listening_) {
    CoreMessageManager::AddListener("OnCurrencyUpdate", this, &UI_Shop::OnBalanceMessage);
    // This message and the currency update lead to the same handler, which reads the current
    // balances and ignores the message itself.
    CoreMessageManager::AddListener("Network.zs", this, &UI_Shop::OnBalanceMessage);
    CoreMessageManager::AddListener("OnInventoryUpdate", this, &UI_Shop::OnInventoryUpdate);
    listening_ = true;
  }
}

void UI_Shop::MOnDisable() {
  KVRTWindow::MOnDisable();
  pageSystemInfo->ClearAccessories();
  // Loading(false) left the world camera off behind the full-screen shop; without this line it
  // would stay off after the shop is gone.
  SetWorldCameraOn(true);
  RefreshBalances();
  if (listening_) {
    CoreMessageManager::RemoveListener("OnCurrencyUpdate", this, &UI_Shop::OnBalanceMessage);
    CoreMessageManager::RemoveListener("Network.zs", this, &UI_Shop::OnBalanceMessage);
    CoreMessageManager::RemoveListener("OnInventoryUpdate", this, &UI_Shop::OnInventoryUpdate);
    listening_ = false;
  }
}

void UI_Shop::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  // These two listeners are not removed in MOnDisable, so a window destroyed while still waiting
  // for a reply has to drop them here.
  if (listeningMyShop_) CoreMessageManager::RemoveListener(this, &UI_Shop::OnDenStoreBuy);
  if (listeningInfo_) CoreMessageManager::RemoveListener(this, &UI_Shop::OnDenStoreInfo);
  listeningMyShop_ = listeningInfo_ = false;
  if (_instance.get() == this) _instance = nullptr;
  ChatXtHandler::ClearActiveEmote();
}

void UI_Shop::OnOpen() {
  BindButtons();
  KVRTWindow::OnOpen();
  // Touches are blocked and the customizer's group hidden while the shop is up. OnClose undoes
  // both, so a change to one side needs its match on the other.
  if (TouchManager* touches = TouchManager::instance()) touches->SetBlockAllTouches(true);
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance(); customizer && customizer->groupOnOff)
    customizer->groupOnOff->SetActive(false);
}

void UI_Shop::OnOpenComplete() {
  KVRTWindow::OnOpenComplete();
  // The HUD's loading indicator goes off only once the window is fully open, not when opening
  // starts.
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(false);
}

void UI_Shop::OnClose() {
  KVRTWindow::OnClose();
  // The cart lasts only as long as the shop is open; items left in it are dropped on closing.
  StoreManager::ClearShoppingCart();
  if (TouchManager* touches = TouchManager::instance()) touches->SetBlockAllTouches(false);
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance(); customizer && customizer->groupOnOff)
    customizer->groupOnOff->SetActive(true);
  // Stops listening for purchases on closing; SetupMyShop adds the listener again on the next
  // visit. A listener still waiting for shop info stays on until its reply comes or the window is
  // destroyed.
  if (listeningMyShop_) {
    CoreMessageManager::RemoveListener(this, &UI_Shop::OnDenStoreBuy);
    listeningMyShop_ = false;
  }
}
