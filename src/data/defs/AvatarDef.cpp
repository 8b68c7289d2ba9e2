/*
 * Loads an avatar def from its chart row and answers questions about it. LoadEntry stores mostly
 * ids and raw text; colours, patterns, facts and attribute lists are looked up in their charts
 * when asked for. Colours and the default option flags are cached in the def after the first call,
 * while the other lookups run again each time. Several rules come from the def's logic values
 * instead of columns, such as the pet version, token exclusions and size traits.
 */
#include "data/defs/AvatarDef.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/AvatarPatternChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/FactsChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/PetChartData.h"
#include "data/charts/TypedListLookup.h"
#include "engine/Random.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"
#include "util/core/CoreDateUtils.h"

namespace {

// Matches exact lower-case names, so the caller lower-cases and trims first; an unknown name gives
// no value.
std::optional<ActorMeshAccessoryAttachPoint> AttachPointByName(std::string_view name) {
  static constexpr std::pair<std::string_view, ActorMeshAccessoryAttachPoint> kNames[] = {
      {"none", ActorMeshAccessoryAttachPoint::none}, {"all", ActorMeshAccessoryAttachPoint::all},
      {"head", ActorMeshAccessoryAttachPoint::head}, {"neck", ActorMeshAccessoryAttachPoint::neck},
      {"back", ActorMeshAccessoryAttachPoint::back}, {"feet", ActorMeshAccessoryAttachPoint::feet},
      {"tail", ActorMeshAccessoryAttachPoint::tail}, {"face", ActorMeshAccessoryAttachPoint::face}};
  for (const auto& [n, point] : kNames)
    if (n == name) return point;
  return std::nullopt;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, so a plain char must go through unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

AvatarDef::AvatarDef() = default;

void AvatarDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  environmentType = static_cast<EnvironmentType>(LoadInt("EnvironmentType"));
  habitatRef = LoadString("HabitatRef");
  isUnlocked = LoadBool("IsUnlocked");
  scale = LoadFloat("Scale");
  movementOffset = LoadFloat("MovementOffset");
  iconDefID = LoadString("IconRef");
  iconActionDefID = LoadString("IconActionRef");
  defaultEyeDefID = LoadString("DefaultEyeRef");
  defaultPatternDefID = LoadString("DefaultPatternRef");
  patternOverrideList = LoadString("PatternOverrideList");
  defaultEyelashes = LoadBool("DefaultEyeLashes");
  uiDaisRotation = LoadFloat("UIDaisRotation");
  petTypeNameDefId = LoadString("PetTypeLocRef");
  petEyesPath = LoadString("PetEyesPath");
  petTraitRef = LoadString("PetTraitRef");
  descriptionRef = LoadString("DescriptionRef");
  factRef = LoadString("FactRef");
  const int32_t footsteps = LoadInt("FootstepSoundType");
  // A negative number in the column means no footstep sound.
  footstepSoundType = footsteps < 0 ? FootstepSoundType::None : static_cast<FootstepSoundType>(footsteps);
  jiggleStrength = static_cast<JiggleStrength>(LoadInt("JiggleStrength"));
  bodySize = static_cast<BodySize>(LoadInt("BodySize"));
  colorDefIDs = LoadColorRefList("DefaultColor");
  // Only a first colour set of exactly four ids is split, in the order body 1, body 2, pattern,
  // eye. With another size the four fields keep the values they had.
  if (!colorDefIDs.empty() && colorDefIDs.front().size() == 4) {
    colorBody1DefID = colorDefIDs.front()[0];
    colorBody2DefID = colorDefIDs.front()[1];
    colorPatternDefID = colorDefIDs.front()[2];
    colorEyeDefID = colorDefIDs.front()[3];
  }
  redemptionNameDefId = LoadString("LocalizedRedemptionName");
  pluralNameDefId = LoadString("LocalizedPluralName");
  fittingAvatarDefId = LoadString("FittingAvatarDefId");
  // The empty default makes LoadFitPointExcludes return at once when the column is absent.
  excludedFittingAttachPointsString = LoadString("ExcludedFittingAttachPoints", "");
  hasAttachment = LoadBool("HasAttachment");
  speedMultiplier = LoadFloat("SpeedMultiplier");
  jsonString = LoadString("Json");
  canAddFXUpgrade = !GetLogicBool("NoFxUpgrade");
  const std::optional<std::string> eye2 = GetLogicString("defaultEyeColor2");
  // Falls back to the first eye colour, so this must run after the colour set has been split
  // above.
  colorEye2DefID = eye2 && !eye2->empty() ? *eye2 : colorEyeDefID;
  LoadFitPointExcludes();
}

// Parses the comma-separated names into a set, ignoring case and surrounding blanks: "Head, neck"
// gives head and neck. The optional stays unset for empty text. The first unknown name ends the
// parsing and the points before it are kept.
void AvatarDef::LoadFitPointExcludes() {
  if (excludedFittingAttachPointsString.empty()) return;
  excludedFittingAttachPoints.emplace();
  size_t start = 0;
  while (true) {
    const size_t end = excludedFittingAttachPointsString.find(',', start);
    const std::string_view piece =
        std::string_view(excludedFittingAttachPointsString).substr(start, end == std::string::npos ? end : end - start);
    const auto point = AttachPointByName(LowerAscii(TextUtf16::Trim(piece)));
    if (!point) return;
    excludedFittingAttachPoints->insert(*point);
    if (end == std::string::npos) return;
    start = end + 1;
  }
}

const std::vector<std::vector<Engine::Color>>& AvatarDef::colors() {
  if (!_colors) _colors = ColorChartData::PrimaryColorLists(colorDefIDs, defName);
  return *_colors;
}

bool AvatarDef::hasNoPatterns() const {
  // Either source is enough: the logic flag, or the word found anywhere in the raw JSON text.
  return GetLogicBool("noPatterns") || jsonString.find("noPatterns") != std::string::npos;
}

std::vector<std::shared_ptr<AvatarPatternDef>> AvatarDef::GetPatternDefs() const {
  std::vector<std::string> ids;
  if (hasNoPatterns()) {
    // An avatar without patterns still answers its default pattern, so callers get one entry if
    // that def exists.
    ids = {defaultPatternDefID};
  } else {
    // "-1" means no list of its own, and the shared list "20008" is used instead.
    ids = ListChartData::GetListWithDefID(patternOverrideList != "-1" ? patternOverrideList : "20008")
              .value_or(std::vector<std::string>{});
  }
  std::vector<std::shared_ptr<AvatarPatternDef>> out;
  // Ids that name no def are dropped, so the result can be shorter than the list, or empty.
  for (const std::string& id : ids)
    if (auto def = AvatarPatternChartData::GetDefWithDefID(id, true)) out.push_back(std::move(def));
  return out;
}

std::shared_ptr<AvatarPatternDef> AvatarDef::GetRandomPatternDef() const {
  const auto patterns = GetPatternDefs();
  // Must come before the draw, since an empty vector has no valid index.
  if (patterns.empty()) return nullptr;
  return patterns[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(patterns.size())))];
}

