#pragma once
// A pack crest's look: the nine def ids of its icon, shape and their patterns and colours, in the
// wire order icon, icon pattern, its colours 1 and 2, shape, shape colour, shape pattern, its
// colours 1 and 2. Read from nine consecutive reply fields (by index or in sequence); a read past
// the reply raises as the reader does.
#include <cstddef>
#include <string>
#include <vector>

class XtReader;

struct PackCrestInfo {
  std::string iconDefId;
  std::string iconPatternDefId;
  std::string iconPatternColor1DefId;
  std::string iconPatternColor2DefId;
  std::string shapeDefId;
  std::string shapeColorDefId;
  std::string shapePatternDefId;
  std::string shapePatternColor1DefId;
  std::string shapePatternColor2DefId;

  // Nine fields from `index`, which ends behind them; std::out_of_range when the reply is short.
  static PackCrestInfo FromElements(const std::vector<std::string>& elements, size_t& index);
  static PackCrestInfo FromReader(XtReader& reader);

  bool operator==(const PackCrestInfo&) const = default;
};
