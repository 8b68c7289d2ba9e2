/*
 * Serves the named avatar lists and turns an avatar def's JSON text into typed shapes. Each list
 * is looked up by its list id on first use and then held in an optional member, so a list that
 * came back empty also counts as built. Availability is the exception: it is asked of each shop
 * def again on every call. The shape readers share one parse helper that turns failures into an
 * empty optional, and the pet scale is computed on top of them.
 */
#include "data/charts/AvatarChartData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/TypedListLookup.h"
#include "engine/Random.h"

namespace {

// Both the parse and the conversion to T can throw, so both sit inside the try. Valid JSON that
// isn't an object, such as a number or an array, gives none as well.
template <class T>
std::optional<T> ReadShape(const AvatarDef& def) {
  try {
    const nlohmann::json j = nlohmann::json::parse(def.jsonString);
    if (j.is_object()) return j.get<T>();
  } catch (const nlohmann::json::exception&) {
  }
  return std::nullopt;
}

template <class T>
std::optional<T> ReadShapeLogged(const AvatarDef& def, bool log = true) {
  std::optional<T> out = ReadShape<T>(def);
  if (!out && log) Dbg::LogError("Cannot deserialize json from Conditional Chart " + def.defName);
  return out;
}

}  // namespace

const AvatarChartData::List& AvatarChartData::AvatarAccountCreationList() {
  if (!accountCreation_) accountCreation_ = TypedListLookup<AvatarDef, AvatarChartData>("18724");
  return *accountCreation_;
}

const AvatarChartData::List& AvatarChartData::AvatarAccountShopList() {
  if (!accountShop_) accountShop_ = TypedListLookup<AvatarDef, AvatarChartData>("18723");
  return *accountShop_;
}

const std::vector<std::shared_ptr<BundleIDDef>>& AvatarChartData::AvatarWorldDynamicallyLoadedAnimations() {
  if (!animations_) animations_ = TypedListLookup<BundleIDDef, BundleIDChartData>("22043");
  return *animations_;
}

const std::vector<std::string>& AvatarChartData::AvatarWorldDynamicallyLoadedAnimationPaths() {
  if (!animationPaths_) {
    // An empty vector has to be in place before the loop appends to it; it also marks the paths as
    // built when there are no animations.
    animationPaths_.emplace();
    for (const auto& def : AvatarWorldDynamicallyLoadedAnimations()) animationPaths_->push_back(def->path);
  }
  return *animationPaths_;
}

AvatarChartData::List AvatarChartData::AvailableAvatarDefs() {
  List out;
  for (const auto& def : AvatarAccountShopList())
    if (def->IsAvailableToBuy()) out.push_back(def);
  return out;
}

std::shared_ptr<AvatarDef> AvatarChartData::GetRandomAvailableAvatarDef() {
  const List available = AvailableAvatarDefs();
  if (available.empty()) return nullptr;
  return available[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(available.size())))];
}

std::optional<AvatarOptionsJsonData> AvatarChartData::GetExtraOptionJsonData(const AvatarDef& def, bool logOnNull) {
  return ReadShapeLogged<AvatarOptionsJsonData>(def, logOnNull);
}

std::optional<AvatarJointOffsetJsonData> AvatarChartData::GetAvatarJointOffsetJsonData(const AvatarDef& def) {
  return ReadShapeLogged<AvatarJointOffsetJsonData>(def);
}

std::optional<ExoticPetJsonData> AvatarChartData::GetExoticPetJsonData(const AvatarDef& def) {
  return ReadShapeLogged<ExoticPetJsonData>(def);
}

std::optional<PrizePalJsonData> AvatarChartData::GetPrizePalJsonData(const AvatarDef& def) {
  return ReadShapeLogged<PrizePalJsonData>(def);
}

std::optional<SharedAvatarJsonData> AvatarChartData::GetSharedJsonData(const AvatarDef& def) {
  // Empty text would fail to parse and be logged as an error, so it leaves before the read.
  if (def.jsonString.empty()) return std::nullopt;
  std::optional<SharedAvatarJsonData> out = ReadShape<SharedAvatarJsonData>(def);
  if (!out) Dbg::LogError("Cannot deserialze json from Conditional Chart " + def.defName);
  return out;
}

Engine::Vector3 AvatarChartData::GetAvatarUIScale(const AvatarDef& def, std::optional<int32_t> petLevel) {
  // Tests whether a level was given, not its value: level 0 of an exotic pet still takes the pet
  // scale.
  const float s = petLevel && def.isExotic() ? GetExoticPetUIScale(def, *petLevel) : def.uiScale;
  return {s, s, s};
}

float AvatarChartData::GetExoticPetUIScale(const AvatarDef& def, int32_t petLevel) {
  const int32_t level = std::min(petLevel, 5);
  const std::optional<ExoticPetJsonData> data = GetExoticPetJsonData(def);
  // Levels above 5 share entry 5, so level 7 reads index 5 and needs at least six entries. A
  // negative level, a short table or unreadable JSON falls back to the plain uiScale.
  if (!data || level < 0 || static_cast<size_t>(level) >= data->petScaleLevels.size()) return def.uiScale;
  const auto& entry = data->petScaleLevels[static_cast<size_t>(level)];
  if (!entry.petScaleLevel) {
    Dbg::LogError("PetScaleLevel is null in exotic pet : " + def.defName);
    return def.uiScale;
  }
  // Stays 1 when no joint is called "skeleton"; for a positive uiScale the sum below is then
  // doubled and the cap brings it back to uiScale.
  float v = 1;
  for (const auto& joint : *entry.petScaleLevel) {
    std::string name = joint.jointName;
    // Joint names match in any letter case. The unsigned char parameter matters because tolower is
    // undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "skeleton") {
      v = joint.value;
      break;
    }
  }
  // With uiScale 2, a joint value of -0.25 gives 1.5, -1.5 gives -1 and so 0, and 0.5 gives 3,
  // capped to 2.
  const float a = def.uiScale + v * def.uiScale;
  if (a < 0) return 0;
  return std::min(def.uiScale, a);
}
