/*
 * Loads one card item from its chart row and resolves the ids it holds only when a getter asks for
 * them. LoadEntry stores plain text ids; the icon and colour getters then look them up in the
 * image and colour charts and keep the result in the object, so they are not const and LoadEntry
 * has to run first.
 */
#include "data/defs/BuddyCardItemsDef.h"

#include "core/logging/Dbg.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/ImageChartData.h"
#include "engine/TypeRegistry.h"

namespace {

Engine::Color CardColor(const std::string& colorDefId, const char* missingText, const std::string& ownerName) {
  if (colorDefId == "-1") return Engine::Color::white();
  auto color = ColorChartData::GetDefWithDefID(colorDefId);
  if (!color) {
    Dbg::LogError(missingText + ownerName);
    return Engine::Color::white();
  }
  return color->primaryColor();
}

}  // namespace

KVRT_REGISTER_ENUM(BuddyCardCustomizationType, "BuddyCardCustomizationType",
                   {{"Background", 0}, {"Buttons", 1}, {"Frame", 2}, {"Style", 3}, {"Font", 4}});

void BuddyCardItemsDef::LoadEntry() {
  BaseDef::LoadEntry();
  _buddyCardCustomizationType = LoadEnum<BuddyCardCustomizationType>("CustomizationType");
  _availableByDefault = LoadBool("AvailableByDefault");
  _displayIconDefId = LoadString("DisplayIcon");
  _customizationColorDefId = LoadString("CustomizationColor");
  _customizationColorDefId2 = LoadString("CustomizationColor2");
  // Cleared first so that a reload with an absent or empty list does not keep the earlier id.
  _customizationDefId.clear();
  // A dynamic list: the chart name is dropped, the first def id is the applied image.
  if (auto info = LoadStringList("CustomizationInfo", true); info && !info->empty()) _customizationDefId = info->front();
}

std::shared_ptr<ImageDef> BuddyCardItemsDef::DisplayIconDef() {
  // A failed look-up leaves the pointer null, so the next read searches again.
  if (!_displayIcon) _displayIcon = ImageChartData::GetDefWithDefID(_displayIconDefId, true);
  return _displayIcon;
}

std::shared_ptr<ImageDef> BuddyCardItemsDef::CustomizationIcon() {
  if (!_customizationIcon) _customizationIcon = ImageChartData::GetDefWithDefID(_customizationDefId, true);
  return _customizationIcon;
}

Engine::Color BuddyCardItemsDef::CustomizationColor() {
  // CardColor answers a colour even for an unknown id, so the cache is filled either way and the
  // error is not logged again at the next read.
  if (!_customizationColor) _customizationColor = CardColor(_customizationColorDefId, "cColorDef is null for: ", defName);
  return *_customizationColor;
}

Engine::Color BuddyCardItemsDef::CustomizationColor2() {
  if (!_customizationColor2)
    _customizationColor2 = CardColor(_customizationColorDefId2, "cColorDef2 is null for: ", defName);
  return *_customizationColor2;
}
