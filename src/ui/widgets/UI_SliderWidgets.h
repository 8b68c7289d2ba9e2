#pragma once
// Decorations of kit bars: `UI_ProgressBarEndCap` shows its end cap while the bar on its object
// is full; `UI_RoundedSlider` shows the full sprite above 0.957 and the fill sprite between 0 and
// 0.957 (neither at exactly 0 or 0.957). `UI_Recording` only names the parts of a recording panel.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UIButton;
class UIProgressBar;
class UISlider;
}  // namespace Engine

class UI_ProgressBarEndCap : public ManagedBehaviour {
  KVRT_TYPE(UI_ProgressBarEndCap, ManagedBehaviour, "UI_ProgressBarEndCap")

 public:
  UI_ProgressBarEndCap() = default;
  UI_ProgressBarEndCap(const UI_ProgressBarEndCap& other) = default;
  Engine::Ref<Engine::GameObject> groupEndCap;
  void MStart() override;
  void OnSliderChange();

 private:
  Engine::Ref<Engine::UIProgressBar> _progressBar;
};

class UI_RoundedSlider : public ManagedBehaviour {
  KVRT_TYPE(UI_RoundedSlider, ManagedBehaviour, "UI_RoundedSlider")

 public:
  UI_RoundedSlider() = default;
  UI_RoundedSlider(const UI_RoundedSlider& other) = default;
  Engine::Ref<Engine::GameObject> spriteSliderFull, spriteSliderFill;
  Engine::Ref<Engine::UISlider> slider;
  void MUpdate() override;
};

class UI_Recording : public ManagedBehaviour {
  KVRT_TYPE(UI_Recording, ManagedBehaviour, "UI_Recording")

 public:
  UI_Recording() = default;
  UI_Recording(const UI_Recording& other) = default;
  Engine::Ref<Engine::GameObject> groupLoading, groupRecordButton;
  bool _initFailed = false;
  std::string _initFailedMessage;
  bool _initialized = false;
  Engine::Ref<Engine::GameObject> groupRecordingOn, groupRecordingOff;
  bool _previewAvailable = false;
  Engine::Ref<Engine::UIButton> buttonSave, buttonPreview;
  Engine::Ref<Engine::GameObject> groupRecordingComplete;
  std::string audioStartRecording, audioStopRecording;
  bool _chartEnabled = false;
};
