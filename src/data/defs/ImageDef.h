#pragma once
// An image kept in an asset bundle ("BundleID"), with seasonal variants: entry i of the '|'
// list "BundleIDArray" goes with calendar i of the '&' list "CalendarRefArray".
#include <optional>
#include <string>
#include <vector>

#include "data/defs/BundledDef.h"

class ImageDef : public BundledDef {
  KVRT_TYPE(ImageDef, BundledDef, "ImageDef")

 public:
  bool localize = false;
  bool highQualityAndLowQuality = false;
  std::optional<std::vector<std::string>> bundleIDArray = std::vector<std::string>{};
  std::optional<std::vector<std::string>> calendarRefArray = std::vector<std::string>{};
  std::string bundleSubId;

  void LoadEntry() override;

  // No calendars; or one of them exists and is available; else whether the own bundle id is set.
  bool isAvailable() const;
  // Empty when not available; else the variant of the first available calendar with a bundle
  // id (or the own bundle id), then "/" + language code when localised, "/LQ" or "/HQ" when
  // the bundle has both qualities.
  std::string GetImagePath(bool inLowQuality) const;
};
