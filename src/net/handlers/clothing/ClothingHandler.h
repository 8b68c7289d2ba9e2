#pragma once
// Handler of the clothing replies: each posts its payload under "Network." + its command code;
// purchases (on success) and recycling follow it with "Network.cu". "ilc", "iplc", "iplu" and
// "ilu" are tagged with the user's server id and posted only when the user (for "ilu" the
// avatar) is known; "icn" is tagged with the user name; "ira" posts only "Network.cu", on
// success; "iuf" posts by class name.
#include <memory>

class ClothingBuyMessage;
class ClothingBuyCustomMessage;
class ClothingInventoryMessage;
class ClothingChangedListMessage;
class ClothingInUseListMessage;
class ClothingOutfitListMessage;
class ClothingRecycleMessage;
class ClothingRecycleAllMessage;
class ClothingUseMessage;
class PetClothingBuyMessage;
class PetClothingChangedListMessage;
class PetClothingInUseListMessage;
class PetClothingInventoryMessage;
class PetClothingRecycleMessage;
class PetClothingUseMessage;
class CustomAvatarClothingNameMessage;
class ClothingUserFitMessage;

namespace Xt {

class ClothingHandler {
 public:
  static void HandleClothingBuy(const std::shared_ptr<ClothingBuyMessage>& message);
  static void HandleCustomClothingBuy(const std::shared_ptr<ClothingBuyCustomMessage>& message);
  static void HandleInventory(const std::shared_ptr<ClothingInventoryMessage>& message);
  static void HandleClothingChangedList(const std::shared_ptr<ClothingChangedListMessage>& message);
  static void HandleClothingInUseList(const std::shared_ptr<ClothingInUseListMessage>& message);
  static void HandleOutfitList(const std::shared_ptr<ClothingOutfitListMessage>& message);
  static void HandleClothingRecycle(const std::shared_ptr<ClothingRecycleMessage>& message);
  static void HandleClothingRecycleAll(const std::shared_ptr<ClothingRecycleAllMessage>& message);
  static void HandleClothingUse(const std::shared_ptr<ClothingUseMessage>& message);
  static void HandlePetClothingBuy(const std::shared_ptr<PetClothingBuyMessage>& message);
  static void HandlePetClothingChangedList(const std::shared_ptr<PetClothingChangedListMessage>& message);
  static void HandlePetClothingInUseList(const std::shared_ptr<PetClothingInUseListMessage>& message);
  static void HandlePetClothingInventory(const std::shared_ptr<PetClothingInventoryMessage>& message);
  static void HandlePetClothingRecycle(const std::shared_ptr<PetClothingRecycleMessage>& message);
  static void HandlePetClothingUse(const std::shared_ptr<PetClothingUseMessage>& message);
  static void HandleGetUsername(const std::shared_ptr<CustomAvatarClothingNameMessage>& message);
  static void HandleClothingUserFit(const std::shared_ptr<ClothingUserFitMessage>& message);
};

}  // namespace Xt
