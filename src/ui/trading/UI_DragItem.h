#pragma once
// Makes a trade slot draggable between the trade window's inventory and its list panel. Its own
// release: a copy made for the drag is destroyed; otherwise the container under the finger
// decides through Dropped, and a refused or missed drop sends the slot back. Dropping outside a
// list panel takes the slot's item out of the trade list; dropping on one adds it (a refused
// addition sends the slot back). The restriction its owner sets (the clothing tile's trade
// set-up sets Vertical) is kept, not applied: every drag moves freely. Main thread only.
#include <cstdint>

#include "engine/MemberTable.h"
#include "engine/UIDragDropItem.h"

class UI_DragItem : public Engine::UIDragDropItem {
  KVRT_TYPE(UI_DragItem, Engine::UIDragDropItem, "UI_DragItem")
  KVRT_MEMBERS(UI_DragItem)

 public:
  enum class Restriction : int32_t { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };

  UI_DragItem() = default;
  UI_DragItem(const UI_DragItem& other) = default;

  // Whether the slot on this object was taken by the trade window through the container.
  bool Dropped(Engine::UIDragDropContainer* container);

  Restriction restriction = Restriction::None;

 protected:
  void OnDragDropRelease(Engine::GameObject* surface) override;
};
