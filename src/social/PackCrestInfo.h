#pragma once
// A pack crest's look: the nine def ids of its icon, shape and their patterns and colours.
#include <string>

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

  bool operator==(const PackCrestInfo&) const = default;
};
