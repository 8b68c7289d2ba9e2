#pragma once
// The on-screen keyboard manager, least form: whether one exists, the closes asked of it and
// whether the game's own keyboard serves the text fields, and whether it is open (`KeyboardOpen`).
class KeyboardManager {
 public:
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
