/*
 * Connects the pet, gift, potion, status-effect and crafting reply codes to their handlers. The
 * public function packs its arguments into one RouteBinding and offers it to four local tables in
 * turn, stopping at the first that reports success. Codes are compared whole, so prefixes matter:
 * "*pr" recycles a potion while "pr" recycles a pet.
 */
#include "net/handlers/pet/PetGiftPotionRouteBindings.h"

#include <memory>

#include "net/replies/XtRouteBindings.h"
#include "net/replies/gift/GiftHandler.h"
#include "net/replies/gift/GiftMessages.h"
#include "net/handlers/pet/PetHandler.h"
#include "net/replies/pet/PetMessages.h"
#include "net/handlers/potion/PotionHandler.h"
#include "net/replies/potion/PotionMessages.h"

namespace Xt {

namespace {

// Serves three handler classes: potion codes start with '*', status-effect codes with '=', and the
// crafting code has no prefix.
bool BindPotions(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "*pb") return b.Bind(&PotionHandler::HandlePotionBuy);
  if (c == "*pl") return b.Bind(&PotionHandler::HandlePotionList);
  if (c == "*pr") return b.Bind(&PotionHandler::HandlePotionRecycle);
  if (c == "*pu") return b.Bind(&PotionHandler::HandlePotionUse);
  if (c == "=sl") return b.Bind(&StatusEffectHandler::HandleStatusEffectList);
  if (c == "=sr") return b.Bind(&StatusEffectHandler::HandleStatusEffectRemove);
  if (c == "=su") return b.Bind(&StatusEffectHandler::HandleStatusEffectUpdate);
  if (c == "cci") return b.Bind(&CraftingHandler::HandleCraftItem);
  return false;
}

// Because whole codes are compared, "gr", "grm", "grr" and "grlc" cannot shadow one another and
// their order is free.
bool BindGifts(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "gl") return b.Bind(&GiftHandler::HandleList);
  if (c == "gp") return b.Bind(&GiftHandler::HandlePush);
  if (c == "gr") return b.Bind(&GiftHandler::HandleRedeem);
  if (c == "grm") return b.Bind(&GiftHandler::HandleMultiRedeem);
  if (c == "grr") return b.Bind(&GiftHandler::HandleGiftReroll);
  if (c == "gc") return b.Bind(&GiftHandler::HandleCodeRedemption);
  if (c == "gd") return b.Bind(&GiftHandler::HandleDailyGift);
  if (c == "gs") return b.Bind(&GiftHandler::HandleDailySpin);
  if (c == "grlc") return b.Bind(&GiftHandler::HandleDailyLoginPrize);
  if (c == "parDEBUG") return b.Bind(&GiftHandler::HandleRequestPrizeAward_DEBUG);
  if (c == "gprr") return b.Bind(&GiftHandler::HandlePendingRewardReady);
  return false;
}

bool BindPetCare(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "pb") return b.Bind(&PetHandler::HandlePetBuy);
  if (c == "peb") return b.Bind(&PetHandler::HandlePetEggBuy);
  if (c == "pr") return b.Bind(&PetHandler::HandlePetRecycle);
  if (c == "ps") return b.Bind(&PetHandler::HandlePetSwitch);
  if (c == "pl") return b.Bind(&PetHandler::HandlePetList);
  if (c == "prn") return b.Bind(&PetHandler::HandlePetRename);
  if (c == "pz") return b.Bind(&PetHandler::HandlePetStatUpdate);
  if (c == "pzs") return b.Bind(&PetHandler::HandlePetSickness);
  if (c == "pt") return b.Bind(&PetHandler::HandlePetTreasure);
  if (c == "plp") return b.Bind(&PetHandler::HandlePetLevelPurchase);
  if (c == "pes") return b.Bind(&PetHandler::HandlePetExpeditionStart);
  // "pec" carries one finished expedition and "pecm" a batch; the batch handler passes each entry
  // to the handler bound here.
  if (c == "pec") return b.Bind(&PetHandler::HandlePetExpeditionComplete);
  if (c == "pecm") return b.Bind(&PetHandler::HandlePetExpeditionCompleteMulti);
  return false;
}

bool BindPetEvents(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "patr") return b.Bind(&PetHandler::HandlePetAdoptionTokenRedeem);
  if (c == "pamu") return b.Bind(&PetHandler::HandlePetAdoptionMachineUsed);
  if (c == "peh") return b.Bind(&PetHandler::HandlePetEggHatch);
  if (c == "prh") return b.Bind(&PetHandler::HandlePetRoomEggHatch);
  if (c == "pmr") return b.Bind(&PetHandler::HandlePetMerge);
  if (c == "pfw") return b.Bind(&PetHandler::HandlePetFantasyWish);
  if (c == "pfwu") return b.Bind(&PetHandler::HandlePetFantasyWellUsed);
  if (c == "pfwa") return b.Bind(&PetHandler::HandlePetFantasyWishAvatar);
  // Easy to mix up with the next code: "pfr" is the recycle reply, which changes the local pets,
  // while "pfrw" is the refine reply, which is only posted on.
  if (c == "pfr") return b.Bind(&PetHandler::HandlePetFantasyRecycle);
  if (c == "pfrw") return b.Bind(&PetHandler::HandlePetFantasyRefine);
  return false;
}

}  // namespace

bool BindPetGiftAndPotionRoute(std::string_view code, std::string_view handlerClass,
                               XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  const RouteBinding binding{code, handlerClass, rule, allowRedundant};
  // No code stands in two tables, so the order affects only the number of comparisons. "peh", for
  // example, fails 8 potion, 11 gift and 13 pet care codes and then matches third in the last
  // table. A false result means that no table bound the code; a new code must stay unique across
  // all four, or the earlier table would take it.
  return BindPotions(binding) || BindGifts(binding) || BindPetCare(binding) || BindPetEvents(binding);
}

}  // namespace Xt
