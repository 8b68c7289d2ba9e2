/*
 * Runs the tiles of the den decorating drawers: den items, den rooms, songs and pets, along with a
 * few choice buttons for generators, themes and epic dens. A tile's Setup takes an inventory
 * record, builds the shared inventory tile under itself and then reports its page item as ready; a
 * tap goes on to the den item manager, a room request or the drawer's own click handler. The room
 * and pet drawers poll a shared open flag each update and build or clear their page of tiles when
 * it changes. Placement is not stored by the tiles: the item and pet tiles have their marking
 * refreshed from the den item manager on update, so it follows changes made elsewhere.
 */
#include "ui/dens/UI_DenItem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "economy/ExpeditionManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/requests/DenRoomXtHandler.h"
#include "ui/dens/DenChoiceButtons.h"
#include "ui/dens/DenDrawerWindows.h"
#include "ui/dens/UI_DenMusicItem.h"
#include "ui/dens/UI_DenPet.h"
#include "ui/dens/UI_Window_EcoScore.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/input/TouchManager.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

Engine::MemberTable UI_DenItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_DenItem>("UI_DenItem")
      .Field("modelParent", &UI_DenItem::modelParent)
      .Field("scaleTransform", &UI_DenItem::scaleTransform)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_DenItem);

// The table is empty because this tile has no template references; Setup finds its button by
// object name instead.
Engine::MemberTable UI_Btn_DenSelectItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_DenSelectItem>("UI_Btn_DenSelectItem").Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_DenSelectItem);

namespace {

// The shared item tile of a song or pet drawer tile: scale 0.85, not current, its icon 220 x 220
// at `at` and the tile's button tweening the icon.
UI_InventoryItem* DrawerItemTile(const std::shared_ptr<PurchasedItemInfo>& record, Engine::Transform* parent, bool isNew,
                                 Engine::UIButton* button, const Engine::Vector3& at) {
  UI_InventoryItem* tile =
      UI_InventoryItem::Create(record, UI_InventoryItem::Mode::Inventory, parent, 0.85f, "", {}, false, isNew, false);
  // Both callers return on null before they call SetItemReady, so a tile that could not be built
  // never reports its page item as ready.
  if (!tile) return nullptr;
  if (Engine::UITexture* icon = tile->iconItem.get()) {
    if (button) button->tweenTarget = icon->gameObject();
    icon->width = 220;
    icon->height = 220;
    icon->transform()->SetLocalPosition(at);
  }
  return tile;
}

// Gives the def id of the current den for the analytics events, or an empty string while there is
// no den manager or no den def.
std::string TileDenDefId() {
  DenManager* den = DenManager::instance();
  const auto def = den ? den->denDef() : nullptr;
  return def ? def->defID : std::string();
}

// Gives null for a missing record, a record without a def and a def of another kind, so callers
// need only one check.
const DenAccessoryDef* TileDenDefOf(const DenAccessoryInfo* record) {
  return record ? dynamic_cast<const DenAccessoryDef*>(record->def.get()) : nullptr;
}

// "-1" stands for "nothing there" in the events: with no flooring laid, the old floor id is logged
// as "-1".
std::string TileDefIdOf(const std::shared_ptr<DenAccessoryInfo>& record) {
  return record && record->def ? record->def->defID : std::string("-1");
}

// The avatar exists and moves freely in the world.
bool ProperStateForDragging() {
  Avatar_Local* avatar = Avatar_Local::instance();
  const Actor_Mover_World* mover = avatar ? avatar->Mover() : nullptr;
  return mover && mover->State() == ActorMoverState::MoveInWorld;
}

bool LocalPlayerIsMember() {
  const auto me = UserInfo::Me::User();
  return me && me->isMember();
}

// Falls back to the zero vector when there is no touch manager.
Engine::Vector2 CurrentPointer() {
  TouchManager* touch = TouchManager::instance();
  return touch ? touch->CurrentTouchPos() : Engine::Vector2{};
}

}  // namespace

// --- den item tile ---

