/*
 * Fills a list def from its row: "X&1&2" in "Refs" gives refsChart "X" and refs "1" and "2".
 */
#include "data/defs/ListDef.h"

void ListDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizedNameID = LoadString("LocalizedNameRef");
  refs.clear();
  refsChart = "-1";
  if (auto list = LoadStringList("Refs"); list && !list->empty()) {
    refsChart = list->front();
    refs.assign(list->begin() + 1, list->end());
  }
  strings = LoadStringList("Strings", '|');
}
