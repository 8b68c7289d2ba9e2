/*
 * Runs the den decorating window, which shows one drawer at a time (furniture, den switch, music
 * or pets) and the edit buttons for the selected den item. Open loads the window, and a few frames
 * later StartMenu picks the drawer through SetMenu. The placed items and the selection live in
 * DenItemManager and the decorating mode in DenManager; the window keeps its grid, the last active
 * selection and the flags that order grid rebuilds. Enabling registers `_instance` and the reply
 * listeners, which the static operations and rebuilds rely on; disabling undoes both and sends the
 * den state.
 */
#include "ui/dens/UI_DenCustomize.h"

#include <string>
#include <utility>

#include "core/Core.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "dens/HotSpotManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/replies/den/DenStoreMessages.h"
#include "ui/dens/DenDrawerWindows.h"
#include "ui/dens/UI_DenItem.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIUtils.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

Engine::MemberTable UI_DenCustomize::MakeMemberTable() {
  using W = UI_DenCustomize;
  return Engine::MemberTableBuilder<W>("UI_DenCustomize")
      .Base<KVRTWindow>()
      .Field("labelPlacedItemCount", &W::labelPlacedItemCount)
      .Field("labelInventoryCount", &W::labelInventoryCount)
      .Field("groupEdit", &W::groupEdit)
      .Field("groupMove", &W::groupMove)
      .Field("groupFurniture", &W::groupFurniture)
      .Field("groupDenLocked", &W::groupDenLocked)
      .Field("groupDenUnlocked", &W::groupDenUnlocked)
      .Field("denItemTemplate", &W::denItemTemplate)
      .Field("pageSystemParent", &W::pageSystemParent)
      .Field("itemRemovedSound", &W::itemRemovedSound)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_DenCustomize);

namespace {

const char* MenuName(UI_DenCustomize::Menu menu) {
  switch (menu) {
    case UI_DenCustomize::Menu::Furniture: return "Furniture";
    case UI_DenCustomize::Menu::Switch: return "Switch";
    case UI_DenCustomize::Menu::Music: return "Music";
    case UI_DenCustomize::Menu::Pets: return "Pets";
  }
  // Reached only by a value outside the four menus.
  return "?";
}

// Gives an empty id when there is no den manager or the den has no def, so analytics calls need no
// check of their own.
std::string DecoratedDenDefId() {
  DenManager* den = DenManager::instance();
  const auto def = den ? den->denDef() : nullptr;
  return def ? def->defID : std::string();
}

std::string DecoratedDefIdOf(const DenItem* item) { return item && item->denAccDef ? item->denAccDef->defID : std::string(); }

// The window's buttons by their object names.
struct DenCustomizeButton {
  const char* name;
  // A member function pointer, called on whichever window bound the button.
  void (UI_DenCustomize::*handler)();
};
// BindButtons matches these names exactly against the button objects. A renamed object, or a
// button without a row here, gets no handler from this table.
constexpr DenCustomizeButton kDenCustomizeButtons[] = {
    {"btn_MenuFurniture", &UI_DenCustomize::BtnCLicked_MenuFurniture},
    {"btn_MenuSwitchDen", &UI_DenCustomize::BtnClicked_MenuSwitchDen},
    {"btn_MenuDenMusic", &UI_DenCustomize::BtnClicked_MenuDenMusic},
    {"btn_MenuDenPets", &UI_DenCustomize::BtnClicked_MenuDenPets},
    {"btn_CustomizeClose", &UI_DenCustomize::BtnClicked_Mode_CustomizeClose},
    {"btn_CustomizeReset", &UI_DenCustomize::BtnClicked_Mode_CustomizeReset},
    {"btn_ClearDenAccessories", &UI_DenCustomize::BtnClicked_ClearDenAccessories},
    {"btn_RotateItem", &UI_DenCustomize::BtnClicked_RotateItem},
    {"btn_RotateItemL", &UI_DenCustomize::BtnClicked_RotateItemL},
    {"btn_RotateItemR", &UI_DenCustomize::BtnClicked_RotateItemR},
    {"btn_PutAway", &UI_DenCustomize::BtnClicked_PutAway},
    {"btn_FlipAlignment", &UI_DenCustomize::BtnClicked_FlipAlignment},
    {"btn_DenLockToggle", &UI_DenCustomize::BtnClicked_DenLockToggle},
};

}  // namespace