void UI_DenItem::Setup(std::shared_ptr<DenAccessoryInfo> inInfo, int32_t inIndex, UI_PageSystemItem* inPageSystemItem) {
  if (!inInfo) {
    Dbg::LogError("inInfo is NULL for: " + gameObject()->name());
    return;
  }
  // The fields are set before the button is bound, since BtnClicked_Select and MUpdate do nothing
  // until denAccessoryInfo is there.
  _pageSystemItem = inPageSystemItem;
  denAccessoryInfo = std::move(inInfo);
  inventoryIndex = inIndex;
  // Without a modelParent in the template the tile's own transform carries the inventory tile.
  Engine::Transform* parent = modelParent ? modelParent.get() : transform();
  _invItem = UI_InventoryItem::Create(denAccessoryInfo, UI_InventoryItem::Mode::Inventory, parent, 0.8f, "", {}, false,
                                      IsNewItem, false);
  // The button is found by its object name, inactive children included, so renaming "btn_DenItem"
  // in the template leaves the tile without a tap. The handler holds a Ref and checks it, because
  // the tile may be gone when the click arrives.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    if (button->gameObject()->name() == "btn_DenItem")
      button->onClick.Add([self = Engine::Ref<UI_DenItem>(this)] {
        if (UI_DenItem* tile = self.get()) tile->BtnClicked_Select();
      });
  if (_pageSystemItem) _pageSystemItem->SetItemReady(true);
  if (scaleTransform) scaleTransform->SetActive(true);
  const DenAccessoryDef* def = TileDenDefOf(denAccessoryInfo.get());
  using Type = DenAccessoryDef::EItemType;
  // Fish, wallpaper and flooring can't be dragged into the den and are placed by a tap only. A
  // record without a den item def can't be dragged either.
  _canDragOut = def && def->itemType != Type::FISH && def->itemType != Type::WALLPAPER && def->itemType != Type::FLOORING;
}

// Works out again on each update whether the item is in use, so the mark also follows removals and
// resets made outside this tile. Wallpaper and flooring are not looked up by IsPlaced alone: they
// are compared by inventory id with the current ones. SetCurrent is called only when the state
// differs from what the tile shows.
void UI_DenItem::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!denAccessoryInfo) return;
  const int32_t invId = denAccessoryInfo->invId;
  _spawnedInWorld = DenItemManager::IsPlaced(invId) ||
                    (DenItemManager::currentFlooring && DenItemManager::currentFlooring->invId == invId) ||
                    (DenItemManager::currentWallpaper && DenItemManager::currentWallpaper->invId == invId);
  if (UI_InventoryItem* tile = _invItem.get())
    if (tile->IsCurrent() != _spawnedInWorld) tile->SetCurrent(_spawnedInWorld);
}

// Remembers where the press began, which OnDragOut needs to tell the direction of the drag. It
// must therefore run before OnDragOut, and both apply the same two conditions.
void UI_DenItem::OnPress(Engine::Vector2 pointer) {
  if (!_canDragOut || !ProperStateForDragging()) return;
  _pressPosition = pointer;
  SetNotNew();
}

void UI_DenItem::OnDragOut(Engine::Vector2 pointer) {
  // An item that is already placed can't be dragged out a second time. This asks the manager
  // directly, since _spawnedInWorld is only as fresh as the last update.
  if (!_canDragOut || !ProperStateForDragging() || !denAccessoryInfo || DenItemManager::IsPlaced(denAccessoryInfo->invId))
    return;
  const Engine::Vector2 moved = pointer - _pressPosition;
  // A mostly sideways drag is not taken as pulling the item out. A move of (30, 10) stops here,
  // while (10, 30) and an even (20, 20) go on to spawn the item.
  if (std::fabs(moved.y) < std::fabs(moved.x)) return;
  RemoteAnalyticsManager::LogEventWithUUID("den_item_added", false,
                                           {{"den_id", TileDenDefId()}, {"den_item_id", TileDefIdOf(denAccessoryInfo)}});
  StartSpawn(true);
}

void UI_DenItem::BtnClicked_OnPress() { OnPress(CurrentPointer()); }
void UI_DenItem::BtnClicked_OnDragOut() { OnDragOut(CurrentPointer()); }

// The coroutine is started on the shared GCR runner, not on the tile, so it is handed a Ref to
// notice when the tile goes away. Without a runner nothing is spawned.
void UI_DenItem::StartSpawn(bool drag) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(SpawnDenItemInWorld(Engine::Ref<UI_DenItem>(this), drag));
}

// Shows the loading mark, yields once so that it can appear, asks the manager to spawn the item,
// and yields again before taking the mark off. The Ref is checked after each yield because the
// tile may have been destroyed in between; if that happens at the first yield, the item is not
// spawned.
Engine::Routine UI_DenItem::SpawnDenItemInWorld(Engine::Ref<UI_DenItem> self, bool drag) {
  if (UI_InventoryItem* tile = self->_invItem.get()) tile->Loading(true);
  co_yield nullptr;
  if (!self) co_return;
  DenItemManager::External_SpawnDenItemInWorld(self->denAccessoryInfo, drag);
  co_yield nullptr;
  if (!self) co_return;
  if (UI_InventoryItem* tile = self->_invItem.get()) tile->Loading(false);
}

