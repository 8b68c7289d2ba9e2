#pragma once
// The allegiance window, least form: each opening asked of it, as its allegiance and whether it
// was for information only, in order.
#include <utility>
#include <vector>

#include "model/PackEnums.h"

class UI_Window_PackAllegiance {
 public:
  static void Open(PackAlpha alpha, bool informationOnly) { opened.emplace_back(alpha, informationOnly); }
  inline static std::vector<std::pair<PackAlpha, bool>> opened;
};