// Carries over the template's widget references and sound only. The bound and listening flags must
// not be copied, or the new window would skip wiring its own buttons and listeners.
UI_DenCustomize::UI_DenCustomize(const UI_DenCustomize& other)
    : KVRTWindow(other), labelPlacedItemCount(other.labelPlacedItemCount), labelInventoryCount(other.labelInventoryCount),
      groupEdit(other.groupEdit), groupMove(other.groupMove), groupFurniture(other.groupFurniture),
      groupDenLocked(other.groupDenLocked), groupDenUnlocked(other.groupDenUnlocked),
      denItemTemplate(other.denItemTemplate), pageSystemParent(other.pageSystemParent),
      itemRemovedSound(other.itemRemovedSound) {}

UI_DenCustomize::~UI_DenCustomize() = default;

DenItem* UI_DenCustomize::targetDenItem() const { return _targetDenItem.get(); }

// --- static operations ---

void UI_DenCustomize::Open(Menu inStartMenu) {
  // Recorded at the request, so an opening counts even if its window never arrives.
  _openings.push_back(inStartMenu);
  Dbg::Log(std::string("#Den# Den customiser asked for on the ") + MenuName(inStartMenu) + " menu");
  KVRTWindowManager::StartBundledWindow<UI_DenCustomize>(_windowId, [inStartMenu](UI_DenCustomize* window) {
    if (!window) return;
    // The drawer is chosen by a coroutine on the global runner; without a runner the window keeps
    // the menu it has.
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(StartMenu(Engine::Ref<UI_DenCustomize>(window), inStartMenu));
  });
}

// Lets three frames pass before choosing the drawer. The Ref is taken by value because the
// coroutine outlives the call, and it is tested after each wait since the window may be destroyed
// in between.
Engine::Routine UI_DenCustomize::StartMenu(Engine::Ref<UI_DenCustomize> self, Menu menu) {
  for (int frame = 0; frame < 3; ++frame) {
    co_yield nullptr;
    if (!self) co_return;
  }
  self->SetMenu(menu);
}

void UI_DenCustomize::ForceCloseDenCustomize() {
  UI_DenCustomize* window = _instance.get();
  DenManager* den = DenManager::instance();
  // Without a window or a den manager nothing is sent or closed.
  if (!window || !den) return;
  // The den state goes out before the selection is dropped and decorating mode ends.
  DenItemManager::SendDenState();
  DenItemManager::ResetDenItem();
  den->CustomizeDen(false);
  KVRTWindowManager::CloseWindow(_windowId, false, true);
}

// Pads the count, not the limit, to three digits: 7 of 120 gives "007/120", 42 gives "042/120" and
// 100 gives "100/120".
std::string UI_DenCustomize::PlacedItemCountText(int32_t count, int32_t limit) {
  const std::string pad = count < 10 ? "00" : count < 100 ? "0" : "";
  return pad + Invariant::ToString(count) + "/" + Invariant::ToString(limit);
}

void UI_DenCustomize::UpdatePlacedItemCount() {
  UI_DenCustomize* window = _instance.get();
  if (!window || !DenItemManager::instance()) return;
  // Counts live references only, then one each for a wallpaper and a flooring. Six list entries
  // with one null, a wallpaper and no flooring make 5 + 1 = 6.
  int32_t count = 0;
  for (const auto& item : DenItemManager::denItems())
    if (item) ++count;
  if (DenItemManager::currentWallpaper) ++count;
  if (DenItemManager::currentFlooring) ++count;
  const std::string text = PlacedItemCountText(count, SharedUtils::DenAccessoriesRoomMax());
  if (Engine::UILabel* label = window->labelPlacedItemCount.get()) label->text = text;
  DBG_LOG("#Den# Placed items " + text);
}

// --- life cycle ---

void UI_DenCustomize::BindButtons() {
  // MOnEnable comes here on every enabling. Without this guard each button would gain another
  // handler and one click would act several times.
  if (_buttonsBound) return;
  _buttonsBound = true;
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const DenCustomizeButton& b : kDenCustomizeButtons)
      if (button->gameObject()->name() == b.name)
        button->onClick.Add([self = Engine::Ref<UI_DenCustomize>(this), handler = b.handler] {
          // The click may come after the window is gone; the Ref is then null and nothing runs.
          if (UI_DenCustomize* window = self.get()) (window->*handler)();
        });
}

