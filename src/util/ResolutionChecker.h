#pragma once
// The screen resolution and fullscreen choice of desktop builds: the supported resolutions (one
// per size, the first listed of each), their labels, applying a choice (with a confirmation
// popup), and the stored settings "StandaloneIsFullscreenSetting" (integer, 1 when absent) and
// "StandaloneResolutionSetting" ("<width>x<height>", empty when absent). A stored text that is
// not two integers around one "x" is ignored; a current resolution the display does not list is
// replaced by the last listed one before it is stored or applied.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Screen.h"

class ResolutionChecker {
 public:
  struct Environment {
    // Opens UI_Popup_ConfirmGraphicsSettings with the values to restore on cancel or time-out.
    std::function<void(Engine::Resolution previous, bool previousFullscreen)> openConfirmGraphicsSettings;
  };
  static Environment& Env();

  // Called by the platform manager when it initialises; nothing to do.
  static void Init() {}

  static bool IsFullscreen() { return _fullscreen == 1; }
  static void SetIsFullscreen(bool on) { _fullscreen = on ? 1 : 0; }
  static Engine::Resolution Resolution() { return _resolution; }
  static const std::vector<Engine::Resolution>& Resolutions();
  static bool CanSetResolution() { return !Engine::Screen::resolutions().empty(); }

  static void RefreshResolutions();
  static void ChangeResolutionIfUnsupported();
  static void OnDisplaysUpdated();
  static void LoadSettings();
  static void ApplyResolutionSettings(Engine::Resolution resolution, bool fullscreen);
  static void ConfirmAndApplyResolutionSettings(Engine::Resolution resolution, bool fullscreen);

  // Texts 49048 (fullscreen) and 49047 (windowed); empty without the localised-text chart.
  static std::string ScreenModeText(bool fullscreen);
  static std::string ResolutionText(Engine::Resolution resolution, bool includeRefreshRate);

  // Forgets the choice and the list (tests, a fresh run).
  static void ResetStatics();

 private:
  inline static int32_t _fullscreen = 1;
  inline static Engine::Resolution _resolution;
  inline static std::optional<std::vector<Engine::Resolution>> _resolutions;
};
