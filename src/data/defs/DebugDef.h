#pragma once
// A debug switch, read as a global setting is ("Int", "Float", "String", "Bool").
#include "data/defs/GlobalDef.h"

class DebugDef : public GlobalDef {
  KVRT_TYPE(DebugDef, GlobalDef, "DebugDef")
};