// Tells whether placing this item would go over the limit for items of behavior type MyAvatar, and
// queues the popup if so. Items of other types and items already in the den pass at once, so a
// placed one can still be taken out.
bool UI_DenItem::IsAtMyAnimalLimit() {
  const DenAccessoryDef* def = TileDenDefOf(denAccessoryInfo.get());
  using Kind = DenAccessoryDef::BehaviorType;
  if (!def || def->behaviorType != Kind::MyAvatar || _spawnedInWorld) return false;
  const int32_t limit = GlobalChartData::GetIntWithDefID("65276");
  int32_t count = 0;
  for (const auto& item : DenItemManager::denItems()) {
    auto* den = item ? dynamic_cast<DenAccessoryDef*>(item->denAccDef.get()) : nullptr;
    if (!den || den->behaviorType != Kind::MyAvatar) continue;
    // The count stops as soon as it reaches the limit. With a limit of 2 and one such item placed,
    // the count ends at 1 and the tap goes on; with two placed, the second makes it 2 and the tap
    // is refused.
    if (++count >= limit) {
      KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("65277", {limit, den->GetLocalizedName()}));
      return true;
    }
  }
  return false;
}

// A tap toggles the item: one that is not in the den is spawned, one that is there is taken out.
// The checks before that can refuse the tap without logging an event.
void UI_DenItem::BtnClicked_Select() {
  if (!denAccessoryInfo) return;
  const DenAccessoryDef* def = TileDenDefOf(denAccessoryInfo.get());
  if (Engine::Input::GetKey("left alt")) return;
  // A player who is not a member can't place a member-only item, but can still take out one that
  // is already in the den.
  if (!LocalPlayerIsMember() && def && def->isMemberOnly() && !_spawnedInWorld) return;
  if (IsAtMyAnimalLimit()) return;
  using Type = DenAccessoryDef::EItemType;
  const bool flooring = def && def->itemType == Type::FLOORING;
  const bool wallpaper = def && def->itemType == Type::WALLPAPER;
  const int32_t invId = denAccessoryInfo->invId;
  // Both the state of the last update and the manager's current answer must say "not placed".
  // Flooring and wallpaper are covered by the first, an item placed since the last update by the
  // second.
  if (!_spawnedInWorld && !DenItemManager::IsPlaced(invId)) {
    // The event is logged before the spawn starts, while currentFlooring and currentWallpaper
    // still hold the old one. With no old flooring, the old id is "-1".
    if (flooring)
      RemoteAnalyticsManager::LogEventWithUUID("den_floor_changed", false,
                                               {{"den_id", TileDenDefId()}, {"old_floor_id", TileDefIdOf(DenItemManager::currentFlooring)},
                                                {"new_floor_id", TileDefIdOf(denAccessoryInfo)}});
    else if (wallpaper)
      RemoteAnalyticsManager::LogEventWithUUID(
          "den_wallpaper_changed", false,
          {{"den_id", TileDenDefId()}, {"old_wallpaper_id", TileDefIdOf(DenItemManager::currentWallpaper)},
           {"new_wallpaper_id", TileDefIdOf(denAccessoryInfo)}});
    else
      RemoteAnalyticsManager::LogEventWithUUID("den_item_added", false,
                                               {{"den_id", TileDenDefId()}, {"den_item_id", TileDefIdOf(denAccessoryInfo)}});
    StartSpawn(false);
    return;
  }
  // From here on the item is in use. Its inventory id is looked for among the placed items, then
  // as the current flooring, then as the current wallpaper, and each match is undone in its own
  // way.
  for (const auto& item : DenItemManager::denItems())
    if (item && item->denAccessoryInfo && item->denAccessoryInfo->invId == invId) {
      RemoteAnalyticsManager::LogEventWithUUID("den_item_removed", false,
                                               {{"den_id", TileDenDefId()}, {"den_item_id", TileDefIdOf(denAccessoryInfo)}});
      DenItemManager::RemoveDenItem(item.get(), true);
      // Leaving the loop right after the removal avoids walking on through a list that the removal
      // may have changed.
      break;
    }
  if (DenItemManager::currentFlooring && DenItemManager::currentFlooring->invId == invId) {
    RemoteAnalyticsManager::LogEventWithUUID("den_floor_changed", false,
                                             {{"den_id", TileDenDefId()}, {"old_floor_id", TileDefIdOf(denAccessoryInfo)}, {"new_floor_id", "-1"}});
    // Flooring has no placed object to remove, so taking it out means reverting it; the event
    // gives "-1" as the new floor. Wallpaper is handled the same way below.
    DenItemManager::RevertFlooring(true);
  }
  if (DenItemManager::currentWallpaper && DenItemManager::currentWallpaper->invId == invId) {
    RemoteAnalyticsManager::LogEventWithUUID(
        "den_wallpaper_changed", false,
        {{"den_id", TileDenDefId()}, {"old_wallpaper_id", TileDefIdOf(denAccessoryInfo)}, {"new_wallpaper_id", "-1"}});
    DenItemManager::RevertWallpaper(true);
  }
}

