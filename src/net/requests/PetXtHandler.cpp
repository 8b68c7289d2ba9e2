/*
 * Converts pet actions into text parameters, with one unsigned sender behind all of them. Id lists
 * travel in two forms: a count followed by separate parameters, or, for recycling, a count and one
 * '%'-joined string. A few methods also change local state before sending: finishing an expedition
 * resets the pet's expedition def id, and the debug treasure clear zeroes the daily count. None of
 * them waits for an answer or reports a result to its caller.
 */
#include "net/requests/PetXtHandler.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "model/InventoryItemInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

using Params = std::vector<std::string>;

void SendPet(std::string_view command, Params params) {
  NetworkManager::MakeRequest(command, std::move(params), true, false, true, false);
}

std::string Int(int32_t value) { return Invariant::ToString(value); }
const char* Flag(bool value) { return value ? "1" : "0"; }

// The leading count marks where the ids end, which matters because callers append further values
// after them. Ids 5 and 9 give "2", "5", "9"; an empty list gives "0".
void AppendIds(Params& params, const PetXtHandler::InvIds& ids) {
  params.push_back(Invariant::ToString(static_cast<int64_t>(ids.size())));
  for (int32_t id : ids) params.push_back(Int(id));
}

}  // namespace

void PetXtHandler::BuyEggPet(const std::string& storeDefID, const std::string& petDefID) {
  SendPet("peb", {storeDefID, petDefID});
}

// The count is the last argument but the third value sent. The many string arguments are
// positional, so two swapped def ids compile without complaint and order a different pet.
void PetXtHandler::BuyPet(const std::string& storeDefID, const std::string& petDefID, const std::string& nameDefID1,
                          const std::string& nameDefID2, const std::string& patternDefID,
                          const std::string& colorBody1DefID, const std::string& colorBody2DefID,
                          const std::string& colorPatternDefID, const std::string& colorEyeDefID,
                          const std::string& eyeDefID, const std::string& extraAvatarOptions, int32_t petCount) {
  SendPet("pb", {storeDefID, petDefID, Int(petCount), nameDefID1, nameDefID2, patternDefID, colorBody1DefID,
                 colorBody2DefID, colorPatternDefID, colorEyeDefID, eyeDefID, extraAvatarOptions});
}

// Same twelve-value length as the purchase but a different layout: there is no count or name, and
// the food, toy and trait ids close the list.
void PetXtHandler::RedeemPet(const std::string& storeDefID, const std::string& petDefID,
                             const std::string& colorBody1DefID, const std::string& colorBody2DefID,
                             const std::string& colorBody3DefID, const std::string& colorEyeDefID,
                             const std::string& eyeDefID, const std::string& favoriteFoodID,
                             const std::string& favoriteToyID, const std::string& trait1ID,
                             const std::string& trait2ID, const std::string& trait3ID) {
  SendPet("prr", {storeDefID, petDefID, colorBody1DefID, colorBody2DefID, colorBody3DefID, colorEyeDefID, eyeDefID,
                  favoriteFoodID, favoriteToyID, trait1ID, trait2ID, trait3ID});
}

// Uses the joined form instead of AppendIds: ids 5 and 9 give "2" and "5%9". An empty list sends
// "0" with an empty string.
void PetXtHandler::RecyclePets(const InvIds& invIds) {
  std::string joined;
  for (size_t i = 0; i < invIds.size(); ++i) {
    if (i > 0) joined += '%';
    joined += Int(invIds[i]);
  }
  SendPet("pr", {Invariant::ToString(static_cast<int64_t>(invIds.size())), std::move(joined)});
}

void PetXtHandler::SwitchPet(int32_t petInvId, bool secondary) { SendPet("ps", {Int(petInvId), Flag(secondary)}); }

void PetXtHandler::RequestPetRename(int32_t petInvId, const std::string& nameDefID1, const std::string& nameDefID2) {
  SendPet("prn", {Int(petInvId), nameDefID1, nameDefID2});
}

// The amount is a double and is written with the "R" format, which asks for text that reads back
// as the same value; the stat goes as its enum number.
void PetXtHandler::RequestStatIncrease(int32_t petInvId, PetStat stat, double amount) {
  SendPet("pz", {Int(petInvId), Int(static_cast<int32_t>(stat)), Invariant::ToString(amount, "R")});
}

void PetXtHandler::RequestSickness(int32_t petInvId, const std::string& sicknessDefID) {
  SendPet("pzs", {Int(petInvId), sicknessDefID});
}

void PetXtHandler::RequestTreasure(int32_t petInvId) { SendPet("pt", {Int(petInvId)}); }

void PetXtHandler::RequestTreasureClear_DEBUG() {
  // The local count drops at once, without waiting for the server's answer.
  UserInfo::Me::PetTreasureDailyCount = 0;
  SendPet("ptcDEBUG", {});
}

// Wraps the id in a one-element list, so a single pet uses the same "pes" layout as a group: pet 7
// is sent as "1", "7", the expedition and the flag.
void PetXtHandler::RequestStartExpedition(int32_t petInvId, const std::string& expeditionDefID, bool skipEnergyCost) {
  RequestStartExpeditionCruise({petInvId}, expeditionDefID, skipEnergyCost);
}

