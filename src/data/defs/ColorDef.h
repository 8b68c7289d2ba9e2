#pragma once
// A colour an animal, pet, accessory or den item can take: a primary colour, a secondary shade
// for bodies and one for eyes (each parsed from its text once, on first use, by the colour-text
// rule of the column loaders), and the localisation id of its name.
#include <optional>
#include <string>

#include "data/defs/BaseDef.h"
#include "engine/Color.h"

class ColorDef : public BaseDef {
  KVRT_TYPE(ColorDef, BaseDef, "ColorDef")

 public:
  std::string _primaryColorString;
  std::string _bodySecondaryColorString;
  std::string _eyeSecondaryColorString;
  std::string _localizedNameID;

  void LoadEntry() override;

  Engine::Color primaryColor();
  Engine::Color bodySecondaryColor();
  Engine::Color eyeSecondaryColor();
  const std::string& LocalizedNameID() const { return _localizedNameID; }
  // "" for an empty or "-1" name id, else its localised text.
  std::string ColorName() const;

 private:
  std::optional<Engine::Color> _primaryColorColor;
  std::optional<Engine::Color> _bodySecondaryColorColor;
  std::optional<Engine::Color> _eyeSecondaryColorColor;
};
