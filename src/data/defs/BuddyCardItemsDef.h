#pragma once
// One customisation item of player cards: what it customises, whether every player owns it,
// its list icon and the image it applies ("CustomizationInfo": a chart name, then def ids).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "data/defs/BaseDef.h"
#include "engine/Color.h"

class ImageDef;

enum class BuddyCardCustomizationType : int32_t { Background = 0, Buttons = 1, Frame = 2, Style = 3, Font = 4 };

class BuddyCardItemsDef : public BaseDef {
  KVRT_TYPE(BuddyCardItemsDef, BaseDef, "BuddyCardItemsDef")

 public:
  void LoadEntry() override;

  BuddyCardCustomizationType CustomizationType() const { return _buddyCardCustomizationType; }
  bool AvailableByDefault() const { return _availableByDefault; }
  const std::string& DisplayIconDefId() const { return _displayIconDefId; }
  const std::string& CustomizationIconDefId() const { return _customizationDefId; }
  const std::string& CustomizationColorDefId() const { return _customizationColorDefId; }
  bool HasColor2() const { return _customizationColorDefId2 != "-1"; }
  // The colour defs' primary colours, worked out on first read and kept: white for "-1", and
  // white after logging "cColorDef is null for: " (resp. "cColorDef2 ...") + def name for an id
  // without a colour def.
  Engine::Color CustomizationColor();
  Engine::Color CustomizationColor2();
  // The image defs, looked up with errors on first read and cached once found.
  std::shared_ptr<ImageDef> DisplayIconDef();
  std::shared_ptr<ImageDef> CustomizationIcon();

 private:
  BuddyCardCustomizationType _buddyCardCustomizationType = BuddyCardCustomizationType::Background;
  bool _availableByDefault = false;
  std::string _displayIconDefId;
  std::string _customizationColorDefId;
  std::string _customizationColorDefId2 = "-1";
  std::string _customizationDefId;
  std::shared_ptr<ImageDef> _displayIcon;
  std::shared_ptr<ImageDef> _customizationIcon;
  std::optional<Engine::Color> _customizationColor;
  std::optional<Engine::Color> _customizationColor2;
};
