/*
 * Fills the three per-tier addresses after the base columns are read.
 */
#include "data/defs/URLDef.h"

void URLDef::LoadEntry() {
  BaseDef::LoadEntry();
  dev = LoadString("Dev");
  stage = LoadString("Stage");
  prod = LoadString("Prod");
}
