#pragma once
// A bundled def with a display name: "LocalizedName" is the def id of its text in the
// localisation chart (default "Missing").
#include <string>

#include "data/defs/BundledDef.h"

class LocalizedNameBundledDef : public BundledDef {
  KVRT_TYPE(LocalizedNameBundledDef, BundledDef, "LocalizedNameBundledDef")

 public:
  std::string localizedNameID = "Missing";

  void LoadEntry() override;
};
