#pragma once
// The chart of the table "ColorChart": colour defs, and the palettes the colour wheels, the
// customiser's randomiser and random new looks use. The three avatar palettes are list "18509"
// stably sorted by the fixed display order (unlisted colours, key 99999, last in list order);
// the pet palettes keep their lists' order. Palettes, the sort map and the default colour are
// built on first use for the life of the chart object.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/ColorDef.h"

namespace JavaUtils {
class JavaRandom;
}

class ColorChartData : public ChartDataObject<ColorDef, ColorChartData> {
  KVRT_TYPE(ColorChartData, ChartDataObject<>, "ColorChartData")

 public:
  using ColorList = std::vector<std::shared_ptr<ColorDef>>;

  ColorChartData();
  ColorChartData(const ColorChartData& other);

  void WriteCSVChart() override {}

  // The 104 colour def ids in display order.
  const std::vector<std::string>& perfectColorOrder() const { return perfectColorOrder_; }
  const std::map<std::string, int32_t, std::less<>>& IdealColorSortMap();
  // The position in the display order; 99999 when not listed.
  int32_t SortPrecalculatedPerfectOrder(const ColorDef& color);

  const ColorList& AvatarBodyColorList();
  const ColorList& AvatarPatternColorList();
  const ColorList& AvatarEyeColorList();
  const ColorList& PetBodyColorList();
  const ColorList& PetEyeColorList();
  // Colour "2965", cached once found.
  std::shared_ptr<ColorDef> DefaultActorBaseColorDef();
  // Every colour def, ascending by the number value of its id.
  void BuildAvatarColorsList();
  std::shared_ptr<ColorDef> getRandomAvatarColor();
  // Entry jRand.NextInt(size) of list "71243"; logs "getRandomAlphaItemColor returned null def!"
  // and answers none when it names no colour.
  static std::shared_ptr<ColorDef> getRandomAlphaItemColor(JavaUtils::JavaRandom& jRand);
  // For each group of colour def ids, the primary colours of its colour defs (errors shown); an
  // id without a def logs "cColorDef is null for: " + ownerDefName and is skipped.
  static std::vector<std::vector<Engine::Color>> PrimaryColorLists(const std::vector<std::vector<std::string>>& groups,
                                                                   const std::string& ownerDefName);

 private:
  std::vector<std::string> perfectColorOrder_;
  std::optional<std::map<std::string, int32_t, std::less<>>> idealColorSortMap_;
  std::optional<ColorList> avatarBodyColorList_, avatarPatternColorList_, avatarEyeColorList_;
  std::optional<ColorList> petBodyColorList_, petEyeColorList_;
  std::shared_ptr<ColorDef> defaultActorBaseColorDef_;
  ColorList avatarColorDefs_;

  ColorList ListColors(const char* listDefID);
  ColorList SortedAvatarPalette();
};
