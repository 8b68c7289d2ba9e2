/*
 * Turns hot-spot states into items standing in the den, and presses on owned items into server
 * requests. A state message replaces the stored states, clears the items at the locations it names
 * and starts one spawn routine per resolved def; each routine waits for its data object, empties
 * the spawn point, then builds the item and adds it to the shared item list. Taking an item off
 * changes the den at once, while placing one only sends a request and relies on the next state
 * message to show it.
 */
#include "dens/HotSpotManager.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/defs/DenDefs.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/HotSpotItem.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "model/ItemRecords.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "net/requests/DenRoomXtHandler.h"
#include "world/Interactable.h"

Engine::MemberTable HotSpotManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<HotSpotManager>("HotSpotManager")
      .Field("hotSpotLocations", &HotSpotManager::hotSpotLocations)
      .Field("isHotSpotCustomizationDen", &HotSpotManager::isHotSpotCustomizationDen)
      .Field("defaultWallpaperDefID", &HotSpotManager::defaultWallpaperDefID)
      .Field("defaultFlooringDefID", &HotSpotManager::defaultFlooringDefID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HotSpotManager);

void HotSpotManager::OnHotSpotState_External(DenHotspotStateMessage& message) { OnHotSpotState(message.States); }

// Null entries are skipped and the first match wins, so when two locations share a def id the
// later one is never returned.
HotSpotLocation* HotSpotManager::GetHotSpotLocation(const std::string& locationDefId) const {
  for (const auto& location : hotSpotLocations)
    if (location && location->hotSpotLocationDefID == locationDefId) return location.get();
  return nullptr;
}

void HotSpotManager::OnHotSpotState(const std::vector<HotspotLocationState>& states) {
  locationStates = states;
  // Walks backwards because erasing shifts only entries already visited: with three items, erasing
  // index 1 moves the old index 2 down to 1, and the loop goes on to index 0.
  for (size_t i = hotSpotItems.size(); i-- > 0;) {
    HotSpotItem* item = hotSpotItems[i].get();
    if (!item) {
      hotSpotItems.erase(hotSpotItems.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const HotSpotLocation* location = item->hotSpotLocation.get();
    for (const HotspotLocationState& state : states)
      if (location && location->hotSpotLocationDefID == state.locationDefId) {
        // The raw pointer was taken before the erase, so the game object can still be reached once
        // its list entry is gone. The break matters too: index i no longer means this item, and a
        // second state for the same location would erase a neighbour.
        hotSpotItems.erase(hotSpotItems.begin() + static_cast<std::ptrdiff_t>(i));
        Engine::Object::Destroy(item->gameObject());
        break;
      }
  }
  GCR* runner = GCR::instance();
  for (const HotspotLocationState& state : states) {
    auto def = DenAccessoryChartData::GetDefWithDefID(state.defId, false);
    // A state whose def is not found puts nothing up, though the loop above has already removed
    // what stood at its location.
    if (!def) continue;
    auto record = std::make_shared<HotspotItemInfo>(def);
    record->SetColors(state.colors[0], state.colors[1], state.colors[2], state.colors[3]);
    record->invId = state.invId;
    if (runner) runner->StartCoroutine(SpawnHotSpotItem(Engine::Ref<HotSpotManager>(this), record, state.locationDefId));
  }
}

// The parameters are taken by value because the routine goes on after its caller has returned; the
// caller's loop variables would be gone by then.
Engine::Routine HotSpotManager::SpawnHotSpotItem(Engine::Ref<HotSpotManager> self, std::shared_ptr<PurchasedItemInfo> record,
                                                 std::string locationDefId) {
  if (!record) {
    Dbg::LogError("HotspotItemInfo is NULL");
    co_return;
  }
  Engine::Ref<HotSpotLocation> location = self ? self->GetHotSpotLocation(locationDefId) : nullptr;
  if (!location) {
    Dbg::LogError("hotSpotLocation not found");
    co_return;
  }
  // The cast gives null when the record's def is of another kind; such a def, or a wallpaper, ends
  // the routine without a log.
  auto def = std::dynamic_pointer_cast<DenAccessoryDef>(record->def);
  if (!def || def->itemType == DenAccessoryDef::EItemType::WALLPAPER) co_return;
  // The holder is shared with the callback, so the callback has a valid place to write even if the
  // routine's own frame is gone by then.
  auto data = std::make_shared<Engine::Ref<DenAccessoryDataObject>>();
  {
    Engine::Routine load = Interactable::GetDenAccessoryDataObject(
        def, Engine::Ref<Engine::GameObject>(self->gameObject()), [data](DenAccessoryDataObject* d) { *data = d; });
    co_yield std::move(load);
  }
  // Everything is checked again after the wait, since the manager or the location may have gone
  // meanwhile and the load may have produced no data object.
  if (!self || !location || !data->get() || !location->spawnLocation) co_return;
  Engine::Transform* spawn = location->spawnLocation.get();
  if (spawn->childCount() > 0) {
    for (int32_t i = spawn->childCount(); i-- > 0;) Engine::Object::Destroy(spawn->GetChild(i)->gameObject());
    // Gives the destroyed children a turn to go before the new item is parented here, which is why
    // the refs are checked and the spawn point is fetched once more.
    co_yield nullptr;
    if (!self || !location || !location->spawnLocation || !data->get()) co_return;
    spawn = location->spawnLocation.get();
  }
  Engine::GameObject* object = Engine::GameObject::Create("HotSpotItem-" + def->defName);
  object->transform()->SetParent(spawn, false);
  object->transform()->SetLocalPositionAndRotation({0, 0, 0}, Engine::Quaternion::identity());
  object->transform()->SetLocalScale({1, 1, 1});
  auto* item = object->AddComponent<HotSpotItem>();
  item->Setup(data->get(), record, location.get());
  self->hotSpotItems.emplace_back(item);
}

void HotSpotManager::SpawnHotSpotItemInWorld(const std::shared_ptr<PurchasedItemInfo>& record, HotSpotLocation* location) {
  if (!record) return;
  // Without a location the current one is used, but looked up by def id in the list, so a current
  // location missing from that list ends in no action.
  if (!location && currentHotSpotLocation) location = GetHotSpotLocation(currentHotSpotLocation->hotSpotLocationDefID);
  if (!location) return;
  HotSpotItem* spawned = nullptr;
  for (const auto& item : hotSpotItems)
    if (item && item->hotSpotItemInfo && item->hotSpotItemInfo->invId == record->invId) {
      spawned = item.get();
      break;
    }
  const auto& current = location->currentHotspotItemInfo;
  // Take-off needs the item to be standing in the den and the location to hold nothing or that
  // same inventory id. If the location holds id 5 and the record is id 7, this is skipped and a
  // set request for 7 goes out.
  if (spawned && (!current || current->invId == record->invId)) {
    std::erase(hotSpotItems, Engine::Ref<HotSpotItem>(spawned));
    Engine::Object::Destroy(spawned->gameObject());
    DenRoomXtHandler::ClearHotspotState(location->hotSpotLocationDefID);
    location->SetCurrentHotSpotInfo(nullptr);
    return;
  }
  DenRoomXtHandler::SetHotspotState(location->hotSpotLocationDefID, record->invId);
}
