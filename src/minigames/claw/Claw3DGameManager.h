#pragma once
// The 3D claw machine: a paid toy machine whose outcome the server decides. `InitGame` offers a
// play at the price of the def's balance def (`GetClawCostDef`: "27649" → "27781", "27763" →
// "27782", "27764" → "27775", any other → "27778"), shown in text "27785" with the price's
// absolute value. Yes sends the in-game message "cp"; its reply "-1" shows the not-enough-gems
// popup, "1" is a win (element 4 the prize kind, 1 avatar accessory, 2 den item; element 5 the def
// id; elements 6 to 9 its colours when the reply has more than 6 elements), any other text a loss.
// A winning reply too short or with a kind that is no number is logged and stays a win without a
// prize def, so the server still hears "cw".
//
// The player steers the crane (axes "Horizontal"/"Vertical" or the on-screen stick); the velocity
// gains `moveSpeed` per frame a direction is held and is damped ×0.9 per frame, and the crane's
// local x and z are clamped to ±`boundsX` and `boundsFrontZ`…`boundsBackZ`, a clamp zeroing that
// axis's velocity. The claw base body follows by MovePosition and is kinematic exactly while the
// controls are off. The drop opens the fingers, waits `clawDropDelay`, lowers to `clawDropDistY`,
// closes, holds `clawHoldDelay`, takes the server's outcome (a win stages the prize), rises and
// shows the result; the banner's end hands SUCCESS or FAILURE to `GameOver`. `Success` sends
// "cw"; its reply "0" offers the next play at once, any other waits on the global runner until
// the window "UI_Popup_Gift" has shown and closed with no gift queued. When no prize object can
// be staged (no model, `alwayWin` on the plushie machine, no ready-made prizes) the claw does not
// wait: the play goes on to its result.
//
// The exit button (`LeaveGame`) sets the time scale to 0 and shows the quit confirmation (tween
// group `popup_QuitConfirmationTweenIn`); yes leaves, no resumes with the controls live.
//
// Scene buttons are bound at start by name: "btn_yes"/"btn_no" under `menuPopUp` and
// `popup_QuitConfirmation`, "btn_ok" under `notEnoughGemsPopUp`, and the own buttons of
// `dropButton` and `exitButton`; the finger tweener `clawLeft`, the "go" caption's and the result
// banner's tweeners call their end-of-tween steps.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/MiniGameData.h"

class MiniGameBalanceDef;
class UI_Tick;

namespace Engine {
class GameObject;
class Rigidbody;
class Transform;
class UILabel;
class UITweener;
}  // namespace Engine

namespace MiniGames::ClawMachine {

class ClawButtonBlink;

struct Claw3DData : MiniGameDataOf<Claw3DData> {
  KVRT_MEMBERS(Claw3DData)
};

class Claw3DGameManager : public MiniGames::MiniGameBase<Claw3DGameManager, Claw3DData> {
  KVRT_TYPE(Claw3DGameManager, ::MiniGameBase, "MiniGames.ClawMachine.Claw3DGameManager")
  KVRT_MEMBERS(Claw3DGameManager)

 public:
  enum class CLAWTYPE : int32_t { PLUSHIE = 0, PRIZE = 1 };

  Claw3DGameManager() = default;
  Claw3DGameManager(const Claw3DGameManager& other);

