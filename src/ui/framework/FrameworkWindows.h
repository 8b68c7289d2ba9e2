#pragma once
// Small windows that features open through static calls: a sliding notification banner, a blank
// window carrying open and close callbacks (optionally hiding every actor while open), a
// touch-blocking fade, a HUD scrim with a spinner and a celebration particle overlay. The set-up
// arguments are handed over in the open's result callback, so they are in place before OnOpen.
#include <functional>
#include <string>

#include "ui/framework/KVRTWindow.h"

namespace Engine {
class Collider;
class ParticleSystem;
class UILabel;
class UITexture;
}  // namespace Engine

// Slides in from local y 200 to 0 in 0.5 s, stays `duration` seconds, slides back and closes.
// The image shows only for an image def id that is neither empty nor "-1"; the button only with
// both an action and a text.
class UI_Window_Notification : public KVRTWindow {
  KVRT_TYPE(UI_Window_Notification, KVRTWindow, "QXL.UI.UI_Window_Notification")
  KVRT_MEMBERS(UI_Window_Notification)

 public:
  static constexpr const char* _windowId = "UI_Window_Notification";
  UI_Window_Notification() = default;
  UI_Window_Notification(const UI_Window_Notification& other) = default;

  Engine::Ref<Engine::UITexture> texture;
  Engine::Ref<Engine::UILabel> label;
  Engine::Ref<Engine::Transform> tween;
  Engine::Ref<Engine::GameObject> groupButton;
  Engine::Ref<Engine::UILabel> labelButton;
  std::function<void()> buttonAction;

  static UI_Window_Notification* instance() { return instance_.get(); }
  static void OpenWindow(std::string inText, std::string inImageDefID, float inDuration, std::string inButtonText,
                         std::function<void()> inButtonAction);
  static void CloseWindow();
  void Setup(const std::string& text, const std::string& imageDefId, float duration, const std::string& buttonText,
             std::function<void()> action);
  void BtnClicked_Button();
  void OnOpen() override;
  void OnClose() override;

 protected:
  void WakeWindow() override;

 private:
  void Slide(float toY, std::function<void()> then);
  inline static Engine::Ref<UI_Window_Notification> instance_;
};

class UI_Window_Empty : public KVRTWindow {
  KVRT_TYPE(UI_Window_Empty, KVRTWindow, "QXL.UI.UI_Window_Empty")
  KVRT_MEMBERS(UI_Window_Empty)

 public:
  static constexpr const char* _windowId = "UI_Window_Empty";
  UI_Window_Empty() = default;
  UI_Window_Empty(const UI_Window_Empty& other) = default;

  std::function<void()> _onClose, _onOpen;
  bool _hideAllActors = false;

  static UI_Window_Empty* instance() { return instance_.get(); }
  static void OpenWindow(std::function<void()> onOpen, std::function<void()> onClose, bool hideAllActors);
  static void CloseWindow();
  void Setup(std::function<void()> onOpen, std::function<void()> onClose, bool hideAllActors);
  static void ToggleAvatars(bool inValue);
  void OnOpen() override;
  void OnClose() override;

 private:
  inline static Engine::Ref<UI_Window_Empty> instance_;
};

// Window name "UI_Window_Fade_screen": the blocker is enabled while open.
class UI_Window_Fade : public KVRTWindow {
  KVRT_TYPE(UI_Window_Fade, KVRTWindow, "QXL.UI.UI_Window_Fade")
  KVRT_MEMBERS(UI_Window_Fade)

 public:
  UI_Window_Fade() = default;
  UI_Window_Fade(const UI_Window_Fade& other) = default;
  Engine::Ref<Engine::Collider> _inputBlocker;
  void OnOpen() override;
  void OnClose() override;
};

class UI_Window_HUDScrim : public KVRTWindow {
  KVRT_TYPE(UI_Window_HUDScrim, KVRTWindow, "QXL.UI.UI_Window_HUDScrim")
  KVRT_MEMBERS(UI_Window_HUDScrim)

 public:
  UI_Window_HUDScrim() = default;
  UI_Window_HUDScrim(const UI_Window_HUDScrim& other) = default;
  Engine::Ref<Engine::GameObject> _spinner;
  static UI_Window_HUDScrim* instance() { return _instance.get(); }
  void Setup(bool showSpinner);

 protected:
  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;

 private:
  inline static Engine::Ref<UI_Window_HUDScrim> _instance;
};

// Closes itself `duration` seconds (game time) after its particles were enabled.
class UI_Popup_Particles : public KVRTWindow {
  KVRT_TYPE(UI_Popup_Particles, KVRTWindow, "QXL.UI.UI_Popup_Particles")
  KVRT_MEMBERS(UI_Popup_Particles)

 public:
  enum class Style : int32_t { None = 0, Stars = 1 };
  UI_Popup_Particles() = default;
  UI_Popup_Particles(const UI_Popup_Particles& other) = default;
  Style particleStyle = Style::None;
  Engine::Ref<Engine::ParticleSystem> particleStars;
  float duration = 3;
  static void Open(Style inStyle, std::function<void()> inOnOpened);
  using KVRTWindow::Open;
  void EnableParticle();
};
