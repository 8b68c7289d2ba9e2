/*
 * Fills a crest from nine consecutive fields, with both readers driven by one table of member
 * pointers.
 */
#include "social/PackCrestInfo.h"

#include <array>

#include "net/XtReader.h"

namespace {

// The table order is the wire order; as all nine fields are strings, a swapped pair would go
// unnoticed.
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
  // Starting at index 4, this reads elements 4 to 12 and leaves index at 13.
  for (auto field : CrestFields()) crest.*field = elements.at(index++);
  return crest;
}

PackCrestInfo PackCrestInfo::FromReader(XtReader& reader) {
  PackCrestInfo crest;
  for (auto field : CrestFields()) crest.*field = reader.ReadDefId();
  return crest;
}
