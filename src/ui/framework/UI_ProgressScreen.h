#pragma once
// The loading and splash screen. One exists at a time (the static instance); the first scene
// core makes it from its template and it lives across scene loads.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "ui/framework/IProgressScreen.h"

class UI_ProgressScreen : public SceneBehaviour, public IProgressScreen {
  KVRT_TYPE(UI_ProgressScreen, SceneBehaviour, "UI_ProgressScreen")

 public:
  UI_ProgressScreen() = default;
  UI_ProgressScreen(const UI_ProgressScreen& other) = default;

  // The live screen, or nullptr.
  static UI_ProgressScreen* instance() { return instance_.get(); }

  // Shows the screen at once (input blocked while it is visible) and sends "OnLoadingUIOpened".
  void Show() override;
  // Fades the screen out over 0.5 seconds, then sends "OnLoadingUIClosed".
  void Hide() override;
  bool IsVisible() const override { return visible_; }
  bool IsFading() const { return fading_; }

  // Changes nothing (the screen has no separate spinner view).
  void SetState(ProgressScreenState /*state*/) override {}
  // Target value of the bar, 0 to 100; at 100 or more the bar is full at once.
  void SetProgressBar(float percent) override;
  float ProgressBarTarget() const { return progressBarTarget_; }
  float ProgressBarValue() const { return progressBarValue_; }
  // Sets label `index` of the progress-bar labels; an index beyond them logs an error.
  void SetProgressLabelWithIndex(int32_t index, const std::string& text) override;

  // Empties and hides every label.
  void ClearLabels();
  bool LabelsVisible() const { return labelsVisible_; }

  // The progress-bar labels (set on the template).
  std::vector<std::string> progressBarLabels = {""};

  static constexpr float kFadeOutSeconds = 0.5f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Routine FadeOut();

  float progressBarTarget_ = 0.0f;
  float progressBarValue_ = 0.0f;
  bool visible_ = false;
  bool fading_ = false;
  bool labelsVisible_ = true;
  Engine::Coroutine fade_;
  inline static Engine::Ref<UI_ProgressScreen> instance_;
};
