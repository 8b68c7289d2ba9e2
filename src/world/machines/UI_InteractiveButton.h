#pragma once
// The base of every in-world billboard button. Its `button` child (a widget-kit button whose click
// runs BtnClicked) starts scaled out and scales in (0.4 s, in-out cubic) while the local avatar
// stands within `activationDistance` of GetPosition, at most 5 units above it, walking (MoveInWorld
// or TapOnly), and out (0.4 s, in-back) otherwise; a flying avatar over a flight level sees every
// allowed button while it moves freely. While a den is customised, before the player camera has
// its camera, or without a local avatar, the button is scaled to zero. It turns to face the UI3D
// camera, and is inactive while the expedition ship sails. The enter and exit sounds keep a second
// apart (none in the first second), and no exit sound plays before the first enter sound.
#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;
namespace Engine {
class Camera;
class GameObject;
class Transform;
class UIPanel;
}  // namespace Engine

class UI_InteractiveButton : public ManagedBehaviour {
  KVRT_TYPE(UI_InteractiveButton, ManagedBehaviour, "UI_InteractiveButton")
  KVRT_MEMBERS(UI_InteractiveButton)

 public:
  UI_InteractiveButton() = default;
  UI_InteractiveButton(const UI_InteractiveButton& other)
      : ManagedBehaviour(other), button(other.button), activationDistance(other.activationDistance),
        setLayers(other.setLayers), audioEnter(other.audioEnter), audioExit(other.audioExit),
        billboardButton(other.billboardButton) {}

  Engine::Ref<Engine::GameObject> button;
  float activationDistance = 3;
  bool setLayers = true;
  CoreAudioSource* audioEnter = nullptr;
  CoreAudioSource* audioExit = nullptr;
  // The sound gate: sounds play only while it is set.
  bool initialized = false;
  bool billboardButton = true;

  virtual Engine::Quaternion GetRotation();
  virtual Engine::Vector3 GetPosition();
  virtual bool AllowButtonTween() { return true; }
  // The tap action; the base does nothing.
  virtual void BtnClicked() {}

  bool IsInDistance() const { return _isInDistance; }
  bool IsShown() const { return _isShown; }
  bool EnterAudioPlayed() const { return _enterAudioplayed; }
  void SetLayers();
  void ButtonTweenIn();
  void ButtonTweenOut(bool inCheckIfShown);
  // Mutes the sounds for one second.
  void ResetInitalize();
  // The camera drawing the layer "UI3D", kept once found.
  Engine::Camera* uiCam();

  void MStart() override;
  void MUpdate() override;

 private:
  void TweenScale(float to, int32_t ease);

  bool bound_ = false;
  bool _isShown = false;
  bool _isInDistance = false;
  bool _enterAudioplayed = false;
  Engine::Ref<Engine::Transform> _tweenTarget;
  Engine::Ref<Engine::UIPanel> _panel;
  Engine::Ref<Engine::Camera> _uiCam;
};
