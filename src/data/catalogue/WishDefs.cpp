/*
 * Loads wish traits and wish attributes, builds the colour lists of traits and draws a random
 * trait for an attribute. Colours are resolved on first use and then kept in the trait, once by
 * hue and once by value for the display colour. For a draw, LoadEntry parses the weights and their
 * sum, GetRandomTraitDef picks an index from them, and the id at that index is looked up in the
 * trait chart. Weights and traits are matched by position alone, so the order of both cells
 * matters.
 */
#include "data/catalogue/WishDefs.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "core/logging/Dbg.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/ColorDef.h"
#include "data/charts/WishTraitChartData.h"
#include "engine/Random.h"
#include "util/CultureText.h"
#include "util/InvariantNumber.h"

namespace {

// Returns a view into the caller's characters, so it must not outlive them. Text made up of blanks
// alone comes back empty.
std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void WishTraitDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizationDefID = LoadString("LocalizationRef");
  rarity = static_cast<Rarity>(LoadInt("Rarity"));
  meshNodeName = LoadString("MeshNodeName");
  isWishable = LoadBool("IsWishable");
  listChartReference = LoadString("ListChartReference");
}

namespace {

// The part is 0 for hue, 1 for saturation and 2 for value; it indexes the array unchecked.
float HsvPart(Engine::Color c, int part) {
  float hsv[3] = {0, 0, 0};
  Engine::Color::RGBToHSV(c, hsv[0], hsv[1], hsv[2]);
  return hsv[part];
}

// Each colour is converted once and sorted by the stored key, instead of being converted again in
// every comparison. Colours with equal keys keep their earlier order.
void SortByHsvPart(std::vector<Engine::Color>& colors, int part) {
  std::vector<std::pair<float, Engine::Color>> keyed;
  keyed.reserve(colors.size());
  for (const Engine::Color& c : colors) keyed.emplace_back(HsvPart(c, part), c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = keyed[i].second;
}

}  // namespace

void WishTraitDef::SortByHue(std::vector<Engine::Color>& colors) { SortByHsvPart(colors, 0); }
void WishTraitDef::SortByValue(std::vector<Engine::Color>& colors) { SortByHsvPart(colors, 2); }

// The result is a reference to the kept list, or to a static empty one, so it stays valid after
// the call. When the list def is not found nothing is stored, and the next call tries again.
const std::vector<Engine::Color>& WishTraitDef::GetColorList() {
  static const std::vector<Engine::Color> kNone;
  if (colorList_) return *colorList_;
  const std::optional<std::vector<std::string>> ids = ListChartData::GetListWithDefID(listChartReference);
  if (!ids) return kNone;
  std::vector<Engine::Color> colors;
  for (const std::string& id : *ids) {
    const std::shared_ptr<ColorDef> color = ColorChartData::GetDefWithDefID(id, true);
    if (!color) continue;
    const Engine::Color c = color->primaryColor();
    // All four channels must match exactly, so colours that differ only in alpha both stay in the
    // list.
    const auto same = [&c](const Engine::Color& o) { return o.r == c.r && o.g == c.g && o.b == c.b && o.a == c.a; };
    if (std::none_of(colors.begin(), colors.end(), same)) colors.push_back(c);
  }
  if (colors.empty())
    Dbg::LogError("Not colors associated with this Fantasy Trait");
  else
    SortByHue(colors);
  colorList_ = std::move(colors);
  return *colorList_;
}

std::optional<Engine::Color> WishTraitDef::GetDisplayColor() {
  if (!colorListDisplay_) {
    // A copy is sorted, so the hue order that GetColorList hands out is left alone.
    colorListDisplay_ = GetColorList();
    SortByValue(*colorListDisplay_);
  }
  if (colorListDisplay_->empty()) return std::nullopt;
  // Ascending order puts the highest value last. Among equal values the stable sort leaves the
  // colour with the highest hue last, and that one is returned.
  return colorListDisplay_->back();
}

void WishAttributeDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizationDefID = LoadString("LocalizationRef");
  isWishable = LoadBool("IsWishable");
  wishTraits = LoadStringList("WishTraits").value_or(StringList{});
  sortOrder = LoadInt("SortOrder");
  // Parsing may raise, and it does so before either weight field is changed. An empty cell gives
  // no weights and a total of 0, which leads to the uniform draw.
  traitWeights_ = ParseTraitWeights(LoadString("TraitWeights"));
  totalTraitWeights_ = 0;
  // Added as unsigned so that overflow wraps: 2147483647 plus 1 becomes -2147483648, a total below
  // 1, which also selects the uniform draw.
  for (int32_t w : traitWeights_)
    totalTraitWeights_ = static_cast<int32_t>(static_cast<uint32_t>(totalTraitWeights_) + static_cast<uint32_t>(w));
}