void PetXtHandler::RequestStartExpeditionCruise(const InvIds& petInvIds, const std::string& expeditionDefID,
                                                bool skipEnergyCost) {
  Params params;
  AppendIds(params, petInvIds);
  params.push_back(expeditionDefID);
  params.emplace_back(Flag(skipEnergyCost));
  SendPet("pes", std::move(params));
}

void PetXtHandler::CancelExpedition(int32_t petInvId) { SendPet("pea", {Int(petInvId)}); }

// Takes the pet by reference because it changes it: the expedition def id becomes "0" before the
// request goes out and is not restored here if the send is refused.
void PetXtHandler::CompleteExpedition(PetInfo& pet, bool forceComplete) {
  pet.expeditionDefID = "0";
  SendPet("pec", {Int(pet.invId), Flag(forceComplete)});
}

void PetXtHandler::CompleteExpeditionMulti(const std::vector<std::shared_ptr<PetInfo>>& pets, bool forceComplete) {
  InvIds ids;
  for (const auto& pet : pets) {
    // Null entries are skipped, and the count is taken from the collected ids, not from `pets`:
    // three entries with one null send "2". If nothing remains, the request still goes out with
    // "0" and the flag.
    if (!pet) continue;
    pet->expeditionDefID = "0";
    ids.push_back(pet->invId);
  }
  Params params;
  AppendIds(params, ids);
  params.emplace_back(Flag(forceComplete));
  SendPet("pecm", std::move(params));
}

void PetXtHandler::RequestEarnPetAdoptionToken() { SendPet("pate", {}); }
void PetXtHandler::RequestRedeemPetAdoptionToken(int32_t tokenInvId) { SendPet("patr", {Int(tokenInvId)}); }
void PetXtHandler::RequestPetAdoptionPointsClear() { SendPet("papcDEBUG", {}); }
void PetXtHandler::RequestPetAdoptionPointsFill() { SendPet("papfDEBUG", {}); }

void PetXtHandler::RequestEggHatch(const InventoryItemInfo& egg) {
  // The def id is read through this pointer below, so an egg without a def is logged and no
  // request is made.
  if (!egg.def) {
    Dbg::LogError("RequestEggHatch: the egg " + Int(egg.invId) + " has no def");
    return;
  }
  SendPet("peh", {Int(egg.invId), egg.def->defID});
}

// Exactly four sacrifices are sent by position with no count, the pet being upgraded first.
void PetXtHandler::RequestPetMerge(int32_t upgradeInvId, int32_t sacrifice1, int32_t sacrifice2, int32_t sacrifice3,
                                   int32_t sacrifice4) {
  SendPet("pmr", {Int(upgradeInvId), Int(sacrifice1), Int(sacrifice2), Int(sacrifice3), Int(sacrifice4)});
}

// Both values are already text and are passed on unparsed, so a malformed level is not caught
// here.
void PetXtHandler::LevelUpPet_DEBUG(const std::string& petInvId, const std::string& newLevel) {
  SendPet("pldDEBUG", {petInvId, newLevel});
}

void PetXtHandler::PurchasePetLevel(const std::string& petInvId) { SendPet("plp", {petInvId}); }

// Two counted lists follow the def id. Coin 4 and one attribute give the def id, "1", "4", "1",
// key, value; the second count is of pairs, not of strings.
void PetXtHandler::RequestFantasyWishPet(const std::string& fantasyPetDefID, const InvIds& coinInvIds,
                                         const Attributes& attributes) {
  Params params{fantasyPetDefID};
  AppendIds(params, coinInvIds);
  params.push_back(Invariant::ToString(static_cast<int64_t>(attributes.size())));
  for (const auto& [key, value] : attributes) {
    // A '%' would split one value into two fields and shift the rest. A single bad attribute
    // abandons the whole wish; nothing has been sent by then, because the parameters are still
    // local.
    if (key.find('%') != std::string::npos || value.find('%') != std::string::npos) {
      Dbg::LogError("RequestFantasyWishPet: an attribute holds '%', the wish is not sent");
      return;
    }
    params.push_back(key);
    params.push_back(value);
  }
  SendPet("pfw", std::move(params));
}

void PetXtHandler::RequestFantasyWishAvatar(int32_t fantasyPetInvId, int32_t coinInvId) {
  SendPet("pfwa", {Int(fantasyPetInvId), Int(coinInvId)});
}

// Uses the counted form with separate ids, unlike RecyclePets, so the two recycling requests
// cannot share their list building.
void PetXtHandler::RequestFantasyRecycle(const std::string& fantasyPetDefID, const InvIds& petInvIds) {
  Params params{fantasyPetDefID};
  AppendIds(params, petInvIds);
  SendPet("pfr", std::move(params));
}

// One target and one coin, so no counts are needed. The closing flag tells whether the target is
// an avatar, and the ids before it keep the same positions in both cases.
void PetXtHandler::RequestFantasyRefine(int32_t targetInvId, const std::string& targetDefID, int32_t coinInvId,
                                        const std::string& attributeDefID, const std::string& traitDefID,
                                        bool isAvatar) {
  SendPet("pfrw", {Int(targetInvId), targetDefID, Int(coinInvId), attributeDefID, traitDefID, Flag(isAvatar)});
}