// --- den room tile ---

void UI_Btn_DenSelectItem::Setup(std::shared_ptr<PurchasedItemInfo> inInfo, UI_PageSystemItem* inPageSystemItem) {
  // The cast gives null for a record that is not a den room. Setup then stops before the button is
  // bound, and the page item is not reported as ready.
  _denRoomItemInfo = std::dynamic_pointer_cast<DenRoomItemInfo>(inInfo);
  _pageSystemItem = inPageSystemItem;
  if (!_denRoomItemInfo) return;
  const auto& newRooms = UI_HUD::newDenInfos;
  // The tile is marked current when its inventory id is that of the active den room. It counts as
  // new when this very record is in the HUD's list, as the search compares pointers and not ids.
  _invItem = UI_InventoryItem::Create(_denRoomItemInfo, UI_InventoryItem::Mode::Inventory, transform(), 0.85f, "", {},
                                      _denRoomItemInfo->invId == UserInfo::Me::ActiveDenRoomInvId,
                                      std::find(newRooms.begin(), newRooms.end(), _denRoomItemInfo) != newRooms.end(),
                                      false);
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    if (button->gameObject()->name() == "btn_DenRoom")
      button->onClick.Add([self = Engine::Ref<UI_Btn_DenSelectItem>(this)] {
        if (UI_Btn_DenSelectItem* tile = self.get()) tile->BtnClicked_DenSelectedItem();
      });
  if (_pageSystemItem) _pageSystemItem->SetItemReady(true);
}

void UI_Btn_DenSelectItem::BtnClicked_DenSelectedItem() {
  // Tapping the room the player is already in does nothing, so no den state is sent and no change
  // is requested.
  if (!_denRoomItemInfo || _denRoomItemInfo->invId == UserInfo::Me::ActiveDenRoomInvId) return;
  SetDenState();
}

// Switches to this tile's den room. The order matters: the pending edits are sent while the old
// den's items are still there, then the items are cleared, and only then is the new room
// requested. Clearing first would leave the send without the items it is about.
void UI_Btn_DenSelectItem::SetDenState() {
  if (!_denRoomItemInfo) return;
  // This must be asked before SendDenState, while the pet changes are still pending.
  if (DenItemManager::HasPetChanges()) DenItemManager::IgnoreNextPetChange = true;
  DenItemManager::SendDenState();
  DenItemManager::ClearAllDenItems(false);
  DenRoomXtHandler::RequestChangeDen(_denRoomItemInfo->invId);
  RemoteAnalyticsManager::LogEventWithUUID(
      "den_switched", false,
      {{"old_den_id", TileDenDefId()}, {"new_den_id", _denRoomItemInfo->def ? _denRoomItemInfo->def->defID : ""}});
  // The "new" badge is hidden on the tile directly, without waiting for the drawer to be rebuilt.
  if (UI_InventoryItem* tile = _invItem.get())
    if (tile->groupNewInventoryItem) tile->groupNewInventoryItem->SetActive(false);
}

// --- den music tiles ---

Engine::MemberTable UI_DenMusicItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_DenMusicItem>("UI_DenMusicItem")
      .Field("itemButton", &UI_DenMusicItem::itemButton)
      .Field("groupRemoveFromPlaylist", &UI_DenMusicItem::groupRemoveFromPlaylist)
      .Field("groupAddToPlaylist", &UI_DenMusicItem::groupAddToPlaylist)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_DenMusicItem);

Engine::MemberTable UI_DenMusic::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_DenMusic>("UI_DenMusic")
      .Field("musicItemGrid", &UI_DenMusic::musicItemGrid)
      .Field("musicItemTemplate", &UI_DenMusic::musicItemTemplate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_DenMusic);

