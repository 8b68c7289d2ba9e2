/*
 * Turns an inventory record into a visible block model in two delayed steps. Setup starts the
 * fetch, and its answer goes through OnBlockData, which stores the data and starts the building
 * coroutine. That coroutine works only from the stored data and the item's place in the hierarchy
 * at that moment, so it either replaces the temporary object or falls back to it.
 */
#include "actors/MasterBlockClothingItem.h"

#include <utility>

#include "data/charts/GlobalChartData.h"
#include "engine/Canvas.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/InventoryItemInfo.h"
#include "minigames/studios/MasterBlockBuilder.h"
#include "model/MasterBlockItemInfo.h"
#include "net/services/MasterblockService.h"
#include "util/SharedUtils.h"

namespace {

// The model's edge; the generated model sits half of it below the temporary one.
constexpr std::string_view kEdgeSetting = "65741";

}  // namespace

void MasterBlockClothingItem::Setup(const InventoryItemInfo* record) {
  if (!record) return;
  const auto id = record->GetMetaDataString("mbId");
  if (!id) return;
  _masterblockUUID = *id;
  _hideBodyPart = record->GetMetaDataBool("mbHideBodyPart", false);
  // A weak handle, since the item may be destroyed before the answer arrives.
  Engine::Ref<MasterBlockClothingItem> self(this);
  MasterblockService::Get(_masterblockUUID, [self](std::shared_ptr<BlockData> blockData) {
    if (MasterBlockClothingItem* item = self.get()) item->OnBlockData(std::move(blockData));
  });
}

void MasterBlockClothingItem::OnBlockData(std::shared_ptr<BlockData> blockData) {
  _blockData = std::move(blockData);
  BuildModel();
}

void MasterBlockClothingItem::BuildModel() { StartCoroutine(BuildModelRoutine()); }

// The search starts at the parent, so a canvas on the item itself does not count. An item without
// a parent is taken to be in the world.
bool MasterBlockClothingItem::FindIsUI() const {
  Engine::Transform* parent = transform() ? transform()->parent() : nullptr;
  Engine::GameObject* above = parent ? parent->gameObject() : nullptr;
  return above &&
         (above->GetComponentInParent<Engine::UIRoot>() != nullptr || above->GetComponentInParent<Engine::Canvas>() != nullptr);
}

Engine::Routine MasterBlockClothingItem::BuildModelRoutine() {
  // Waiting lets a parent assigned later in the same frame still count when FindIsUI looks for a
  // window.
  co_yield Engine::WaitForEndOfFrame{};
  isUI = FindIsUI();
  Engine::GameObject* temporary = temporaryMesh.get();
  if (!_blockData) {
    if (temporary) {
      temporary->SetActive(true);
      if (isUI) temporary->transform()->SetLocalPosition(Engine::Vector3{0, -0.5f, 0});
    }
    co_return;
  }
  // Read before the temporary object is destroyed; without one the model is placed relative to
  // local zero.
  const Engine::Vector3 at = temporary ? temporary->transform()->localPosition() : Engine::Vector3{};
  if (temporary) Engine::Object::Destroy(temporary);
  Engine::Transform* parent = transform()->parent();
  const float scale = isUI ? kWindowScale : kWorldScale;
  const int32_t layer = isUI && parent ? parent->gameObject()->layer() : gameObject()->layer();
  const MasterBlockBuilder::Result built = MasterBlockBuilder::Instantiate(*_blockData, transform(), scale, layer, material);
  generated_ = built.sceneObject;
  builtWorldBounds_ = built.worldBounds;
  if (!built.sceneObject) co_return;
  // Integer division drops the remainder: a setting of 5 lowers the model by 2, so a y of 1
  // becomes -1. A missing setting lowers it by 0.
  const int32_t halfEdge = GlobalChartData::GetIntWithDefID(kEdgeSetting, 0) / 2;
  built.sceneObject->transform()->SetLocalPosition(Engine::Vector3{at.x, at.y - static_cast<float>(halfEdge), at.z});
  if (isUI) {
    const SharedUtils::MasterblockModel model{built.sceneObject, built.localBounds.center, built.localBounds.size()};
    SharedUtils::Masterblocks::SetupMasterblockUIObject(
        model,
        Engine::Vector2{static_cast<float>(_blockData->rotation.x), static_cast<float>(_blockData->rotation.y)},
        kWindowWidth, kWindowHeightOffset, nullptr);
  }
}
