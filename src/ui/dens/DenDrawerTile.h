#pragma once
// What the song and pet tiles of the decorating window's drawers share: the page item that built
// the tile, the shared item tile drawn in it, the selection colour (0, 181, 255), the icon's place
// (0, 25, 0) and whether the tile is selected.
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Object.h"

class UI_InventoryItem;
class UI_PageSystemItem;

class DenDrawerTile {
 public:
  UI_InventoryItem* invItem() const { return _invItem.get(); }
  bool selected() const { return _selected; }

 protected:
  Engine::Ref<UI_PageSystemItem> _pageSystemItem;
  Engine::Ref<UI_InventoryItem> _invItem;
  Engine::Color _selectedColor{0.0f, 181.0f / 255.0f, 1.0f, 1.0f};
  Engine::Vector3 _localPos{0, 25, 0};
  bool _selected = false;
};