  bool forceGameMode = false;
  CLAWTYPE clawType = CLAWTYPE::PLUSHIE;
  float _velocityX = 0, _velocityY = 0, _velocityZ = 0;
  bool alwayWin = false;
  float moveSpeed = 1;
  float clawDropDistY = 0;
  float clawDropSpeed = 1;
  float clawDropDelay = 0;
  float clawHoldDelay = 0;
  float boundsX = 1;
  float boundsFrontZ = -1, boundsBackZ = 1;
  float moveToXPos = 0;
  Engine::Ref<Engine::Transform> giftTrans;
  Engine::Ref<Engine::GameObject> prize;
  Engine::Ref<Engine::GameObject> menuPopUp, notEnoughGemsPopUp;
  Engine::Ref<Engine::UILabel> menuPopLabel;
  Engine::Ref<Engine::GameObject> popup_QuitConfirmation;
  int32_t popup_QuitConfirmationTweenIn = 3, popup_QuitConfirmationTweenOut = 4;
  Engine::Ref<Engine::GameObject> groupButtonFX, groupCraneStarted, winnerPopUp, exitButton;
  std::string prizeName;
  Engine::Ref<UI_Tick> playerGems;
  Engine::Ref<Engine::GameObject> resultsObj, resultsLabelLose, resultsLabelWin, winFX, goTextObj, dropButton;
  Engine::Ref<Engine::Transform> crane, craneClaw;
  bool clawPause = false;
  Engine::Ref<ClawButtonBlink> buttonBlink;
  Engine::Ref<Engine::UITweener> clawLeft, clawRight;
  Engine::Ref<Engine::Rigidbody> clawBaseRigidBody;
  Engine::Vector2 joystickPos;
  Engine::Ref<Engine::Transform> joystick;
  float maxJoystickAngle = 20;
  bool clawOpen = false, clawClose = false;
  Engine::Ref<Engine::GameObject> defaultPrize;
  std::vector<Engine::Ref<Engine::GameObject>> prizeTypes;
  std::vector<Engine::Ref<Engine::GameObject>> randomPrizeObjects;

  // The play's state, read by tests and the scene.
  bool gameActive() const { return _gameActive; }
  bool controlsActive() const { return _controlsActive; }
  bool isWinner() const { return _isWinner; }
  bool serverSaysWin() const { return _serverSaysWin; }
  const std::string& serverPrizeDefId() const { return _serverPrizeDefId; }
  int32_t serverPrizeType() const { return _serverPrizeType; }
  std::vector<std::string> serverPrizeColorIDs() const {
    return {_serverPrizeColorID1, _serverPrizeColorID2, _serverPrizeColorID3, _serverPrizeColorID4};
  }
  int32_t costToPlay() const { return _costToPlay; }
  bool clawDropping() const { return _clawDropping; }
  bool waitingForGift() const { return _waitingForGift; }

  // --- life cycle ---
  void MAwake() override;
  void MStart() override;
  void MUpdate() override;
  void HandleMessage(const std::string& cmd, const Fields& params) override;
  void Success() override;
  void Failure() override;

  // --- scene calls ---
  void MenuYes();
  void MenuNo() { ExitGame(); }
  void BtnClicked_NotEnoughGemsOk() { InitGame(); }
  void DropCrane();
  void LeaveGame();
  void QuitConfirm_Yes() { ExitGame(); }
  void QuitConfirm_No();
  void GoTextFinished();
  void OpenClawFinished();
  void ShowResultsTextFinished();
  void StopClaw() { _velocityX = _velocityZ = 0; }
  void AcceptPrize() {}
  void DenyPrize() {}

  static std::shared_ptr<MiniGameBalanceDef> GetClawCostDef(const std::string& miniGameDefId);
  void SwitchPrizeType(CLAWTYPE type);

 private:
  void InitGame();
  void StartMiniGame();
  void ControlsEnabled(bool on);
  void ResetCrane();
  void HandleInput();
  void SteerStep();
  void DropStep();
  void OpenClaw();
  void CloseClaw();
  void GivePrize();
  void ShowResultsText();
  void OnPlayReply(const Fields& params);
  void OnClaimReply(const Fields& params);
  void BindSceneCalls();
  Engine::Routine DropClawOnDelay(float seconds);
  Engine::Routine GetPrize();
  Engine::Routine WaitForGiftToRetry();

  Engine::Transform* _cachedCraneTransform = nullptr;
  bool _winnerCheck = false;
  bool _isWinner = false;
  bool _gameActive = false;
  bool _controlsActive = false;
  bool _canDropClaw = false;
  bool _clawDropping = false;
  bool _clawDropped = false;
  float _clawStartPosY = 0;
  float _clawDelayCounter = 0;
  bool _serverSaysWin = false;
  std::string _serverPrizeDefId;
  int32_t _serverPrizeType = 0;
  std::string _serverPrizeColorID1, _serverPrizeColorID2, _serverPrizeColorID3, _serverPrizeColorID4;
  int32_t _costToPlay = 0;
  bool _waitingForGift = false;
};

}  // namespace MiniGames::ClawMachine
