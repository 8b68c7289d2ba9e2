#pragma once
// An effect that copies its actor's colours, least form: counts the refreshes and colour
// re-applications asked of it.
#include "core/SceneBehaviour.h"

class FX_Colorize : public SceneBehaviour {
  KVRT_TYPE(FX_Colorize, SceneBehaviour, "FX_Colorize")

 public:
  FX_Colorize() = default;
  FX_Colorize(const FX_Colorize& other) = default;
  void RefreshColor() { ++refreshes; }
  void SetColor() { ++colorSets; }
  int refreshes = 0;
  int colorSets = 0;
};
