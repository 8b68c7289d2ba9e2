#pragma once
// The display of the archive-download scene ("TarDownloader"): a panel with a progress bar, a
// percentage, progress, estimated-time and archive-name texts. It fades in and out and shows the
// bar's value as a whole percentage itself (halves to even) while the panel is shown and the
// scene's core exists; the bar group shows only between 1 % and 99 %.
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "engine/Canvas.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"

class UI_TarDownloader : public SceneBehaviour {
  KVRT_TYPE(UI_TarDownloader, SceneBehaviour, "UI_TarDownloader")

 public:
  static constexpr float kFadeSeconds = 0.25f;
  UI_TarDownloader() = default;
  UI_TarDownloader(const UI_TarDownloader&) = default;

  static UI_TarDownloader* instance() { return _instance.get(); }
  // The screen's template placed in the current scene: a canvas holding the hidden panel (canvas
  // group), the bar group with the slider, and the four labels.
  static UI_TarDownloader* Build();

  Engine::Ref<Engine::GameObject> groupOnOff;  // carries the faded canvas group
  Engine::Ref<Engine::GameObject> groupProgressBar;
  Engine::Ref<Engine::Slider> progressBar;
  Engine::Ref<Engine::Text> labelPercentage, labelProgressText, labelEstimatedTime, labelCurrentTarName;

  void Open();
  void Close();
  void SetProgressSlider(float value);
  void SetProgressLabel(std::string text);
  void SetEstimatedTimeLabel(std::string text);
  void SetCurrentTarNameLabel(std::string text);
  // The screen's canvas, looked up among its children on first use.
  Engine::Canvas* canvas();

 protected:
  void Start() override { _instance = this; }
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::CanvasGroup* Group() const;
  Engine::Ref<Engine::Canvas> _canvas;
  inline static Engine::Ref<UI_TarDownloader> _instance;
};
