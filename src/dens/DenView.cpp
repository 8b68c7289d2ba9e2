/*
 * Answers questions about the den and its items by forwarding to DenManager, DenItemManager and
 * DenItem, and holds no state of its own. Without a manager or an item most calls give false, null
 * or zero; PetOnFloor and ItemPosition need a real item.
 */
#include "actors/DenView.h"

#include <utility>

#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"

bool DenView::Loaded() { return DenManager::instance() != nullptr; }

bool DenView::Mine() { return DenManager::MyDen(); }

bool DenView::Customizing() { return DenManager::IsCustomizing(); }

std::shared_ptr<StatusEffectDef> DenView::StatusEffect() {
  DenManager* den = DenManager::instance();
  return den ? den->currentStatusEffectDef : nullptr;
}

bool DenView::ItemsManaged() { return DenItemManager::instance() != nullptr; }

DenItem* DenView::ItemOn(Engine::GameObject* object, bool orAbove) {
  if (!object) return nullptr;
  return orAbove ? object->GetComponentInParent<DenItem>() : object->GetComponent<DenItem>();
}

bool DenView::ItemActive(DenItem* item) { return item && item->gameObject()->activeInHierarchy(); }

bool DenView::ItemClimbable(DenItem* item) { return item && item->CanClimb(); }

// Entries that are gone or have no record are skipped, and the first match in list order wins.
DenItem* DenView::PlacedItem(int32_t inventoryId) {
  for (const Engine::Ref<DenItem>& item : DenItemManager::denItems()) {
    if (!item || !item->denAccessoryInfo || item->denAccessoryInfo->invId != inventoryId) continue;
    return item.get();
  }
  return nullptr;
}

Engine::Component* DenView::ItemComponent(DenItem* item) { return item; }

// Zero stands for both a null item and an item without a record.
int32_t DenView::ItemInventoryId(DenItem* item) {
  return item && item->denAccessoryInfo ? item->denAccessoryInfo->invId : 0;
}

// Handlers are appended without a duplicate check, and a null item drops the handler silently.
void DenView::OnItemUpdated(DenItem* item, std::function<void(DenItem&)> handler) {
  if (item) item->onDenItemUpdated.push_back(std::move(handler));
}

void DenView::KeepItem(Engine::Ref<DenItem>& kept, DenItem* item) { kept = item; }

DenItem* DenView::KeptItem(const Engine::Ref<DenItem>& kept) { return kept.get(); }

// The item is dereferenced untested, so the caller must check it first.
bool DenView::PetOnFloor(const DenItem* item) { return item->IsPetOnFloor(); }

Engine::Vector3 DenView::ItemPosition(DenItem* item) { return item->transform()->position(); }