// Gives null when the tile has no song record or the record's def is not an audio def;
// ClickedMusic reports that as "-1".
DenAudioDef* UI_DenMusicItem::denAudioDef() const {
  return denAudioInfo ? dynamic_cast<DenAudioDef*>(denAudioInfo->def.get()) : nullptr;
}

void UI_DenMusicItem::Setup(std::shared_ptr<PurchasedItemInfo> inInfo, UI_PageSystemItem* inPageSystemItem) {
  if (!inInfo) {
    Dbg::LogError("inPurchasedItemInfo is NULL for UI_DenMusicItem");
    return;
  }
  _pageSystemItem = inPageSystemItem;
  purchasedItemInfo = inInfo;
  denAudioInfo = std::dynamic_pointer_cast<DenAudioItemInfo>(inInfo);
  if (!denAudioInfo) {
    Dbg::LogError("DenAudioItemInfo is NULL for UI_DenMusicItem");
    return;
  }
  const auto& newSongs = UI_HUD::newDenAudioInfos;
  // As with den rooms, a song is new when the same record object is in the HUD's list.
  IsNewItem = std::find(newSongs.begin(), newSongs.end(), denAudioInfo) != newSongs.end();
  _invItem = DrawerItemTile(purchasedItemInfo, transform(), IsNewItem, itemButton.get(), _localPos);
  if (!_invItem) return;
  if (_pageSystemItem) _pageSystemItem->SetItemReady(true);
}

void UI_DenMusicItem::OnMusicClicked() {
  // A tap is passed on only while the music drawer is open; otherwise it is logged as an error and
  // the selection stays as it is.
  if (!UI_Window_DenMusic::window.open) {
    Dbg::LogError("denMusicWindow is NULL");
    return;
  }
  UI_Window_DenMusic::ClickedMusic(this);
}

// Keeps at most one song tile selected through the shared selectedTile. Selecting B while A is
// selected first calls A's SetSelected(false), which turns A's background white and empties
// selectedTile, and then B takes its place. The inner call passes false, so it goes no deeper.
void UI_DenMusicItem::SetSelected(bool value) {
  if (value)
    if (UI_DenMusicItem* previous = UI_Window_DenMusic::selectedTile.get(); previous && previous != this)
      previous->SetSelected(false);
  _selected = value;
  if (value) UI_Window_DenMusic::selectedTile = this;
  else if (UI_Window_DenMusic::selectedTile.get() == this) UI_Window_DenMusic::selectedTile = nullptr;
  if (UI_InventoryItem* tile = _invItem.get())
    if (Engine::UISprite* background = tile->BG()) background->color = value ? _selectedColor : Engine::Color::white();
}

void UI_DenMusic::MAwake() {
  ManagedBehaviour::MAwake();
  _instance = this;
}

void UI_DenMusic::MStart() {
  ManagedBehaviour::MStart();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(RepositionGrid(Engine::Ref<UI_DenMusic>(this)));
}

Engine::Routine UI_DenMusic::RepositionGrid(Engine::Ref<UI_DenMusic> self) {
  // The grid is laid out at the end of the frame, so tiles added to it during the frame are
  // included. The Ref is checked because the drawer may be gone by then.
  co_yield Engine::WaitForEndOfFrame{};
  if (!self) co_return;
  if (Engine::UIGrid* grid = self->musicItemGrid.get()) grid->Reposition();
}

void UI_DenMusic::MOnDisable() {
  // The shared pointer is cleared only if it still points here, so a newer instance that has taken
  // over is not dropped by the old one going away. MOnDestroy does the same.
  if (_instance.get() == this) _instance = nullptr;
  ManagedBehaviour::MOnDisable();
}

void UI_DenMusic::MOnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
  ManagedBehaviour::MOnDestroy();
}

// --- choice buttons ---

Engine::MemberTable UI_EcoGeneratorItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_EcoGeneratorItem>("UI_EcoGeneratorItem")
      .Field("textureIcon", &UI_EcoGeneratorItem::textureIcon)
      .Field("labelQuantity", &UI_EcoGeneratorItem::labelQuantity)
      .Field("labelOutput", &UI_EcoGeneratorItem::labelOutput)
      .Field("groupOn", &UI_EcoGeneratorItem::groupOn)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_EcoGeneratorItem);

Engine::MemberTable UI_Btn_DenThemeSelection::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_DenThemeSelection>("UI_Btn_DenThemeSelection")
      .Field("theme", &UI_Btn_DenThemeSelection::theme)
      .Field("groupSelected", &UI_Btn_DenThemeSelection::groupSelected)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_DenThemeSelection);

