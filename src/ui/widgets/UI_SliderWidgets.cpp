/*
 * Switches the parts of kit bars by value: the end cap reacts to the bar's change callback, while
 * the rounded slider polls its value in each managed update.
 */
#include "ui/widgets/UI_SliderWidgets.h"

#include "engine/GameObject.h"
#include "engine/WidgetKitInput.h"
#include "util/SharedUtils.h"

namespace {

constexpr float kRoundedFull = 0.957f;

void ShowSliderPart(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (go) SharedUtils::SetActiveUI(go.get(), on);
}

}  // namespace

void UI_ProgressBarEndCap::MStart() {
  ManagedBehaviour::MStart();
  _progressBar = GetComponent<Engine::UIProgressBar>();
  if (!_progressBar) return;
  // The bar may call back after this component is gone, so the callback holds a Ref and tests it.
  Engine::Ref<UI_ProgressBarEndCap> self = this;
  _progressBar->onChange.Add([self] {
    if (self) self->OnSliderChange();
  });
}

void UI_ProgressBarEndCap::OnSliderChange() {
  if (_progressBar) ShowSliderPart(groupEndCap, _progressBar->value() >= 1);
}

void UI_RoundedSlider::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!slider) return;
  const float v = slider->value();
  ShowSliderPart(spriteSliderFull, v > kRoundedFull);
  ShowSliderPart(spriteSliderFill, v > 0 && v < kRoundedFull);
}
