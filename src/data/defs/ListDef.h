#pragma once
// A named list of def ids or texts. "Refs" is an '&' list whose first element names the chart
// the ids belong to ("-1" when the list is empty or absent); "Strings" a '|' list of texts.
#include <optional>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"

class ListDef : public BaseDef {
  KVRT_TYPE(ListDef, BaseDef, "ListDef")

 public:
  std::string localizedNameID = "Missing";
  std::string refsChart = "-1";
  std::vector<std::string> refs;
  // None when the row has no "Strings" column.
  std::optional<std::vector<std::string>> strings = std::vector<std::string>{};

  void LoadEntry() override;
};
