/*
 * Runs the window where a player picks inventory items for a trade list, trade request, hosted
 * trade, live trade, shop or display case. The static setup entries open the window, set its mode
 * and hand over the data. `SelectTab` only notes the wanted tab; `MUpdate` then gathers that tab's
 * records and starts the coroutine that replaces the item grid. A click reaches `OnItemSelected`,
 * which routes by mode to the list that takes or gives back the item. Each tab keeps its records
 * plus a set of removed ones, so an item moved out stays out when its tab is built again.
 */
#include "ui/trading/UI_Window_Trade.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/catalogue/PotionDef.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAccessoryBehaviour_DisplayCase.h"
#include "economy/ExpeditionManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture.h"
#include "engine/WidgetKit.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/ChatXtHandler.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "net/requests/TradeXtHandler.h"
#include "social/TradeManager.h"
#include "ui/framework/ButtonsByName.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/input/TouchManager.h"
#include "ui/inventory/UI_Btn_InventorySearch.h"
#include "ui/inventory/UI_SortList.h"
#include "ui/inventory/UI_SortMenu.h"
#include "ui/social/UI_BuddyCard.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/trading/UI_Trade2_Player.h"
#include "ui/trading/UI_Trade_Item.h"
#include "ui/trading/UI_Window_MyShop_SetPrice.h"
#include "ui/trading/UI_Window_Trade_List_Mine.h"
#include "ui/trading/UI_Window_Trade_List_Request.h"
#include "ui/trading/UI_Window_Trade_Host.h"
#include "ui/trading/UI_Window_Trade_Trade2.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/TargetMode.h"
#include "data/charts/ConditionalEventChartData.h"
#include "net/replies/pet/PetMessages.h"
#include "net/requests/DenStoreXtHandler.h"

namespace {

// Ids of the global settings that cap the lists, read through `GlobalInt`. The first caps the live
// trade, the second both the shop and the display case. A missing first setting means no cap,
// while a missing second one blocks all adding.
constexpr const char* kTradeLiveLimit = "60086";
constexpr const char* kTradeShopLimit = "57758";

using TradeTab = UI_Window_Trade::Tab;

// `MUpdate` calls this for every group on every frame, so `SetActive` is reached only when the
// state really changes. An unset reference is skipped, which lets a layout leave a group out.
void TradeShow(const Engine::Ref<Engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

// Both arguments are text ids, not texts. An empty title id gives an empty title and is not looked
// up.
void TradePopup(const std::string& textId, const std::string& titleId = "") {
  KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString(textId),
                                  titleId.empty() ? std::string() : ItemDefs::LocalizedString(titleId));
}

// The record's def as `Def`: an exact match is told by its type alone (tab builds ask this of
// every record), anything else by a full cast.
template <class Def>
const Def* TradeDefOf(const PurchasedItemInfo* record) {
  // A null record and a record without def both end as null, so callers test only the result.
  const BaseDef* def = record ? record->def.get() : nullptr;
  if (!def) return nullptr;
  if (typeid(*def) == typeid(Def)) return static_cast<const Def*>(def);
  return dynamic_cast<const Def*>(def);
}

// The tab of an accessory record with that def: pet accessories have their own.
UI_Window_Trade::Tab TradeClothingTab(const AvatarAccessoryDef* def) {
  // No def means no tab, so the walk over the records leaves such a record out. `CreateItem`
  // decides differently: there a clothing record without def goes to the accessories tab.
  if (!def) return UI_Window_Trade::Tab::None;
  return def->isPetAccessory() ? UI_Window_Trade::Tab::PetAccessories : UI_Window_Trade::Tab::Accessories;
}

constexpr const char* kTradeAccessoriesTip = "55388";

// The trade slots under a transform, for the accessories tab's tip.
SharedUtils::ComponentFinder TradeSlotFinder() {
  // The tooltip code gets these two functions so that it can look for slots without knowing the
  // slot type. The first heeds the caller's wish about inactive objects, the second includes
  // inactive slots in every case.
  SharedUtils::ComponentFinder finder;
  finder.first = [](Engine::Transform* t, bool includeInactive) -> Engine::Component* {
    return t->gameObject()->GetComponentInChildren<UI_Trade_Item>(includeInactive);
  };
  finder.all = [](Engine::Transform* t) {
    std::vector<Engine::Component*> out;
    for (UI_Trade_Item* slot : t->gameObject()->GetComponentsInChildren<UI_Trade_Item>(true)) out.push_back(slot);
    return out;
  };
  return finder;
}

// Den audio and potions share one sort menu type. The default covers the accessories tab and also
// `None`, so every tab value yields a usable menu type.
UI_SortMenu::Type TradeSortMenuType(UI_Window_Trade::Tab tab) {
  using T = UI_SortMenu::Type;
  switch (tab) {
    case UI_Window_Trade::Tab::DenItems: return T::DenItems;
    case UI_Window_Trade::Tab::PetAccessories: return T::PetAccessories;
    case UI_Window_Trade::Tab::Pet: return T::Pets;
    case UI_Window_Trade::Tab::DenAudio:
    case UI_Window_Trade::Tab::Potion: return T::DensAndDenMusic;
    default: return T::Accessories;
  }
}

void TradePlay(const Engine::Ref<CoreAudioSource>& sound) {
  if (sound) CoreAudioManager::PlayUISound(sound.get());
}

// Type and id must both match: `GetPurchasedItemInfo` looks ids up in a separate collection per
// type, so an id alone does not name an item. For example, a pet with id 7 does not match a potion
// with id 7. Any missing part makes the answer false.
bool TradeSameEntry(const TradeItem* entry, const PurchasedItemInfo* record, TradeItemType type) {
  return entry && record && entry->type == type && entry->info && entry->info->invId == record->invId;
}

}  // namespace

UI_Window_Trade::UI_Window_Trade() {
  SetDestroyOnClose(true);  // the list panels commit when they are destroyed
  // Every tab needs its own page info from the start, because `OnOpen`, `BuildTab` and `AddToTab`
  // use the pointer without a null test. A new tab has to be added to this list, to the one in the
  // copy constructor and to `InfoOf`.
  for (ModeInfo* info : {&petAccessoryModeInfo, &accessoryModeInfo, &denItemModeInfo, &denAudioModeInfo, &petModeInfo,
                         &potionModeInfo})
    info->pageSystemInfo = std::make_shared<PageSystemInfo>();
}

