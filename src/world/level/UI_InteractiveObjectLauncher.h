#pragma once
// The on-screen control of the avatar's paint-seed launcher. Objects that offer a target
// (`Setup`, `AddTarget`, `RemoveTarget`) make it prepare the launcher on the local avatar; the
// launch button aims while held (`Press`), fires on release after 0.2 s (`Release`) unless the
// finger was dragged off and back onto the button, and the detonate button bursts the seeds in
// flight. A press first detonates when more seeds fly than global "63905" allows; without paint
// seeds (outside the offline fake server) it opens "UI_Popup_NeedPaintseeds" instead.
// Every frame it keeps the meter, the cancel hint, the aim target (the nearest target), the
// detonate button, the instructions and the launched-seed count in step with the launcher.
// Threads: main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Avatar_Local;
class CoreAudioSource;
class InteractiveObjectLauncher;
class Message;
namespace Engine {
class GameObject;
class Transform;
class UILabel;
class UITexture;
class UIWidget;
}  // namespace Engine

class UI_InteractiveObjectLauncher : public ManagedBehaviour {
  KVRT_TYPE(UI_InteractiveObjectLauncher, ManagedBehaviour, "UI_InteractiveObjectLauncher")
  KVRT_MEMBERS(UI_InteractiveObjectLauncher)

 public:
  static constexpr float kReadySeconds = 0.2f, kBalanceHideSeconds = 2;
  static constexpr const char* kTextRelease = "Release to Launch";
  static constexpr const char* kTextHold = "Tap and Hold to Aim";

  UI_InteractiveObjectLauncher() = default;
  UI_InteractiveObjectLauncher(const UI_InteractiveObjectLauncher&) = default;

  Engine::Ref<InteractiveObjectLauncher> launcherTemplate;
  Engine::Ref<Engine::GameObject> groupLaunchButton, groupDetonate, groupCancel;
  float scaleMultiplier = 0.2f;
  Engine::Ref<Engine::UILabel> labelInstructions;
  Engine::Ref<Engine::GameObject> groupLaunchedSeedCount;
  Engine::Ref<Engine::UILabel> labelSeedCount, labelPaintseedCount;
  Engine::Ref<Engine::UIWidget> widgetPaintseedCount;
  Engine::Ref<Engine::GameObject> groupWidgetLauncherStrength;
  Engine::Ref<Engine::UITexture> widgetLauncherStrength;
  Engine::Ref<CoreAudioSource> audioPressRelease, audioMeter;

  InteractiveObjectLauncher* Launcher();
  Engine::Transform* nearestOverrideTarget() const;
  bool HasTargets() const { return !_targets.empty(); }
  bool Hovering() const;
  Avatar_Local* LocalActor() const;
  bool IsSetUp() const { return _setup; }
  bool Pressed() const { return _pressed; }
  bool ReadyForLaunch() const { return _readyForLaunch; }
  bool Shown() const { return _shown; }
  int32_t MaxObjectsPerDetonation() const { return _maxObjectsPerDetonation; }

  void Setup(Engine::Transform* inTarget);
  void AddTarget(Engine::Transform* inTarget);
  void RemoveTarget(Engine::Transform* inTarget);
  void Show(bool inValue);
  void Reset();
  void Scale(bool inValue);
  void SetPaintSeedCount();
  void ShowPaintseedCount(bool inValue, float inTimeToHide);
  void PlayMeterSound(bool inValue);
  void Press();
  void Release();
  void DragOver() { _draggedOut = true; }
  void SetReady(bool inValue) { _readyForLaunch = inValue; }
  void OnClick() {}
  void BtnClicked_Detonate();
  void OnCurrencyUpdate(Message& message);

  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void SpawnLauncher();
  bool WearsNoLauncher() const;
  // Bundles bind no methods: the control hooks its launch button's press and release and its
  // detonate button's click itself, once.
  void BindButtons();
  void OnLaunchButtonPress(Engine::GameObject* button, bool pressed);

  Engine::Ref<InteractiveObjectLauncher> _launcher;
  bool _pressed = false, _readyForLaunch = false, _setup = false, _draggedOut = false;
  bool _meterAudioPlaying = false, _shown = false, _listening = false, _buttonsBound = false;
  int32_t _maxObjectsPerDetonation = 0;
  std::vector<Engine::Ref<Engine::Transform>> _targets;
};
