#pragma once
// Every pet request, to the world extension, outside a sub-room, restarting the keep-alive,
// unsigned. Integers in decimal, booleans "1"/"0", def ids as their text; lists as a count and
// the items. "pr" joins its ids with '%' into one parameter behind the count. "pz" writes the
// amount in the shortest text that reads back to the same double. "pfw" attributes go in their
// insertion order; a key or value holding '%' would split the request and is refused, logged.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "util/core/InsertionOrderedMap.h"

class InventoryItemInfo;
class PetInfo;
enum class PetStat : int32_t;

class PetXtHandler {
 public:
  using Attributes = InsertionOrderedMap<std::string, std::string>;
  using InvIds = std::vector<int32_t>;

  // --- buying and redeeming ---
  static void BuyEggPet(const std::string& storeDefID, const std::string& petDefID);
  static void BuyPet(const std::string& storeDefID, const std::string& petDefID, const std::string& nameDefID1,
                     const std::string& nameDefID2, const std::string& patternDefID, const std::string& colorBody1DefID,
                     const std::string& colorBody2DefID, const std::string& colorPatternDefID,
                     const std::string& colorEyeDefID, const std::string& eyeDefID,
                     const std::string& extraAvatarOptions, int32_t petCount);
  // The starter pet: the twelve values in argument order.
  static void RedeemPet(const std::string& storeDefID, const std::string& petDefID, const std::string& colorBody1DefID,
                        const std::string& colorBody2DefID, const std::string& colorBody3DefID,
                        const std::string& colorEyeDefID, const std::string& eyeDefID, const std::string& favoriteFoodID,
                        const std::string& favoriteToyID, const std::string& trait1ID, const std::string& trait2ID,
                        const std::string& trait3ID);
  static void RecyclePets(const InvIds& invIds);

  // --- the active pets and their care ---
  static void SwitchPet(int32_t petInvId, bool secondary);
  static void RequestPetRename(int32_t petInvId, const std::string& nameDefID1, const std::string& nameDefID2);
  static void RequestStatIncrease(int32_t petInvId, PetStat stat, double amount);
  static void RequestSickness(int32_t petInvId, const std::string& sicknessDefID);
  static void RequestTreasure(int32_t petInvId);
  // Sets UserInfo.Me's daily treasure count to 0 first.
  static void RequestTreasureClear_DEBUG();

  // --- expeditions ---
  static void RequestStartExpedition(int32_t petInvId, const std::string& expeditionDefID, bool skipEnergyCost);
  static void RequestStartExpeditionCruise(const InvIds& petInvIds, const std::string& expeditionDefID,
                                           bool skipEnergyCost);
  static void CancelExpedition(int32_t petInvId);
  // Both mark their pets as home ("0") before sending, so they read as home without a reply.
  static void CompleteExpedition(PetInfo& pet, bool forceComplete);
  static void CompleteExpeditionMulti(const std::vector<std::shared_ptr<PetInfo>>& pets, bool forceComplete);

  // --- adoption, eggs, merging, levels ---
  static void RequestEarnPetAdoptionToken();
  static void RequestRedeemPetAdoptionToken(int32_t tokenInvId);
  static void RequestPetAdoptionPointsClear();
  static void RequestPetAdoptionPointsFill();
  // The egg's inventory id and def id; nothing is sent for an egg without def (logged).
  static void RequestEggHatch(const InventoryItemInfo& egg);
  static void RequestPetMerge(int32_t upgradeInvId, int32_t sacrifice1, int32_t sacrifice2, int32_t sacrifice3,
                              int32_t sacrifice4);
  static void LevelUpPet_DEBUG(const std::string& petInvId, const std::string& newLevel);
  static void PurchasePetLevel(const std::string& petInvId);

  // --- fantasy pets and wishing coins ---
  static void RequestFantasyWishPet(const std::string& fantasyPetDefID, const InvIds& coinInvIds,
                                    const Attributes& attributes);
  static void RequestFantasyWishAvatar(int32_t fantasyPetInvId, int32_t coinInvId);
  static void RequestFantasyRecycle(const std::string& fantasyPetDefID, const InvIds& petInvIds);
  static void RequestFantasyRefine(int32_t targetInvId, const std::string& targetDefID, int32_t coinInvId,
                                   const std::string& attributeDefID, const std::string& traitDefID, bool isAvatar);
};
