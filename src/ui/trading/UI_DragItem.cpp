/*
 * Settles where a dragged trade slot ends up when the finger lets go. The release handler looks up
 * the drop container from the surface, and Dropped hands the slot to the open trade window, whose
 * answer decides between keeping the new place and restoring the old one. A drop without a
 * container, without an open window or without a slot component counts as refused.
 */
#include "ui/trading/UI_DragItem.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/UIDragDropContainer.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/trading/UI_Trade_Item.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_Trade_List_Base.h"

void UI_DragItem::OnDragDropRelease(Engine::GameObject* surface) {
  if (isClone()) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  Engine::UIDragDropContainer* container = surface ? Engine::UIDragDropContainer::Find(surface) : nullptr;
  if (!container || !Dropped(container)) {
    Restore();
    Notify(Event::End, container, false);
    return;
  }
  Engine::Transform* t = gameObject()->transform();
  // The slot keeps its world position while its parent changes, so it does not jump; only z is
  // then flattened to the new parent's plane.
  t->SetParent(container->dropTarget(), true);
  const Engine::Vector3 local = t->localPosition();
  t->SetLocalPosition({local.x, local.y, 0});
  if (Engine::Transform* parent = t->parent())
    if (auto* grid = parent->gameObject()->GetComponent<Engine::UIGrid>()) grid->repositionNow = true;
  Notify(Event::End, container, true);
}

bool UI_DragItem::Dropped(Engine::UIDragDropContainer* container) {
  UI_Trade_Item* slot = gameObject()->GetComponent<UI_Trade_Item>();
  if (!slot || !container) return false;
  auto* window = KVRTWindowManager::GetWindow<UI_Window_Trade>(UI_Window_Trade::windowId);
  if (!window) return false;
  if (!container->gameObject()->GetComponentInParent<UI_Window_Trade_List_Base>()) {
    window->RemoveItemFromTradeList(slot);
  } else if (!window->AddItemToTradeList(slot)) {
    return false;
  }
  // Only this component goes, so the slot can't be dragged again; its object must stay, because
  // the release handler still reparents it.
  Engine::Object::Destroy(this);
  return true;
}

Engine::MemberTable UI_DragItem::MakeMemberTable() { return Engine::MemberTableBuilder<UI_DragItem>("UI_DragItem").Build(); }
KVRT_BUNDLE_COMPONENT(UI_DragItem);
