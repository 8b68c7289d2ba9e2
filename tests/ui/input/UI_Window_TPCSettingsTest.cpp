// The third-person camera settings window: which rows it shows in and out of pack runs, where
// they stand and how high the background is, the sliders within the platform's range, and the
// pack-run toggle switching the controls.
#include "ui/input/UI_Window_TPCSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreLocalSaveManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "minigames/forestrun/MazeRunnerGame.h"
#include "support/TestRuntime.h"
#include "ui/widgets/UI_Btn_Toggle.h"
#include "actors/thirdperson/ThirdPersonCameraModule.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonInputModule.h"
#include "actors/thirdperson/ThirdPersonJoystickModule.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

namespace {

using Engine::GameObject;

// Builds a toggle with two states, "on" first and "off" second. The window's click handlers
// receive these names, so a test that passes "on" or "off" speaks of these entries.
UI_Btn_Toggle* TPCToggle(const std::string& name) {
  auto* toggle = GameObject::Create(name)->AddComponent<UI_Btn_Toggle>();
  toggle->toggleStates = {{"on", 0, 0, {0, 1, 0, 1}, nullptr, ""}, {"off", 0, 0, {1, 0, 0, 1}, nullptr, ""}};
  return toggle;
}

// The window is wired by hand, without a prefab. Members are built in declaration order before the
// constructor body, so the runtime `t` exists when the first object is created, and it is still
// there while the destructor body removes the run.
class UI_Window_TPCSettingsTest : public ::testing::Test {
 protected:
  UI_Window_TPCSettingsTest() {
    // The settings are kept in the save manager, so it is reset here and again in the destructor;
    // otherwise a preference written by one test would be read by the next.
    CoreLocalSaveManager::ResetInstance();
    GameObject* go = GameObject::Create("UI_Window_TPCSettings");
    window = go->AddComponent<UI_Window_TPCSettings>();
    GameObject* parent = GameObject::Create("settings");
    parent->transform()->SetParent(go->transform(), false);
    window->settingsParent = parent;
    // The row's index is part of its name, which lets the expectations tell which rows were hidden
    // and not just how many are left.
    for (int i = 0; i < 7; ++i) {
      GameObject* row = GameObject::Create("row" + std::to_string(i));
      row->transform()->SetParent(parent->transform(), false);
      window->settingsList.emplace_back(row);
    }
    window->settingsGapSize = 40;
    window->backgroundSprite = GameObject::Create("background")->AddComponent<Engine::UISprite>();
    window->horiSensSlider = GameObject::Create("hori")->AddComponent<Engine::UISlider>();
    window->vertSensSlider = GameObject::Create("vert")->AddComponent<Engine::UISlider>();
    window->newCameraBtn = TPCToggle("newCamera");
    window->invertYBtn = TPCToggle("invertY");
    // The two ranges do not overlap, so a stored range or a mapped value shows which one the
    // window picked.
    window->sensitivityRange = {1, 3};
    window->mobileSensitivityRange = {50, 250};
  }
  ~UI_Window_TPCSettingsTest() override {
    SetPackRun(false);
    CoreLocalSaveManager::ResetInstance();
  }
  // A live forest run is what makes a run a pack run.
  void SetPackRun(bool on) {
    // Calling this twice with the same value changes nothing: a run is created only when none is
    // held.
    if (on && !run_) run_ = GameObject::Create("MazeRunnerGame")->AddComponent<MiniGames::MazeRunner::MazeRunnerGame>();
    if (!on && run_) {
      // The run is destroyed at once, not at the end of a frame, so an opening right after this
      // call already finds no pack run.
      Engine::Object::DestroyImmediate(run_->gameObject());
      run_ = nullptr;
    }
  }
  MiniGames::MazeRunner::MazeRunnerGame* run_ = nullptr;

  // Names of the active rows with their heights, in child order.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    // The cast drops any fraction, so positions are compared as whole units, as in "row1@100".
    for (GameObject* row : window->GetActiveSettings())
      out.push_back(row->name() + "@" + std::to_string(static_cast<int>(row->transform()->localPosition().y)));
    return out;
  }

  TestRuntime t;
  UI_Window_TPCSettings* window = nullptr;
};