std::vector<int32_t> WishAttributeDef::ParseTraitWeights(const std::string& inCell) {
  std::vector<int32_t> out;
  if (inCell.empty()) return out;
  size_t start = 0;
  // Gives one piece more than there are commas: "5, 3" yields 5 and 3. An empty piece, as after
  // the comma in "5,", is still handed to the parser and not skipped, since dropping it would
  // shift later weights onto other traits.
  while (true) {
    const size_t end = inCell.find(',', start);
    const std::string_view piece =
        Trim(std::string_view(inCell).substr(start, end == std::string::npos ? std::string::npos : end - start));
    out.push_back(Invariant::ParseInt32(piece));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::vector<std::shared_ptr<WishTraitDef>> WishAttributeDef::GetTraits(bool inWishableOnly, bool inSort) const {
  std::vector<std::shared_ptr<WishTraitDef>> out;
  for (const std::string& id : wishTraits) {
    std::shared_ptr<WishTraitDef> trait = WishTraitChartData::GetDefWithDefID(id, true);
    if (trait && (!inWishableOnly || trait->isWishable)) out.push_back(std::move(trait));
  }
  if (inSort) {
    // Names are fetched once per trait and kept beside it, so the sort does not repeat the
    // localisation lookup.
    std::vector<std::pair<std::string, std::shared_ptr<WishTraitDef>>> named;
    named.reserve(out.size());
    for (auto& trait : out) named.emplace_back(LocalizationChartData::GetString(trait->localizationDefID), trait);
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return CultureText::Compare(a.first, b.first) < 0; });
    out.clear();
    for (auto& entry : named) out.push_back(std::move(entry.second));
  }
  return out;
}

std::shared_ptr<WishTraitDef> WishAttributeDef::GetDefaultTraitDef() const {
  if (!isWishable) return nullptr;
  for (const std::string& id : wishTraits) {
    std::shared_ptr<WishTraitDef> trait = WishTraitChartData::GetDefWithDefID(id, true);
    if (trait && trait->isWishable) return trait;
  }
  return nullptr;
}

// With weights 1 and 3, total 4 and r 0.25 the target is 1: the first sum, 1, does not exceed it,
// the second, 4, does, so index 1 is chosen. The strict comparison keeps a leading weight of 0
// from being picked at r 0, and at r 1 no sum exceeds the target.
std::optional<size_t> WishAttributeDef::WeightedIndex(const std::vector<int32_t>& inWeights, int32_t inTotal, float inR) {
  const float target = inR * static_cast<float>(inTotal);
  float sum = 0;
  for (size_t i = 0; i < inWeights.size(); ++i) {
    sum += static_cast<float>(inWeights[i]);
    if (sum > target) return i;
  }
  return std::nullopt;
}

std::optional<size_t> WishAttributeDef::ChooseTraitIndex(const std::vector<int32_t>& inWeights, int32_t inTotal,
                                                         size_t inTraitCount, float inR) {
  const std::optional<size_t> index = WeightedIndex(inWeights, inTotal, inR);
  // With weights 1, 1, 2 for two traits, r 0.5 gives target 2 and index 2, which is past the
  // traits, so there is no index.
  if (!index || *index >= inTraitCount) return std::nullopt;
  return index;
}

// May return null: when there are no traits, when the draw fails and no default exists, or when
// the drawn id has no def. Callers must allow for that.
std::shared_ptr<WishTraitDef> WishAttributeDef::GetRandomTraitDef() const {
  if (wishTraits.empty()) return nullptr;
  std::shared_ptr<WishTraitDef> fallback = GetDefaultTraitDef();
  size_t index = 0;
  if (totalTraitWeights_ < 1) {
    index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(wishTraits.size())));
  } else {
    // The draw goes on after logging. With fewer weights than traits, the traits beyond the last
    // weight cannot be drawn.
    if (wishTraits.size() != traitWeights_.size())
      Dbg::LogError(
          "WishAttributeChartData.GetRandomTraitDef(): Mismatch weight and trait count when getting random trait! "
          "attributeDef=" +
          defID);
    const std::optional<size_t> chosen =
        ChooseTraitIndex(traitWeights_, totalTraitWeights_, wishTraits.size(), Engine::Random::Range(0.0f, 1.0f));
    if (!chosen) return fallback;
    index = *chosen;
  }
  return WishTraitChartData::GetDefWithDefID(wishTraits[index], true);
}
