#pragma once
// The input-kind switcher of text fields, least form: its option that removes the input kind the
// keyboard set-up does not use.
#include "core/SceneBehaviour.h"

class KeyboardSwitcher : public SceneBehaviour {
  KVRT_TYPE(KeyboardSwitcher, SceneBehaviour, "KeyboardSwitcher")

 public:
  KeyboardSwitcher() = default;
  KeyboardSwitcher(const KeyboardSwitcher& other) = default;
  bool removeUnusedInput = false;
};
