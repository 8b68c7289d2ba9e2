/*
 * Supplies colour defs as ordered palettes and random picks. ListColors resolves a list's ids to
 * defs, SortedAvatarPalette puts them in display order by way of the sort map, and the palette
 * getters keep the result in the chart object. The random avatar pick draws from a separate list
 * of the chart's own ids, built when first needed.
 */
#include "data/charts/ColorChartData.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "data/charts/ListChartData.h"
#include "engine/Random.h"
#include "util/InvariantNumber.h"
#include "util/misc/JavaRandom.h"

namespace {

constexpr const char* kPerfectColorOrder[] = {
    "33223", "49338", "2966",  "33228", "33226", "2978",  "18443", "33229", "18504", "18294", "49291", "18316",
    "18392", "18441", "2997",  "33241", "18325", "18408", "18455", "18458", "44651", "18374", "2993",  "2999",
    "18327", "2971",  "18494", "18468", "2967",  "2992",  "2998",  "18439", "2979",  "18451", "18306", "18377",
    "18407", "18444", "57988", "2985",  "18450", "18431", "33208", "2981",  "33222", "2973",  "33220", "33215",
    "2969",  "2968",  "2972",  "2970",  "33235", "33237", "33236", "2991",  "33238", "33239", "33240", "33201",
    "2996",  "33202", "2980",  "2976",  "18351", "18415", "2982",  "2986",  "33205", "18304", "33209", "18465",
    "2995",  "33224", "33214", "49303", "33210", "33234", "18429", "82156", "2990",  "82155", "18497", "2994",
    "18440", "82152", "18317", "2987",  "2989",  "18461", "18474", "33203", "33242", "2975",  "33204", "2983",
    "3000",  "2977",  "2984",  "18343", "18475", "3001",  "18355", "2965"};

// An id that does not parse counts as 0 and so sorts ahead of those with positive numbers.
int64_t IdNumber(const std::string& id) {
  int64_t n = 0;
  return Invariant::TryParseInt64(id, n) ? n : 0;
}

}  // namespace

ColorChartData::ColorChartData() : perfectColorOrder_(std::begin(kPerfectColorOrder), std::end(kPerfectColorOrder)) {}

// Only the display order is copied; the copy starts with empty palettes, sort map and default
// colour and builds its own when asked.
ColorChartData::ColorChartData(const ColorChartData& other)
    : ChartDataObject(other), perfectColorOrder_(other.perfectColorOrder_) {}

const std::map<std::string, int32_t, std::less<>>& ColorChartData::IdealColorSortMap() {
  if (!idealColorSortMap_) {
    idealColorSortMap_.emplace();
    // Each id maps to its index, "33223" to 0 and "49338" to 1; emplace would keep the first
    // position of a repeated id.
    for (size_t i = 0; i < perfectColorOrder_.size(); ++i)
      idealColorSortMap_->emplace(perfectColorOrder_[i], static_cast<int32_t>(i));
  }
  return *idealColorSortMap_;
}

int32_t ColorChartData::SortPrecalculatedPerfectOrder(const ColorDef& color) {
  const auto& map = IdealColorSortMap();
  const auto it = map.find(color.defID);
  return it == map.end() ? 99999 : it->second;
}

ColorChartData::ColorList ColorChartData::ListColors(const char* listDefID) {
  ColorList out;
  const auto defs = ListChartData::GetGenericListWithDefID(
      [](const std::string& id) -> std::shared_ptr<BaseDef> { return GetDefWithDefID(id, true); }, listDefID);
  // The cast holds because the look-up passed above yields ColorDef objects only.
  for (const auto& def : defs) out.push_back(std::static_pointer_cast<ColorDef>(def));
  return out;
}

ColorChartData::ColorList ColorChartData::SortedAvatarPalette() {
  ColorList list = ListColors("18509");
  // Unlisted colours all share one key, so the sort has to be stable to keep them in list order.
  // The comparison dereferences both entries and needs a list without nulls.
  std::stable_sort(list.begin(), list.end(), [this](const auto& a, const auto& b) {
    return SortPrecalculatedPerfectOrder(*a) < SortPrecalculatedPerfectOrder(*b);
  });
  return list;
}

