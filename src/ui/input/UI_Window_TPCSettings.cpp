/*
 * Fills, lays out and animates the rows of the camera settings window, and writes what the player
 * changes straight to `ThirdPersonSettings` or the audio manager. `OnOpen` binds the sliders,
 * picks the sensitivity range, loads the stored values into the controls, then switches the chosen
 * rows on and places them. Later the slider handlers store new values, and the pack-run toggle
 * slides the camera rows in or out. Layout works from the active children of `settingsParent`, so
 * rows must be switched on before they are placed.
 */
#include "ui/input/UI_Window_TPCSettings.h"

#include <algorithm>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/CorePlatformManager.h"
#include "core/audio/CoreAudioManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "minigames/forestrun/MazeRunnerGame.h"
#include "ui/widgets/UI_Btn_Toggle.h"
#include "ui/framework/WidgetTweens.h"
#include "actors/thirdperson/ThirdPersonCameraModule.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

namespace {

using Option = UI_Window_TPCSettings::SettingOptions;

// These rows are the difference between the two pack-run sets of `ChosenRows`; a row added to one
// of those sets alone belongs here too, or the toggle and a fresh opening would show different
// windows.
const std::vector<Option> kCameraRows = {Option::SensitivityLabel, Option::HorizontalSense, Option::VerticalSense,
                                         Option::InvertY};

// Only a volume of exactly 0 shows the icon; 0.01 already hides it.
void ShowWhenSilent(Engine::GameObject* icon, float volume) {
  if (icon) icon->SetActive(volume == 0);
}

void SetLocalY(Engine::GameObject* row, float y) {
  Engine::Vector3 p = row->transform()->localPosition();
  p.y = y;
  row->transform()->SetLocalPosition(p);
}

// Returns the row's scale with another y and applies nothing; the fold tweens use it as an end
// value.
Engine::Vector3 WithScaleY(Engine::GameObject* row, float y) {
  Engine::Vector3 s = row->transform()->localScale();
  s.y = y;
  return s;
}

}  // namespace

// Lists the same fields as the copy constructor, so a new template field goes in both. The
// run-time state (`initialized`, `storedRange`, `slidersBound_`) is in neither.
Engine::MemberTable UI_Window_TPCSettings::MakeMemberTable() {
  using W = UI_Window_TPCSettings;
  return Engine::MemberTableBuilder<W>("UI_Window_TPCSettings")
      .Base<KVRTWindow>()
      .Field("settingsParent", &W::settingsParent)
      .Field("horiSensSlider", &W::horiSensSlider)
      .Field("vertSensSlider", &W::vertSensSlider)
      .Field("musicSlider", &W::musicSlider)
      .Field("sfxSlider", &W::sfxSlider)
      .Field("musicSliderSoundOffIcon", &W::musicSliderSoundOffIcon)
      .Field("sfxSliderSoundOffIcon", &W::sfxSliderSoundOffIcon)
      .Field("newCameraBtn", &W::newCameraBtn)
      .Field("invertYBtn", &W::invertYBtn)
      .Field("sensitivityRange", &W::sensitivityRange)
      .Field("mobileSensitivityRange", &W::mobileSensitivityRange)
      .Field("settingsGapSize", &W::settingsGapSize)
      .Field("backgroundSprite", &W::backgroundSprite)
      .Field("settingsList", &W::settingsList)
      .Field("tweenSpeed", &W::tweenSpeed)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_TPCSettings);

// `slidersBound_` is left at false on purpose: copied as true, it would make `BindSliders` return
// early and the copy's handlers would not be added.
UI_Window_TPCSettings::UI_Window_TPCSettings(const UI_Window_TPCSettings& other)
    : KVRTWindow(other), settingsParent(other.settingsParent), horiSensSlider(other.horiSensSlider),
      vertSensSlider(other.vertSensSlider), musicSlider(other.musicSlider), sfxSlider(other.sfxSlider),
      musicSliderSoundOffIcon(other.musicSliderSoundOffIcon), sfxSliderSoundOffIcon(other.sfxSliderSoundOffIcon),
      newCameraBtn(other.newCameraBtn), invertYBtn(other.invertYBtn), sensitivityRange(other.sensitivityRange),
      mobileSensitivityRange(other.mobileSensitivityRange), settingsGapSize(other.settingsGapSize),
      backgroundSprite(other.backgroundSprite), settingsList(other.settingsList), tweenSpeed(other.tweenSpeed) {}