// Copies the references that `MakeMemberTable` lists and nothing of the running state: mode, tab
// records and listener flag start fresh. Each copy makes its own page infos, since a shared one
// would tie two windows to the same grid. A new bundle field has to be added both here and in the
// member table.
UI_Window_Trade::UI_Window_Trade(const UI_Window_Trade& other)
    : KVRTWindow(other),
      tradeItemTemplate(other.tradeItemTemplate),
      groupOnOff(other.groupOnOff),
      groupDenItems(other.groupDenItems),
      groupAccessories(other.groupAccessories),
      groupDenAudio(other.groupDenAudio),
      groupPetAccessories(other.groupPetAccessories),
      groupPet(other.groupPet),
      groupPotions(other.groupPotions),
      groupNoItems(other.groupNoItems),
      windowTrade2(other.windowTrade2),
      myTradeList(other.myTradeList),
      myTradeRequestList(other.myTradeRequestList),
      panelInventory(other.panelInventory),
      buttonCloseInventoryPanel(other.buttonCloseInventoryPanel),
      subTabSelectSound(other.subTabSelectSound),
      itemRemovedSound(other.itemRemovedSound),
      itemPlacedSound(other.itemPlacedSound),
      displayCaseTexture(other.displayCaseTexture),
      smallDisplayCaseSprite(other.smallDisplayCaseSprite),
      largeDisplayCaseSprite(other.largeDisplayCaseSprite),
      wallDisplayCaseSprite(other.wallDisplayCaseSprite),
      sortList(other.sortList) {
  SetDestroyOnClose(true);
  for (ModeInfo* info : {&petAccessoryModeInfo, &accessoryModeInfo, &denItemModeInfo, &denAudioModeInfo, &petModeInfo,
                         &potionModeInfo})
    info->pageSystemInfo = std::make_shared<PageSystemInfo>();
}

// --- entries ---

Engine::Routine UI_Window_Trade::OpenThen(std::function<void(UI_Window_Trade*)> setup) {
  // The setup step is handed on as a callback and gets the window once the manager supplies it, so
  // it must own whatever it captures. That is why the entries below move or copy their data into
  // the lambda instead of holding references.
  return KVRTWindowManager::OpenBundledWindow(
      windowId,
      [setup = std::move(setup)](KVRTWindow* window) {
        // A window of another type, or none, is passed over silently and the setup does not run.
        if (auto* trade = dynamic_cast<UI_Window_Trade*>(window)) setup(trade);
      },
      &KVRTWindowManager::FindWindowOf<UI_Window_Trade>);
}

void UI_Window_Trade::SetupMyShop(std::shared_ptr<DenStoreItemInfo> storeInfo,
                                  std::vector<std::shared_ptr<DenStoreItemEntry>> listings) {
  // Without a runner nothing can open, so the call logs and ends with no window and no state
  // changed.
  GCR* runner = GCR::instance();
  if (!runner) return Dbg::Log("UI_Window_Trade: no routine runner to open the shop");
  runner->StartCoroutine(OpenThen([storeInfo = std::move(storeInfo), listings = std::move(listings)](UI_Window_Trade* w) {
    w->SetMode(Mode::MyShop);
    w->activeEmoteDefID = "57806";
    // `shopInvID` reads its id from here. Items that already belong to this same shop then pass
    // the "assigned to a shop" test, while those of another shop raise the warning.
    w->shopItemInfo = storeInfo;
    if (auto* mine = dynamic_cast<UI_Window_Trade_List_Mine*>(w->myTradeList.get())) mine->SetupMyShop(storeInfo, listings);
  }));
}

void UI_Window_Trade::SetupDisplayCase(DenAccessoryBehaviour_DisplayCase* displayCase,
                                       std::vector<std::shared_ptr<TradeItem>> items) {
  GCR* runner = GCR::instance();
  if (!runner) return Dbg::Log("UI_Window_Trade: no routine runner to open the display case");
  // The case is held through an engine reference, not the raw pointer, because the window may
  // arrive later and the case could be destroyed in between.
  Engine::Ref<DenAccessoryBehaviour_DisplayCase> caseRef(displayCase);
  runner->StartCoroutine(OpenThen([caseRef, items = std::move(items)](UI_Window_Trade* w) {
    w->SetMode(Mode::DisplayCase);
    w->activeEmoteDefID = "56349";
    // Has to be set before `DisplayCaseSprite` is called below, which picks the picture from this
    // case's def.
    w->displayCaseItem = caseRef;
    if (auto* mine = dynamic_cast<UI_Window_Trade_List_Mine*>(w->myTradeList.get()))
      mine->SetupDisplayCase(caseRef.get(), items);
    if (w->displayCaseTexture) {
      const Engine::Ref<Engine::Texture> picture = w->DisplayCaseSprite();
      w->displayCaseTexture->texture = picture;
      // Name and texture are set together; without a picture the name becomes empty, so no earlier
      // name is left behind.
      w->displayCaseTexture->mainTexture = picture ? picture->name() : std::string();
    }
  }));
}

void UI_Window_Trade::SetupTrade2(std::shared_ptr<TradeInfo> trade, bool isRefresh) {
  // A fresh live trade closes all other windows first. A refresh skips that, since it would close
  // the very window it is meant to update.
  if (!isRefresh) KVRTWindowManager::CloseAll(false, nullptr);
  GCR* runner = GCR::instance();
  if (!runner) return Dbg::Log("UI_Window_Trade: no routine runner to open the live trade");
  runner->StartCoroutine(OpenThen([trade = std::move(trade)](UI_Window_Trade* w) {
    w->SetMode(Mode::Trade2);
    w->activeEmoteDefID = "18926";
    if (w->windowTrade2) {
      w->windowTrade2->Open(true);
      w->windowTrade2->Setup(trade);
    }
    // A live trade starts with the inventory panel hidden, and `OnOpen` likewise does not show it
    // in this mode. The other modes have it open from the start.
    w->ToggleInventoryPanel(false);
  }));
}

// Takes up the trade that `TradeManager` holds at this moment and goes the refresh way, so open
// windows stay open.
void UI_Window_Trade::SetupTrade2(bool) { SetupTrade2(TradeManager::currentTrade, true); }


// --- life cycle ---

void UI_Window_Trade::MAwake() {
  KVRTWindow::MAwake();
  // Slots bind their own buttons; the live trade binds its own.
  BindButtonsByName<UI_Window_Trade>(
      this,
      {{"btn_Close", &UI_Window_Trade::BtnClicked_Close},
       {"btn_CloseInventory", &UI_Window_Trade::BtnClicked_CloseInventoryPanel},
       {"Tab_DenItems", &UI_Window_Trade::TabClicked_DenItems},
       {"Tab_Accessories", &UI_Window_Trade::TabClicked_Accessories},
       {"Tab_DenAudio", &UI_Window_Trade::TabClicked_DenAudio},
       {"Tab_PetAccessories", &UI_Window_Trade::TabClicked_PetAccessories},
       {"Tab_Pet", &UI_Window_Trade::TabClicked_Pet},
       {"Tab_Potions", &UI_Window_Trade::TabClicked_Potions}},
      [](Engine::GameObject* object) {
        return object->GetComponentInParent<UI_Trade_Item>() || object->GetComponentInParent<UI_Window_Trade_Trade2>();
      });
}

