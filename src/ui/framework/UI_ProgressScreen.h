#pragma once
// The loading and splash screen. One exists at a time (the static instance); the first scene
// core makes it from its template and it lives across scene loads.
#include "core/SceneBehaviour.h"

class UI_ProgressScreen : public SceneBehaviour {
  KVRT_TYPE(UI_ProgressScreen, SceneBehaviour, "UI_ProgressScreen")

 public:
  UI_ProgressScreen() = default;
  UI_ProgressScreen(const UI_ProgressScreen& other) = default;

  // The live screen, or nullptr.
  static UI_ProgressScreen* instance() { return instance_.get(); }

  // Shows the screen at once (input blocked while it is visible).
  void Show();
  // Fades the screen out over 0.5 seconds.
  void Hide();
  bool IsVisible() const { return visible_; }
  bool IsFading() const { return fading_; }

  static constexpr float kFadeOutSeconds = 0.5f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Routine FadeOut();

  bool visible_ = false;
  bool fading_ = false;
  Engine::Coroutine fade_;
  inline static Engine::Ref<UI_ProgressScreen> instance_;
};
