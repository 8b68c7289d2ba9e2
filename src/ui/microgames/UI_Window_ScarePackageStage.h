#pragma once
// The scare-package stage window, least form: one window at a time, opened for a bus (its
// ScarePackageStageHost; `OpenWindow`, whose set-up calls the bus's `OnStageUIOpen`); its open
// button (`BtnClicked_Open`: hides the open and close buttons and calls the bus's
// `OnScarePackageButton` with the action that shows them again), the buttons' visibility
// (`SetOpenButtonState`) and its close (`Close`, which calls the bus's `OnStageUIClose`). Nothing
// is loaded or shown: no button of its own is pressed by a client run. `exists` is true while it
// is open.
#include <cstdint>

#include "engine/Object.h"

class ScarePackageStageHost;

class UI_Window_ScarePackageStage {
 public:
  inline static bool exists = false;
  inline static int32_t openings = 0;

  static UI_Window_ScarePackageStage* instance();
  // A second opening while one is open is ignored.
  static void OpenWindow(ScarePackageStageHost* bus);
  void BtnClicked_Open();
  void BtnClicked_Close() { Close(); }
  void Close();
  void SetOpenButtonState(bool visible) { buttonsShown = visible; }
  bool buttonsShown = true;
  ScarePackageStageHost* bus() const;

  static void ResetForTesting();

 private:
  Engine::Ref<Engine::Object> bus_;
};