void UI_DenCustomize::Listen(bool on) {
  // Makes repeated calls harmless: each listener is added once and removed once, however often the
  // window is told the same state.
  if (on == _listening) return;
  _listening = on;
  CoreMessageManager::SetListener(on, "Network.dir", this, &UI_DenCustomize::OnDenAccessoryRecycle);
  if (on) CoreMessageManager::AddListener(this, &UI_DenCustomize::OnDenStoreBuy);
  else CoreMessageManager::RemoveListener(this, &UI_DenCustomize::OnDenStoreBuy);
}

void UI_DenCustomize::MOnEnable() {
  KVRTWindow::MOnEnable();
  // Must precede the populate call below, which returns at once while `_instance` is empty.
  _instance = this;
  BindButtons();
  Listen(true);
  External_PopulateAccessoriesUI();
}

void UI_DenCustomize::OnOpen() {
  KVRTWindow::OnOpen();
  if (DenManager* den = DenManager::instance()) den->CustomizeDen(true);
  // Writes through `_instance`, so it has an effect only once MOnEnable has registered a window.
  UpdatePlacedItemCount();
}

void UI_DenCustomize::OnClose() {
  KVRTWindow::OnClose();
  if (DenManager* den = DenManager::instance()) den->CustomizeDen(false);
}

void UI_DenCustomize::MOnDisable() {
  // Listening stops first, so no recycle or purchase reply starts a rebuild on a disabled window.
  Listen(false);
  // The inventory message is held back while the core is resetting; the den state below is sent
  // either way.
  if (!Core::IsResetting())
    CoreMessageManager::SendMessageOld("OnInventoryMenuOpened", {{"message", std::string("denItem")}});
  DenItemManager::SendDenState();
  // Another window may have registered since; only the current one clears the reference.
  if (_instance.get() == this) _instance = nullptr;
  KVRTWindow::MOnDisable();
}

void UI_DenCustomize::MOnDestroy() {
  // The grid's tiles are cleared before the base class tears the window down.
  ClearAccessoriesUI();
  if (_instance.get() == this) _instance = nullptr;
  KVRTWindow::MOnDestroy();
}

void UI_DenCustomize::MUpdate() {
  KVRTWindow::MUpdate();
  DenManager* den = DenManager::instance();
  if (!den || !DenItemManager::instance()) return;
  DenItem* selected = DenItemManager::denItem();
  // The move and edit groups both need a selected item and are never on together: moving shows the
  // first, while the second also needs the item to be editable.
  if (groupMove) groupMove->SetActive(selected && DenItemManager::isMoving());
  if (groupEdit) groupEdit->SetActive(selected && DenItemManager::canEdit() && !DenItemManager::isMoving());
  // Remembers the last selected item that was active in the scene. It is not cleared when the
  // selection goes, so `_targetDenItem` can differ from the manager's current item.
  if (selected && selected->gameObject()->activeInHierarchy()) _targetDenItem = selected;
}

// --- drawers ---

void UI_DenCustomize::SetMenu(Menu menu) {
  // Choosing the current menu again changes nothing: no state is sent and the selection stays.
  if (menu == currentMenu) return;
  // Changes made in the old drawer are sent, pets first and then the den, before the selection is
  // dropped.
  if (DenManager::instance() && _instance) {
    DenItemManager::SendAssignedPetStateChange();
    DenItemManager::SendDenState();
    DenItemManager::ResetDenItem();
  }
  const bool furniture = menu == Menu::Furniture;
  if (groupFurniture) groupFurniture->SetActive(furniture);
  // Each drawer is opened or closed explicitly, so at most one of the three is open; Furniture
  // closes them all and shows its own group instead.
  if (menu == Menu::Switch) UI_Window_DenSelection::window.Open();
  else UI_Window_DenSelection::window.Close();
  if (menu == Menu::Music) UI_Window_DenMusic::window.Open();
  else UI_Window_DenMusic::window.Close();
  if (menu == Menu::Pets) UI_Window_DenPets::window.Open();
  else UI_Window_DenPets::window.Close();
  if (furniture) {
    HotSpotManager* hotSpots = HotSpotManager::instance();
    // The grid is rebuilt on entering the furniture drawer unless the hot spot manager reports a
    // customization den. Having no manager counts as an ordinary den.
    if (!hotSpots || !hotSpots->isHotSpotCustomizationDen) External_PopulateAccessoriesUI();
  }
  currentMenu = menu;
  DBG_LOG(std::string("#Den# Decorating drawer ") + MenuName(menu));
}