// Fills in what the bundle does not supply, moves other interface parts out of the way, asks for
// the accessories tab and starts listening. Whatever is changed here outside the window, such as
// the touch block, the avatar customizer and the buddy card, is undone in `OnClose`, so the two
// have to be changed as a pair.
void UI_Window_Trade::OnOpen() {
  KVRTWindow::OnOpen();
  instance_ = this;
  Dbg::Log("#Trade# Window opens in mode " + Invariant::ToString(static_cast<int32_t>(_mode)));
  const std::pair<ModeInfo*, Engine::GameObject*> infos[] = {
      {&denItemModeInfo, groupDenItems.get()},     {&accessoryModeInfo, groupAccessories.get()},
      {&denAudioModeInfo, groupDenAudio.get()},     {&petAccessoryModeInfo, groupPetAccessories.get()},
      {&petModeInfo, groupPet.get()},               {&potionModeInfo, groupPotions.get()}};
  for (const auto& [info, group] : infos) {
    // A tab's sort bar is the first one in its content group.
    if (!info->sortMenu && group) info->sortMenu = group->GetComponentInChildren<UI_SortMenu>(true);
    // The window pointer is renewed at every opening, while the template and the parent are filled
    // only if still empty, so values set earlier are kept.
    info->pageSystemInfo->tradeWindow = this;
    if (!info->pageSystemInfo->tileTemplate) info->pageSystemInfo->tileTemplate = tradeItemTemplate;
    if (!info->pageSystemInfo->pageSystemParent && group) info->pageSystemInfo->pageSystemParent = group->transform();
  }
  if (TouchManager* touches = TouchManager::instance()) touches->SetBlockAllTouches(true);
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance(); customizer && customizer->IsOpen()) {
    customizer->ToggleTradeWindow(false);
    if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) viewer->MoveToCenter();
  }
  if (UI_BuddyCard* card = UI_BuddyCard::instance(); card && card->IsOpen()) card->ToggleVisibility(false);
  // This only notes the wish. The records are gathered in the next `MUpdate` where the wanted tab
  // differs from the current one.
  SelectTab(Tab::Accessories);
  // The flag keeps a second `OnOpen` without a close between from registering the handlers twice,
  // which would run each of them twice per message.
  if (!listening_) {
    listening_ = true;
    CoreMessageManager::AddListener("Network.tresp", MessageCallback<Message>(this, &UI_Window_Trade::OnTradeResponse));
    CoreMessageManager::AddListener("Network.fd", this, &UI_Window_Trade::OnFacilitatorDiscipline);
    CoreMessageManager::AddListener(this, &UI_Window_Trade::OnDenStoreBuy);
    CoreMessageManager::AddListener(this, &UI_Window_Trade::OnPetExpeditionComplete);
  }
  if (_mode != Mode::Trade2) ToggleInventoryPanel(true);
}

void UI_Window_Trade::OnClose() {
  KVRTWindow::OnClose();
  Dbg::Log("#Trade# Window closes");
  if (TouchManager* touches = TouchManager::instance()) touches->SetBlockAllTouches(false);
  ChatXtHandler::ClearActiveEmote();
  // Cleared only if it still points here: another window may have opened since and taken the
  // place, and its entry must survive.
  if (instance_.get() == this) instance_ = nullptr;
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance(); customizer && customizer->IsOpen()) {
    customizer->ToggleTradeWindow(true);
    if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) viewer->MoveToTopRight();
  }
  if (UI_BuddyCard* card = UI_BuddyCard::instance(); card && card->IsOpen()) card->ToggleVisibility(true);
  StopListening();
}

// Repeats the cleanup that matters for a window destroyed without a close. After a normal close
// both steps find nothing left to do.
void UI_Window_Trade::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  if (instance_.get() == this) instance_ = nullptr;
  StopListening();
}

// Called from both close and destroy; the flag makes the second call return at once. Every
// listener added in `OnOpen` must be taken off here, or a message would reach a window that is
// gone.
void UI_Window_Trade::StopListening() {
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener("Network.tresp",
                                     MessageCallback<Message>(this, &UI_Window_Trade::OnTradeResponse));
  CoreMessageManager::RemoveListener("Network.fd", this, &UI_Window_Trade::OnFacilitatorDiscipline);
  CoreMessageManager::RemoveListener(this, &UI_Window_Trade::OnDenStoreBuy);
  CoreMessageManager::RemoveListener(this, &UI_Window_Trade::OnPetExpeditionComplete);
  // This one is not added in `OnOpen` but by `ShowMyShopItemWarning`, while it waits for a reply.
  // Removing it here covers a window that closes before the reply comes.
  CoreMessageManager::RemoveListener(this, &UI_Window_Trade::OnMyShopInfoServerResponse);
}

void UI_Window_Trade::OnPetExpeditionComplete(PetExpeditionCompleteMessage&) {
  if (_currentTab == Tab::Pet) RefreshPageSystem();
}

// A failed response changes nothing, so the player stays in the window. On success the content is
// hidden but the window stays open behind the confirm window.
void UI_Window_Trade::OnTradeResponse(Message& message) {
  if (!message.GetParam<bool>("success")) return;
  TradeShow(groupOnOff, false);
  KVRTWindowManager::OpenWindow("UI_Window_Trade_Confirm", nullptr);
}

void UI_Window_Trade::OnFacilitatorDiscipline(FacilitatorDisciplineMessage& message) {
  if (message.DisciplineType == "fg" && !message.IsOn) Close(false, true);
}

// Reacts only to a successful sale from the player's own shop. The sold record then leaves its
// inventory tab and is marked as removed, so a later build of that tab does not bring it back.
void UI_Window_Trade::OnDenStoreBuy(DenStoreBuyMessage& message) {
  if (!message.Success || !message.IsMySale || !message.Item) return;
  if (auto record = std::dynamic_pointer_cast<PurchasedItemInfo>(message.Item->Info)) RemoveItem(record);
}

void UI_Window_Trade::MUpdate() {
  KVRTWindow::MUpdate();
  // Tabs change here and nowhere else, at most once a frame. If `SelectTab` is called with `Pet`
  // and then with `Potion` before this runs, only the potion tab is built.
  if (_desiredTab != _currentTab) {
    BuildTab(_desiredTab);
    // The flag may have been raised for the old tab. The new grid is made from the full record
    // list, so that request is dropped.
    _refreshPageSystem = false;
    _currentTab = _desiredTab;
  }
  TradeShow(groupDenItems, _currentTab == Tab::DenItems);
  TradeShow(groupAccessories, _currentTab == Tab::Accessories);
  TradeShow(groupDenAudio, _currentTab == Tab::DenAudio);
  TradeShow(groupPetAccessories, _currentTab == Tab::PetAccessories);
  TradeShow(groupPet, _currentTab == Tab::Pet);
  TradeShow(groupPotions, _currentTab == Tab::Potion);
  // The sort list is hidden on the pet and den audio tabs. The pages' own sort bar is separate
  // from it and belongs to each tab's content group.
  if (sortList)
    TradeShow(Engine::Ref<Engine::GameObject>(sortList->gameObject()),
              _currentTab != Tab::Pet && _currentTab != Tab::DenAudio);
  if (myTradeList)
    TradeShow(Engine::Ref<Engine::GameObject>(myTradeList->gameObject()),
              _mode == Mode::TradeListEdit || _mode == Mode::MyShop || _mode == Mode::DisplayCase);
  if (myTradeRequestList)
    TradeShow(Engine::Ref<Engine::GameObject>(myTradeRequestList->gameObject()), _mode == Mode::Request);
  // Comes last, so that a refresh asked for at any time since the previous frame runs once, on the
  // tab that is now current.
  RefreshPageSystem();
}

