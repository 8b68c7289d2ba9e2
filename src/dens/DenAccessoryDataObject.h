#pragma once
// The data asset of a den item, stored at the item's bundle id + "Data": the engine object it
// carries (the model template, or its custom material or picture), how that object is meant,
// the frame animation of an animated picture and the behaviours set up on its model.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class DenAccessoryInfo;
namespace Engine {
class GameObject;
}

// One behaviour plug-in record of a den item kind; the plug-in records derive from it
// (dens/DenAccessoryBehaviour.h) and set their behaviour up on an item object. The base does
// nothing and is wanted on previews.
class DenAccessoryBehaviourData : public Engine::DataAsset {
  KVRT_TYPE(DenAccessoryBehaviourData, DataAsset, "DenAccessoryBehaviourData")
  KVRT_MEMBERS(DenAccessoryBehaviourData)

 public:
  DenAccessoryBehaviourData() = default;
  DenAccessoryBehaviourData(const DenAccessoryBehaviourData&) = default;
  // Sets the behaviour up on the model, told whether it is shown in an interface view and in a shop.
  virtual void Setup(Engine::GameObject* model, const std::shared_ptr<DenAccessoryInfo>& item, bool isInUI, bool isInShop);
  // Whether the plug-in is also set up on item previews in windows.
  virtual bool UseInUI() const { return true; }
};

class DenAccessoryDataObject final : public Engine::DataAsset {
  KVRT_TYPE(DenAccessoryDataObject, DataAsset, "DenAccessoryDataObject")
  KVRT_MEMBERS(DenAccessoryDataObject)

 public:
  DenAccessoryDataObject() = default;
  DenAccessoryDataObject(const DenAccessoryDataObject&) = default;
  ~DenAccessoryDataObject() override;
  Engine::Ref<Engine::Object> asset;
  bool isCustomMaterial = false;
  bool isAnimatedTexture = false;
  // The frame animation of an animated picture: frames across and down, frames per second.
  int32_t animationColumns = 1;
  int32_t animationRows = 1;
  float animationFrameRate = 0;
  std::vector<Engine::Ref<DenAccessoryBehaviourData>> behaviourData;
};