void UI_DenCustomize::External_PopulateAccessoriesUI() {
  if (!_instance) return;
  // Only one rebuild runs at a time. Requests during it just set `_stale`, so three of them cost
  // one further pass, not three.
  if (_populating) {
    _stale = true;
    return;
  }
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(PopulateAccessoriesUI(Engine::Ref<UI_DenCustomize>(this)));
}

void UI_DenCustomize::ClearAccessoriesUI() {
  // There is no page system until the first grid has been built.
  if (_pageSystemInfo) _pageSystemInfo->ClearAccessories();
}

// Rebuilds the furniture grid over several frames: clear, collect the items, wait until the window
// is shown, create the tiles, wait for them to finish. It repeats while requests came in
// meanwhile. `self` can become null across any wait, so it is tested before it is used again.
Engine::Routine UI_DenCustomize::PopulateAccessoriesUI(Engine::Ref<UI_DenCustomize> self) {
  do {
    // Cleared at the start of a pass, not the end, so a request that arrives during the pass
    // survives to the loop's test.
    self->_stale = false;
    self->_populating = true;
    ++self->_rebuilds;
    self->ClearAccessoriesUI();
    co_yield nullptr;
    // The early returns leave `_populating` set, which does not matter because the window holding
    // it is gone.
    if (!self) co_return;
    // No item list is treated as an empty one, so the grid is still rebuilt, just without tiles.
    std::vector<std::shared_ptr<DenAccessoryInfo>> items = SharedUtils::GetDenItems("2002").value_or(
        std::vector<std::shared_ptr<DenAccessoryInfo>>{});
    DenManager* den = DenManager::instance();
    const auto denDef = den ? den->denDef() : nullptr;
    // Dens of this kind are not offered wallpapers or floorings. Null items and items whose def is
    // not a den accessory fail the test and stay in the list.
    if (denDef && denDef->isWallpaperHotspotDen())
      std::erase_if(items, [](const std::shared_ptr<DenAccessoryInfo>& item) {
        const auto* def = item ? dynamic_cast<const DenAccessoryDef*>(item->def.get()) : nullptr;
        return def && def->IsWallaperOrFlooring();
      });
    // A window still coming up (or closed meanwhile) builds its grid once it is shown.
    while (self && !(self->gameObject()->activeInHierarchy() && self->IsOpenOrOpening())) co_yield nullptr;
    if (!self) co_return;
    if (self->denItemTemplate && self->pageSystemParent) {
      // Created once and reused by later passes, so ClearAccessoriesUI can empty the tiles of the
      // pass before.
      if (!self->_pageSystemInfo) self->_pageSystemInfo = std::make_shared<PageSystemInfo>();
      self->_pageSystemInfo->pageSystemParent = self->pageSystemParent;
      self->_pageSystemInfo->tileTemplate = self->denItemTemplate;
      PageSystemInfo::CreatePageSystem(self->_pageSystemInfo, items);
      // `_populating` stays true until the tiles are set up; otherwise a second build could start
      // on the same page system halfway through.
      while (self && (!self->_pageSystemInfo->initialized() || self->_pageSystemInfo->_isSetupRoutineRunning))
        co_yield nullptr;
      if (!self) co_return;
    }
    DBG_LOG("#Den# Furniture drawer of " + Invariant::ToString(static_cast<int32_t>(items.size())) + " den items");
    self->_populating = false;
  } while (self->_stale);
}

// Plays the drag tween group and marks the pet menu as out; ReleaseDenItem undoes both, so the two
// calls belong in pairs.
void UI_DenCustomize::DragDenItem() {
  UIUtils::PlayTweenGroup(Engine::TweenId("UI_Window_DenCustomize_DenItemDrag"), true, false);
  UI_Window_DenPets::TweenMenuOut(true);
}

void UI_DenCustomize::ReleaseDenItem() {
  UIUtils::PlayTweenGroup(Engine::TweenId("UI_Window_DenCustomize_DenItemDrag"), false, false);
  UI_Window_DenPets::TweenMenuOut(false);
}

// Sends in the same order as SetMenu: pet assignments, den state, and only then is the selection
// dropped.
void UI_DenCustomize::SendDenAndPetStateAndResetDenItem() {
  DenItemManager::SendAssignedPetStateChange();
  DenItemManager::SendDenState();
  DenItemManager::ResetDenItem();
}

// --- buttons ---

void UI_DenCustomize::BtnClicked_Mode_CustomizeClose() { KVRTWindowManager::CloseWindow(_windowId, true, false); }

