#pragma once
// A hot-spot item: the large themed piece standing at one hot-spot location, made by the hot-spot
// manager as "HotSpotItem-" + def name under the location's spawn point. Setup stores the record
// and the location (whose current item it becomes), adds a moving agent when the data object asks
// for one and loads the model on the global runner: coloured with the record's four colours,
// without "collision" and "box_collider" nodes (no touch target, no obstacle), its "wallpaper" and
// "flooring" nodes joining the den's walls and floors with the den's current coverings on them.
// With global "37702" on, every placed den item whose box touches one of the model's
// "itemdetection" boxes is taken out of the den, once, recorded.
//
// Every frame the agent runs only outside hot-spot decorating; while decorating the item stands
// at its spawn point and shows only in its own zone (zone view) or as the location's current item
// (location view).
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class DenAI;
struct DenAIAgentInfo;
class DenAccessoryDataObject;
class HotSpotLocation;
class PurchasedItemInfo;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class HotSpotItem final : public ManagedBehaviour {
  KVRT_TYPE(HotSpotItem, ManagedBehaviour, "HotSpotItem")

 public:
  HotSpotItem() = default;
  HotSpotItem(const HotSpotItem& other) = default;

  std::shared_ptr<PurchasedItemInfo> hotSpotItemInfo;
  Engine::Ref<HotSpotLocation> hotSpotLocation;
  Engine::Ref<DenAI> denAI;
  Engine::GameObject* model() const { return _model.get(); }
  const std::vector<Engine::Ref<Engine::Transform>>& flooring() const { return _flooring; }
  const std::vector<Engine::Ref<Engine::Transform>>& wallpaper() const { return _wallpaper; }

  void Setup(const DenAccessoryDataObject* data, std::shared_ptr<PurchasedItemInfo> record, HotSpotLocation* location);
  void SetAI(const DenAIAgentInfo& info);
  void ActivateDenAI(bool active);
  void SetWallpaperAndFlooring();
  // The data object's texture on every material of each node's renderer; stops at the first
  // node without a renderer. Without a data object the nodes keep their own.
  static void SetTextureOnSceneObject(const std::vector<Engine::Ref<Engine::Transform>>& nodes,
                                      const DenAccessoryDataObject* data);
  void ClearDenItemsFromLocation();

  void MUpdate() override;
  void MOnDestroy() override;

 private:
  static Engine::Routine LoadModel(Engine::Ref<HotSpotItem> self);
  void LeaveDenSurfaces();
  Engine::Ref<Engine::GameObject> _model;
  std::vector<Engine::Ref<Engine::Transform>> _flooring, _wallpaper;
};
