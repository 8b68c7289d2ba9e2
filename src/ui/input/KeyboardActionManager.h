#pragma once
// Physical-keyboard shortcuts for avatar actions: each configured key plays its action for the
// local player while the player walks the world with no window in the way (the forest maze
// excepted), the on-screen keyboard is closed and the free-look camera allows it. Only the first
// configured key pressed in a frame acts; after an action every key rests for
// `_keyboardActionTime` seconds. An action id with no def still starts the rest and closes the
// actions window.
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"

struct KeyboardActionConfig {
  std::string key;          // the engine's key name
  std::string actionDefId;  // an AvatarActionDef id
};

class KeyboardActionManager : public SingletonManagerBase<KeyboardActionManager> {
  KVRT_TYPE(KeyboardActionManager, SingletonManagerBase<KeyboardActionManager>, "KeyboardActionManager")

 public:
  KeyboardActionManager() = default;
  KeyboardActionManager(const KeyboardActionManager& other) = default;

  std::vector<KeyboardActionConfig> _keyboardActionConfigs;
  float _keyboardActionTimer = 0;
  float _keyboardActionTime = 0.25f;

  void MUpdate() override;

 private:
  void ScanKeys();
  void PlayAction(const std::string& actionDefId);
};
