#pragma once
// A pack crest's look: the nine def ids of its icon, shape and their patterns and colours, in the
// wire order icon, icon pattern, its colours 1 and 2, shape, shape colour, shape pattern, its
// colours 1 and 2. Read from nine consecutive reply fields (by index or in sequence); a read past
// the reply raises as the reader does. The text form is the nine ids joined by ","; reading it
// needs a "," and nine fields (more are ignored), else std::invalid_argument with
// "PackCrestInfoString is not valid".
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
  // The crest of a text form (kept an aggregate: this stands for the string constructor).
  static PackCrestInfo FromText(const std::string& text);

  std::string PackCrestInfoToString() const;
  // Random shape, icon and two independent patterns; the five colours from the list def (two
  // different entries per pattern when it holds two or more), "0" without one.
  void RandomizeCrestInfo(const std::string& colorListDefId);

  bool operator==(const PackCrestInfo&) const = default;
};
