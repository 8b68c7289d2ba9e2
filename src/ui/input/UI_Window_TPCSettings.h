#pragma once
// The camera settings window of the third-person controls ("UI_Window_TPCSettings"): the two
// camera sensitivities (sliders over the platform's range), the inverted vertical axis, music
// and sound volume, and in a pack run (a maze-run game is active) the toggle that turns the
// controls on for pack runs. Outside a pack run it shows rows 1 to 6; in a pack run rows 0 to 6,
// or 0, 5 and 6 while that preference is off. Rows stand `settingsGapSize` apart around the
// middle and the background is gap × (rows − 1) + 320 high; rows that come or go slide and
// fold in or out over `tweenSpeed`. Slider events before the window has opened are ignored.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

class UI_Btn_Toggle;
namespace Engine {
class GameObject;
class UISlider;
class UISprite;
}  // namespace Engine

class UI_Window_TPCSettings : public KVRTWindow {
  KVRT_TYPE(UI_Window_TPCSettings, KVRTWindow, "UI_Window_TPCSettings")
  KVRT_MEMBERS(UI_Window_TPCSettings)

 public:
  static constexpr const char* _windowId = "UI_Window_TPCSettings";
  static constexpr int32_t kBackgroundBase = 320;

  enum class SettingOptions : int32_t {
    EnableTPC = 0,
    SensitivityLabel = 1,
    HorizontalSense = 2,
    VerticalSense = 3,
    InvertY = 4,
    MusicVolume = 5,
    SoundFxVolume = 6,
  };

  UI_Window_TPCSettings() = default;
  // A copy starts unopened, without slider bindings.
  UI_Window_TPCSettings(const UI_Window_TPCSettings& other);

  Engine::Ref<Engine::GameObject> settingsParent;
  Engine::Ref<Engine::UISlider> horiSensSlider, vertSensSlider, musicSlider, sfxSlider;
  Engine::Ref<Engine::GameObject> musicSliderSoundOffIcon, sfxSliderSoundOffIcon;
  Engine::Ref<UI_Btn_Toggle> newCameraBtn, invertYBtn;
  Engine::Vector2 sensitivityRange{0, 1};
  Engine::Vector2 mobileSensitivityRange{0, 1};
  int32_t settingsGapSize = 0;
  Engine::Ref<Engine::UISprite> backgroundSprite;
  std::vector<Engine::Ref<Engine::GameObject>> settingsList;
  float tweenSpeed = 0;

  void OnOpen() override;
  void OnHoriSensitivitySliderChanged();
  void OnVertiSensitivitySliderChanged();
  void OnMusicSliderChanged();
  void OnSoundFxSliderChanged();
  void ToggleClicked_NewCameraOn(const std::string& state);
  void ToggleClicked_InvertY(const std::string& state);
  void BtnClicked_Close() { Close(); }

  // The rows for this run (see the header comment).
  static std::vector<SettingOptions> ChosenRows(bool packRun, bool enabledInPackRuns);
  void StartingSettings(const std::vector<SettingOptions>& rows);
  void SortSettings();
  // Active rows of `settingsParent`, in child order.
  std::vector<Engine::GameObject*> GetActiveSettings() const;
  void ShowSettings(const std::vector<SettingOptions>& rows);
  void HideSettings(const std::vector<SettingOptions>& rows);

  bool initialized = false;
  Engine::Vector2 storedRange{0, 1};

 private:
  Engine::GameObject* Row(SettingOptions option) const;
  float Sensitivity(const Engine::UISlider* slider) const;
  void TweenBackground(int32_t rows);
  void BindSliders();
  bool slidersBound_ = false;
};
