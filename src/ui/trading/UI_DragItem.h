#pragma once
// The game's drag-and-drop item, least form: the widget kit's drag item with the restriction
// the trade windows set (None, Horizontal, Vertical, PressAndHold). The restriction is kept,
// not applied: every drag moves freely.
#include <cstdint>

#include "engine/Object.h"
#include "engine/UIDragDropItem.h"

class UI_DragItem : public Engine::UIDragDropItem {
  KVRT_TYPE(UI_DragItem, Engine::UIDragDropItem, "UI_DragItem")

 public:
  enum class Restriction : int32_t { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };

  UI_DragItem() = default;
  UI_DragItem(const UI_DragItem& other) = default;

  Restriction restriction = Restriction::None;
};