const ColorChartData::ColorList& ColorChartData::AvatarBodyColorList() {
  // The three avatar getters sort the same list but store separate copies. The returned reference
  // points into this object and is valid only as long as it lives.
  if (!avatarBodyColorList_) avatarBodyColorList_ = SortedAvatarPalette();
  return *avatarBodyColorList_;
}

const ColorChartData::ColorList& ColorChartData::AvatarPatternColorList() {
  if (!avatarPatternColorList_) avatarPatternColorList_ = SortedAvatarPalette();
  return *avatarPatternColorList_;
}

const ColorChartData::ColorList& ColorChartData::AvatarEyeColorList() {
  if (!avatarEyeColorList_) avatarEyeColorList_ = SortedAvatarPalette();
  return *avatarEyeColorList_;
}

const ColorChartData::ColorList& ColorChartData::PetBodyColorList() {
  if (!petBodyColorList_) petBodyColorList_ = ListColors("93444");
  return *petBodyColorList_;
}

const ColorChartData::ColorList& ColorChartData::PetEyeColorList() {
  if (!petEyeColorList_) petEyeColorList_ = ListColors("18510");
  return *petEyeColorList_;
}

std::shared_ptr<ColorDef> ColorChartData::DefaultActorBaseColorDef() {
  // A failed look-up leaves the pointer null, so the next call tries again and may report the
  // error again.
  if (!defaultActorBaseColorDef_) defaultActorBaseColorDef_ = GetDefWithDefID("2965", true);
  return defaultActorBaseColorDef_;
}

void ColorChartData::BuildAvatarColorsList() {
  // Clearing first lets the list be rebuilt without doubling its entries; ids without a def are
  // left out silently.
  avatarColorDefs_.clear();
  for (const std::string& id : InstanceGetDefIDs())
    if (auto def = GetDefWithDefID(id, false)) avatarColorDefs_.push_back(std::move(def));
  std::stable_sort(avatarColorDefs_.begin(), avatarColorDefs_.end(),
                   [](const auto& a, const auto& b) { return IdNumber(a->defID) < IdNumber(b->defID); });
}

std::shared_ptr<ColorDef> ColorChartData::getRandomAvatarColor() {
  // An empty list triggers a build, so a chart that yielded no colours is tried again on each call
  // before the error is logged.
  if (avatarColorDefs_.empty()) BuildAvatarColorsList();
  if (avatarColorDefs_.empty()) {
    Dbg::LogError("No elements in list on GetRandom call");
    return nullptr;
  }
  if (avatarColorDefs_.size() == 1) return avatarColorDefs_.front();
  // The indexing relies on Range leaving out its upper bound: with 3 colours it may give 0, 1 or
  // 2.
  const int index = Engine::Random::Range(0, static_cast<int>(avatarColorDefs_.size()));
  return avatarColorDefs_[static_cast<size_t>(index)];
}

std::shared_ptr<ColorDef> ColorChartData::getRandomAlphaItemColor(JavaUtils::JavaRandom& jRand) {
  const auto ids = ListChartData::GetListWithDefID("71243");
  std::shared_ptr<ColorDef> def;
  // A missing or empty list draws no number, so the caller's generator does not advance in that
  // case.
  if (ids && !ids->empty()) {
    const int32_t index = jRand.NextInt(static_cast<int32_t>(ids->size()));
    def = GetDefWithDefID((*ids)[static_cast<size_t>(index)], true);
  }
  if (!def) Dbg::LogError("getRandomAlphaItemColor returned null def!");
  return def;
}

std::vector<std::vector<Engine::Color>> ColorChartData::PrimaryColorLists(
    const std::vector<std::vector<std::string>>& groups, const std::string& ownerDefName) {
  std::vector<std::vector<Engine::Color>> out;
  for (const auto& group : groups) {
    // Each group gets its list even when no id resolves, so outer positions match the groups.
    // Inside a group a skipped id moves later colours forward: with the second of three missing,
    // the third lands at index 1.
    std::vector<Engine::Color>& colors = out.emplace_back();
    for (const std::string& id : group) {
      if (auto def = GetDefWithDefID(id, true)) {
        colors.push_back(def->primaryColor());
      } else {
        Dbg::LogError("cColorDef is null for: " + ownerDefName);
      }
    }
  }
  return out;
}
