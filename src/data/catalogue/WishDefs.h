#pragma once
// Wish attributes (what a wish can set, with its traits and their draw weights) and wish traits.
//
// The weighted draw: with a total weight below 1, a uniform index among the traits; otherwise
// r uniform in [0, 1], target r × total and a running sum, both single precision, and the first
// index whose sum exceeds the target. No such index, or an index past the trait list (more
// weights than traits), answers the default trait: the first existing wishable trait of a
// wishable attribute. A trait count that differs from the weight count is logged.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"
#include "engine/Color.h"

class WishTraitDef : public BaseDef {
  KVRT_TYPE(WishTraitDef, BaseDef, "WishTraitDef")

 public:
  enum class Rarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

  std::string localizationDefID = "Missing";
  Rarity rarity = static_cast<Rarity>(-1);
  std::string meshNodeName = "Missing";
  bool isWishable = false;
  std::string listChartReference = "Missing";

  void LoadEntry() override;

  // The primary colours of the list def's colour defs, without repeats, by hue ascending; built
  // once (an empty list logs "Not colors associated with this Fantasy Trait"). Without the list
  // def: empty, not kept.
  const std::vector<Engine::Color>& GetColorList();
  bool IsColorGroupTrait() { return !GetColorList().empty(); }
  // The brightest colour (highest value) of the list; none for an empty list.
  std::optional<Engine::Color> GetDisplayColor();

  // Stable sorts by the H or V of each colour's HSV form, ascending.
  static void SortByHue(std::vector<Engine::Color>& colors);
  static void SortByValue(std::vector<Engine::Color>& colors);

 private:
  std::optional<std::vector<Engine::Color>> colorList_;
  std::optional<std::vector<Engine::Color>> colorListDisplay_;
};

class WishAttributeDef : public BaseDef {
  KVRT_TYPE(WishAttributeDef, BaseDef, "WishAttributeDef")

 public:
  std::string localizationDefID = "Missing";
  bool isWishable = false;
  StringList wishTraits;
  int32_t sortOrder = -1;

  // An absent or malformed "TraitWeights" cell stops the load there.
  void LoadEntry() override;

  const std::vector<int32_t>& TraitWeights() const { return traitWeights_; }
  int32_t TotalTraitWeights() const { return totalTraitWeights_; }

  // The existing traits of wishTraits (wishable ones only when asked), sorted by localised name
  // when asked.
  std::vector<std::shared_ptr<WishTraitDef>> GetTraits(bool inWishableOnly, bool inSort) const;
  std::vector<std::shared_ptr<WishTraitDef>> GetWishableTraits() const { return GetTraits(true, true); }
  std::vector<std::shared_ptr<WishTraitDef>> GetAllTraitsUnsorted() const { return GetTraits(false, false); }
  std::shared_ptr<WishTraitDef> GetDefaultTraitDef() const;
  // Draws with the engine's shared generator.
  std::shared_ptr<WishTraitDef> GetRandomTraitDef() const;

  // The index the weighted draw picks for r (in [0, 1]) over the weights; none when no running
  // sum exceeds the target. The total is the weights' 32-bit sum.
  static std::optional<size_t> WeightedIndex(const std::vector<int32_t>& inWeights, int32_t inTotal, float inR);
  // The draw's index among inTraitCount traits; none means the default trait (no sum exceeds
  // the target, or the index is past the trait list).
  static std::optional<size_t> ChooseTraitIndex(const std::vector<int32_t>& inWeights, int32_t inTotal,
                                                size_t inTraitCount, float inR);
  // Comma-separated integers, each trimmed; "" gives none. Raises on a piece that is no number.
  static std::vector<int32_t> ParseTraitWeights(const std::string& inCell);

 private:
  std::vector<int32_t> traitWeights_;
  int32_t totalTraitWeights_ = 0;
};
