#include "ui/dens/UI_DenItem.h"

#include <cmath>
#include <string>
#include <utility>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemRecords.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/requests/DenRoomXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/input/TouchManager.h"
#include "ui/inventory/UI_InventoryItem.h"

Engine::MemberTable UI_DenItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_DenItem>("UI_DenItem")
      .Field("modelParent", &UI_DenItem::modelParent)
      .Field("scaleTransform", &UI_DenItem::scaleTransform)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_DenItem);

Engine::MemberTable UI_Btn_DenSelectItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_DenSelectItem>("UI_Btn_DenSelectItem").Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_DenSelectItem);

namespace {

std::string TileDenDefId() {
  DenManager* den = DenManager::instance();
  const auto def = den ? den->denDef() : nullptr;
  return def ? def->defID : std::string();
}

const DenAccessoryDef* TileDenDefOf(const DenAccessoryInfo* record) {
  return record ? dynamic_cast<const DenAccessoryDef*>(record->def.get()) : nullptr;
}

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
  _pageSystemItem = inPageSystemItem;
  denAccessoryInfo = std::move(inInfo);
  inventoryIndex = inIndex;
  Engine::Transform* parent = modelParent ? modelParent.get() : transform();
  _invItem = UI_InventoryItem::Create(denAccessoryInfo, UI_InventoryItem::Mode::Inventory, parent, 0.8f, "", {}, false,
                                      IsNewItem, false);
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    if (button->gameObject()->name() == "btn_DenItem")
      button->onClick.Add([self = Engine::Ref<UI_DenItem>(this)] {
        if (UI_DenItem* tile = self.get()) tile->BtnClicked_Select();
      });
  if (_pageSystemItem) _pageSystemItem->SetItemReady(true);
  if (scaleTransform) scaleTransform->SetActive(true);
  const DenAccessoryDef* def = TileDenDefOf(denAccessoryInfo.get());
  using Type = DenAccessoryDef::EItemType;
  _canDragOut = def && def->itemType != Type::FISH && def->itemType != Type::WALLPAPER && def->itemType != Type::FLOORING;
}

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

void UI_DenItem::OnPress(Engine::Vector2 pointer) {
  if (!_canDragOut || !ProperStateForDragging()) return;
  _pressPosition = pointer;
  SetNotNew();
}

void UI_DenItem::OnDragOut(Engine::Vector2 pointer) {
  if (!_canDragOut || !ProperStateForDragging() || !denAccessoryInfo || DenItemManager::IsPlaced(denAccessoryInfo->invId))
    return;
  const Engine::Vector2 moved = pointer - _pressPosition;
  if (std::fabs(moved.y) < std::fabs(moved.x)) return;
  RemoteAnalyticsManager::LogEventWithUUID("den_item_added", false,
                                           {{"den_id", TileDenDefId()}, {"den_item_id", TileDefIdOf(denAccessoryInfo)}});
  StartSpawn(true);
}

void UI_DenItem::BtnClicked_OnPress() { OnPress(CurrentPointer()); }
void UI_DenItem::BtnClicked_OnDragOut() { OnDragOut(CurrentPointer()); }

void UI_DenItem::StartSpawn(bool drag) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(SpawnDenItemInWorld(Engine::Ref<UI_DenItem>(this), drag));
}

Engine::Routine UI_DenItem::SpawnDenItemInWorld(Engine::Ref<UI_DenItem> self, bool drag) {
  if (UI_InventoryItem* tile = self->_invItem.get()) tile->Loading(true);
  co_yield nullptr;
  if (!self) co_return;
  DenItemManager::External_SpawnDenItemInWorld(self->denAccessoryInfo, drag);
  co_yield nullptr;
  if (!self) co_return;
  if (UI_InventoryItem* tile = self->_invItem.get()) tile->Loading(false);
}

bool UI_DenItem::IsAtMyAnimalLimit() {
  const DenAccessoryDef* def = TileDenDefOf(denAccessoryInfo.get());
  using Kind = DenAccessoryDef::BehaviorType;
  if (!def || def->behaviorType != Kind::MyAvatar || _spawnedInWorld) return false;
  const int32_t limit = GlobalChartData::GetIntWithDefID("65276");
  int32_t count = 0;
  for (const auto& item : DenItemManager::denItems()) {
    auto* den = item ? dynamic_cast<DenAccessoryDef*>(item->denAccDef.get()) : nullptr;
    if (!den || den->behaviorType != Kind::MyAvatar) continue;
    if (++count >= limit) {
      KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("65277", {limit, den->GetLocalizedName()}));
      return true;
    }
  }
  return false;
}

void UI_DenItem::BtnClicked_Select() {
  if (!denAccessoryInfo) return;
  const DenAccessoryDef* def = TileDenDefOf(denAccessoryInfo.get());
  if (Engine::Input::GetKey("left alt")) return;
  if (!LocalPlayerIsMember() && def && def->isMemberOnly() && !_spawnedInWorld) return;
  if (IsAtMyAnimalLimit()) return;
  using Type = DenAccessoryDef::EItemType;
  const bool flooring = def && def->itemType == Type::FLOORING;
  const bool wallpaper = def && def->itemType == Type::WALLPAPER;
  const int32_t invId = denAccessoryInfo->invId;
  if (!_spawnedInWorld && !DenItemManager::IsPlaced(invId)) {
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
  for (const auto& item : DenItemManager::denItems())
    if (item && item->denAccessoryInfo && item->denAccessoryInfo->invId == invId) {
      RemoteAnalyticsManager::LogEventWithUUID("den_item_removed", false,
                                               {{"den_id", TileDenDefId()}, {"den_item_id", TileDefIdOf(denAccessoryInfo)}});
      DenItemManager::RemoveDenItem(item.get(), true);
      break;
    }
  if (DenItemManager::currentFlooring && DenItemManager::currentFlooring->invId == invId) {
    RemoteAnalyticsManager::LogEventWithUUID("den_floor_changed", false,
                                             {{"den_id", TileDenDefId()}, {"old_floor_id", TileDefIdOf(denAccessoryInfo)}, {"new_floor_id", "-1"}});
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
  _denRoomItemInfo = std::dynamic_pointer_cast<DenRoomItemInfo>(inInfo);
  _pageSystemItem = inPageSystemItem;
  if (!_denRoomItemInfo) return;
  UI_InventoryItem::Create(_denRoomItemInfo, UI_InventoryItem::Mode::Inventory, transform(), 0.85f, "", {},
                           _denRoomItemInfo->invId == UserInfo::Me::ActiveDenRoomInvId, false, false);
}

void UI_Btn_DenSelectItem::BtnClicked_DenSelectedItem() {
  if (!_denRoomItemInfo || _denRoomItemInfo->invId == UserInfo::Me::ActiveDenRoomInvId) return;
  SetDenState();
}

void UI_Btn_DenSelectItem::SetDenState() {
  if (!_denRoomItemInfo) return;
  if (DenItemManager::HasPetChanges()) DenItemManager::IgnoreNextPetChange = true;
  DenItemManager::SendDenState();
  DenItemManager::ClearAllDenItems(false);
  DenRoomXtHandler::RequestChangeDen(_denRoomItemInfo->invId);
  RemoteAnalyticsManager::LogEventWithUUID(
      "den_switched", false,
      {{"old_den_id", TileDenDefId()}, {"new_den_id", _denRoomItemInfo->def ? _denRoomItemInfo->def->defID : ""}});
}
