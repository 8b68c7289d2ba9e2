#pragma once
// What the cores and the routines need of the loading screen, without its class: the live
// screen, showing and hiding it, its progress bar, and making it from a core's template.
// UI_ProgressScreen implements it; the statics are defined with it.
#include <cstdint>
#include <string>

#include "engine/Object.h"

class UI_ProgressScreen;

// What the screen shows: the spinner or the progress bar.
enum class ProgressScreenState { Spinner = 0, ProgressBar = 1 };

class IProgressScreen {
 public:
  // The live screen, or nullptr.
  static IProgressScreen* instance();
  // Makes the screen from `screenTemplate` unless one is live. False when the template is none.
  static bool EnsureFromTemplate(const Engine::Ref<UI_ProgressScreen>& screenTemplate);

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetState(ProgressScreenState state) = 0;
  virtual void SetProgressBar(float percent) = 0;
  virtual void SetProgressLabelWithIndex(int32_t index, const std::string& text) = 0;

 protected:
  IProgressScreen() = default;
  IProgressScreen(const IProgressScreen&) = default;
  IProgressScreen& operator=(const IProgressScreen&) = default;
  ~IProgressScreen() = default;
};
