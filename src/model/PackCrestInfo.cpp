/*
 * Reads, writes and randomizes a crest's def ids through one ordered list of member pointers. Both
 * readers and the text writer walk that list, so they agree on the order by construction, and
 * FromText only splits its input before handing the parts to FromElements. RandomizeCrestInfo
 * stands apart: it sets the members by name, from random chart defs and a list of colours.
 */
#include "model/PackCrestInfo.h"

#include <array>
#include <stdexcept>

#include "data/charts/ListChartData.h"
#include "data/charts/PackCrestIconChartData.h"
#include "data/charts/PackCrestPatternChartData.h"
#include "data/charts/PackCrestShapeChartData.h"
#include "engine/Random.h"

#include "net/wire/XtReader.h"

namespace {

// Moving an entry here changes the wire order and the text order together, so records and texts
// written before would be read into the wrong members.
std::array<std::string PackCrestInfo::*, 9> CrestFields() {
  return {&PackCrestInfo::iconDefId,         &PackCrestInfo::iconPatternDefId,
          &PackCrestInfo::iconPatternColor1DefId, &PackCrestInfo::iconPatternColor2DefId,
          &PackCrestInfo::shapeDefId,        &PackCrestInfo::shapeColorDefId,
          &PackCrestInfo::shapePatternDefId, &PackCrestInfo::shapePatternColor1DefId,
          &PackCrestInfo::shapePatternColor2DefId};
}

}  // namespace

PackCrestInfo PackCrestInfo::FromElements(const std::vector<std::string>& elements, size_t& index) {
  PackCrestInfo crest;
  // The index moves on before at() checks it, so after a throw it stands one past the missing
  // element.
  for (auto field : CrestFields()) crest.*field = elements.at(index++);
  return crest;
}

PackCrestInfo PackCrestInfo::FromReader(XtReader& reader) {
  PackCrestInfo crest;
  for (auto field : CrestFields()) crest.*field = reader.ReadDefId();
  return crest;
}

PackCrestInfo PackCrestInfo::FromText(const std::string& text) {
  if (text.find(',') == std::string::npos) throw std::invalid_argument("PackCrestInfoString is not valid");
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(',', start);
    // A "," at the end still yields a last, empty part: "a,b," gives three parts.
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  if (parts.size() < 9) throw std::invalid_argument("PackCrestInfoString is not valid");
  size_t index = 0;
  return FromElements(parts, index);
}

std::string PackCrestInfo::PackCrestInfoToString() const {
  std::string text;
  for (auto field : CrestFields()) {
    if (!text.empty()) text += ',';
    text += this->*field;
  }
  return text;
}

void PackCrestInfo::RandomizeCrestInfo(const std::string& colorListDefId) {
  const auto idOf = [](const auto& def) { return def ? def->defID : std::string("0"); };
  shapeDefId = idOf(PackCrestShapeChartData::GetRandomDef());
  iconDefId = idOf(PackCrestIconChartData::GetRandomDef());
  iconPatternDefId = idOf(PackCrestPatternChartData::GetRandomDef());
  shapePatternDefId = idOf(PackCrestPatternChartData::GetRandomDef());
  const auto list = ListChartData::GetListWithDefID(colorListDefId);
  // Shape, icon and patterns are already drawn here and stay; only the five colours fall back to
  // "0".
  if (!list || list->empty()) {
    iconPatternColor1DefId = iconPatternColor2DefId = shapeColorDefId = shapePatternColor1DefId =
        shapePatternColor2DefId = "0";
    return;
  }
  const auto& colors = *list;
  const int32_t n = static_cast<int32_t>(colors.size());
  // Wraps around the end of the list: with 5 entries, start 4 and offset 3 give 7, which lands on
  // entry 2.
  const auto at = [&colors, n](int32_t i) { return colors[static_cast<size_t>(((i % n) + n) % n)]; };
  // An offset of 1 to n-2 (1 for two or three entries) keeps a pattern's two colours apart.
  const auto offset = [n] { return n <= 3 ? 1 : Engine::Random::Range(1, n - 1); };
  shapeColorDefId = at(Engine::Random::Range(0, n));
  const int32_t i = Engine::Random::Range(0, n);
  iconPatternColor1DefId = at(i);
  iconPatternColor2DefId = at(i + offset());
  const int32_t j = Engine::Random::Range(0, n);
  shapePatternColor1DefId = at(j);
  shapePatternColor2DefId = at(j + offset());
}
