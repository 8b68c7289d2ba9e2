#pragma once
// Base of the canvas windows. Least form of the window table: a window is listed from its
// creation until it closes or is destroyed; closing deactivates its object.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class UI_Window : public Engine::Behaviour {
  KVRT_TYPE(UI_Window, Engine::Behaviour, "UI_Window")

 public:
  // The open windows, in opening order (handles read as none once a window is destroyed).
  static const std::vector<Engine::Ref<UI_Window>>& Windows() { return windows_; }
  bool IsOpen() const;
  // Closes the window; the least form neither animates nor refuses.
  virtual void Close(bool inForceClose, bool inAnimate);
  // Empties the table (tests).
  static void ResetWindows() { windows_.clear(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unlist();
  inline static std::vector<Engine::Ref<UI_Window>> windows_;
};