// One window serves all four cases, so each opening has to lay the rows out afresh over what the
// previous case left.
TEST_F(UI_Window_TPCSettingsTest, RowsAndBackgroundFollowThePackRunAndThePreference) {
  struct Case {
    const char* what;
    bool packRun, enabledInPackRuns;
    std::vector<std::string> rows;
    int32_t background;
  };
  // Rows stand 40 apart, centred on 0. Seven rows start at 3 * 40 = 120, six at 2.5 * 40 = 100 and
  // three at 40. The background fits 280 plus 40 a row: 560, 520 and 400. The preference removes
  // rows only during a pack run, where rows 1 to 4 go.
  const std::vector<Case> cases = {
      {"outside a pack run", false, true,
       {"row1@100", "row2@60", "row3@20", "row4@-20", "row5@-60", "row6@-100"}, 520},
      {"outside a pack run, preference off", false, false,
       {"row1@100", "row2@60", "row3@20", "row4@-20", "row5@-60", "row6@-100"}, 520},
      {"a pack run", true, true,
       {"row0@120", "row1@80", "row2@40", "row3@0", "row4@-40", "row5@-80", "row6@-120"}, 560},
      {"a pack run, preference off", true, false, {"row0@40", "row5@0", "row6@-40"}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The run and the preference are both set before the opening, because the layout is checked
    // straight after OnOpen with no frame in between.
    SetPackRun(c.packRun);
    ThirdPersonSettings::SetEnabledInPackRuns(c.enabledInPackRuns);
    window->OnOpen();
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(window->backgroundSprite->height, c.background);
    // The toggle shows the stored preference in every case, even outside a pack run, where the
    // preference does not change the rows.
    EXPECT_EQ(window->newCameraBtn->On(), c.enabledInPackRuns);
  }
}

TEST_F(UI_Window_TPCSettingsTest, SlidersMapThePlatformRangeAndWaitForTheOpening) {
  CoreLocalSaveManager& saves = CoreLocalSaveManager::instance();
  // Setting a slider raises its change event, which must not overwrite the player's stored value
  // before the window has loaded it.
  window->horiSensSlider->SetValue(0.5f);
  EXPECT_FALSE(saves.HasKey("tpsHoriSensitivity", true)) << "a slider event before the opening";
  // With the range 50 to 250, a stored 50 maps to (50 - 50) / 200 = 0 and a stored 200 to (200 -
  // 50) / 200 = 0.75.
  ThirdPersonSettings::SetHorizontalSensitivity(50);
  ThirdPersonSettings::SetVerticalSensitivity(200);
  window->OnOpen();
  EXPECT_EQ(window->storedRange, Engine::Vector2(50, 250)) << "the mobile range on a phone";
  EXPECT_FLOAT_EQ(window->horiSensSlider->value(), 0) << "at the range's minimum";
  EXPECT_FLOAT_EQ(window->vertSensSlider->value(), 0.75f);
  // The way back is minimum plus value times span: 50 + 0.25 * 200 = 100, and a full slider gives
  // 250.
  window->horiSensSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(ThirdPersonSettings::HorizontalSensitivity(), 100);
  window->vertSensSlider->SetValue(1);
  EXPECT_FLOAT_EQ(ThirdPersonSettings::VerticalSensitivity(), 250);

  // The argument names the state the toggle is leaving, so "off" turns the inversion on.
  window->ToggleClicked_InvertY("off");
  EXPECT_TRUE(ThirdPersonSettings::InvertYAxis());
  EXPECT_TRUE(window->invertYBtn->On());
}

TEST_F(UI_Window_TPCSettingsTest, ThePackRunToggleSwitchesTheControlsAndFoldsTheCameraRows) {
  GameObject* go = GameObject::Create("ThirdPersonController");
  auto* manager = go->AddComponent<ThirdPersonControllerManager>();
  manager->settings = go->AddComponent<ThirdPersonSettings>();
  manager->inputModule = go->AddComponent<ThirdPersonController::ThirdPersonInputModule>();
  manager->cameraModule = go->AddComponent<ThirdPersonController::ThirdPersonCameraModule>();
  manager->joystickModule = go->AddComponent<ThirdPersonController::ThirdPersonJoystickModule>();
  // The settings and the three modules are assigned before Initialize, and both controls are
  // enabled after it, so that the later switch-off has something to change.
  manager->Initialize(nullptr, nullptr);
  manager->EnableCameraControl();
  manager->EnableJoystick();

  SetPackRun(true);
  window->OnOpen();
  ASSERT_EQ(Rows().size(), 7u);
  // Pressing while "on" is showing turns the preference off. The controls and the stored value
  // change within the call; the rows are read two frames later.
  window->ToggleClicked_NewCameraOn("on");
  EXPECT_FALSE(manager->cameraModule->CameraEnabled());
  EXPECT_FALSE(manager->joystickModule->JoystickEnabled());
  EXPECT_FALSE(ThirdPersonSettings::EnabledInPackRuns());
  t.Frames(2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"row0@40", "row5@0", "row6@-40"}));
  // Rows 1 to 4 are gone: 560 - 4 * 40 = 400.
  EXPECT_EQ(window->backgroundSprite->height, 400) << "four gaps less";

  window->ToggleClicked_NewCameraOn("off");
  EXPECT_TRUE(manager->cameraModule->CameraEnabled());
  EXPECT_TRUE(manager->joystickModule->JoystickEnabled());
  t.Frames(2);
  EXPECT_EQ(Rows().size(), 7u);
  EXPECT_EQ(window->backgroundSprite->height, 560);
  // The second press left the camera and joystick on, so they are turned off before the fixture is
  // taken down.
  manager->DisableEverything();
}

}  // namespace
