#pragma once
// A theme data object.
#include "engine/TypeInfo.h"

class UI_Theme {
  KVRT_TYPE_ROOT(UI_Theme, "UI_Theme")

 public:
  virtual ~UI_Theme() = default;
};
