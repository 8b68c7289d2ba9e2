/*
 * Supplies the emote, action, eye and pattern lists of the avatar look charts. Every fixed list
 * goes through one helper that looks it up by id once and keeps it in the chart's own optional
 * member. Patterns differ, because the animal on show can name its own override list; that choice
 * is made on each call and its result is never cached.
 */
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/AvatarEyeChartData.h"
#include "data/charts/AvatarPatternChartData.h"
#include "data/charts/TypedListLookup.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/CatalogueNeighbours.h"

namespace {

// Returns a reference into the caller's member, valid as long as that member is neither reset nor
// destroyed. An empty list is kept too and not looked up again.
template <class TDef, class TChart>
const std::vector<std::shared_ptr<TDef>>& Cached(std::optional<std::vector<std::shared_ptr<TDef>>>& cache,
                                                 const char* listDefID) {
  if (!cache) cache = TypedListLookup<TDef, TChart>(listDefID);
  return *cache;
}

}  // namespace

const AvatarEmoteChartData::List& AvatarEmoteChartData::AvatarUserEmoteList() {
  return Cached<AvatarEmoteDef, AvatarEmoteChartData>(user_, "18689");
}
const AvatarEmoteChartData::List& AvatarEmoteChartData::AvatarUserEmoteListPhD() {
  return Cached<AvatarEmoteDef, AvatarEmoteChartData>(phd_, "52414");
}
const AvatarEmoteChartData::List& AvatarEmoteChartData::AvatarUserEmoteListMember() {
  return Cached<AvatarEmoteDef, AvatarEmoteChartData>(member_, "57582");
}

const AvatarActionChartData::List& AvatarActionChartData::LionActionCodeList() {
  return Cached<AvatarActionDef, AvatarActionChartData>(lionActionCodes_, "39629");
}

const AvatarEyeChartData::List& AvatarEyeChartData::AvatarUserEyeList() {
  return Cached<AvatarEyeDef, AvatarEyeChartData>(avatar_, "20009");
}
const AvatarEyeChartData::List& AvatarEyeChartData::PetUserEyeList() {
  return Cached<AvatarEyeDef, AvatarEyeChartData>(pet_, "30249");
}
const AvatarEyeChartData::List& AvatarEyeChartData::DinoUserEyeList() {
  return Cached<AvatarEyeDef, AvatarEyeChartData>(dino_, "71678");
}

AvatarPatternChartData::List AvatarPatternChartData::AvatarUserPatternList() {
  const CatalogueNeighbours& env = CatalogueNeighbours::Env();
  const std::shared_ptr<AvatarDef> shopPet = env.petShopCustomizePet ? env.petShopCustomizePet() : nullptr;
  const bool shopOpen = env.petShopCustomizeOpen && env.petShopCustomizeOpen();
  // The viewer's animal counts only while the pet shop customiser is closed. If it is missing or
  // its override is "-1", meaning none, control falls through to the general list, since the next
  // test needs the shop open.
  if (!shopOpen && env.avatarViewerShownDef) {
    const std::shared_ptr<AvatarDef> shown = env.avatarViewerShownDef();
    if (shown && shown->patternOverrideList != "-1")
      return TypedListLookup<AvatarPatternDef, AvatarPatternChartData>(shown->patternOverrideList);
  }
  if (shopOpen && shopPet && shopPet->patternOverrideList != "-1")
    return TypedListLookup<AvatarPatternDef, AvatarPatternChartData>(shopPet->patternOverrideList);
  // Returned by value, so the cached list is copied and callers can change theirs freely.
  return Cached<AvatarPatternDef, AvatarPatternChartData>(general_, "20008");
}
