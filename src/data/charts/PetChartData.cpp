/*
 * Answers questions about pet kinds: which are sold, which a den item or token admits, what a pet
 * grows into, and how its record becomes an avatar record. The shop list is cached in the chart
 * object and feeds the available list, which in turn feeds the random pick. The texture calls
 * resolve an image def and load it through one shared helper; since the texture arrives later,
 * they hold their target by Ref and test it again on arrival.
 */
#include "data/charts/PetChartData.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/DefAssetSeam.h"
#include "data/PlayerRecordsSeam.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/StoreAccessoriesChartData.h"
#include "data/charts/TypedListLookup.h"
#include "data/defs/DenDefs.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
// The local player's pets are the player model's (a layer above): read, never kept.
#include "util/SharedUtils.h"

// The shelf "28604" takes precedence, and the list "28525" is read only when that shelf has no
// def. The returned reference points into the cache, so it must not be used after the chart object
// is gone.
const PetChartData::List& PetChartData::PetShopList() {
  if (petShopList_) return *petShopList_;
  if (const auto shelf = StoreAccessoriesChartData::GetDefWithDefID("28604", true)) {
    // Filling the optional before the loop makes an empty shelf count as built, so the look-ups
    // are not repeated on the next call.
    petShopList_.emplace();
    for (const std::string& id : shelf->accessories)
      if (auto def = GetDefWithDefID(id, true); def && def->IsAvailableToBuy()) petShopList_->push_back(std::move(def));
  } else {
    petShopList_ = TypedListLookup<AvatarDef, PetChartData>("28525");
  }
  return *petShopList_;
}

// Tests availability again on each call, because the cached list reflects the moment it was built
// and its fallback branch applies no such test here.
PetChartData::List PetChartData::AvailablePetDefs() {
  List out;
  for (const auto& def : PetShopList())
    if (def->IsAvailableToBuy()) out.push_back(def);
  return out;
}

std::shared_ptr<AvatarDef> PetChartData::GetRandomAvailablePetDef() {
  const List available = AvailablePetDefs();
  if (available.empty()) return nullptr;
  // The empty case has to be handled first, since there is no index to draw. The upper bound is
  // passed as exclusive: with 3 pets the call is Range(0, 3) and the index must be 0, 1 or 2.
  return available[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(available.size())))];
}

std::optional<PetChartData::List> PetChartData::GetAllowedAvatarList(const DenAccessoryDef* denItemDef) {
  if (!denItemDef || denItemDef->allowedPetIDs.empty()) return std::nullopt;
  List out;
  for (const std::string& id : denItemDef->allowedPetIDs) {
    auto def = GetDefWithDefID(id, true);
    // Duplicates are found by comparing def pointers, not ids. Ids without a def are dropped, so
    // the result can be an empty list, which callers must tell apart from nullopt.
    if (def && std::find(out.begin(), out.end(), def) == out.end()) out.push_back(std::move(def));
  }
  return out;
}

// The grown form is looked up in the avatar chart, not in this one. The result is null for a def
// that is not a pet, lacks the key or names an id the avatar chart does not have.
std::shared_ptr<AvatarDef> PetChartData::GetGrowUpAvatar(const AvatarDef* petDef) {
  if (!petDef || !petDef->isPet()) return nullptr;
  const std::optional<std::string> id = petDef->GetLogicString("upgradableToAvatar");
  return id ? AvatarChartData::GetDefWithDefID(*id, true) : nullptr;
}

std::shared_ptr<PetInfo> PetChartData::GetPetWithInvID(int32_t invId) { return PlayerRecordsSeam::PetWithInvId(invId); }

// Only the presence of the grown-up id is checked here; it is copied into the record without a
// look-up in the avatar chart.
std::optional<PetChartData::AvatarRecord> PetChartData::ConvertToAvatar(const PetRecord& pet) {
  const auto def = GetDefWithDefID(pet.defID, true);
  const std::optional<std::string> grown = def ? def->GetLogicString("upgradableToAvatar") : std::nullopt;
  if (!grown) {
    Dbg::LogError(
        "Tried to convert a pet to an avatar that does not have the \"upgradableToAvatar\" logic! PetDefId: " +
        pet.defID);
    return std::nullopt;
  }
  AvatarRecord out;
  out.defID = *grown;
  out.colorBody1DefID = pet.colorBody1DefID;
  out.colorBody2DefID = pet.colorBody2DefID;
  out.colorEyeDefID = pet.colorEyeDefID;
  out.colorPatternDefID = pet.colorPatternDefID;
  out.patternDefID = pet.patternDefID;
  // This copies a shared pointer, so both records refer to the same attribute map and a change
  // made through one shows in the other.
  out.attributes = pet.attributes;
  out.petToAvatarLevel = pet.level;
  out.upgrades = pet.upgrades;
  // The comparison is strict: a pet of level 5 gets no tier effects, one of level 6 does.
  out.ShowingTierEffects = out.petToAvatarLevel > 5;
  out.eyeDefID = pet.eyeDefID;
  // The lists "71587" and "71586" are paired by position. An eye at index 2 of the first sets
  // hasEyelashes and is replaced by the eye at index 2 of the second, so reordering either list
  // alone would mix up the eyes.
  const auto withLashes = ListChartData::GetListWithDefID("71587").value_or(std::vector<std::string>{});
  const auto it = std::find(withLashes.begin(), withLashes.end(), pet.eyeDefID);
  if (it != withLashes.end()) {
    out.hasEyelashes = true;
    const auto without = ListChartData::GetListWithDefID("71586").value_or(std::vector<std::string>{});
    const auto position = static_cast<size_t>(it - withLashes.begin());
    // A position past the end of the second list keeps the pet's own eye.
    if (position < without.size()) out.eyeDefID = without[position];
  }
  if (pet.gummyFlavor != -1) out.gummyFlavor = pet.gummyFlavor;
  if (pet.sweetHeartFlavor != -1) out.sweetHeartFlavor = pet.sweetHeartFlavor;
  return out;
}