Engine::MemberTable UI_Btn_EpicDenSelection::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_EpicDenSelection>("UI_Btn_EpicDenSelection")
      .Field("uiLabel", &UI_Btn_EpicDenSelection::uiLabel)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_EpicDenSelection);

// Fills the tile with the count and output of one kind of generator. The "on" group shows only for
// an output above 0, so owning generators that yield nothing leaves it off. An empty icon id
// leaves the texture as it is.
void UI_EcoGeneratorItem::Setup(const std::string& denAccessoryDefID) {
  _denAccessoryDefID = denAccessoryDefID;
  const int32_t quantity = DenManager::GetEcoGeneratorCount(denAccessoryDefID);
  const int32_t output = DenManager::GetEcoGeneratorOutput(denAccessoryDefID);
  if (Engine::UILabel* label = labelQuantity.get()) label->text = SharedUtils::FormatNumber(quantity);
  if (Engine::UILabel* label = labelOutput.get()) label->text = SharedUtils::FormatNumber(output);
  if (Engine::GameObject* on = groupOn.get()) on->SetActive(output > 0);
  const std::string icon = UI_Window_EcoScore::GetGeneratorIconWithDenAccessoryDefID(denAccessoryDefID);
  if (textureIcon && !icon.empty())
    SharedUtils::SetIconUsingImageDefID(icon, textureIcon.get(), SharedUtils::EImageQuality::High, nullptr, false, true,
                                        true);
}

void UI_EcoGeneratorItem::BtnClicked() {
  if (UI_Window_EcoScore::exists) UI_Window_EcoScore::OpenAndSetGeneratorDetail(_denAccessoryDefID);
}

void UI_Btn_DenThemeSelection::OnClick() {
  // The choice is passed on only while the theme selection step of the first player experience is
  // open.
  if (UI_Window_FirstPlayerExperience::exists && UI_Window_FirstPlayerExperience_DenThemeSelection::IsOpen)
    UI_Window_FirstPlayerExperience_DenThemeSelection::SetTheme(theme);
}

void UI_Btn_DenThemeSelection::SetSelected(bool selected) {
  if (Engine::GameObject* group = groupSelected.get()) group->SetActive(selected);
}

void UI_Btn_EpicDenSelection::Setup(const std::string& denOwnerName) {
  if (Engine::UILabel* label = uiLabel.get()) label->text = denOwnerName;
}

void UI_Btn_EpicDenSelection::BtnClicked() {
  // The label's text is also the argument: the name shown on the button is the one that is loaded.
  // Any change to how the label is worded would change which den is asked for.
  const std::string name = uiLabel ? uiLabel->text : std::string();
  if (name.empty()) {
    Dbg::LogError("Button string is empty");
    return;
  }
  RoomManager::LoadEpicDenLevel(name);
}

// --- the music drawer's taps ---

Engine::Ref<UI_DenMusicItem> UI_Window_DenMusic::selectedTile;

void UI_Window_DenMusic::ClickedMusic(UI_DenMusicItem* tile) {
  if (!tile) return;
  // The old song must be read before SetSelected, which replaces selectedTile.
  const DenAudioDef* before = selectedTile ? selectedTile->denAudioDef() : nullptr;
  const DenAudioDef* after = tile->denAudioDef();
  // Tapping the selected song again logs nothing, though the tile is still set as selected. The
  // first choice with nothing selected logs "-1" as the old song.
  if (before != after)
    RemoteAnalyticsManager::LogEventWithUUID(
        "den_music_changed", false,
        {{"den_id", TileDenDefId()}, {"old_music_id", before ? before->defID : std::string("-1")},
         {"new_music_id", after ? after->defID : std::string("-1")}});
  tile->SetSelected(true);
}

// --- the den room drawer ---

Engine::MemberTable UI_Window_DenSelection::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_DenSelection>("UI_Window_DenSelection")
      .Field("groupDenRooms", &UI_Window_DenSelection::groupDenRooms)
      .Field("pageSystemParent", &UI_Window_DenSelection::pageSystemParent)
      .Field("denRoomTemplate", &UI_Window_DenSelection::denRoomTemplate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_DenSelection);

// Copies only the template references. The page system and the listed flag start fresh, so a copy
// builds its own page and does not share the tiles of the one it was made from.
UI_Window_DenSelection::UI_Window_DenSelection(const UI_Window_DenSelection& other)
    : ManagedBehaviour(other),
      groupDenRooms(other.groupDenRooms),
      pageSystemParent(other.pageSystemParent),
      denRoomTemplate(other.denRoomTemplate) {}

