#pragma once
// What the actors and the room objects they ride, perch on and look through read of the den shown
// and its placed items, without the den classes. The dens define these (dens/DenView.cpp).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"

class DenItem;
class StatusEffectDef;
namespace Engine {
class Component;
class GameObject;
}

struct DenView {
  // A den manager exists: the room is a den.
  static bool Loaded();
  // The den shown is the player's own.
  static bool Mine();
  // A den manager exists and decorating mode is on.
  static bool Customizing();
  // The den's status effect; none outside a den or while it has none.
  static std::shared_ptr<StatusEffectDef> StatusEffect();
  // A den item manager exists: den items may be placed here.
  static bool ItemsManaged();
  // The den item on the object, or with `orAbove` on it or one of its parents; null when none.
  static DenItem* ItemOn(Engine::GameObject* object, bool orAbove);
  // The item's object is active in the hierarchy.
  static bool ItemActive(DenItem* item);
  // Players may climb the item.
  static bool ItemClimbable(DenItem* item);
  // The first placed den item whose record has that inventory id; null when none.
  static DenItem* PlacedItem(int32_t inventoryId);
  // The item as a component (a room object keeps it behind a weak handle).
  static Engine::Component* ItemComponent(DenItem* item);
  // The inventory id of the item's record; 0 when it has none.
  static int32_t ItemInventoryId(DenItem* item);
  // `handler` runs each time the item's state is updated, with the item.
  static void OnItemUpdated(DenItem* item, std::function<void(DenItem&)> handler);
  // An item behind a weak handle: kept there, and read back (null when none or destroyed).
  static void KeepItem(Engine::Ref<DenItem>& kept, DenItem* item);
  static DenItem* KeptItem(const Engine::Ref<DenItem>& kept);
  // A pet on the item stands on the den's floor (it may wander off).
  static bool PetOnFloor(const DenItem* item);
  // Where the item stands in the world.
  static Engine::Vector3 ItemPosition(DenItem* item);
};
