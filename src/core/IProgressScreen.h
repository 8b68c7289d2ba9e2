#pragma once
// What the cores and the routines need of the loading screen, without its class: the live
// screen, showing, hiding and destroying it, its progress bar, and making it from a core's
// template. The screen's class installs the two hooks when the program starts
// (UI_ProgressScreen.cpp); until then there is no live screen and no template is made.
#include <cstdint>
#include <string>

#include "engine/Object.h"

class UI_ProgressScreen;

// What the screen shows: the spinner or the progress bar.
enum class ProgressScreenState { Spinner = 0, ProgressBar = 1 };

class IProgressScreen {
 public:
  using InstanceHook = IProgressScreen* (*)();
  // Makes the screen from the template unless one is live; false when the template is none.
  using EnsureHook = bool (*)(const Engine::Ref<UI_ProgressScreen>& screenTemplate);

  static void InstallHooks(InstanceHook instance, EnsureHook ensure);

  // The live screen, or nullptr.
  static IProgressScreen* instance();
  // Makes the screen from `screenTemplate` unless one is live. False when the template is none.
  static bool EnsureFromTemplate(const Engine::Ref<UI_ProgressScreen>& screenTemplate);

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsFading() const = 0;
  virtual void SetState(ProgressScreenState state) = 0;
  virtual void SetProgressBar(float percent) = 0;
  virtual void SetProgressLabelWithIndex(int32_t index, const std::string& text) = 0;
  virtual void ClearLabels() = 0;
  // Destroys the screen's object.
  virtual void DestroyScreen() = 0;

 protected:
  IProgressScreen() = default;
  IProgressScreen(const IProgressScreen&) = default;
  IProgressScreen& operator=(const IProgressScreen&) = default;
  ~IProgressScreen() = default;
};
