#pragma once
// Localisation ids carried by scene data; nothing in the program reads them.
#include <string>

#include "core/SceneBehaviour.h"

class TextLocalization : public SceneBehaviour {
  KVRT_TYPE(TextLocalization, SceneBehaviour, "TextLocalization")

 public:
  TextLocalization() = default;
  TextLocalization(const TextLocalization&) = default;
  std::string localizationDefID;
  std::string systemLocalizationDefID;
};