// --- tabs ---

UI_Window_Trade::ModeInfo* UI_Window_Trade::InfoOf(Tab tab) {
  // The switch names every tab and has no default, so a compiler that warns about unhandled enum
  // values can point out a new tab missing here. `None` yields null; callers that use the result
  // directly must rule it out first.
  switch (tab) {
    case Tab::DenItems: return &denItemModeInfo;
    case Tab::Accessories: return &accessoryModeInfo;
    case Tab::DenAudio: return &denAudioModeInfo;
    case Tab::PetAccessories: return &petAccessoryModeInfo;
    case Tab::Pet: return &petModeInfo;
    case Tab::Potion: return &potionModeInfo;
    case Tab::None: break;
  }
  return nullptr;
}

UI_Window_Trade::Records* UI_Window_Trade::ListOf(Tab tab) {
  // `None` must not reach the array index, so it is answered with null.
  return tab == Tab::None ? nullptr : &_tabs[static_cast<int32_t>(tab)].records;
}

const UI_Window_Trade::Records& UI_Window_Trade::TabRecords(Tab tab) const {
  // Unlike `ListOf`, this makes no test: the caller must pass a real tab.
  return _tabs[static_cast<int32_t>(tab)].records;
}

// Clears the tab's old search, gathers its records, then starts the grid coroutine. The order
// counts, because the coroutine hands the gathered list to the new grid. The coroutine holds the
// window through a reference, as it runs on over several frames in which the window may go.
void UI_Window_Trade::BuildTab(Tab tab) {
  if (tab == Tab::None) return;
  if (const auto& search = InfoOf(tab)->pageSystemInfo->uiBtnInventorySearch) search->BtnClicked_ClearSearch();
  const bool empty = CollectTabRecords(tab);
  TradeShow(groupNoItems, empty);
  StartCoroutine(CreatePageSystem(Engine::Ref<UI_Window_Trade>(this), tab));
}

// Gathers the records of one tab from the player's collections and answers whether the collection
// it walked was empty. Without a user nothing is walked and the answer stays true. Gathering again
// is harmless: `AddToTab` skips records already held and those marked as removed.
bool UI_Window_Trade::CollectTabRecords(Tab tab) {
  const auto me = UserInfo::Me::User();
  bool empty = true;
  // The lists hold one kind each, so the record's kind needs no test here (`CreateTradeItem` would
  // make it). `eligible` answers the tab a record goes to, `Tab::None` for one left out.
  auto walk = [this, tab, &empty](const auto& records, auto eligible) {
    empty = records.empty();
    // One growth for the whole walk, not a rehash per doubling.
    TabList& list = _tabs[static_cast<int32_t>(tab)];
    list.records.reserve(list.records.size() + records.size());
    list.held.reserve(list.held.size() + records.size());
    // The answer depends on the def alone (the mode holds for the walk): a run of records of one
    // def asks once.
    const BaseDef* lastDef = nullptr;
    // The two start values fit together: a leading record without def equals the null `lastDef`
    // and so gets `None` without asking. For defs A, A, B, A the question is put three times, as
    // only neighbours share an answer.
    Tab lastInto = Tab::None;  // a record without def goes nowhere
    for (const auto& record : records) {
      if (!record) continue;
      const BaseDef* def = record->def.get();
      if (def != lastDef) {
        lastDef = def;
        lastInto = eligible(record.get());
      }
      if (lastInto != Tab::None) AddToTab(lastInto, record, false);
    }
  };
  if (me) {
    switch (tab) {
      case Tab::DenItems:
        walk(me->denAccessories(), [this](const PurchasedItemInfo* r) {
          const auto* def = TradeDefOf<DenAccessoryDef>(r);
          bool in = def != nullptr;
          // The mode narrows the den items: a shop does not offer store items, and a display case
          // leaves out two behavior types. The other modes offer everything here, and
          // `SelectForTrade` turns store items away at the click.
          if (in && _mode == Mode::MyShop) in = !def->IsStoreItem();
          else if (in && _mode == Mode::DisplayCase) {
            const auto type = static_cast<int32_t>(def->behaviorType);
            in = type != 2 && type != 7;
          }
          return in ? Tab::DenItems : Tab::None;
        });
        break;
      case Tab::Accessories:
        // A pet accessory found among the avatar accessories goes to the pet accessories list, not
        // this one. Building this tab can therefore fill the other tab's list too, and the later
        // build of that tab skips what is already held.
        walk(me->avatarAccessories(), [](const PurchasedItemInfo* r) { return TradeClothingTab(TradeDefOf<AvatarAccessoryDef>(r)); });
        break;
      case Tab::DenAudio:
        walk(me->denAudio(), [](const PurchasedItemInfo* r) { return TradeDefOf<DenAudioDef>(r) ? Tab::DenAudio : Tab::None; });
        break;
      case Tab::PetAccessories:
        walk(me->petClothing(), [](const PurchasedItemInfo* r) {
          const auto* def = TradeDefOf<AvatarAccessoryDef>(r);
          return def && def->isPetAccessory() ? Tab::PetAccessories : Tab::None;
        });
        break;
      case Tab::Pet:
        walk(me->Pets(), [](const PurchasedItemInfo* r) { return TradeDefOf<AvatarDef>(r) ? Tab::Pet : Tab::None; });
        break;
      case Tab::Potion:
        walk(me->potions(), [](const PurchasedItemInfo* r) {
          // Potions that can be bought only once are left out in every mode.
          const auto* def = TradeDefOf<PotionDef>(r);
          return def && !def->purchaseOnce ? Tab::Potion : Tab::None;
        });
        break;
      case Tab::None: break;
    }
  }
  return empty;
}

void UI_Window_Trade::CreateTradeItem(const std::shared_ptr<PurchasedItemInfo>& record) {
  const PurchasedItemInfo* r = record.get();
  // Only these five record kinds have a tab. A null record fails every cast and is ignored as
  // well.
  if (dynamic_cast<const ClothingInfo*>(r) || dynamic_cast<const DenAccessoryInfo*>(r) ||
      dynamic_cast<const DenAudioItemInfo*>(r) || dynamic_cast<const PetInfo*>(r) || dynamic_cast<const PotionInfo*>(r))
    CreateItem(record);
}

// Chooses the tab by the record's runtime kind, while `RemoveItem` chooses it by the def. Clothing
// alone needs its def, to part pet accessories from the rest. A kind without a tab is dropped
// silently.
void UI_Window_Trade::CreateItem(const std::shared_ptr<PurchasedItemInfo>& record, bool putBack) {
  const PurchasedItemInfo* r = record.get();
  Tab tab = Tab::None;
  if (dynamic_cast<const ClothingInfo*>(r)) {
    const auto* def = TradeDefOf<AvatarAccessoryDef>(r);
    tab = def && def->isPetAccessory() ? Tab::PetAccessories : Tab::Accessories;
  } else if (dynamic_cast<const DenAccessoryInfo*>(r)) {
    tab = Tab::DenItems;
  } else if (dynamic_cast<const DenAudioItemInfo*>(r)) {
    tab = Tab::DenAudio;
  } else if (dynamic_cast<const PetInfo*>(r)) {
    tab = Tab::Pet;
  } else if (dynamic_cast<const PotionInfo*>(r)) {
    tab = Tab::Potion;
  }
  if (tab != Tab::None) AddToTab(tab, record, putBack);
}