// Outside a pack run the preference plays no part and the toggle row is left out. The order within
// a set does not affect the layout, which follows child order.
std::vector<UI_Window_TPCSettings::SettingOptions> UI_Window_TPCSettings::ChosenRows(bool packRun,
                                                                                    bool enabledInPackRuns) {
  if (!packRun)
    return {Option::SensitivityLabel, Option::HorizontalSense, Option::VerticalSense, Option::InvertY,
            Option::MusicVolume, Option::SoundFxVolume};
  if (enabledInPackRuns)
    return {Option::EnableTPC, Option::SensitivityLabel, Option::HorizontalSense, Option::VerticalSense,
            Option::InvertY, Option::MusicVolume, Option::SoundFxVolume};
  return {Option::EnableTPC, Option::MusicVolume, Option::SoundFxVolume};
}

void UI_Window_TPCSettings::BindSliders() {
  // `OnOpen` calls this at every opening; without the flag a second opening would add each handler
  // again.
  if (slidersBound_) return;
  slidersBound_ = true;
  if (horiSensSlider) horiSensSlider->onChange.Add(this, &UI_Window_TPCSettings::OnHoriSensitivitySliderChanged);
  if (vertSensSlider) vertSensSlider->onChange.Add(this, &UI_Window_TPCSettings::OnVertiSensitivitySliderChanged);
  if (musicSlider) musicSlider->onChange.Add(this, &UI_Window_TPCSettings::OnMusicSliderChanged);
  if (sfxSlider) sfxSlider->onChange.Add(this, &UI_Window_TPCSettings::OnSoundFxSliderChanged);
}

void UI_Window_TPCSettings::OnOpen() {
  KVRTWindow::OnOpen();
  // Stays false until the end of this method, so a change event raised by the `SetValue` calls
  // below is not stored as if the player had moved the slider.
  initialized = false;
  BindSliders();
  // Must be set before the sliders are filled, since both this mapping and its reverse in
  // `Sensitivity` use it.
  storedRange = CorePlatformManager::IsMobilePlatform() ? mobileSensitivityRange : sensitivityRange;
  const bool packRunsOn = ThirdPersonSettings::EnabledInPackRuns();
  if (newCameraBtn)
    newCameraBtn->Setup(packRunsOn ? "on" : "off",
                        [this](const std::string& state) { ToggleClicked_NewCameraOn(state); });
  if (invertYBtn)
    invertYBtn->Setup(ThirdPersonSettings::InvertYAxis() ? "on" : "off",
                      [this](const std::string& state) { ToggleClicked_InvertY(state); });
  // Maps a stored sensitivity to a slider position: with a range of 2 to 10, a sensitivity of 4
  // gives (4 - 2) / 8 = 0.25.
  const float span = storedRange.y - storedRange.x;
  if (horiSensSlider) horiSensSlider->SetValue((ThirdPersonSettings::HorizontalSensitivity() - storedRange.x) / span);
  if (vertSensSlider) vertSensSlider->SetValue((ThirdPersonSettings::VerticalSensitivity() - storedRange.x) / span);
  if (CoreAudioManager* audio = CoreAudioManager::coreInstance()) {
    if (sfxSlider) sfxSlider->SetValue(audio->SoundVolume());
    ShowWhenSilent(sfxSliderSoundOffIcon.get(), audio->SoundVolume());
    if (musicSlider) musicSlider->SetValue(audio->MusicVolume());
    ShowWhenSilent(musicSliderSoundOffIcon.get(), audio->MusicVolume());
  }
  // `SortSettings` counts the rows that are active, so it has to follow `StartingSettings`.
  StartingSettings(ChosenRows(MiniGames::MazeRunner::MazeRunnerGame::instance() != nullptr, packRunsOn));
  SortSettings();
  initialized = true;
}

// The option's number is the index into `settingsList`, so that list must keep the enum's order. A
// list that is too short gives null, which the callers skip.
Engine::GameObject* UI_Window_TPCSettings::Row(SettingOptions option) const {
  const auto index = static_cast<size_t>(option);
  return index < settingsList.size() ? settingsList[index].get() : nullptr;
}

void UI_Window_TPCSettings::StartingSettings(const std::vector<SettingOptions>& rows) {
  // Switches off every active child first, including children that are not in `settingsList`, so
  // nothing from an earlier opening is left showing.
  if (settingsParent) {
    Engine::Transform* parent = settingsParent->transform();
    for (int i = 0; i < parent->childCount(); ++i)
      if (parent->GetChild(i)->gameObject()->activeSelf()) parent->GetChild(i)->gameObject()->SetActive(false);
  }
  for (const SettingOptions option : rows)
    if (Engine::GameObject* row = Row(option)) row->SetActive(true);
}

