/*
 * Adds the display-name id to what the bundled base reads from the row.
 */
#include "data/defs/LocalizedNameBundledDef.h"

void LocalizedNameBundledDef::LoadEntry() {
  BundledDef::LoadEntry();
  localizedNameID = LoadString("LocalizedName");
}
