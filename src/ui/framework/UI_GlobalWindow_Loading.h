#pragma once
// The global loading window: a smoothed progress bar while a level's bundles download. The shown
// value moves towards the target by at most one full bar a second; it is hidden at 0 and from 1
// on, and between them shows the fill and the percentage rounded half to even ("38%"). Each
// close completion sends "OnLoadingUIClosed".
#include <string>

#include "engine/Object.h"
#include "ui/framework/UI_GlobalWindow.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

class UI_GlobalWindow_Loading : public UI_GlobalWindow<UI_GlobalWindow_Loading> {
  KVRT_TYPE(UI_GlobalWindow_Loading, UI_GlobalWindow<UI_GlobalWindow_Loading>, "UI_GlobalWindow_Loading")
  KVRT_MEMBERS(UI_GlobalWindow_Loading)

 public:
  UI_GlobalWindow_Loading() = default;
  UI_GlobalWindow_Loading(const UI_GlobalWindow_Loading&) = default;

  Engine::Ref<Engine::GameObject> panelProgressBar;
  Engine::Ref<Engine::Image> imageProgressBar;
  Engine::Ref<Engine::Text> labelProgressBarPercentage;

  // 0 also resets the shown value; any value becomes the target.
  void SetProgress(float progress);
  float targetProgress() const { return _desiredProgress; }
  float shownProgress() const { return _currentProgress; }

  void MAwake() override;
  void MUpdate() override;
  void OnCloseComplete() override;

 private:
  float _desiredProgress = 0;
  float _currentProgress = 0;
};
