/*
 * Runs the base load, then copies two text columns into the fields.
 */
#include "data/defs/BuildDef.h"

void BuildDef::LoadEntry() {
  BaseDef::LoadEntry();
  version = LoadString("Version");
  chartFolder = LoadString("ChartFolder");
}
