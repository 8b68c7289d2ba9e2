#pragma once
// The free-look camera, least form: its shared switch for the keyboard shortcut actions.
class FreeLookCamera {
 public:
  inline static bool allowKeyboardActions = true;
};