UI_Window_DenSelection::~UI_Window_DenSelection() = default;

// Closes the drawer and resets _listed with it, so that MUpdate sees the next opening as a change
// and lists the rooms again.
void UI_Window_DenSelection::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  window.Close();
  _listed = false;
  if (_pageSystemInfo) _pageSystemInfo->ClearAccessories();
  if (groupDenRooms) groupDenRooms->SetActive(false);
}

void UI_Window_DenSelection::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Work is done only when the open flag differs from what is listed. While the drawer stays open,
  // this method does not read the player's rooms again.
  if (window.open == _listed) return;
  // Set before the template check, so a missing template or grid is logged once for each opening
  // and not on every update.
  _listed = window.open;
  if (groupDenRooms) groupDenRooms->SetActive(_listed);
  if (!_listed) {
    if (_pageSystemInfo) _pageSystemInfo->ClearAccessories();
    return;
  }
  const auto me = UserInfo::Me::User();
  const std::vector<std::shared_ptr<DenRoomItemInfo>> rooms =
      me ? me->denRooms() : std::vector<std::shared_ptr<DenRoomItemInfo>>{};
  if (!denRoomTemplate || !pageSystemParent) {
    Dbg::LogError("UI_Window_DenSelection: no den room template or grid");
    return;
  }
  // The page system is created at the first opening and used again at later ones; closing only
  // clears its tiles.
  if (!_pageSystemInfo) _pageSystemInfo = std::make_shared<PageSystemInfo>();
  _pageSystemInfo->pageSystemParent = pageSystemParent;
  _pageSystemInfo->tileTemplate = denRoomTemplate;
  _pageSystemInfo->denSelectionWindow = gameObject()->GetComponentInParent<KVRTWindow>();
  PageSystemInfo::CreatePageSystem(_pageSystemInfo, rooms);
  DBG_LOG("#Den# Den room drawer of " + Invariant::ToString(static_cast<int32_t>(rooms.size())) + " den rooms");
}

// --- den pet tile ---

Engine::MemberTable UI_DenPet::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_DenPet>("UI_DenPet").Field("itemButton", &UI_DenPet::itemButton).Build();
}
KVRT_BUNDLE_COMPONENT(UI_DenPet);

void UI_DenPet::Setup(std::shared_ptr<PurchasedItemInfo> inInfo, UI_PageSystemItem* inPageSystemItem) {
  if (!inInfo) {
    Dbg::LogError("inPurchasedItemInfo is NULL for UI_DenPet");
    return;
  }
  _pageSystemItem = inPageSystemItem;
  purchasedItemInfo = inInfo;
  petInfo = std::dynamic_pointer_cast<PetInfo>(inInfo);
  if (!petInfo) {
    Dbg::LogError("PetInfo is NULL for UI_DenPet");
    return;
  }
  // A pet whose def is not an avatar def gets no tile, no button and no ready report.
  petDef = std::dynamic_pointer_cast<AvatarDef>(petInfo->def);
  if (!petDef) {
    Dbg::LogError("AvatarDef is NULL for UI_DenPet");
    return;
  }
  _invItem = DrawerItemTile(purchasedItemInfo, transform(), false, itemButton.get(), _localPos);
  UI_InventoryItem* tile = _invItem.get();
  if (!tile) return;
  // The shared tile's name label is overwritten with the pet's own name text.
  if (tile->labelItemName) tile->labelItemName->text = petInfo->LocalizedNameText();
  if (itemButton)
    itemButton->onClick.Add([self = Engine::Ref<UI_DenPet>(this)] {
      if (UI_DenPet* pet = self.get()) pet->BtnClicked_Pet();
    });
  if (_pageSystemItem) _pageSystemItem->SetItemReady(true);
}

void UI_DenPet::BtnClicked_Pet() { UI_Window_DenPets::ClickedPet(this); }

// Unlike the song tiles there is no shared selection, as several pets can be in the den at once.
// The window calls this on each update, so it only sets the color and has no other effect.
void UI_DenPet::SetSelected(bool value) {
  _selected = value;
  if (UI_InventoryItem* tile = _invItem.get())
    if (Engine::UISprite* background = tile->BG())
      background->color = value ? _selectedColor : Engine::Color(255.0f / 255.0f, 237.0f / 255.0f, 204.0f / 255.0f, 1.0f);
}

// --- the pets drawer ---

