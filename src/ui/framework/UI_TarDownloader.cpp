/*
 * Builds and drives the download display. Other code pushes the slider value and texts in through
 * the setters, and Update derives the percentage label and the bar's visibility from the slider.
 * Open and Close fade the panel, not the whole screen object, so the component stays active while
 * the panel is hidden.
 */
#include "ui/framework/UI_TarDownloader.h"

#include <cmath>

#include "core/TarDownloaderCore.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/framework/CanvasFade.h"
#include "util/InvariantNumber.h"

namespace {

Engine::GameObject* ScreenPart(Engine::GameObject* parent, const char* name, Engine::Vector2 size) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  Engine::EnsureRectTransform(go)->SetSizeDelta(size);
  return go;
}

Engine::Text* ScreenLabel(Engine::GameObject* parent, const char* name) {
  return ScreenPart(parent, name, {600, 40})->AddComponent<Engine::Text>();
}

}  // namespace

UI_TarDownloader* UI_TarDownloader::Build() {
  Engine::GameObject* go = Engine::GameObject::Create("UI_TarDownloader");
  // Kept inactive while the parts are made, so the references are complete before the component
  // starts.
  go->SetActive(false);
  auto* screen = go->AddComponent<UI_TarDownloader>();
  Engine::GameObject* canvasObject = ScreenPart(go, "Canvas", {1280, 720});
  canvasObject->AddComponent<Engine::Canvas>();
  Engine::GameObject* panel = ScreenPart(canvasObject, "groupOnOff", {1280, 720});
  panel->AddComponent<Engine::CanvasGroup>();
  Engine::GameObject* bar = ScreenPart(panel, "groupProgressBar", {600, 30});
  screen->groupOnOff = panel;
  screen->groupProgressBar = bar;
  screen->progressBar = ScreenPart(bar, "progressBar", {600, 30})->AddComponent<Engine::Slider>();
  screen->labelPercentage = ScreenLabel(panel, "labelPercentage");
  screen->labelProgressText = ScreenLabel(panel, "labelProgressText");
  screen->labelEstimatedTime = ScreenLabel(panel, "labelEstimatedTime");
  screen->labelCurrentTarName = ScreenLabel(panel, "labelCurrentTarName");
  panel->SetActive(false);
  go->SetActive(true);
  return screen;
}

Engine::CanvasGroup* UI_TarDownloader::Group() const {
  return groupOnOff ? groupOnOff->GetComponent<Engine::CanvasGroup>() : nullptr;
}

Engine::Canvas* UI_TarDownloader::canvas() {
  if (!_canvas && gameObject()) _canvas = gameObject()->GetComponentInChildren<Engine::Canvas>(true);
  return _canvas.get();
}

void UI_TarDownloader::Open() {
  if (!groupOnOff) return;
  Engine::CanvasGroup* group = Group();
  // Starts from transparent, so the panel does not flash at its former alpha when it becomes
  // active.
  if (group) group->alpha = 0;
  groupOnOff->SetActive(true);
  if (group) CanvasFade::Fade(group, 1, kFadeSeconds);
}

void UI_TarDownloader::Close() {
  if (!groupOnOff) return;
  Engine::Ref<Engine::GameObject> panel = groupOnOff;
  // Captures a reference to the panel instead of the screen, and tests it, because the panel may
  // be gone when the fade ends. Without a canvas group there is nothing to fade and it runs at
  // once.
  auto hide = [panel] {
    if (panel) panel->SetActive(false);
  };
  if (Engine::CanvasGroup* group = Group())
    CanvasFade::Fade(group, 0, kFadeSeconds, hide);
  else
    hide();
}

void UI_TarDownloader::SetProgressSlider(float value) {
  if (progressBar) progressBar->SetValue(value);
}

void UI_TarDownloader::SetProgressLabel(std::string text) {
  if (labelProgressText) labelProgressText->SetText(std::move(text));
}

void UI_TarDownloader::SetEstimatedTimeLabel(std::string text) {
  if (labelEstimatedTime) labelEstimatedTime->SetText(std::move(text));
}

void UI_TarDownloader::SetCurrentTarNameLabel(std::string text) {
  if (labelCurrentTarName) labelCurrentTarName->SetText(std::move(text));
}

void UI_TarDownloader::Update() {
  if (!groupOnOff || !groupOnOff->activeSelf() || !TarDownloaderCore::instance() || !progressBar) return;
  // The slider clamps its value to 0 .. 1, so the percentage fits an int.
  const int32_t n = static_cast<int32_t>(std::nearbyint(progressBar->value() * 100.0f));
  // A slider at 0.125 gives 12.5, which rounds to 12 and shows "12%"; 0.375 gives 37.5 and shows
  // "38%".
  if (labelPercentage) labelPercentage->SetText(Invariant::ToString(n) + "%");
  // In the built template the percentage label sits beside the bar group, so "0%" and "100%" stay
  // readable while the bar is hidden.
  if (groupProgressBar) groupProgressBar->SetActive(n >= 1 && n <= 99);
}

void UI_TarDownloader::OnDestroy() {
  // Clears the instance only if it is this one; a screen that started later and took over stays
  // registered.
  if (_instance.get() == this) _instance = nullptr;
}