void UI_DenCustomize::BtnClicked_Mode_CustomizeReset() {
  // The popup is only queued, so this returns before the player answers. The callback captures no
  // window and calls static operations, so it still works if the window has closed by then.
  KVRTWindowManager::QueuePopupYesNo("Are you sure you want to reset to your last saved den state?", "Reset Changes",
                                     [](const std::string& button) {
                                       // Any button other than "btn_yes" leaves the den as it is.
                                       if (button != "btn_yes") return;
                                       DenItemManager::ResetDenChanges();
                                       UpdatePlacedItemCount();
                                     });
}

void UI_DenCustomize::BtnClicked_ClearDenAccessories() {
  KVRTWindowManager::QueuePopupYesNo(
      LocalizationChartData::GetString("37690"), "",
      [](const std::string& button) {
        if (button != "btn_yes") return;
        // The den id is looked up when the player answers, not when the question was asked.
        RemoteAnalyticsManager::LogEventWithUUID("den_clear", false, {{"den_id", DecoratedDenDefId()}});
        Dbg::LogError("CLEAR ALL DEN ITEMS");
        DenItemManager::ClearAllDenItems(true);
      },
      LocalizationChartData::GetString("2563"), LocalizationChartData::GetString("2561"));
}

// Turns the same way as the left button: both pass false as the second argument, and only the
// right button passes true.
void UI_DenCustomize::BtnClicked_RotateItem() { DenItemManager::DenItemRotate(true, false); }
void UI_DenCustomize::BtnClicked_RotateItemL() { DenItemManager::DenItemRotate(true, false); }
void UI_DenCustomize::BtnClicked_RotateItemR() { DenItemManager::DenItemRotate(true, true); }

void UI_DenCustomize::BtnClicked_PutAway() {
  DenItem* item = DenItemManager::denItem();
  // With nothing selected there is no event, no removal and no sound.
  if (!item) return;
  // Pets and other items log different events with different id keys; a pet without info or def is
  // logged with an empty id.
  if (item->IsPet())
    RemoteAnalyticsManager::LogEventWithUUID(
        "den_pet_removed", false,
        {{"den_id", DecoratedDenDefId()}, {"den_pet_id", item->petInfo && item->petInfo->def ? item->petInfo->def->defID : ""}});
  else
    RemoteAnalyticsManager::LogEventWithUUID("den_item_removed", false,
                                             {{"den_id", DecoratedDenDefId()}, {"den_item_id", DecoratedDefIdOf(_targetDenItem.get())}});
  // Removal comes after the logging, which still reads the item's pet info or def.
  DenItemManager::RemoveDenItem(item, true);
  if (itemRemovedSound) CoreAudioManager::PlayUISound(itemRemovedSound.get());
}

void UI_DenCustomize::BtnClicked_DenLockToggle() {
  // Decorating is ended and its state sent before the lock window is asked for. The lock window
  // opens even if there was no decorating window to close.
  ForceCloseDenCustomize();
  KVRTWindowManager::OpenWindow("UI_Window_LockDen", nullptr);
}

// --- replies ---

void UI_DenCustomize::OnDenAccessoryRecycle(DenItemRecycleMessage& /*message*/) { External_PopulateAccessoriesUI(); }

void UI_DenCustomize::OnDenStoreBuy(DenStoreBuyMessage& message) {
  // Failed purchases, those of other users and replies without an item are ignored.
  if (!message.Success || message.Username != UserInfo::Me::UserName() || !message.Item) return;
  const int32_t invId = message.Item->InvId();
  const InventoryType type = message.Item->ItemType;
  // A copy of the list, since RemoveDenItem may change the manager's own list during the loop.
  const std::vector<Engine::Ref<DenItem>> placed = DenItemManager::denItems();
  for (const auto& item : placed) {
    if (!item || !item->denAccessoryInfo || item->denAccessoryInfo->invId != invId) continue;
    const auto* def = dynamic_cast<const PurchasableDef*>(item->denAccDef.get());
    // The inventory id alone is not enough: a placed item with id 12 is removed only if its type
    // also equals that of the bought item 12. An item without a purchasable def stays.
    if (def && SharedUtils::GetInventoryItemType(def) == type) DenItemManager::RemoveDenItem(item.get(), true);
  }
  // The grid is rebuilt after each accepted purchase, whether or not a placed item matched.
  External_PopulateAccessoriesUI();
}
