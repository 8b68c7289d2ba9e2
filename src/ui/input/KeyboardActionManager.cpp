/*
 * Polls the configured keys once a frame and turns a fresh press into an avatar action. MUpdate
 * checks the level, avatar, HUD and windows, ScanKeys counts down the rest and picks the key, and
 * PlayAction starts the action and the next rest. The countdown sits behind MUpdate's checks, so
 * the rest stands still while one of them fails.
 */
#include "ui/input/KeyboardActionManager.h"

#include "actors/Avatar_Local.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/LevelChartData.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "minigames/framework/UI_Window_MazeRunner.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/input/KeyboardManager.h"
#include "world/FreeLookCamera.h"
#include "world/RoomManager.h"

namespace {

constexpr const char* kBlockedLevel = "18713";

// No window manager counts as no open window.
bool NoWindowOpen() {
  KVRTWindowManager* windows = KVRTWindowManager::instance();
  return windows == nullptr || windows->OpenWindowCount() == 0;
}

}  // namespace

void KeyboardActionManager::MUpdate() {
  if (!RoomManager::currentLevelID || Avatar_Local::instance() == nullptr) return;
  bool maze = false;
  auto level = LevelChartData::GetDefWithDefID(*RoomManager::currentLevelID, false);
  if (level && level->levelType == ELevelType::MINIGAME) maze = UI_Window_MazeRunner::Exists();
  UI_HUD* hud = UI_HUD::instance();
  // The maze stands in for an active HUD object and for the no-window test, but a HUD instance has
  // to exist either way.
  if (hud == nullptr || !(hud->gameObject()->activeInHierarchy() || maze)) return;
  if (*RoomManager::currentLevelID == kBlockedLevel || !(maze || NoWindowOpen())) return;
  ScanKeys();
}

void KeyboardActionManager::ScanKeys() {
  if (_keyboardActionConfigs.empty()) return;
  // From 0.25 with frames of 0.1 seconds the timer reads 0.15, 0.05, then -0.05, and that third
  // frame already scans.
  if (_keyboardActionTimer > 0) _keyboardActionTimer -= Engine::Time::deltaTime();
  if (_keyboardActionTimer > 0) return;
  if (KeyboardManager::KeyboardOpen() || !FreeLookCamera::allowKeyboardActions) return;
  for (const KeyboardActionConfig& config : _keyboardActionConfigs) {
    if (!Engine::Input::GetKeyDown(config.key)) continue;
    PlayAction(config.actionDefId);
    return;
  }
}

void KeyboardActionManager::PlayAction(const std::string& actionDefId) {
  auto def = AvatarActionChartData::GetDefWithDefID(actionDefId, false);
  _keyboardActionTimer = _keyboardActionTime;
  if (Avatar_Local* avatar = Avatar_Local::instance(); avatar && def) avatar->Action(def);
  KVRTWindowManager::CloseWindow("UI_Window_Actions", true, false);
}