// The one way into a tab's list, used by the bulk walk and for single items. It keeps three rules:
// a record is held once, a removed record stays out until it is put back, and an already built
// grid is told of the addition.
template <class Record>
void UI_Window_Trade::AddToTab(Tab tab, const std::shared_ptr<Record>& record, bool putBack) {
  const PurchasedItemInfo* r = record.get();
  TabList& list = _tabs[static_cast<int32_t>(tab)];
  // Putting back lifts the removal mark. Without that, the next walk could not add the record once
  // it had left the list again.
  if (putBack) list.removed.erase(r);
  else if (!list.removed.empty() && list.removed.contains(r)) return;
  // Records are told apart by address, not by id, so the same object cannot enter twice however
  // often the tab is gathered.
  if (!list.held.insert(r)) return;
  list.records.emplace_back(record);
  const auto& info = InfoOf(tab)->pageSystemInfo;
  // Only a finished grid is given the single record. One not built yet gets the whole list later
  // from `CreatePageSystem`, so adding it here too is not needed.
  if (info->hasSetupSearchItems && !info->settingUp) info->AddItem(list.records.back());
  _refreshPageSystem = info->hasSetupSearchItems && tab == _currentTab;
}

// Takes a record out of its inventory tab, as when it has moved to a trade list or was sold. A
// null record or one without a purchasable def counts as `Unknown`: it is logged, the sound still
// plays and no list changes.
void UI_Window_Trade::RemoveItem(const std::shared_ptr<PurchasedItemInfo>& record) {
  const auto* def = record ? dynamic_cast<const PurchasableDef*>(record->def.get()) : nullptr;
  const InventoryType type = def ? SharedUtils::GetInventoryItemType(def) : InventoryType::Unknown;
  Tab tab = Tab::None;
  switch (type) {
    case InventoryType::DenAccessory: tab = Tab::DenItems; break;
    case InventoryType::Pet: tab = Tab::Pet; break;
    case InventoryType::AvatarAccessory: tab = Tab::Accessories; break;
    case InventoryType::DenAudio: tab = Tab::DenAudio; break;
    case InventoryType::PetAccessory: tab = Tab::PetAccessories; break;
    case InventoryType::Potion: tab = Tab::Potion; break;
    default:
      Dbg::Log(std::string(InventoryTypeName(type)) + " is not supported");
      return TradePlay(itemPlacedSound);
  }
  TabList& list = _tabs[static_cast<int32_t>(tab)];
  list.records.erase(std::remove(list.records.begin(), list.records.end(), record), list.records.end());
  list.held.erase(record.get());
  // List and `held` are cleared together so that they keep agreeing. This mark is what stops the
  // next `CollectTabRecords` from adding the record again, as the player's collection may still
  // contain it.
  list.removed.insert(record.get());
  const auto& info = InfoOf(tab)->pageSystemInfo;
  info->RemoveItem(record);
  _refreshPageSystem = info->hasSetupSearchItems && tab == _currentTab;
  TradePlay(itemPlacedSound);
}

// The way back for an item that leaves a trade list: it undoes the mark set by `RemoveItem` and
// returns the record to its tab.
void UI_Window_Trade::AddItem(const std::shared_ptr<PurchasedItemInfo>& record, int32_t) {
  CreateItem(record, true);
  TradePlay(itemRemovedSound);
}

void UI_Window_Trade::SelectTab(Tab tab) {
  _desiredTab = tab;
  TradePlay(subTabSelectSound);
}

// Works only when the flag has been raised, so calling it every frame costs little, and several
// changes within a frame lead to one refresh.
void UI_Window_Trade::RefreshPageSystem() {
  if (!_refreshPageSystem) return;
  if (ModeInfo* info = InfoOf(_currentTab)) {
    // The menu type is set before the refresh, so that the pages are refreshed with the menu that
    // fits the tab.
    if (info->sortMenu) info->sortMenu->SetMenuType(TradeSortMenuType(_currentTab));
    info->pageSystemInfo->Refresh();
  } else Dbg::Log(std::string("Tab not supported: ") + (_currentTab == Tab::None ? "None" : "?"));
  _refreshPageSystem = false;
}

// Swaps the item grid over several frames: clear the old grids, wait until this tab's grid is
// gone, create the new one, wait until it is ready, then set the sorting and the tip. The window
// can be destroyed during any pause, so it is tested again before each later use. The tab must not
// be `None`.
Engine::Routine UI_Window_Trade::CreatePageSystem(Engine::Ref<UI_Window_Trade> window, Tab tab) {
  if (!window) co_return;
  // A shared pointer of its own keeps the page info alive even if the window goes while this
  // waits.
  const std::shared_ptr<PageSystemInfo> info = window->InfoOf(tab)->pageSystemInfo;
  info->ClearAccessories();
  // Only one tab's grid is kept: those of all the other tabs are destroyed here, and each is made
  // anew when its tab is chosen again.
  for (Tab other : {Tab::DenItems, Tab::Accessories, Tab::DenAudio, Tab::PetAccessories, Tab::Pet, Tab::Potion}) {
    if (other == tab) continue;
    const auto& otherInfo = window->InfoOf(other)->pageSystemInfo;
    if (otherInfo->pageSystemCloned) otherInfo->ForceDestroy();
  }
  co_yield Engine::WaitForEndOfFrame{};
  // Creating the new grid while the old one still stands would leave two under the same parent.
  // The loop touches only the page info, so one window test after it is enough.
  while (info->pageSystemCloned) {
    Dbg::Log("Waiting on Destruction of prior PageSystem");
    co_yield nullptr;
  }
  if (!window) co_return;
  PageSystemInfo::CreatePageSystem(info, *window->ListOf(tab), window->tradeItemTemplate.get());
  // Sorting and tip need the finished grid, and both conditions must hold before going on.
  while (!(info->initialized() && info->pageSystemCloned)) {
    co_yield nullptr;
    if (!window) co_return;
  }
  if (window->sortList) {
    switch (tab) {
      case Tab::DenItems:
      case Tab::DenAudio: window->sortList->SetSortTypeAndReset(InventoryType::DenAccessory, false); break;
      case Tab::Accessories: window->sortList->SetSortTypeAndReset(InventoryType::AvatarAccessory, false); break;
      case Tab::PetAccessories: window->sortList->SetSortTypeAndReset(InventoryType::PetAccessory, false); break;
      case Tab::Potion: window->sortList->SetSortTypeAndReset(InventoryType::Potion, false); break;
      default: break;
    }
  }
  if (tab == Tab::Accessories) {
    const auto tip = ConditionalEventChartData::GetDefWithDefID(kTradeAccessoriesTip, false);
    const SharedUtils::TipEnvironment& tips = SharedUtils::TipEnv();
    // A missing tip counts as completed, so nothing is shown. If the tip exists but no completion
    // test is installed, it counts as not completed and is shown.
    const bool completed = !tip || (tips.isCompleted && tips.isCompleted(*tip));
    if (!completed && info->pageSystemParent)
      if (GCR* runner = GCR::instance())
        runner->StartCoroutine(SharedUtils::AddDynamicTooltipOf(tip, info->pageSystemParent.get(), TradeSlotFinder(),
                                                                false, 0, false, TargetMode::Clone));
  }
}

