/*
 * Chooses an image's bundle path at call time: an available calendar may swap in its variant, then
 * language and quality are appended. Calendars are asked again at each call, so the result can
 * change between calls.
 */
#include "data/defs/ImageDef.h"

#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"

namespace {
bool ImageCalendarAvailable(const std::string& id) {
  auto calendar = CalendarChartData::GetDefWithDefID(id, true);
  return calendar && calendar->IsAvailable();
}
}  // namespace

void ImageDef::LoadEntry() {
  BundledDef::LoadEntry();
  localize = LoadBool("Localize");
  highQualityAndLowQuality = LoadBool("HighQualityAndLowQuality");
  bundleIDArray = LoadStringList("BundleIDArray", '|');
  calendarRefArray = LoadStringList("CalendarRefArray");
  bundleSubId = LoadString("BundleSubID");
}

bool ImageDef::isAvailable() const {
  if (!calendarRefArray || calendarRefArray->empty()) return true;
  for (const std::string& id : *calendarRefArray)
    if (ImageCalendarAvailable(id)) return true;
  return !bundleID.empty();
}

std::string ImageDef::GetImagePath(bool inLowQuality) const {
  if (!isAvailable()) return "";
  std::string path = bundleID;
  if (calendarRefArray && bundleIDArray) {
    // Stops at the shorter list. With both calendars available and bundle ids "" and "b", entry 0
    // is skipped and "b" wins.
    for (size_t i = 0; i < calendarRefArray->size() && i < bundleIDArray->size(); ++i) {
      if (!(*bundleIDArray)[i].empty() && ImageCalendarAvailable((*calendarRefArray)[i])) {
        path = (*bundleIDArray)[i];
        break;
      }
    }
  }
  // The language part comes before the quality part, as in "b/en/HQ".
  if (localize) path += "/" + LocalizationChartData::GetCurrentLanguageAbbreviation();
  if (highQualityAndLowQuality) path += inLowQuality ? "/LQ" : "/HQ";
  return path;
}
