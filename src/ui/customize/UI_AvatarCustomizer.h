#pragma once
// The avatar customiser window, least form: whether one exists and is open.
class UI_AvatarCustomizer {
 public:
  static UI_AvatarCustomizer* instance() { return instance_; }
  static void SetInstance(UI_AvatarCustomizer* window) { instance_ = window; }
  static bool IsOpenNow() { return instance_ && instance_->isOpen; }
  static bool IsOpen() { return IsOpenNow(); }
  bool isOpen = false;

 private:
  inline static UI_AvatarCustomizer* instance_ = nullptr;
};
