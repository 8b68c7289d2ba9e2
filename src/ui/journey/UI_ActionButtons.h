#pragma once
// Buttons that perform one action on a click:
// - `UI_Btn_AnalyticsEvent` logs its remote analytics event (nothing for an empty id);
// - `UI_Btn_GotoURL2024` shows its group while its boolean global setting is true and opens the
//   URL chart's address in the in-game web view, https addresses only (others are logged);
// - `UI_Btn_Highlight` opens the item highlight of an existing highlight def;
// - `UI_CloseAllWindows` closes every closable window and popup;
// - `UI_SimulateClick` delivers "OnClick" to every behaviour of its target;
// - `UI_MoviePlayer` starts a world movie starter on a click or a touch.
#include <string>
#include <string_view>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UIButton;
}  // namespace Engine

class MoviePlayer;

class UI_Btn_AnalyticsEvent : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_AnalyticsEvent, SceneBehaviour, "UI_Btn_AnalyticsEvent")

 public:
  UI_Btn_AnalyticsEvent() = default;
  UI_Btn_AnalyticsEvent(const UI_Btn_AnalyticsEvent& other) = default;
  std::string _eventID;
  bool _logOnce = false;
  Engine::Ref<Engine::UIButton> _button;
  void OnClicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t clickToken_ = 0;
};

class UI_Btn_GotoURL2024 : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_GotoURL2024, ManagedBehaviour, "UI_Btn_GotoURL2024")

 public:
  UI_Btn_GotoURL2024() = default;
  UI_Btn_GotoURL2024(const UI_Btn_GotoURL2024& other) = default;
  Engine::Ref<Engine::GameObject> groupOnOff;
  std::string urlDefID;
  std::string globalFlagBool;
  void BtnClicked();
  void MStart() override;
  // Only "https://" addresses with a host reach the web view.
  static bool IsSafeAddress(std::string_view url);
};

class UI_Btn_Highlight : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_Highlight, SceneBehaviour, "UI_Btn_Highlight")
  KVRT_MEMBERS(UI_Btn_Highlight)

 public:
  UI_Btn_Highlight() = default;
  UI_Btn_Highlight(const UI_Btn_Highlight& other) = default;
  std::string highlightRef;
  void OnClick();
};

class UI_CloseAllWindows : public ManagedBehaviour {
  KVRT_TYPE(UI_CloseAllWindows, ManagedBehaviour, "UI_CloseAllWindows")
  KVRT_MEMBERS(UI_CloseAllWindows)

 public:
  UI_CloseAllWindows() = default;
  UI_CloseAllWindows(const UI_CloseAllWindows& other) = default;
  void OnClick();
};

class UI_SimulateClick : public ManagedBehaviour {
  KVRT_TYPE(UI_SimulateClick, ManagedBehaviour, "UI_SimulateClick")

 public:
  UI_SimulateClick() = default;
  UI_SimulateClick(const UI_SimulateClick& other) = default;
  Engine::Ref<Engine::GameObject> m_target;
  void Click();
};

class UI_MoviePlayer : public ManagedBehaviour {
  KVRT_TYPE(UI_MoviePlayer, ManagedBehaviour, "UI_MoviePlayer")

 public:
  UI_MoviePlayer() = default;
  UI_MoviePlayer(const UI_MoviePlayer& other) = default;
  void Setup(MoviePlayer* inPlayer);
  void BtnClicked_MoviePlayer();
  void TouchStart(Engine::GameObject* inTouched);

 private:
  Engine::Ref<MoviePlayer> _moviePlayer;
};
