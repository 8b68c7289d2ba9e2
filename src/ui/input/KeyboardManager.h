#pragma once
// The on-screen keyboard manager, least form: whether one exists, the closes asked of it and
// whether the game's own keyboard serves the text fields, and whether it is open (`KeyboardOpen`).
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "ui/input/KeyboardTypes.h"

namespace Engine {
class GameObject;
}

class KeyboardManager {
 public:
  // One row of keys laid out: each key's width and centre x (pixels, in the row), and the row's
  // x that centres it.
  struct RowLayout {
    std::vector<int32_t> widths;
    std::vector<int32_t> xs;
    int32_t rowX = 0;
  };
  static constexpr int32_t padding = 12;
  static constexpr int32_t keyHeight = 80;
  // Lays out a row: without the custom-keyboard switch its switch keys go (walking forward, the
  // key after a removed one is not examined); a row narrower than 11 units widens its first space
  // key to 11; a unit is min(11 / units × 93, 93) px; widths round halves to even.
  static RowLayout LayoutRow(std::vector<KeyboardKeyInfo>& keys, bool customKeyboardSwitchOn);
  // "OnKeyboard"'s height when opening: the background's height in a 768-unit-high screen,
  // halves to even.
  static int32_t OpenedHeight(float designHeight, float backgroundHeight);
  // The template of the keyboard switch button (set in the scene).
  inline static Engine::Ref<Engine::GameObject> buttonForceKeyoard;
  // Asks whether to type with the game's keyboard ("54714", "2550" / "2551"); yes stores the
  // local setting "UseCustomKeyboard".
  static void ForceTouchscreenKeyboard();

  static bool Exists() { return exists_; }
  static void SetExists(bool exists) { exists_ = exists; }
  static void Close() {
    ++closeCount_;
    open_ = false;
  }
  static int CloseCount() { return closeCount_; }
  inline static bool CustomKeyboardAvailable = false;
  static bool KeyboardOpen() { return open_; }
  static void SetKeyboardOpen(bool open) { open_ = open; }
  static void ResetForTests() {
    exists_ = false;
    closeCount_ = 0;
    CustomKeyboardAvailable = false;
    open_ = false;
  }

 private:
  inline static bool exists_ = false;
  inline static int closeCount_ = 0;
  inline static bool open_ = false;
};
