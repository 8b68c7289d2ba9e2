/*
 * Copies one settings row into its four typed fields.
 */
#include "data/defs/GlobalDef.h"

void GlobalDef::LoadEntry() {
  BaseDef::LoadEntry();
  intValue = LoadInt("Int");
  floatValue = LoadFloat("Float");
  stringValue = LoadString("String");
  boolValue = LoadBool("Bool");
}
