#pragma once
// The den pet tile: one owned pet in the den pets drawer, shown as the shared item tile at 0.85
// (not current, not new) with its icon 220 x 220 at (0, 25, 0) and the pet's name on its label. A
// tile without a record logs "inPurchasedItemInfo is NULL for UI_DenPet", one whose record is no
// pet "PetInfo is NULL for UI_DenPet", one whose pet has no animal def "AvatarDef is NULL for
// UI_DenPet"; all stay empty. A tap hands the tile to the den pets drawer. Selected (its pet stands
// in the den), its background is (0, 181, 255); else (255, 237, 204).
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/dens/DenDrawerTile.h"

class AvatarDef;
class PetInfo;
class PurchasedItemInfo;
class UI_InventoryItem;
class UI_PageSystemItem;
namespace Engine {
class UIButton;
}  // namespace Engine

class UI_DenPet final : public ManagedBehaviour, public DenDrawerTile {
  KVRT_TYPE(UI_DenPet, ManagedBehaviour, "UI_DenPet")
  KVRT_MEMBERS(UI_DenPet)

 public:
  UI_DenPet() = default;
  UI_DenPet(const UI_DenPet& other) : ManagedBehaviour(other), itemButton(other.itemButton) {}

  Engine::Ref<Engine::UIButton> itemButton;
  std::shared_ptr<PetInfo> petInfo;
  std::shared_ptr<AvatarDef> petDef;
  std::shared_ptr<PurchasedItemInfo> purchasedItemInfo;

  void Setup(std::shared_ptr<PurchasedItemInfo> inInfo, UI_PageSystemItem* inPageSystemItem);
  void BtnClicked_Pet();
  void SetSelected(bool value);
};
