// A den item's answers to touches: outside decorating a touch walks the avatar there; while
// decorating the item is selected, dragged over the den by the movement rule and released.
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "ui/framework/FeatureWindows.h"
#include "util/InvariantNumber.h"
#include "world/ITouchManager.h"

Engine::MemberTable DenItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenItem>("DenItem")
      .Method("TouchStart", &DenItem::TouchStart)
      .Method("TouchHoverStart", &DenItem::TouchHoverStart)
      .Method("TouchSelect", &DenItem::TouchSelect)
      .Method("TouchDeselect", &DenItem::TouchDeselect)
      .Method("TouchRelease", &DenItem::TouchRelease)
      .Method("TouchDragStart", &DenItem::TouchDragStart)
      .Method("TouchDrag", &DenItem::TouchDrag)
      .Method("TouchDragRelease", &DenItem::TouchDragRelease)
      .Method("TouchRotateStart", &DenItem::TouchRotateStart)
      .Method("TouchRotate", &DenItem::TouchRotate)
      .Method("TouchRotateRelease", &DenItem::TouchRotateRelease)
      .Build();
}
KVRT_REGISTER_TYPE(DenItem);

namespace {

bool Decorating() { return DenManager::IsCustomizing(); }

// Does nothing unless the avatar's mover is in its in-world state and the den is not being
// decorated. The target is the touch manager's current position rather than the item's, so the
// avatar heads for the spot touched.
void NavigateTo() {
  Avatar_Local* avatar = Avatar_Local::instance();
  const Actor_Mover_World* mover = avatar ? avatar->Mover() : nullptr;
  if (!mover || mover->State() != ActorMoverState::MoveInWorld || Decorating()) return;
  ITouchManager* touch = ITouchManager::instance();
  if (!touch) return;
  const Engine::Vector2 at = touch->CurrentTouchPos();
  avatar->NavigatePlayerOnWorldTap(at.x, at.y);
}

}  // namespace

void DenItem::TouchStart(Touchable* /*touchable*/) { NavigateTo(); }
void DenItem::TouchHoverStart(Touchable* /*touchable*/) { NavigateTo(); }

// Outside decorating the selection is cleared again, so the item does not stay selected. While
// decorating, its collider is switched off and the item handed to DenItemManager; TouchRelease or
// TouchDragRelease switches the collider back on.
void DenItem::TouchSelect(Touchable* /*touchable*/) {
  if (!DenItemManager::instance()) return;
  if (!Decorating()) {
    if (ITouchManager* touch = ITouchManager::instance()) touch->SelectTouchable(nullptr);
    return;
  }
  DenItemManager::DenItemSetCollider(this, false);
  DenItemManager::TouchDenItem(this);
}

void DenItem::Touch(Touchable* touchable) { TouchSelect(touchable); }

void DenItem::TouchDeselect(Touchable* /*touchable*/) {
  // The check matters when another item has become the current one: a deselect arriving for this
  // item must not reset that one.
  if (DenItemManager::denItem() == this) DenItemManager::ResetDenItem();
}

// Counterpart of TouchSelect for a touch that ends without a drag. It returns early outside
// decorating, where TouchSelect leaves the collider alone.
void DenItem::TouchRelease(Touchable* /*touchable*/) {
  if (!DenItemManager::instance() || !Decorating()) return;
  DenItemManager::DenItemSetCollider(this, true);
  FeatureWindows::DenCustomizeReleaseDenItem();
}

void DenItem::TouchDragStart(Touchable* /*touchable*/) {
  if (!DenItemManager::instance() || !Decorating()) return;
  // Switched off here too, so a drag does not depend on a select having come first.
  DenItemManager::DenItemSetCollider(this, false);
  FeatureWindows::DenCustomizeDragDenItem();
}

// DenItemGetMovement fills in position and rotation and returns whether the item may stand there.
// Both are applied even when it may not, so the item keeps following the touch while
// validPlacement records the verdict.
void DenItem::TouchDrag(Touchable* /*touchable*/) {
  if (!DenItemManager::instance() || !Decorating()) return;
  Engine::Vector3 position;
  Engine::Quaternion rotation = Engine::Quaternion::identity();
  validPlacement = DenItemManager::DenItemGetMovement(this, position, rotation);
  SetWallRotation(rotation);
  SetPosition(position);
}

// Ends a drag with the same steps as TouchRelease, then logs the final position to two decimals;
// an item without a definition is logged with an empty name.
void DenItem::TouchDragRelease(Touchable* /*touchable*/) {
  if (!DenItemManager::instance() || !Decorating()) return;
  DenItemManager::DenItemSetCollider(this, true);
  FeatureWindows::DenCustomizeReleaseDenItem();
  const Engine::Vector3 at = Position();
  DBG_LOG("#Den# " + (denAccDef ? denAccDef->defName : std::string()) + " dropped at " + Invariant::ToString(at.x, "F2") +
          " " + Invariant::ToString(at.y, "F2") + " " + Invariant::ToString(at.z, "F2"));
}