bool AvatarDef::isPet() const {
  // Most callers may ask about non-pets, so a miss in the pet chart is looked up without an error;
  // a valid trait reference also makes it a pet.
  return PetChartData::GetDefWithDefID(defID, false) != nullptr || BaseDef::isValidDefID(petTraitRef);
}

int32_t AvatarDef::defaultExtraOptionFlags() {
  // -1 marks flags not worked out yet. An avatar without options stores 0, so the option data is
  // not fetched again.
  if (_defaultExtraOptionFlags == -1) {
    const auto options = AvatarChartData::GetExtraOptionJsonData(*this, false);
    _defaultExtraOptionFlags = options ? options->GetDefaultOptionState() : 0;
  }
  return _defaultExtraOptionFlags;
}

std::shared_ptr<ListDef> AvatarDef::fantasyAttributeList() const {
  std::shared_ptr<ListDef> list;
  if (const auto id = GetLogicString("customAttributeList")) list = ListChartData::GetDefWithDefID(*id, true);
  // A missing list is reported here just for pets flagged isFantasy; others get null without this
  // message.
  if (!list && isPet() && isFantasy)
    Dbg::LogError("No attribute list found for : " + defName + " check JSON in charts");
  return list;
}

std::optional<std::string> AvatarDef::petVersionOfAvatarDefId() const {
  std::optional<std::string> id = GetLogicString("petDefId");
  // A blank id counts as none; otherwise the text is returned untrimmed.
  if (!id || TextUtf16::Trim(*id).empty()) return std::nullopt;
  return id;
}

bool AvatarDef::isAdoptionTokenEligible(bool isSpecificPetList, const std::string& tokenDefID) const {
  // An override naming this token wins before the date, rarity and exclusion tests below. Only
  // integer entries count: [123] matches the token "123", while ["123"] does not.
  if (const nlohmann::json* overrides = GetLogicJson("overrideExclusionForAdoptionTokens");
      overrides && overrides->is_array()) {
    for (const auto& id : *overrides)
      if (id.is_number_integer() && Invariant::ToString(id.get<int64_t>()) == tokenDefID) return true;
  }
  const int64_t added = DateAdd();
  // Without a positive add date the avatar is not eligible, and one dated in the future has to
  // wait.
  if (added <= 0) return false;
  // A specific pet list lifts only the excludeFromAdoption flag; exotic and rare avatars stay out
  // either way.
  return added < CoreDateUtils::CurrentTimeTicks() && !isExotic() && !isRare() &&
         (isSpecificPetList || !GetLogicBool("excludeFromAdoption"));
}

// Anything missing or of the wrong type gives 1. With {"5": 1.5}, trait "5" gives 1.5 and trait
// "6" gives 1.
float AvatarDef::GetSizeTraitValue(const std::string& sizeTraitDefId) const {
  const nlohmann::json* traits = GetLogicJson("sizeTrait");
  if (!traits || !traits->is_object()) return 1;
  const auto it = traits->find(sizeTraitDefId);
  if (it == traits->end() || !it->is_number()) return 1;
  return it->get<float>();
}

std::shared_ptr<FactsDef> AvatarDef::Fact() const {
  // An empty reference skips the lookup, which would otherwise report an error.
  return factRef.empty() ? nullptr : FactsChartData::GetDefWithDefID(factRef, true);
}
