/*
 * Keeps a colour row's texts at load and parses them only when a colour is read. The three getters
 * share Parsed, each with its own cache and text, so a faulty text shows up in the log at first
 * use and not during loading.
 */
#include "data/defs/ColorDef.h"

#include <exception>

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"

namespace {

// A text that is no colour (the "Missing" of an absent column) is logged and reads as magenta.
Engine::Color Parsed(std::optional<Engine::Color>& cache, const std::string& text, const std::string& defID) {
  if (cache) return *cache;
  try {
    cache = ParsableDefBase::LoadColorAsString(text);
  } catch (const std::exception&) {
    Dbg::LogError("Invalid colour text on colour " + defID + ": " + text);
    // The fallback is cached as well, so a bad text is logged once and not at each read.
    cache = Engine::Color::magenta();
  }
  return *cache;
}

}  // namespace

void ColorDef::LoadEntry() {
  BaseDef::LoadEntry();
  _primaryColorString = LoadString("PrimaryRGB");
  _bodySecondaryColorString = LoadString("BodySecondaryRGB");
  _eyeSecondaryColorString = LoadString("EyeSecondaryRGB");
  _localizedNameID = LoadString("LocalizedName");
}

Engine::Color ColorDef::primaryColor() { return Parsed(_primaryColorColor, _primaryColorString, defID); }
Engine::Color ColorDef::bodySecondaryColor() { return Parsed(_bodySecondaryColorColor, _bodySecondaryColorString, defID); }
Engine::Color ColorDef::eyeSecondaryColor() { return Parsed(_eyeSecondaryColorColor, _eyeSecondaryColorString, defID); }

std::string ColorDef::ColorName() const {
  if (_localizedNameID.empty() || _localizedNameID == "-1") return {};
  return LocalizationChartData::GetString(_localizedNameID);
}
