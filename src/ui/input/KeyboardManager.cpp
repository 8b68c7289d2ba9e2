#include "ui/input/KeyboardManager.h"

#include <algorithm>
#include <cmath>

#include "data/charts/LocalizationChartData.h"
#include "engine/PlayerPrefs.h"
#include "ui/framework/KVRTWindowManager.h"

namespace {

constexpr float kRowUnits = 11;
constexpr float kUnitWidth = 93;
constexpr float kScreenHeight = 768;

}  // namespace

KeyboardManager::RowLayout KeyboardManager::LayoutRow(std::vector<KeyboardKeyInfo>& keys, bool customKeyboardSwitchOn) {
  if (!customKeyboardSwitchOn)
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i].command == KeyboardKeyCommand::SwitchToCustom) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
  float units = 0;
  for (const KeyboardKeyInfo& k : keys) units += k.sizeMult;
  if (units < kRowUnits) {
    auto space = std::find_if(keys.begin(), keys.end(), [](const KeyboardKeyInfo& k) { return k.keyString == " "; });
    if (space != keys.end()) {
      space->sizeMult += kRowUnits - units;
      units = kRowUnits;
    }
  }
  const float unit = std::min(kRowUnits / units * kUnitWidth, kUnitWidth);
  RowLayout row;
  int32_t x = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto w = static_cast<int32_t>(std::nearbyint(unit * keys[i].sizeMult));
    row.widths.push_back(w);
    row.xs.push_back(x + w / 2);
    x += w + (i + 1 < keys.size() ? padding : 0);
  }
  row.rowX = -x / 2;
  return row;
}

int32_t KeyboardManager::OpenedHeight(float designHeight, float backgroundHeight) {
  return static_cast<int32_t>(std::nearbyint(kScreenHeight / designHeight * backgroundHeight));
}

void KeyboardManager::ForceTouchscreenKeyboard() {
  KVRTWindowManager::QueuePopupYesNo(LocalizationChartData::Get("54714"), "",
                                     [](const std::string& button) {
                                       if (button != "btn_yes") return;
                                       Engine::PlayerPrefs::SetInt("UseCustomKeyboard", 1);
                                       Engine::PlayerPrefs::Save();
                                     },
                                     LocalizationChartData::Get("2550"), LocalizationChartData::Get("2551"));
}