PetChartData::List PetChartData::AdoptionTokenPetList(const BaseDef* tokenDef) {
  List out;
  const auto* denItem = dynamic_cast<const DenAccessoryDef*>(tokenDef);
  const auto* animal = dynamic_cast<const AvatarDef*>(tokenDef);
  if (!denItem && !animal) return out;
  // A global token draws on the whole pet chart, while any other token draws on the list named by
  // its "petList" logic and yields nothing without that key.
  const bool global = denItem && denItem->IsGlobalAdoptionToken();
  std::vector<std::string> ids;
  if (global) {
    ids = GetDefIDs();
  } else {
    // The cast gives both branches of the conditional a common pointer type, as the two def
    // classes are otherwise unrelated pointers to the compiler.
    const PurchasableDef* token = denItem ? static_cast<const PurchasableDef*>(denItem) : animal;
    if (const auto list = token->GetLogicString("petList"))
      ids = ListChartData::GetListWithDefID(*list).value_or(std::vector<std::string>{});
  }
  for (const std::string& id : ids) {
    auto pet = GetDefWithDefID(id, true);
    if (!pet) continue;
    if (denItem) {
      if (!pet->isAdoptionTokenEligible(!global, denItem->defID)) continue;
      // The multiplier becomes repeated entries, so a uniform pick from the result is weighted:
      // with multipliers 3 and 1, the first pet fills 3 of 4 entries. A multiplier of 0 or less
      // leaves the pet out.
      const int32_t times = denItem->GetAdoptionTokenPetOddsMultiplier(pet->defID);
      for (int32_t i = 0; i < times; ++i) out.push_back(pet);
    } else {
      // A token that is an animal def applies neither the eligibility test nor the odds, so each
      // list entry with a def counts once.
      out.push_back(pet);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const std::shared_ptr<AvatarDef>& a, const std::shared_ptr<AvatarDef>& b) {
    return SharedUtils::SortPurchasableListByName(a.get(), b.get()) < 0;
  });
  return out;
}

namespace {

// The cached load of an image def's bundle as a texture (object cache on the global runner,
// load type LoadAsset, queue Default, quality None, automatic unload); `apply` runs when it
// arrives and says whether its target still lives.
void LoadImageTexture(Engine::GameObject* reference, const ImageDef& image,
                      std::function<bool(Engine::Texture*)> apply, std::function<void()> onComplete) {
  // Without the object cache or the runner nothing is started, and onComplete does not run.
  const bool cache = DefAssetSeam::ObjectCacheExists();
  GCR* runner = GCR::instance();
  if (!cache || !runner) return;
  runner->StartCoroutine(DefAssetSeam::LoadCachedTexture(
      image.fullBundleID, reference, [apply = std::move(apply), onComplete](Engine::Texture2D* texture) {
        // The completion is tied to a live target: if apply reports that it is gone, the callback
        // is skipped. An empty callback is allowed.
        if (apply(texture) && onComplete) onComplete();
      }));
}

}  // namespace

void PetChartData::SetTextureFromJson(Engine::Renderer* renderer, const AvatarDef* petDef,
                                      std::function<void()> onComplete) {
  if (!petDef) return;
  SetTextureWithImageDefID(renderer, petDef->GetLogicString("textureImageDefID").value_or(""), std::move(onComplete));
}

void PetChartData::SetTextureWithImageDefID(Engine::Renderer* renderer, const std::string& imageDefId,
                                            std::function<void()> onComplete) {
  if (!BaseDef::isValidDefID(imageDefId)) {
    Dbg::LogError("Cannot Set Override Texture : Invalid Image DefID");
    return;
  }
  const auto image = ImageChartData::GetDefWithDefID(imageDefId, true);
  if (!image || !renderer) return;
  // The load can outlast the renderer, so the callback captures a Ref and not the raw pointer.
  Engine::Ref<Engine::Renderer> target(renderer);
  LoadImageTexture(
      renderer->gameObject(), *image,
      [target](Engine::Texture* texture) {
        Engine::Renderer* live = target.get();
        if (live) live->material()->SetTexture("_MainTex", texture);
        return live != nullptr;
      },
      std::move(onComplete));
}

// A material belongs to no scene object by itself, so the caller supplies one as the reference for
// the load; only the material is tested for being alive on arrival.
void PetChartData::SetTextureFromJson(Engine::GameObject* sceneObject, Engine::Material* material,
                                      const AvatarDef* petDef, std::function<void()> onComplete) {
  if (!petDef) return;
  const std::string id = petDef->GetLogicString("textureImageDefID").value_or("");
  if (!BaseDef::isValidDefID(id)) return;
  const auto image = ImageChartData::GetDefWithDefID(id, true);
  if (!image || !material) return;
  Engine::Ref<Engine::Material> target(material);
  LoadImageTexture(
      sceneObject, *image,
      [target](Engine::Texture* texture) {
        Engine::Material* live = target.get();
        if (live) live->SetTexture("_MainTex", texture);
        return live != nullptr;
      },
      std::move(onComplete));
}
