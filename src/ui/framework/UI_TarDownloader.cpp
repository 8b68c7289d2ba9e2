#include "ui/framework/UI_TarDownloader.h"

#include <cmath>

#include "core/TarDownloaderCore.h"
#include "ui/framework/CanvasFade.h"
#include "util/InvariantNumber.h"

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
  if (group) group->alpha = 0;
  groupOnOff->SetActive(true);
  if (group) CanvasFade::Fade(group, 1, kFadeSeconds);
}

void UI_TarDownloader::Close() {
  if (!groupOnOff) return;
  Engine::Ref<Engine::GameObject> panel = groupOnOff;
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
  if (labelPercentage) labelPercentage->SetText(Invariant::ToString(n) + "%");
  if (groupProgressBar) groupProgressBar->SetActive(n >= 1 && n <= 99);
}

void UI_TarDownloader::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}
