#pragma once
// The on-screen keyboard manager, least form: whether one exists and the closes asked of it.
class KeyboardManager {
 public:
  static bool Exists() { return exists_; }
  static void SetExists(bool exists) { exists_ = exists; }
  static void Close() { ++closeCount_; }
  static int CloseCount() { return closeCount_; }
  static void ResetForTests() { exists_ = false; closeCount_ = 0; }

 private:
  inline static bool exists_ = false;
  inline static int closeCount_ = 0;
};
