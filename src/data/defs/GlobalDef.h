#pragma once
// One named setting: an integer, a float, a text and a flag ("Int", "Float", "String", "Bool",
// read in that order; absent: -1, -1, "Missing", false).
#include <cstdint>
#include <string>

#include "data/defs/BaseDef.h"

class GlobalDef : public BaseDef {
  KVRT_TYPE(GlobalDef, BaseDef, "GlobalDef")

 public:
  int32_t intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  bool boolValue = false;

  void LoadEntry() override;
};