std::vector<Engine::GameObject*> UI_Window_TPCSettings::GetActiveSettings() const {
  std::vector<Engine::GameObject*> active;
  if (!settingsParent) return active;
  Engine::Transform* parent = settingsParent->transform();
  // Tests the child's own flag, so the answer does not depend on whether the parent or the window
  // is active.
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->gameObject()->activeSelf()) active.push_back(parent->GetChild(i)->gameObject());
  return active;
}

void UI_Window_TPCSettings::SortSettings() {
  const std::vector<Engine::GameObject*> rows = GetActiveSettings();
  const auto n = static_cast<float>(rows.size());
  const auto gap = static_cast<float>(settingsGapSize);
  // Centres the rows on 0, first child on top: three rows with a gap of 100 stand at 100, 0 and
  // -100, and the background becomes 100 × 2 + 320 = 520 high.
  float y = (n - 1) / 2 * gap;
  for (Engine::GameObject* row : rows) {
    SetLocalY(row, y);
    y -= gap;
  }
  if (backgroundSprite)
    backgroundSprite->height = settingsGapSize * (static_cast<int32_t>(rows.size()) - 1) + kBackgroundBase;
}

// Takes the row count from the caller because rows that are folding away are still active and
// would be counted by `GetActiveSettings`.
void UI_Window_TPCSettings::TweenBackground(int32_t rows) {
  if (!backgroundSprite) return;
  const int32_t height = settingsGapSize * (rows - 1) + kBackgroundBase;
  // With no duration the final height is set at once and no tween is made.
  if (tweenSpeed <= 0) {
    backgroundSprite->height = height;
    return;
  }
  // The tween's functions run after this method has returned, so they hold their own reference and
  // test it at each step.
  Engine::Ref<Engine::UISprite> sprite = backgroundSprite;
  Engine::TweenValue end;
  end.v[0] = static_cast<float>(height);
  Engine::Tween::To(
      [sprite] {
        Engine::TweenValue v;
        if (sprite) v.v[0] = static_cast<float>(sprite->height);
        return v;
      },
      [sprite](const Engine::TweenValue& v) {
        // The height is a whole number while the tween runs in floats, so each step is rounded to
        // the nearest unit.
        if (sprite) sprite->height = static_cast<int32_t>(std::lround(v.v[0]));
      },
      end, 1, tweenSpeed)
      ->SetTarget(sprite.get());
}

void UI_Window_TPCSettings::ShowSettings(const std::vector<SettingOptions>& rows) {
  // Taken before any row is switched on, to tell the rows that only move from those that unfold.
  const std::vector<Engine::GameObject*> before = GetActiveSettings();
  const auto m = static_cast<float>(before.size());
  std::vector<Engine::GameObject*> added;
  for (const SettingOptions option : rows)
    if (Engine::GameObject* row = Row(option); row && !row->activeInHierarchy()) {
      row->SetActive(true);
      added.push_back(row);
    }
  const std::vector<Engine::GameObject*> after = GetActiveSettings();
  const auto gap = static_cast<float>(settingsGapSize);
  float y = (static_cast<float>(after.size()) - 1) / 2 * gap;
  // Counts the kept rows passed so far, which places the start of each new row relative to the old
  // layout.
  float k = 0;
  for (Engine::GameObject* row : after) {
    if (std::find(before.begin(), before.end(), row) != before.end()) {
      WidgetTweens::LocalMoveY(row->transform(), y, tweenSpeed, Engine::Ease::Unset);
      k += 1;
    } else if (std::find(added.begin(), added.end(), row) != added.end()) {
      // Starts a new row half a gap below old slot k: with 3 old rows, a gap of 100 and one kept
      // row passed, that is 100 - (50 + 100) = -50. From there it slides to its final y while
      // unfolding.
      SetLocalY(row, (m - 1) / 2 * gap - (gap / 2 + k * gap));
      WidgetTweens::LocalMoveY(row->transform(), y, tweenSpeed, Engine::Ease::Unset);
      WidgetTweens::ScaleFromTo(row->transform(), WithScaleY(row, 0), WithScaleY(row, 1), tweenSpeed,
                                Engine::Ease::Unset);
    }
    y -= gap;
  }
  TweenBackground(static_cast<int32_t>(after.size()));
}

