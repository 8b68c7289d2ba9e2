#pragma once
// An item tile, least form: the texture showing the item's picture, the transform its 3D model
// is placed under, and the tile's purchasable entry; how often it was asked to refresh.
#include <cstdint>
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class IPurchasable;
namespace Engine {
class Transform;
class UITexture;
}  // namespace Engine

class UI_InventoryItem : public SceneBehaviour {
  KVRT_TYPE(UI_InventoryItem, SceneBehaviour, "UI_InventoryItem")

 public:
  UI_InventoryItem() = default;
  UI_InventoryItem(const UI_InventoryItem& other) = default;

  Engine::Ref<Engine::UITexture> iconItem;
  Engine::Ref<Engine::Transform> modelParent;
  std::shared_ptr<IPurchasable> def;
  int32_t refreshes = 0;
  void Refresh() { ++refreshes; }
};
