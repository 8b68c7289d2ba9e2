#include "ui/framework/UI_ProgressScreen.h"

#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

IProgressScreen* IProgressScreen::instance() { return UI_ProgressScreen::instance(); }

bool IProgressScreen::EnsureFromTemplate(const Engine::Ref<UI_ProgressScreen>& screenTemplate) {
  if (!screenTemplate) return false;
  if (!UI_ProgressScreen::instance()) Engine::GameObject::Instantiate(*screenTemplate);
  return true;
}

void UI_ProgressScreen::Awake() {
  SceneBehaviour::Awake();
  if (!instance_) instance_ = this;
  if (gameObject() && !gameObject()->parentObject()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void UI_ProgressScreen::OnDestroy() {
  SceneBehaviour::OnDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_ProgressScreen::Show() {
  if (fade_.IsRunning()) StopCoroutine(fade_);
  fading_ = false;
  visible_ = true;
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIOpened);
}

void UI_ProgressScreen::Hide() {
  if (!visible_ || fading_) return;
  fading_ = true;
  fade_ = StartCoroutine(FadeOut());
  if (!fade_) {  // inactive object: no fade, hidden at once
    fading_ = false;
    visible_ = false;
    CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIClosed);
  }
}

Engine::Routine UI_ProgressScreen::FadeOut() {
  co_yield Engine::WaitForSecondsRealtime{kFadeOutSeconds};
  fading_ = false;
  visible_ = false;
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIClosed);
}

void UI_ProgressScreen::SetProgressBar(float percent) {
  progressBarTarget_ = percent;
  if (percent >= 100.0f) progressBarValue_ = percent;
}

void UI_ProgressScreen::SetProgressLabelWithIndex(int32_t index, const std::string& text) {
  if (index < 0 || static_cast<size_t>(index) >= progressBarLabels.size()) {
    Dbg::LogError("Unable to find Progress Bar label with index " + std::to_string(index) + " for string " + text);
    return;
  }
  progressBarLabels[static_cast<size_t>(index)] = text;
  labelsVisible_ = true;
}

void UI_ProgressScreen::ClearLabels() {
  for (std::string& label : progressBarLabels) label.clear();
  labelsVisible_ = false;
}
