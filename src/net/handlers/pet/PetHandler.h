#pragma once
// Handler of the pet replies. "pb" and "peb" post under "Network.pb", "pr" under "Network.pr"
// (after a "Network.ps" notice without pet when it recycled an active pet), each followed by
// "Network.cu" on success; "ps" and "prn" are tagged posts under their keys; "pl" posts nothing;
// "peh" and "prh" post under their keys; the others post by class name, "pz" and "pzs" tagged
// with the pet id ("pzs" then also a "PetStatUpdateMessage" of the pet), "pecm" one
// "PetExpeditionCompleteMessage" per pet. The wish, recycle and expedition results are applied
// to the local player's pets, avatars, coins and gift table; a failed reply changes nothing.
#include <memory>

class PetAdoptionTokenMachineUsedMessage;
class PetAdoptionTokenRedeemMessage;
class PetBuyMessage;
class PetEggBuyMessage;
class PetEggHatchMessage;
class PetExpeditionCompleteMessage;
class PetExpeditionCompleteMultiMessage;
class PetExpeditionStartMessage;
class PetFantasyRecycleMessage;
class PetFantasyRefineMessage;
class PetFantasyWellUsedMessage;
class PetFantasyWishAvatarMessage;
class PetFantasyWishMessage;
class PetLevelPurchaseMessage;
class PetListMessage;
class PetMergeMessage;
class PetRecycleMessage;
class PetRenameMessage;
class PetRoomEggHatchMessage;
class PetSicknessMessage;
class PetStatUpdateMessage;
class PetSwitchMessage;
class PetTreasureMessage;

namespace Xt {

class PetHandler {
 public:
  static void HandlePetBuy(const std::shared_ptr<PetBuyMessage>& message);
  static void HandlePetEggBuy(const std::shared_ptr<PetEggBuyMessage>& message);
  static void HandlePetRecycle(const std::shared_ptr<PetRecycleMessage>& message);
  static void HandlePetSwitch(const std::shared_ptr<PetSwitchMessage>& message);
  static void HandlePetList(const std::shared_ptr<PetListMessage>& message);
  static void HandlePetRename(const std::shared_ptr<PetRenameMessage>& message);
  static void HandlePetStatUpdate(const std::shared_ptr<PetStatUpdateMessage>& message);
  static void HandlePetSickness(const std::shared_ptr<PetSicknessMessage>& message);
  static void HandlePetTreasure(const std::shared_ptr<PetTreasureMessage>& message);
  static void HandlePetLevelPurchase(const std::shared_ptr<PetLevelPurchaseMessage>& message);
  static void HandlePetExpeditionStart(const std::shared_ptr<PetExpeditionStartMessage>& message);
  static void HandlePetExpeditionComplete(const std::shared_ptr<PetExpeditionCompleteMessage>& message);
  static void HandlePetExpeditionCompleteMulti(const std::shared_ptr<PetExpeditionCompleteMultiMessage>& message);
  static void HandlePetAdoptionTokenRedeem(const std::shared_ptr<PetAdoptionTokenRedeemMessage>& message);
  static void HandlePetAdoptionMachineUsed(const std::shared_ptr<PetAdoptionTokenMachineUsedMessage>& message);
  static void HandlePetEggHatch(const std::shared_ptr<PetEggHatchMessage>& message);
  static void HandlePetRoomEggHatch(const std::shared_ptr<PetRoomEggHatchMessage>& message);
  static void HandlePetMerge(const std::shared_ptr<PetMergeMessage>& message);
  static void HandlePetFantasyWish(const std::shared_ptr<PetFantasyWishMessage>& message);
  static void HandlePetFantasyWellUsed(const std::shared_ptr<PetFantasyWellUsedMessage>& message);
  static void HandlePetFantasyWishAvatar(const std::shared_ptr<PetFantasyWishAvatarMessage>& message);
  static void HandlePetFantasyRecycle(const std::shared_ptr<PetFantasyRecycleMessage>& message);
  static void HandlePetFantasyRefine(const std::shared_ptr<PetFantasyRefineMessage>& message);
};

}  // namespace Xt
