/*
 * Shows a progress bar that glides to its target instead of jumping. SetProgress stores the
 * target; MUpdate moves the shown value towards it, switches the panel and writes the fill and the
 * percentage.
 */
#include "ui/framework/UI_GlobalWindow_Loading.h"

#include <cmath>

#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "util/InvariantNumber.h"

void UI_GlobalWindow_Loading::MAwake() {
  UI_GlobalWindow::MAwake();
  if (auto* group = GetComponent<Engine::CanvasGroup>()) group->alpha = 0;
}

void UI_GlobalWindow_Loading::SetProgress(float progress) {
  // Without this reset, a bar left at 0.8 would run backwards for 0.8 s when the next load starts.
  if (progress == 0) _currentProgress = 0;
  _desiredProgress = progress;
}

void UI_GlobalWindow_Loading::MUpdate() {
  UI_GlobalWindow::MUpdate();
  // The step is the frame time, so going from 0 to 0.5 takes half a second. It comes before the
  // panel test, so the value advances even without a panel.
  _currentProgress = Engine::Mathf::MoveTowards(_currentProgress, _desiredProgress, Engine::Time::deltaTime());
  if (!panelProgressBar) return;
  if (_currentProgress <= 0 || _currentProgress >= 1) {
    if (panelProgressBar->activeSelf()) panelProgressBar->SetActive(false);
    return;
  }
  if (!panelProgressBar->activeSelf()) panelProgressBar->SetActive(true);
  if (imageProgressBar) imageProgressBar->fillAmount = _currentProgress;
  if (labelProgressBarPercentage) {
    // Read back from the image so that label and bar agree. In the default rounding mode a fill of
    // 0.125 gives 12.5, shown as "12%".
    const float fill = imageProgressBar ? imageProgressBar->fillAmount : _currentProgress;
    labelProgressBarPercentage->SetText(Invariant::ToString(static_cast<int32_t>(std::nearbyint(fill * 100))) + "%");
  }
}

void UI_GlobalWindow_Loading::OnCloseComplete() {
  UI_GlobalWindow::OnCloseComplete();
  // Sent after the base class has done its own close work, so listeners find that finished.
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIClosed);
}

Engine::MemberTable UI_GlobalWindow_Loading::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_GlobalWindow_Loading>("UI_GlobalWindow_Loading")
      .Base<UI_Window>()
      .Field("panelProgressBar", &UI_GlobalWindow_Loading::panelProgressBar)
      .Field("imageProgressBar", &UI_GlobalWindow_Loading::imageProgressBar)
      .Field("labelProgressBarPercentage", &UI_GlobalWindow_Loading::labelProgressBarPercentage)
      .Build();
}

KVRT_BUNDLE_COMPONENT(UI_GlobalWindow_Loading);
