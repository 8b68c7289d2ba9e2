#include "data/defs/BuddyCardItemsDef.h"

#include "data/charts/ImageChartData.h"

std::span<const EnumMember> EnumMembers(BuddyCardCustomizationType) {
  static const EnumMember members[] = {
      {"Background", 0}, {"Buttons", 1}, {"Frame", 2}, {"Style", 3}, {"Font", 4},
  };
  return members;
}

void BuddyCardItemsDef::LoadEntry() {
  BaseDef::LoadEntry();
  _buddyCardCustomizationType = LoadEnum<BuddyCardCustomizationType>("CustomizationType");
  _availableByDefault = LoadBool("AvailableByDefault");
  _displayIconDefId = LoadString("DisplayIcon");
  _customizationColorDefId = LoadString("CustomizationColor");
  _customizationColorDefId2 = LoadString("CustomizationColor2");
  _customizationDefId.clear();
  // A dynamic list: the chart name is dropped, the first def id is the applied image.
  if (auto info = LoadStringList("CustomizationInfo", true); info && !info->empty()) _customizationDefId = info->front();
}

std::shared_ptr<ImageDef> BuddyCardItemsDef::DisplayIconDef() {
  if (!_displayIcon) _displayIcon = ImageChartData::GetDefWithDefID(_displayIconDefId, true);
  return _displayIcon;
}

std::shared_ptr<ImageDef> BuddyCardItemsDef::CustomizationIcon() {
  if (!_customizationIcon) _customizationIcon = ImageChartData::GetDefWithDefID(_customizationDefId, true);
  return _customizationIcon;
}
