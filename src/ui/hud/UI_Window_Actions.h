#pragma once
// The actions window ("UI_Window_Actions"): the action buttons the player opens from the HUD or
// the keyboard's Action key; a press makes the local avatar act (sent to the room) and closes the
// window. It also carries the Fly/Land button of flying animals and the trade and two-player
// hosting buttons. Openers that pass a custom action get the pressed button instead: nothing is
// performed. From the HUD the buttons stand in rows of 8; from the open keyboard in one column
// 121 above the keyboard's background (500 while a role-play den window exists). A keyboard key
// that opened the window shows the menu-close icon until the window is disabled.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Texture2D;
class Transform;
class UIButton;
class UIGrid;
class UITexture;
class UIWidget;
}  // namespace Engine
class AvatarActionDef;
class AvatarInfo;
class LevelGate;
class PetInfo;
class UI_Btn_PlayerAction;
class UI_Keyboard_Key;
struct KeyboardKeyInfo;

class UI_Window_Actions : public KVRTWindow {
  KVRT_TYPE(UI_Window_Actions, KVRTWindow, "UI_Window_Actions")
  KVRT_MEMBERS(UI_Window_Actions)

 public:
  using CustomAction = std::function<void(UI_Btn_PlayerAction*)>;
  static constexpr const char* _windowId = "UI_Window_Actions";
  static constexpr const char* kTakeOffAction = "18637";
  static UI_Window_Actions* instance() { return instance_.get(); }

  UI_Window_Actions() = default;
  UI_Window_Actions(const UI_Window_Actions& other);
  ~UI_Window_Actions() override;

  Engine::Ref<Engine::UIGrid> grid;
  Engine::Ref<Engine::Transform> parentChatNotOpen;
  Engine::Ref<Engine::UIWidget> parentChatOpen;
  Engine::Ref<Engine::UITexture> textureAvatarIcon;
  Engine::Ref<Engine::GameObject> groupPVPInviteButton;
  Engine::Ref<Engine::UIButton> buttonFlyLand;
  Engine::Ref<Engine::GameObject> groupFly, groupLand, groupCantFlyOrLand;
  bool useToggleMode = false;

  std::vector<Engine::Ref<UI_Btn_PlayerAction>> Buttons;
  std::shared_ptr<AvatarActionDef> CurrentActionDef;

  // Openers (static): from the HUD, from a keyboard key, and from a picker with its callback.
  using KVRTWindow::Open;
  static void Open();
  static void OpenFromKeyboard(const KeyboardKeyInfo& key);
  static void OpenFromCustomSource(UI_Window_Actions* window, CustomAction customAction,
                                   std::shared_ptr<AvatarInfo> customAvatar);
  static void OpenFromCustomPet(UI_Window_Actions* window, CustomAction customAction, std::shared_ptr<PetInfo> customPet);
  void SetupFromCustomSource(CustomAction customAction, std::shared_ptr<AvatarInfo> customAvatar);
  void SetupFromCustomPet(CustomAction customAction, std::shared_ptr<PetInfo> customPet);

  void Setup();
  void UpdateAvatarIcon();
  void OnActionSelected(UI_Btn_PlayerAction* button);
  void ClearAction() { CurrentActionDef = nullptr; }
  void BtnClicked_Fly();
  void BtnClicked_HostTrade();
  void BtnClicked_HostPVP();

  bool canFly() const { return _canFly; }
  bool canLand() const { return _canLand; }
  bool landingAreaIsInLevelGate() const { return _landingAreaIsInLevelGate; }
  // The key widget whose icon the window changed; none when no key opened it.
  UI_Keyboard_Key* keyboardKey() const { return _keyboardKey.get(); }

  void OnOpen() override;
  void OnClose() override;

 protected:
  void MAwake() override;
  void MUpdate() override;
  void MOnDisable() override;
  void MOnDestroy() override;

 private:
  void RestoreKeyboardKey();
  void ShowCloseGroups(bool on);
  void PlaceGrid();

  inline static Engine::Ref<UI_Window_Actions> instance_;
  Engine::Ref<UI_Keyboard_Key> _keyboardKey;
  CustomAction _customAction;
  std::shared_ptr<AvatarInfo> _customAvatar;
  std::shared_ptr<PetInfo> _customPet;
  Engine::Ref<Engine::Texture2D> _avatarIcon;
  bool _canFly = false;
  bool _canLand = false;
  std::vector<Engine::Ref<LevelGate>> _currentLevelGates;
  Engine::Vector3 _currentLandingPoint{};
  bool _landingAreaIsInLevelGate = false;
};

// One action button: its action def from `ActionID`, looked up when it wakes; a press performs it
// on the local avatar (or calls the picker's callback) and raises `PlayerActionPerformed`.
class UI_Btn_PlayerAction : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_PlayerAction, ManagedBehaviour, "UI_Btn_PlayerAction")
  KVRT_MEMBERS(UI_Btn_PlayerAction)

 public:
  inline static Engine::Delegate<void(const std::shared_ptr<AvatarActionDef>&)> PlayerActionPerformed;

  UI_Btn_PlayerAction() = default;
  UI_Btn_PlayerAction(const UI_Btn_PlayerAction& other);

  std::string ActionID;
  std::shared_ptr<AvatarActionDef> Def;
  Engine::Ref<Engine::UIWidget> widgetButtonBackground;

  void SetCustomAction(UI_Window_Actions::CustomAction action) { _customAction = std::move(action); }
  void PlayerAction();
  void SetSelected(bool on);
  bool selected() const { return selected_; }

 protected:
  void MAwake() override;

 private:
  UI_Window_Actions::CustomAction _customAction;
  Engine::Color _widgetButtonBackgroundDefaultColor = Engine::Color::white();
  bool selected_ = false;
};