// Closes up the remaining rows at once, while the hidden ones fold and are switched off only when
// their tween completes.
void UI_Window_TPCSettings::HideSettings(const std::vector<SettingOptions>& rows) {
  const std::vector<Engine::GameObject*> active = GetActiveSettings();
  std::vector<Engine::GameObject*> remaining = active;
  for (const SettingOptions option : rows)
    if (Engine::GameObject* row = Row(option); row && row->activeInHierarchy())
      remaining.erase(std::remove(remaining.begin(), remaining.end(), row), remaining.end());
  const auto gap = static_cast<float>(settingsGapSize);
  float y = (static_cast<float>(remaining.size()) - 1) / 2 * gap;
  for (Engine::GameObject* row : active) {
    if (std::find(remaining.begin(), remaining.end(), row) != remaining.end()) {
      WidgetTweens::LocalMoveY(row->transform(), y, tweenSpeed, Engine::Ease::Unset);
      y -= gap;
      continue;
    }
    // y is already the slot of the next remaining row, so a hidden row folds half a gap above it.
    // Hiding rows 1 to 4 of 7 with a gap of 100 leaves slots 100, 0 and -100, and all four fold at
    // 50.
    WidgetTweens::LocalMoveY(row->transform(), y + gap / 2, tweenSpeed, Engine::Ease::Unset);
    const Engine::Ref<Engine::GameObject> folded = row;
    // Restores the y scale to 1 after switching the row off; `StartingSettings` only activates
    // rows, so a row left at 0 would come back flat.
    const auto fold = [folded] {
      if (!folded) return;
      folded->SetActive(false);
      Engine::Vector3 s = folded->transform()->localScale();
      s.y = 1;
      folded->transform()->SetLocalScale(s);
    };
    Engine::TweenPtr scale = WidgetTweens::ScaleFromTo(row->transform(), row->transform()->localScale(),
                                                       WithScaleY(row, 0), tweenSpeed, Engine::Ease::Unset);
    // When no tween is returned there is no completion to wait for, so the row is switched off
    // here.
    if (scale) scale->callbacks().onComplete = fold;
    else fold();
  }
  TweenBackground(static_cast<int32_t>(remaining.size()));
}

// The reverse of the mapping in `OnOpen`: 0.25 over 2 to 10 gives 2 + 8 × 0.25 = 4. The slider
// must not be null; the handlers check it first.
float UI_Window_TPCSettings::Sensitivity(const Engine::UISlider* slider) const {
  return storedRange.x + (storedRange.y - storedRange.x) * Engine::Mathf::Clamp01(slider->value());
}

void UI_Window_TPCSettings::OnHoriSensitivitySliderChanged() {
  if (initialized && horiSensSlider) ThirdPersonSettings::SetHorizontalSensitivity(Sensitivity(horiSensSlider.get()));
}

void UI_Window_TPCSettings::OnVertiSensitivitySliderChanged() {
  if (initialized && vertSensSlider) ThirdPersonSettings::SetVerticalSensitivity(Sensitivity(vertSensSlider.get()));
}

void UI_Window_TPCSettings::OnMusicSliderChanged() {
  if (!initialized || !musicSlider) return;
  if (CoreAudioManager* audio = CoreAudioManager::coreInstance()) audio->SetMusicVolume(musicSlider->value());
  // Follows the slider itself, so the icon is updated even without an audio manager.
  ShowWhenSilent(musicSliderSoundOffIcon.get(), musicSlider->value());
}

void UI_Window_TPCSettings::OnSoundFxSliderChanged() {
  if (!initialized || !sfxSlider) return;
  if (CoreAudioManager* audio = CoreAudioManager::coreInstance()) audio->SetSoundVolume(sfxSlider->value());
  ShowWhenSilent(sfxSliderSoundOffIcon.get(), sfxSlider->value());
}

void UI_Window_TPCSettings::ToggleClicked_NewCameraOn(const std::string& state) {
  // The incoming state is the one being left, so "on" switches off and any other text switches on.
  const bool on = state != "on";
  if (newCameraBtn) newCameraBtn->SetState(on ? "on" : "off", true);
  ThirdPersonSettings::SetEnabledInPackRuns(on);
  ThirdPersonControllerManager* manager = ThirdPersonControllerManager::instance();
  if (on) {
    if (manager) {
      if (manager->cameraModule) manager->cameraModule->EnableCamera();
      Avatar_Local* avatar = Avatar_Local::instance();
      // The joystick is given the avatar's own top speed, or 0 while there is no avatar or mover.
      manager->EnableJoystick(avatar && avatar->Mover() ? avatar->Mover()->navMaxSpeed : 0);
    }
    // The rows change even when there is no controller manager, keeping the window in step with
    // the stored preference.
    ShowSettings(kCameraRows);
  } else {
    if (manager) {
      if (manager->cameraModule) manager->cameraModule->DisableCamera();
      manager->DisableJoystick();
    }
    HideSettings(kCameraRows);
  }
}

void UI_Window_TPCSettings::ToggleClicked_InvertY(const std::string& state) {
  const bool on = state != "on";
  if (invertYBtn) invertYBtn->SetState(on ? "on" : "off", true);
  ThirdPersonSettings::SetInvertYAxis(on);
}
