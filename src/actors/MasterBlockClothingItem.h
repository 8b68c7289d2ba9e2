#pragma once
// The part of a wearable item that shows a player-made block model. Setup reads the record's
// metadata "mbId" (the model's id; without it nothing is fetched and the temporary model stays)
// and "mbHideBodyPart" (anything but "0" or "false" is true; default false), then fetches the
// model through MasterblockService::Get. An answer that reaches a destroyed component is
// ignored; otherwise it is kept (none when the fetch failed) and BuildModelRoutine runs: at the
// end of the frame the item is found to be in a window (a parent carries the widget kit's root or
// a canvas) or in the world. With a model the temporary object is destroyed and the mesh is built
// under the item, scaled kWindowScale with the parent's layer in a window and kWorldScale with
// the item's own layer in the world, at the temporary model's local position lowered by half
// (truncated) of the integer global setting "65741"; in a window it is then framed 400 wide,
// raised 40, turned by the model's rotation. Without a model the temporary object is shown again,
// in a window at local (0, -0.5, 0). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class InventoryItemInfo;
struct MasterBlockItemInfoBlockData;

namespace Engine {
class Material;
}  // namespace Engine

class MasterBlockClothingItem : public SceneBehaviour {
  KVRT_TYPE(MasterBlockClothingItem, SceneBehaviour, "MasterBlockClothingItem")

 public:
  using BlockData = MasterBlockItemInfoBlockData;
  static constexpr float kWindowScale = 10.0f;
  static constexpr float kWorldScale = 0.1f;
  static constexpr int32_t kWindowWidth = 400;
  static constexpr float kWindowHeightOffset = 40.0f;

  MasterBlockClothingItem() = default;
  MasterBlockClothingItem(const MasterBlockClothingItem& other) = default;

  virtual void Setup(const InventoryItemInfo* record);
  // The fetch's answer: kept, then the model is built.
  void OnBlockData(std::shared_ptr<BlockData> blockData);
  void BuildModel();
  Engine::Routine BuildModelRoutine();

  bool isModerated() const { return _blockData != nullptr; }
  bool hideBodyPart() const { return _hideBodyPart; }
  const std::string& masterblockUUID() const { return _masterblockUUID; }
  // The generated model and its world bounds as built (before any framing); none before.
  Engine::GameObject* generated() const { return generated_.get(); }
  const Engine::Bounds& builtWorldBounds() const { return builtWorldBounds_; }

  Engine::Ref<Engine::GameObject> temporaryMesh;
  Engine::Material* material = nullptr;
  bool isUI = false;

 private:
  bool FindIsUI() const;

  std::shared_ptr<BlockData> _blockData;
  bool _hideBodyPart = false;
  std::string _masterblockUUID;
  Engine::Ref<Engine::GameObject> generated_;
  Engine::Bounds builtWorldBounds_;
};
