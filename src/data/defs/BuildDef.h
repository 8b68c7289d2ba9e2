/*
 * Holds a build row's two texts as public fields, which LoadEntry overwrites on each load.
 */
#pragma once
// Build information: "Version" and "ChartFolder".
#include <string>

#include "data/defs/BaseDef.h"

class BuildDef : public BaseDef {
  KVRT_TYPE(BuildDef, BaseDef, "BuildDef")

 public:
  std::string version;
  std::string chartFolder;

  void LoadEntry() override;
};