// Waits one frame before pressing the sort button, and the reference is tested afterwards because
// the sort list may be gone by then.
Engine::Routine UI_Window_Trade::RefreshGridAndSearch(Engine::Ref<UI_SortList> sortList) {
  co_yield nullptr;
  if (sortList) sortList->ButtonClick();
}

// Picks the picture by the def id of the case. The large picture is the fallback for any other id
// and also when the case, its info or its def is missing.
Engine::Ref<Engine::Texture> UI_Window_Trade::DisplayCaseSprite() const {
  const auto* def = displayCaseItem && displayCaseItem->displayCaseItemInfo ? displayCaseItem->displayCaseItemInfo->def.get()
                                                                             : nullptr;
  const std::string id = def ? def->defID : std::string();
  if (id == "82935") return wallDisplayCaseSprite;
  if (id == "82933") return smallDisplayCaseSprite;
  return largeDisplayCaseSprite;
}

// --- selection ---

bool UI_Window_Trade::GlobalInt(const char* defId, int32_t& value) {
  const auto def = GlobalChartData::GetDefWithDefID(defId, false);
  if (!def) return false;
  value = def->intValue;
  return true;
}

// With a limit of 3, a list of 2 still takes an item and a list of 3 is full. A missing setting
// counts as full, while a missing list counts as not full, and the adding code then has its own
// test for the list.
bool UI_Window_Trade::ShopLimitReached() const {
  int32_t limit = 0;
  if (!GlobalInt(kTradeShopLimit, limit)) {
    // The test runs on every pick, so the static flag keeps the error to one log entry for the
    // whole run of the program.
    static bool logged = false;
    if (!logged) Dbg::LogError(std::string("Missing global setting ") + kTradeShopLimit + ": the list takes no items");
    logged = true;
    return true;
  }
  return myTradeList && static_cast<int32_t>(myTradeList->tradeItems().size()) >= limit;
}

// Every pick of an item comes through here, including the second pass after a confirmed warning.
// The mode decides what a pick means; in most modes, picking an item that is already listed takes
// it off again.
void UI_Window_Trade::OnItemSelected(UI_Trade_Item* slot) {
  if (!slot) return;
  const auto record = GetPurchasedItemInfo(slot);
  // In the request and host modes `InTradeList` is false for every item, so `inList` tells nothing
  // there.
  const bool inList = slot->item() && InTradeList(slot->purchasedItemInfo, slot->item()->type);
  switch (_mode) {
    case Mode::Request:
      // Tested before the pick, so the request list ends at four: with 3 entries the pick goes on
      // and makes 4, with 4 the popup appears.
      if (myTradeRequestList && myTradeRequestList->tradeItems().size() > 3) {
        KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedFormat("18726", {"4"}), ItemDefs::LocalizedString("18154"));
        return;
      }
      return SelectForTrade(slot, record, inList);
    case Mode::Host: return UI_Window_Trade_Host::SetSelectedTradeItem(record);
    case Mode::TradeListEdit:
    case Mode::Trade2: return SelectForTrade(slot, record, inList);
    case Mode::MyShop: return SelectForShop(slot, record, inList);
    case Mode::DisplayCase:
      if (inList) {
        if (myTradeList) myTradeList->RemoveItem(slot);
      } else if (!ShopLimitReached()) {
        AddItemToTradeList(record);
      } else {
        TradePopup("87891");
        return;
      }
      // Redraws the inventory tile after its item was added or removed, so that it shows the new
      // state. The popup branch returns earlier because nothing changed.
      if (slot->invItem()) slot->invItem()->Refresh();
      return;
  }
}

// Adds or takes back an item for the trade list, the request list and the live trade. The tests
// run from hard to soft: a full live trade and store items end the pick, while an item in a shop
// only asks first. Nothing is changed until all of them are passed.
void UI_Window_Trade::SelectForTrade(UI_Trade_Item* slot, const std::shared_ptr<PurchasedItemInfo>& record,
                                     bool inList) {
  UI_Trade2_Player* local = windowTrade2 ? windowTrade2->player_local.get() : nullptr;
  if (_mode == Mode::Trade2 && !inList && windowTrade2 && windowTrade2->IsOpen()) {
    int32_t limit = 0;
    // A missing setting or a missing local player skips the limit. Items already in the trade do
    // not get here, so taking one back works even when the trade is full.
    if (GlobalInt(kTradeLiveLimit, limit) && local && static_cast<int32_t>(local->tradeItems().size()) >= limit) {
      KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedFormat("18726", {Invariant::ToString(limit)}),
                                      ItemDefs::LocalizedString("18154"));
      return;
    }
  }
  const auto* denDef = dynamic_cast<const DenAccessoryDef*>(slot->def.get());
  if (denDef && denDef->IsStoreItem()) return TradePopup("57568");
  // Asks before an item is taken that belongs to a shop other than the one open here. Outside the
  // shop mode no shop info is set by the entries, so `shopInvID` is then normally 0.
  // `_confirmedRemoval` is true during the second pass, which keeps the warning from coming up
  // again.
  if (slot->invItem() && slot->invItem()->assignedToShop() && !_confirmedRemoval && slot->purchasedItemInfo &&
      slot->purchasedItemInfo->playerStoreInvId != shopInvID())
    return ShowMyShopItemWarning("57558", slot);
  if (!inList) {
    AddItemToTradeList(record);
  } else if (_mode == Mode::Trade2) {
    if (local) local->RemoveItem(slot->item(), true);
  } else if (_mode == Mode::TradeListEdit && myTradeList) {
    myTradeList->RemoveItem(slot);
  }
  if (slot->invItem()) slot->invItem()->Refresh();
}

