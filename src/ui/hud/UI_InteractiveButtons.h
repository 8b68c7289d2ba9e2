#pragma once
// The in-world buttons of the HUD's family, on UI_InteractiveButton: each opens its feature's
// window on a tap (the button, or its world object's `touchable` at any distance where it has
// one).
//   Collection: the collection window with its pet and mission. ContestBoard: the contests
//   window with the current contest, else the "66555" popup. Highlight: the item highlight window
//   of its highlight def. LightRayGame: the turret among its ancestors enters the game; the button
//   is scaled to zero while the game window is open. LvDLeaderboard: the leaderboard (5, 5, 1.0).
//   SecurityStation: the security-station window.
//   SecretArea: the button of a secret-area gate among its ancestors, with the icon of the gate's
//   first secret avatar; it shows over a SecretAreaTeleport gate, and over a SecretAreaObstacle
//   gate to a player who is none of its avatars. A tap loads the gate's level for an owner of
//   one of them, else offers them ("UI_Popup_RequiredAvatar") or, when none can be had, says so
//   ("36123", "36124").
#include <memory>
#include <string>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "world/machines/UI_InteractiveButton.h"

class AvatarDef;
class KVRTWindow;
class LevelGate;
class Touchable;
namespace Engine {
class UITexture;
}

// Registers the tap of `touchable` (when set) as a click of `button`.
void RegisterTouchableTap(UI_InteractiveButton* button, Touchable* touchable);

class UI_InteractiveButtonCollection : public UI_InteractiveButton {
  KVRT_TYPE(UI_InteractiveButtonCollection, UI_InteractiveButton, "UI_InteractiveButtonCollection")
  KVRT_MEMBERS(UI_InteractiveButtonCollection)

 public:
  UI_InteractiveButtonCollection() = default;
  UI_InteractiveButtonCollection(const UI_InteractiveButtonCollection& other) = default;
  std::string petDefID, missionDefID;
  void BtnClicked() override;
};

class UI_InteractiveButtonContestBoard : public UI_InteractiveButton {
  KVRT_TYPE(UI_InteractiveButtonContestBoard, UI_InteractiveButton, "UI_InteractiveButtonContestBoard")
  KVRT_MEMBERS(UI_InteractiveButtonContestBoard)

 public:
  UI_InteractiveButtonContestBoard() = default;
  UI_InteractiveButtonContestBoard(const UI_InteractiveButtonContestBoard& other) = default;
  Engine::Ref<Touchable> touchable;
  void MStart() override;
  void BtnClicked() override;
};

class UI_InteractiveButtonHighlight : public UI_InteractiveButton {
  KVRT_TYPE(UI_InteractiveButtonHighlight, UI_InteractiveButton, "UI_InteractiveButtonHighlight")
  KVRT_MEMBERS(UI_InteractiveButtonHighlight)

 public:
  UI_InteractiveButtonHighlight() = default;
  UI_InteractiveButtonHighlight(const UI_InteractiveButtonHighlight& other) = default;
  std::string highlightRef;
  Engine::Ref<Touchable> touchable;
  void MStart() override;
  void BtnClicked() override;
};

class UI_InteractiveButtonLightRayGame : public UI_InteractiveButton {
  KVRT_TYPE(UI_InteractiveButtonLightRayGame, UI_InteractiveButton, "UI_InteractiveButtonLightRayGame")
  KVRT_MEMBERS(UI_InteractiveButtonLightRayGame)

 public:
  UI_InteractiveButtonLightRayGame() = default;
  UI_InteractiveButtonLightRayGame(const UI_InteractiveButtonLightRayGame& other) = default;
  Engine::Ref<Touchable> touchable;
  void MStart() override;
  void MUpdate() override;
  void BtnClicked() override;
};

class UI_InteractiveButtonLvDLeaderboard : public UI_InteractiveButton {
  KVRT_TYPE(UI_InteractiveButtonLvDLeaderboard, UI_InteractiveButton, "UI_InteractiveButtonLvDLeaderboard")
  KVRT_MEMBERS(UI_InteractiveButtonLvDLeaderboard)

 public:
  UI_InteractiveButtonLvDLeaderboard() = default;
  UI_InteractiveButtonLvDLeaderboard(const UI_InteractiveButtonLvDLeaderboard& other) = default;
  Engine::Ref<Touchable> touchable;
  void MStart() override;
  void BtnClicked() override;
};

class UI_InteractiveButtonSecurityStation : public UI_InteractiveButton {
  KVRT_TYPE(UI_InteractiveButtonSecurityStation, UI_InteractiveButton, "UI_InteractiveButtonSecurityStation")
  KVRT_MEMBERS(UI_InteractiveButtonSecurityStation)

 public:
  UI_InteractiveButtonSecurityStation() = default;
  UI_InteractiveButtonSecurityStation(const UI_InteractiveButtonSecurityStation& other) = default;
  void BtnClicked() override;
};

class UI_InteractiveButtonSecretArea : public UI_InteractiveButton {
  KVRT_TYPE(UI_InteractiveButtonSecretArea, UI_InteractiveButton, "UI_InteractiveButtonSecretArea")
  KVRT_MEMBERS(UI_InteractiveButtonSecretArea)

 public:
  UI_InteractiveButtonSecretArea() = default;
  UI_InteractiveButtonSecretArea(const UI_InteractiveButtonSecretArea& other)
      : UI_InteractiveButton(other), avatarIcon(other.avatarIcon) {}
  Engine::Ref<Engine::UITexture> avatarIcon;

  LevelGate* parentGate() const { return _parentGate.get(); }
  const std::string& primaryID() const { return _primaryID; }
  void MStart() override;
  bool AllowButtonTween() override;
  void BtnClicked() override;
  void SetIcon();
  void OnRequiredPopupDownloaded(KVRTWindow* window);
  void GotoAvatarStore(const std::string& inMessage);
  void SetupAvatarCreate(KVRTWindow* window);
  void SwitchToAvatar(const std::string& inMessage);

 private:
  static Engine::Routine SetAvatarIcon(Engine::Ref<UI_InteractiveButtonSecretArea> self);
  Engine::Ref<LevelGate> _parentGate;
  std::string _primaryID;
  std::shared_ptr<AvatarDef> _primaryDef;
  bool _noGate = false;
};