Engine::MemberTable UI_Window_DenPets::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_DenPets>("UI_Window_DenPets")
      .Field("groupPets", &UI_Window_DenPets::groupPets)
      .Field("pageSystemParent", &UI_Window_DenPets::pageSystemParent)
      .Field("petTemplate", &UI_Window_DenPets::petTemplate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_DenPets);

UI_Window_DenPets::UI_Window_DenPets(const UI_Window_DenPets& other)
    : ManagedBehaviour(other),
      groupPets(other.groupPets),
      pageSystemParent(other.pageSystemParent),
      petTemplate(other.petTemplate) {}

UI_Window_DenPets::~UI_Window_DenPets() = default;

void UI_Window_DenPets::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  window.Close();
  _listed = false;
  if (_pageSystemInfo) _pageSystemInfo->ClearAccessories();
  if (groupPets) groupPets->SetActive(false);
}

void UI_Window_DenPets::MUpdate() {
  ManagedBehaviour::MUpdate();
  // The page is built or cleared only when the open flag changes; the marking of tiles further
  // down runs on each update while the drawer is listed.
  if (window.open != _listed) {
    _listed = window.open;
    if (groupPets) groupPets->SetActive(_listed);
    if (!_listed) {
      if (_pageSystemInfo) _pageSystemInfo->ClearAccessories();
      return;
    }
    if (!petTemplate || !pageSystemParent) {
      Dbg::LogError("UI_Window_DenPets: no pet template or grid");
      return;
    }
    const auto me = UserInfo::Me::User();
    std::vector<std::shared_ptr<PetInfo>> pets;
    if (me) {
      const auto primary = me->CurrentPetInfoPrimary();
      const auto secondary = me->CurrentPetInfoSecondary();
      for (const auto& pet : me->Pets())
        if (pet && pet != primary && pet != secondary) pets.push_back(pet);
    }
    if (!_pageSystemInfo) _pageSystemInfo = std::make_shared<PageSystemInfo>();
    _pageSystemInfo->pageSystemParent = pageSystemParent;
    _pageSystemInfo->tileTemplate = petTemplate;
    _pageSystemInfo->denPetsWindow = gameObject()->GetComponentInParent<KVRTWindow>();
    PageSystemInfo::CreatePageSystem(_pageSystemInfo, pets, petTemplate.get(), true, 0);
    DBG_LOG("#Den# Pets drawer of " + Invariant::ToString(static_cast<int32_t>(pets.size())) + " pets");
  }
  if (!_listed || !pageSystemParent) return;
  DenItemManager* manager = DenItemManager::instance();
  // A tile's selected look means "this pet is in the den now". It is read from the manager each
  // time, so a tap need not set it and a pet removed some other way loses it too. Without a
  // manager no pet is shown as selected.
  for (UI_DenPet* tile : pageSystemParent->gameObject()->GetComponentsInChildren<UI_DenPet>(true))
    if (tile->petInfo) tile->SetSelected(manager && manager->PetExistsInWorld(tile->petInfo->invId));
}

// Toggles a pet in the den. A pet on an expedition only brings up its popup, a pet in the den is
// removed, and another is spawned if there is room; when there is none, the tap ends without an
// event.
void UI_Window_DenPets::ClickedPet(UI_DenPet* tile) {
  if (!tile || !tile->petInfo) return;
  // This holds its own reference to the record, so the pet stays valid through the calls below
  // even if the tile goes away.
  const std::shared_ptr<PetInfo> pet = tile->petInfo;
  // Recorded before the checks, so it also names a pet whose tap was turned down.
  tappedPetInvId = pet->invId;
  if (pet->isOnExpedition()) {
    ExpeditionManager::ShowPetOnExpeditionPopup(pet);
    return;
  }
  DenItemManager* manager = DenItemManager::instance();
  if (!manager) {
    Dbg::LogError("DenItemManager is NULL for UI_Window_DenPets");
    return;
  }
  const RemoteAnalyticsManager::Parameters event = {{"den_id", TileDenDefId()},
                                                    {"den_pet_id", pet->def ? pet->def->defID : std::string()}};
  if (manager->PetExistsInWorld(pet->invId)) {
    RemoteAnalyticsManager::LogEventWithUUID("den_pet_removed", false, event);
    manager->RemovePetFromWorld(pet->invId);
    return;
  }
  if (!manager->RoomForPet()) return;
  RemoteAnalyticsManager::LogEventWithUUID("den_pet_added", false, event);
  DenItemManager::External_SpawnDenItemInWorld(pet, false);
}