void UI_Window_Trade::SelectForShop(UI_Trade_Item* slot, const std::shared_ptr<PurchasedItemInfo>& record, bool inList) {
  // Taking an item off the shop comes before all the tests, so it works even when the shop is
  // full.
  if (inList) {
    if (myTradeList) myTradeList->RemoveItem(slot);
    if (slot->invItem()) slot->invItem()->Refresh();
    return;
  }
  if (ShopLimitReached()) return TradePopup("57600");
  if (slot->invItem() && slot->invItem()->assignedToShop() && !_confirmedRemoval && slot->purchasedItemInfo &&
      slot->purchasedItemInfo->playerStoreInvId != shopInvID())
    return ShowMyShopItemWarning("57562", slot);
  // An item on the player's trade list needs a confirmation as well. After it,
  // `OnDenShopItemPriceAdded` takes the item off that list, once a price has been given.
  if (slot->item() && SharedUtils::ItemInTradeList(*slot->item()) && !_confirmedRemoval)
    return ShowMyShopTradeItemWarning(slot);
  if (const auto* avatarDef = TradeDefOf<AvatarDef>(record.get()); avatarDef && avatarDef->isPet()) {
    const auto me = UserInfo::Me::User();
    const auto primary = me ? me->CurrentPetInfoPrimary() : nullptr;
    const auto secondary = me ? me->CurrentPetInfoSecondary() : nullptr;
    // The primary and secondary current pets cannot be put up for sale; the player gets a popup
    // instead.
    if ((primary && primary->invId == record->invId) || (secondary && secondary->invId == record->invId))
      return TradePopup("57817");
    if (const auto pet = std::dynamic_pointer_cast<PetInfo>(record); pet && pet->isOnExpedition())
      return ExpeditionManager::ShowPetOnExpeditionPopup(pet);
  }
  Engine::Ref<UI_Window_Trade> self(this);
  // Nothing is listed yet at this point. The item enters the shop only when the price window calls
  // back with a listing, and by then this window may be gone, hence the reference test.
  UI_Window_MyShop_SetPrice::OpenWindow(record, [self](const std::shared_ptr<DenStoreItemEntry>& listing) {
    if (self) self->OnDenShopItemPriceAdded(listing);
  });
}

void UI_Window_Trade::ShowMyShopTradeItemWarning(UI_Trade_Item* slot) {
  if (!slot || !slot->item()) return;
  Engine::Ref<UI_Trade_Item> held(slot);
  Engine::Ref<UI_Window_Trade> self(this);
  // The answer arrives later, so both slot and window are held by reference and tested. Saying no
  // shows a popup; saying yes runs the selection again with the warning switched off.
  SharedUtils::MyShopShowActiveTradeItemWarning(*slot->item(), [self, held](bool confirmed) {
    if (!self) return;
    if (!confirmed) return TradePopup("46542");
    if (held) self->ReselectConfirmed(held.get());
  });
}

void UI_Window_Trade::ShowMyShopItemWarning(const std::string& textDefId, UI_Trade_Item* slot) {
  if (!slot) return;
  Engine::Ref<UI_Trade_Item> held(slot);
  Engine::Ref<UI_Window_Trade> self(this);
  // Saying no ends the matter without a popup. In the trade modes, saying yes simply repeats the
  // pick; in the shop mode the window first asks for the shop's info and goes on in
  // `OnMyShopInfoServerResponse`.
  SharedUtils::MyShopShowActiveInventoryWarning(textDefId, slot->purchasedItemInfo, [self, held](bool confirmed) {
    if (!confirmed || !self || !held) return;
    switch (self->_mode) {
      case Mode::TradeListEdit:
      case Mode::Request:
      case Mode::Trade2: self->ReselectConfirmed(held.get()); break;
      case Mode::MyShop:
        // The slot is kept for the reply handler, because the message that comes back does not
        // tell which item was picked.
        self->_savedItem = held;
        CoreMessageManager::AddListener(self.get(), &UI_Window_Trade::OnMyShopInfoServerResponse);
        if (self->shopItemInfo) DenStoreXtHandler::RequestDenStoreInfo(*self->shopItemInfo);
        self->_confirmedRemoval = true;
        break;
      default: break;
    }
  });
}

void UI_Window_Trade::OnMyShopInfoServerResponse(DenStoreInfoMessage&) {
  // The handler serves one reply only. Without this step a later store info message would open the
  // price window again.
  CoreMessageManager::RemoveListener(this, &UI_Window_Trade::OnMyShopInfoServerResponse);
  Engine::Ref<UI_Trade_Item> saved = _savedItem;
  switch (_mode) {
    case Mode::TradeListEdit:
    case Mode::Trade2:
      if (saved) ReselectConfirmed(saved.get());
      break;
    case Mode::MyShop: {
      Engine::Ref<UI_Window_Trade> self(this);
      // If the slot was destroyed while waiting, the price window is opened without a record.
      UI_Window_MyShop_SetPrice::OpenWindow(saved ? saved->purchasedItemInfo : nullptr,
                                            [self](const std::shared_ptr<DenStoreItemEntry>& listing) {
                                              if (self) self->OnDenShopItemPriceAdded(listing);
                                            });
      _refreshPageSystem = true;
      // Ends the confirmation given in `ShowMyShopItemWarning`, so that the next shop item asks
      // again.
      _confirmedRemoval = false;
      break;
    }
    default: break;
  }
}

// The flag is up only during this one call. The selection therefore skips the warnings for this
// slot, and later picks are asked about as usual.
void UI_Window_Trade::ReselectConfirmed(UI_Trade_Item* slot) {
  _confirmedRemoval = true;
  OnItemSelected(slot);
  _confirmedRemoval = false;
}

// Hands the record to the list of the current mode and passes on that list's answer; a missing
// list gives false. The request and host modes share the request list after the switch.
bool UI_Window_Trade::AddItemToTradeList(const std::shared_ptr<PurchasedItemInfo>& record) {
  using SlotMode = UI_Trade_Item::Mode;
  switch (_mode) {
    case Mode::TradeListEdit: return myTradeList && myTradeList->AddTradeItem(record, SlotMode::Edit_TradeList);
    case Mode::MyShop:
      if (!myTradeList) return false;
      // The shop refuses an item it already shows, compared by id, before the list is asked.
      for (const UI_Trade_Item* s : myTradeList->tradeItems())
        if (s && s->purchasedItemInfo && record && s->purchasedItemInfo->invId == record->invId) return false;
      return myTradeList->AddTradeItem(record, SlotMode::Edit_MyShop);
    case Mode::Trade2:
      return windowTrade2 && windowTrade2->player_local && windowTrade2->player_local->AddTradeItem(record, true);
    case Mode::DisplayCase: return myTradeList && myTradeList->AddTradeItem(record, SlotMode::None);
    case Mode::Request:
    case Mode::Host: break;
  }
  return myTradeRequestList && myTradeRequestList->AddTradeItem(record, SlotMode::Edit);
}

bool UI_Window_Trade::AddItemToTradeList(UI_Trade_Item* slot) {
  const auto record = GetPurchasedItemInfo(slot);
  // The item leaves the inventory tab only after the list has taken it. In the other order, a
  // refused item would vanish from both places.
  if (!AddItemToTradeList(record)) return false;
  RemoveItem(slot->purchasedItemInfo);
  return true;
}

void UI_Window_Trade::RemoveItemFromTradeList(UI_Trade_Item* slot) {
  switch (_mode) {
    case Mode::TradeListEdit:
    case Mode::MyShop:
    case Mode::DisplayCase:
      if (myTradeList) myTradeList->RemoveItem(slot);
      return;
    case Mode::Trade2:
      if (windowTrade2 && windowTrade2->player_local) windowTrade2->player_local->RemoveItem(slot, true);
      return;
    case Mode::Request:
    case Mode::Host:
      if (myTradeRequestList) myTradeRequestList->RemoveItem(slot);
      return;
  }
}

// In the live trade the answer comes from the trade's own items, not from the slots on screen; the
// three list modes compare the slots of the player's list. The request and host modes answer
// false.
bool UI_Window_Trade::InTradeList(const std::shared_ptr<PurchasedItemInfo>& record, TradeItemType type) const {
  if (!record) return false;
  switch (_mode) {
    case Mode::TradeListEdit:
    case Mode::MyShop:
    case Mode::DisplayCase:
      if (!myTradeList) return false;
      for (const UI_Trade_Item* s : myTradeList->tradeItems())
        if (s && TradeSameEntry(s->item().get(), record.get(), type)) return true;
      return false;
    case Mode::Trade2:
      if (!TradeManager::currentTrade) return false;
      for (const auto& entry : TradeManager::currentTrade->myItems)
        if (TradeSameEntry(entry.get(), record.get(), type)) return true;
      return false;
    case Mode::Request:
    case Mode::Host: break;
  }
  return false;
}

bool UI_Window_Trade::InTradeRequestList(const std::shared_ptr<PurchasedItemInfo>& record, TradeItemType type) const {
  if (!record) return false;
  std::vector<UI_Trade_Item*> slots;
  // While the trade list is edited, the slots of that list are searched in place of the request
  // list.
  if (_mode == Mode::TradeListEdit) slots = ActiveLocalTradeItemList();
  else if (myTradeRequestList) slots = myTradeRequestList->tradeItems();
  for (const UI_Trade_Item* s : slots)
    if (s && TradeSameEntry(s->item().get(), record.get(), type)) return true;
  return false;
}

// Looks the item up again in the player's own collections by id, so the result is the record the
// player holds and not the one stored in the slot. It is null without a user, an entry or its
// info, and callers must allow for that.
std::shared_ptr<PurchasedItemInfo> UI_Window_Trade::GetPurchasedItemInfo(const UI_Trade_Item* slot) const {
  const auto me = UserInfo::Me::User();
  const TradeItem* entry = slot ? slot->item().get() : nullptr;
  if (!me || !entry || !entry->info) return nullptr;
  const int32_t id = entry->info->invId;
  switch (entry->type) {
    case TradeItemType::AvatarAccessory: return me->GetAvatarAccessoryByInvId(id);
    case TradeItemType::DenAccessory: return me->GetDenAccessoryByInvId(id);
    case TradeItemType::DenAudio: return me->GetDenAudioByInvId(id);
    case TradeItemType::PetAccessory: return me->GetPetClothingByInvId(id);
    case TradeItemType::Pet: return me->GetPetWithInvId(id, true);
    case TradeItemType::Potion: return me->GetPotionByInvId(id);
    case TradeItemType::Unknown: break;
  }
  Dbg::Log("Unknown is not supported");
  return nullptr;
}

// Only raises the flag; the refresh itself follows in the next `MUpdate`, so several removals in a
// row cost one refresh.
void UI_Window_Trade::OnMyTradeListItemRemoved(UI_Trade_Item*) { _refreshPageSystem = true; }

// Last step of putting an item up for sale, called by the price window with the finished listing.
// A listing whose info cannot become a trade entry is ignored.
void UI_Window_Trade::OnDenShopItemPriceAdded(const std::shared_ptr<DenStoreItemEntry>& listing) {
  if (!listing || !myTradeList) return;
  auto record = std::dynamic_pointer_cast<PurchasedItemInfo>(listing->Info);
  auto entry = TradeItem::CreateFromInfo(record, UserInfo::Me::UserName());
  if (!entry) return;
  if (const auto me = UserInfo::Me::User()) {
    const bool listed = std::any_of(me->tradeItems.begin(), me->tradeItems.end(), [&](const TradeItem& t) {
      return TradeSameEntry(&t, record.get(), entry->type);
    });
    // An item must not stand in the shop and on the trade list at once. If it is on the trade
    // list, the removal is sent off and the player's local copy of the list is changed to match,
    // both before the item enters the shop.
    if (listed) {
      TradeXtHandler::UpdateShowcaseItems({}, {entry});
      me->RemoveTradeItem(record->invId, entry->type);
    }
  }
  myTradeList->AddTradeItem(entry, UI_Trade_Item::Mode::Edit_MyShop, nullptr, listing);
  _refreshPageSystem = true;
}

void UI_Window_Trade::ToggleInventoryPanel(bool show) {
  TradeShow(panelInventory, show);
  // The close button is offered only in the live trade, the one mode where the panel opens over
  // something else. When the panel is hidden the button's own state is left as it is.
  if (show) TradeShow(buttonCloseInventoryPanel, _mode == Mode::Trade2);
}

bool UI_Window_Trade::InventoryPanelShown() const { return panelInventory && panelInventory->activeSelf(); }

// Answers 0 when no shop is set, which the shop tests then compare with an item's
// `playerStoreInvId`.
int32_t UI_Window_Trade::shopInvID() const { return shopItemInfo ? shopItemInfo->invId : 0; }

// Gives the slots of what the local player is offering. Modes other than trade list editing and
// the live trade give an empty list, as does a missing panel.
std::vector<UI_Trade_Item*> UI_Window_Trade::ActiveLocalTradeItemList() const {
  if (_mode == Mode::TradeListEdit && myTradeList) return myTradeList->tradeItems();
  if (_mode == Mode::Trade2 && windowTrade2 && windowTrade2->player_local) return windowTrade2->player_local->tradeItems();
  return {};
}

void UI_Window_Trade::BtnClicked_Close() {
  // The trade is left before the window closes. The close caused by a discipline message does not
  // take this step.
  TradeManager::ExitTrade();
  Close(false, true);
}

// Ties the field names used in the bundle to the members. The names are plain strings that the
// compiler does not check, so renaming a member must leave its string as the bundle has it.
Engine::MemberTable UI_Window_Trade::MakeMemberTable() {
  using W = UI_Window_Trade;
  return Engine::MemberTableBuilder<W>("UI_Window_Trade")
      .Base<KVRTWindow>()
      .Field("tradeItemTemplate", &W::tradeItemTemplate)
      .Field("groupOnOff", &W::groupOnOff)
      .Field("groupDenItems", &W::groupDenItems)
      .Field("groupAccessories", &W::groupAccessories)
      .Field("groupDenAudio", &W::groupDenAudio)
      .Field("groupPetAccessories", &W::groupPetAccessories)
      .Field("groupPet", &W::groupPet)
      .Field("groupPotions", &W::groupPotions)
      .Field("groupNoItems", &W::groupNoItems)
      .Field("windowTrade2", &W::windowTrade2)
      .Field("myTradeList", &W::myTradeList)
      .Field("myTradeRequestList", &W::myTradeRequestList)
      .Field("panelInventory", &W::panelInventory)
      .Field("buttonCloseInventoryPanel", &W::buttonCloseInventoryPanel)
      .Field("subTabSelectSound", &W::subTabSelectSound)
      .Field("itemRemovedSound", &W::itemRemovedSound)
      .Field("itemPlacedSound", &W::itemPlacedSound)
      .Field("displayCaseTexture", &W::displayCaseTexture)
      .Field("smallDisplayCaseSprite", &W::smallDisplayCaseSprite)
      .Field("largeDisplayCaseSprite", &W::largeDisplayCaseSprite)
      .Field("wallDisplayCaseSprite", &W::wallDisplayCaseSprite)
      .Field("sortList", &W::sortList)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Trade);
