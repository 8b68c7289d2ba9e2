/*
 * Plays out a claw machine round whose result the server has already settled. Paying sends "cp";
 * the reply carries win or loss and the prize, and the steering, the drop and the prize in the
 * claw then only act that result out. MUpdate steers until DropCrane sets `_clawDropping`, after
 * which DropStep goes through its phases frame by frame, guided by flags that ResetCrane clears
 * for the next play. Ends of tweens, bound in BindSceneCalls, move the play on after the claw
 * opens, after the go text and after the result banner. A win is claimed with "cw", and its reply
 * leads back to the paid offer, as a loss does directly.
 */
#include "minigames/claw/Claw3DGameManager.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/DenDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/claw/ClawAudio.h"
#include "minigames/claw/ClawParts.h"
#include "model/UserInfoMe.h"
#include "net/requests/MinigameXtHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIUtils.h"
#include "ui/widgets/UI_Tick.h"
#include "util/CoreTransformExtensions.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "world/Interactable.h"

namespace MiniGames::ClawMachine {

namespace {

constexpr float kClawDamping = 0.9f;
constexpr const char* kClawPlushieGame = "2931";
constexpr const char* kClawPriceText = "27785";
constexpr const char* kClawGiftWindow = "UI_Popup_Gift";

// The button on `root` itself or on its descendant named `name`.
Engine::UIButton* ClawButtonOf(Engine::GameObject* root, const char* name) {
  // A null root, an unknown child or an object without a button all give null, which the binding
  // code skips, so a scene may lack some of these buttons.
  if (!root) return nullptr;
  if (!name) return root->GetComponent<Engine::UIButton>();
  Engine::Transform* child = CoreTransformExtensions::FindChildByName(root->transform(), name, true, true, true);
  return child ? child->gameObject()->GetComponent<Engine::UIButton>() : nullptr;
}

// The first `count` of a reply's elements from `first` on, or none when one is missing.
bool ClawElements(const ::MiniGameBase::Fields& params, size_t first, size_t count) {
  // Has to pass before elements are indexed: a check for 2 elements from 4 needs a size of at
  // least 6, which makes params[5] readable.
  return params.size() >= first + count;
}

void ClawHide(const Engine::Ref<Engine::GameObject>& object) { SharedUtils::SetActiveUI(object.get(), false); }
void ClawShow(const Engine::Ref<Engine::GameObject>& object) { SharedUtils::SetActiveUI(object.get(), true); }

}  // namespace

Engine::MemberTable Claw3DData::MakeMemberTable() {
  return Engine::MemberTableBuilder<Claw3DData>("Claw3DData").Build();
}

Engine::MemberTable Claw3DGameManager::MakeMemberTable() {
  using C = Claw3DGameManager;
  return Engine::MemberTableBuilder<C>("MiniGames.ClawMachine.Claw3DGameManager")
      .Base<::MiniGameBase>()
      .Field("forceGameMode", &C::forceGameMode)
      .Field("clawType", &C::clawType)
      .Field("alwayWin", &C::alwayWin)
      .Field("moveSpeed", &C::moveSpeed)
      .Field("clawDropDistY", &C::clawDropDistY)
      .Field("clawDropSpeed", &C::clawDropSpeed)
      .Field("clawDropDelay", &C::clawDropDelay)
      .Field("clawHoldDelay", &C::clawHoldDelay)
      .Field("boundsX", &C::boundsX)
      .Field("boundsFrontZ", &C::boundsFrontZ)
      .Field("boundsBackZ", &C::boundsBackZ)
      .Field("giftTrans", &C::giftTrans)
      .Field("menuPopUp", &C::menuPopUp)
      .Field("notEnoughGemsPopUp", &C::notEnoughGemsPopUp)
      .Field("menuPopLabel", &C::menuPopLabel)
      .Field("popup_QuitConfirmation", &C::popup_QuitConfirmation)
      .Field("popup_QuitConfirmationTweenIn", &C::popup_QuitConfirmationTweenIn)
      .Field("popup_QuitConfirmationTweenOut", &C::popup_QuitConfirmationTweenOut)
      .Field("groupButtonFX", &C::groupButtonFX)
      .Field("groupCraneStarted", &C::groupCraneStarted)
      .Field("winnerPopUp", &C::winnerPopUp)
      .Field("exitButton", &C::exitButton)
      .Field("playerGems", &C::playerGems)
      .Field("resultsObj", &C::resultsObj)
      .Field("resultsLabelLose", &C::resultsLabelLose)
      .Field("resultsLabelWin", &C::resultsLabelWin)
      .Field("winFX", &C::winFX)
      .Field("goTextObj", &C::goTextObj)
      .Field("dropButton", &C::dropButton)
      .Field("crane", &C::crane)
      .Field("craneClaw", &C::craneClaw)
      .Field("buttonBlink", &C::buttonBlink)
      .Field("clawLeft", &C::clawLeft)
      .Field("clawRight", &C::clawRight)
      .Field("clawBaseRigidBody", &C::clawBaseRigidBody)
      .Field("joystick", &C::joystick)
      .Field("maxJoystickAngle", &C::maxJoystickAngle)
      .Field("defaultPrize", &C::defaultPrize)
      .Field("prizeTypes", &C::prizeTypes)
      .Field("randomPrizeObjects", &C::randomPrizeObjects)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Claw3DGameManager);

// Copies the base and the scene settings listed in the member table, but not the state of a
// running play, such as the staged prize, the speeds or the server's answer. A new scene setting
// has to be added both to the table and here, or copies lose it.
Claw3DGameManager::Claw3DGameManager(const Claw3DGameManager& other)
    : MiniGames::MiniGameBase<Claw3DGameManager, Claw3DData>(other),
      forceGameMode(other.forceGameMode),
      clawType(other.clawType),
      alwayWin(other.alwayWin),
      moveSpeed(other.moveSpeed),
      clawDropDistY(other.clawDropDistY),
      clawDropSpeed(other.clawDropSpeed),
      clawDropDelay(other.clawDropDelay),
      clawHoldDelay(other.clawHoldDelay),
      boundsX(other.boundsX),
      boundsFrontZ(other.boundsFrontZ),
      boundsBackZ(other.boundsBackZ),
      giftTrans(other.giftTrans),
      menuPopUp(other.menuPopUp),
      notEnoughGemsPopUp(other.notEnoughGemsPopUp),
      menuPopLabel(other.menuPopLabel),
      popup_QuitConfirmation(other.popup_QuitConfirmation),
      popup_QuitConfirmationTweenIn(other.popup_QuitConfirmationTweenIn),
      popup_QuitConfirmationTweenOut(other.popup_QuitConfirmationTweenOut),
      groupButtonFX(other.groupButtonFX),
      groupCraneStarted(other.groupCraneStarted),
      winnerPopUp(other.winnerPopUp),
      exitButton(other.exitButton),
      playerGems(other.playerGems),
      resultsObj(other.resultsObj),
      resultsLabelLose(other.resultsLabelLose),
      resultsLabelWin(other.resultsLabelWin),
      winFX(other.winFX),
      goTextObj(other.goTextObj),
      dropButton(other.dropButton),
      crane(other.crane),
      craneClaw(other.craneClaw),
      buttonBlink(other.buttonBlink),
      clawLeft(other.clawLeft),
      clawRight(other.clawRight),
      clawBaseRigidBody(other.clawBaseRigidBody),
      joystick(other.joystick),
      maxJoystickAngle(other.maxJoystickAngle),
      defaultPrize(other.defaultPrize),
      prizeTypes(other.prizeTypes),
      randomPrizeObjects(other.randomPrizeObjects) {}

// --- life cycle ---

void Claw3DGameManager::MAwake() {
  MiniGames::MiniGameBase<Claw3DGameManager, Claw3DData>::MAwake();
  // Taken here because InitGame, called from MStart, already needs the id to find the price.
  miniGameID = ::MiniGameBase::lastLoadMinigameID;
}

void Claw3DGameManager::MStart() {
  MiniGames::MiniGameBase<Claw3DGameManager, Claw3DData>::MStart();
  _cachedCraneTransform = crane.get();
  // The resting height has to be read before the claw first moves, since DropStep raises the claw
  // back to it.
  if (Engine::Transform* claw = craneClaw.get()) _clawStartPosY = claw->localPosition().y;
  _clawDelayCounter = clawHoldDelay;
  // A forced mode keeps the scene's `clawType`. Otherwise only the plushie game's def selects
  // PLUSHIE, and a missing def falls to PRIZE.
  if (!forceGameMode)
    clawType = miniGameDef && miniGameDef->defID == kClawPlushieGame ? CLAWTYPE::PLUSHIE : CLAWTYPE::PRIZE;
  SwitchPrizeType(clawType);
  // Bound once here and not in InitGame, which runs again for later offers: handlers are added,
  // not replaced, so a second binding would run each step twice per click.
  BindSceneCalls();
  InitGame();
}

void Claw3DGameManager::BindSceneCalls() {
  auto bind = [](Engine::UIButton* button, auto action) {
    if (button) button->onClick.Add(action);
  };
  // Handlers hold a reference that is looked up when they fire, so a click or tween end that
  // arrives after the game object is gone does nothing.
  const Engine::Ref<Claw3DGameManager> self(this);
  auto call = [self](void (Claw3DGameManager::*step)()) {
    return [self, step] {
      if (Claw3DGameManager* game = self.get()) (game->*step)();
    };
  };
  bind(ClawButtonOf(menuPopUp.get(), "btn_yes"), call(&Claw3DGameManager::MenuYes));
  bind(ClawButtonOf(menuPopUp.get(), "btn_no"), call(&Claw3DGameManager::MenuNo));
  bind(ClawButtonOf(notEnoughGemsPopUp.get(), "btn_ok"), call(&Claw3DGameManager::BtnClicked_NotEnoughGemsOk));
  bind(ClawButtonOf(popup_QuitConfirmation.get(), "btn_yes"), call(&Claw3DGameManager::QuitConfirm_Yes));
  bind(ClawButtonOf(popup_QuitConfirmation.get(), "btn_no"), call(&Claw3DGameManager::QuitConfirm_No));
  bind(ClawButtonOf(dropButton.get(), nullptr), call(&Claw3DGameManager::DropCrane));
  bind(ClawButtonOf(exitButton.get(), nullptr), call(&Claw3DGameManager::LeaveGame));
  // Only the left finger reports its end. Binding both would call OpenClawFinished twice for one
  // opening and could start two drop delays.
  if (Engine::UITweener* fingers = clawLeft.get()) fingers->onFinished.Add(call(&Claw3DGameManager::OpenClawFinished));
  if (Engine::GameObject* go = goTextObj.get())
    if (auto* tween = go->GetComponent<Engine::UITweener>()) tween->onFinished.Add(call(&Claw3DGameManager::GoTextFinished));
  if (Engine::GameObject* banner = resultsObj.get())
    if (auto* tween = banner->GetComponent<Engine::UITweener>())
      tween->onFinished.Add(call(&Claw3DGameManager::ShowResultsTextFinished));
}

void Claw3DGameManager::MUpdate() {
  MiniGames::MiniGameBase<Claw3DGameManager, Claw3DData>::MUpdate();
  // Both flags are needed. `_gameActive` spans a play from the server's reply to the end of the
  // result banner, while `_controlsActive` also goes off within it: during the quit question,
  // which halts a drop halfway, and once the result shows, which keeps DropStep from showing it
  // again.
  if (!_gameActive || !_controlsActive) return;
  if (!_clawDropping)
    SteerStep();
  else
    DropStep();
}

// --- offering and paying ---

std::shared_ptr<MiniGameBalanceDef> Claw3DGameManager::GetClawCostDef(const std::string& miniGameDefId) {
  // Maps the game's def id to the balance def that holds its price, with "27778" for ids not
  // listed. Null comes back while the chart is not loaded, and InitGame then leaves the cost and
  // the label as they were.
  const char* balanceDefId = miniGameDefId == "27649"   ? "27781"
                             : miniGameDefId == "27763" ? "27782"
                             : miniGameDefId == "27764" ? "27775"
                                                        : "27778";
  return MiniGameBalanceChartData::HasInstance() ? MiniGameBalanceChartData::GetDefWithDefID(balanceDefId, false)
                                                 : nullptr;
}

void Claw3DGameManager::InitGame() {
  if (const auto cost = GetClawCostDef(miniGameID)) {
    // The cost keeps its sign for the gem counter, while the label shows its size: a def value of
    // −10 would read as 10.
    _costToPlay = cost->Int;
    if (Engine::UILabel* label = menuPopLabel.get())
      label->text = LocalizationChartData::Format(kClawPriceText, {FormatArg(std::abs(_costToPlay))});
  }
  if (UI_Tick* gems = playerGems.get()) {
    // Equal ends hold the counter still at the current balance; StartMiniGame later gives it a
    // range.
    gems->m_min = gems->m_max = static_cast<float>(UserInfo::Me::Gems);
    gems->Reset();
  }
  _gameActive = false;
  ControlsEnabled(false);
  ClawShow(menuPopUp);
  ClawAudio::PlayPayToPlay();
  for (const auto* hidden : {&notEnoughGemsPopUp, &winnerPopUp, &resultsObj, &goTextObj, &winFX, &groupButtonFX,
                             &groupCraneStarted, &exitButton, &resultsLabelWin, &resultsLabelLose})
    ClawHide(*hidden);
  ResetCrane();
}

// Puts the flags and the hold time back for a new play and destroys the last prize. It does not
// move the claw, which DropStep has raised by then. Each flag matters: with `_clawDropping` left
// set DropCrane would refuse the next drop, and with `clawOpen` left set the fingers would not
// open.
void Claw3DGameManager::ResetCrane() {
  clawOpen = clawClose = false;
  _canDropClaw = _clawDropping = _clawDropped = _winnerCheck = false;
  _clawDelayCounter = clawHoldDelay;
  if (ClawButtonBlink* light = buttonBlink.get()) light->SetButtonLight(false);
  if (Engine::GameObject* old = prize.get()) Engine::Object::Destroy(old);
  prize = nullptr;
}

// More than a switch for input: it also stops MUpdate's steering and drop steps, shows or hides
// the drop and exit buttons, and makes the claw's body kinematic while off, so that forces do not
// move it.
void Claw3DGameManager::ControlsEnabled(bool on) {
  _controlsActive = on;
  SharedUtils::SetActiveUI(dropButton.get(), on);
  SharedUtils::SetActiveUI(exitButton.get(), on);
  if (Engine::Rigidbody* body = clawBaseRigidBody.get()) body->SetIsKinematic(!on);
}

// Only asks for a play. Nothing starts until OnPlayReply has the server's answer, and hiding the
// menu at once keeps a second tap from sending another "cp".
void Claw3DGameManager::MenuYes() {
  Replay();
  ClawHide(menuPopUp);
  ClawAudio::PlayInsertCoin();
  MinigameXtHandler::SendMessage(miniGameID, {"cp"});
}

void Claw3DGameManager::HandleMessage(const std::string& cmd, const Fields& params) {
  // The base class sees every command first, including the two handled here.
  MiniGames::MiniGameBase<Claw3DGameManager, Claw3DData>::HandleMessage(cmd, params);
  if (cmd == "cp")
    OnPlayReply(params);
  else if (cmd == "cw")
    OnClaimReply(params);
}

// Element 3 is the result: "-1" for too few gems, "1" for a win, anything else for a loss. A win
// adds the prize kind and def id in 4 and 5 and may add four colour ids in 6 to 9. Errors in the
// prize part are logged but do not take the win away.
void Claw3DGameManager::OnPlayReply(const Fields& params) {
  if (!ClawElements(params, 3, 1)) {
    Dbg::LogError("Claw Machine: \"cp\" reply without a result");
    return;
  }
  if (params[3] == "-1") {
    ClawHide(menuPopUp);
    ClawShow(notEnoughGemsPopUp);
    return;
  }
  // GetPrize takes a first colour id that is not empty as a sign that the server sent colours, so
  // ids left from an earlier win would tint the next prize.
  _serverPrizeColorID1.clear();
  _serverPrizeColorID2.clear();
  _serverPrizeColorID3.clear();
  _serverPrizeColorID4.clear();
  _serverSaysWin = params[3] == "1";
  if (_serverSaysWin) {
    // Kind 0 matches no chart in GetPrize, so a win whose prize cannot be read goes on without a
    // def instead of reusing the last one.
    _serverPrizeType = 0;
    _serverPrizeDefId.clear();
    int32_t kind = 0;
    if (!ClawElements(params, 4, 2) || !Invariant::TryParseInt32(params[4], kind)) {
      Dbg::LogError("Claw Machine: winning \"cp\" reply without a prize kind and def id; the win has no prize def");
    } else {
      _serverPrizeType = kind;
      _serverPrizeDefId = params[5];
    }
    if (params.size() > 6) {
      // Colours count only as a full set: a reply of 10 elements has all four, while one of 8 has
      // two, which are both dropped.
      if (ClawElements(params, 6, 4)) {
        _serverPrizeColorID1 = params[6];
        _serverPrizeColorID2 = params[7];
        _serverPrizeColorID3 = params[8];
        _serverPrizeColorID4 = params[9];
      } else {
        Dbg::LogError("Claw Machine: winning \"cp\" reply with " + std::to_string(params.size()) +
                      " elements has no four colour ids; the def's colours are used");
      }
    }
  }
  DBG_LOG("#Claw# " + miniGameID + " play: " + (_serverSaysWin ? "win, prize " + _serverPrizeDefId : "loss"));
  StartMiniGame();
}

void Claw3DGameManager::StartMiniGame() {
  // A further reply during a running play skips the start steps and only refreshes the gem
  // counter.
  if (!_gameActive) {
    _gameActive = true;
    ControlsEnabled(true);
    ClawShow(goTextObj);
    ClawHide(groupCraneStarted);
    ClawAudio::PlayPopupGo();
  }
  if (UI_Tick* gems = playerGems.get()) {
    // With 90 gems and a cost of 10 the counter's range is 90 to 100.
    gems->m_max = static_cast<float>(_costToPlay + UserInfo::Me::Gems);
    gems->m_min = static_cast<float>(UserInfo::Me::Gems);
    gems->Reset();
  }
}

// --- steering ---

void Claw3DGameManager::HandleInput() {
  // Axis input and the on-screen stick both steer, and on each axis the positive direction is
  // tested first. Any deflection adds the same `moveSpeed`; how far the stick is pushed changes
  // only its tilt. At a maximum angle of 20, a stick x of 0.5 tilts it to −10 about z.
  const float horizontal = Engine::Input::GetAxis("Horizontal");
  const float vertical = Engine::Input::GetAxis("Vertical");
  float tiltX = 0, tiltZ = 0;
  if (horizontal > 0 || joystickPos.x > 0) {
    _velocityX += moveSpeed;
    ClawAudio::PlayServo();
    tiltZ = -maxJoystickAngle * joystickPos.x;
  } else if (horizontal < 0 || joystickPos.x < 0) {
    _velocityX -= moveSpeed;
    ClawAudio::PlayServo();
    tiltZ = -maxJoystickAngle * joystickPos.x;
  }
  if (vertical > 0 || joystickPos.y > 0) {
    _velocityZ += moveSpeed;
    ClawAudio::PlayServo();
    tiltX = maxJoystickAngle * joystickPos.y;
  } else if (vertical < 0 || joystickPos.y < 0) {
    _velocityZ -= moveSpeed;
    ClawAudio::PlayServo();
    tiltX = maxJoystickAngle * joystickPos.y;
  }
  if (Engine::Transform* stick = joystick.get()) {
    stick->SetEulerAngles({tiltX, 0, tiltZ});
    if (stick->eulerAngles() == Engine::Vector3{}) ClawAudio::StopLoopingClawSounds();
  }
  // The keys go through DropCrane like the button, so the same guards apply to them.
  if (Engine::Input::GetKeyDown("space") || Engine::Input::GetKeyDown("return")) DropCrane();
}

void Claw3DGameManager::SteerStep() {
  if (ClawButtonBlink* light = buttonBlink.get()) light->SetButtonLight(true);
  HandleInput();
  if (_velocityX != 0 || _velocityZ != 0) {
    // Damping works per frame and sets the top speed: each frame gives v = (v + moveSpeed) × 0.9,
    // which settles at 9 × moveSpeed under steady steering. After release the claw glides on and
    // loses a tenth of its speed per frame.
    _velocityX *= kClawDamping;
    _velocityZ *= kClawDamping;
  }
  const float dt = Engine::Time::deltaTime();
  // Holds a position inside the cabinet and stops the speed on the axis that hit a limit, so no
  // push builds up against the wall. With `boundsX` 2, an x of 2.3 becomes 2 and `_velocityX` 0.
  // The z limits are separate values, and the front one has to be the smaller.
  auto clamp = [this](Engine::Vector3& p) {
    if (p.x <= -boundsX) {
      p.x = -boundsX;
      _velocityX = 0;
    } else if (p.x >= boundsX) {
      p.x = boundsX;
      _velocityX = 0;
    }
    if (p.z <= boundsFrontZ) {
      p.z = boundsFrontZ;
      _velocityZ = 0;
    } else if (p.z >= boundsBackZ) {
      p.z = boundsBackZ;
      _velocityZ = 0;
    }
  };
  if (Engine::Transform* carriage = _cachedCraneTransform) {
    // The carriage moves first. If it hits a limit its speed is already 0 when the body below
    // takes its step, so both stop in the same frame.
    carriage->Translate(Engine::Vector3{_velocityX * dt, 0, _velocityZ * dt}, Engine::Space::Self);
    Engine::Vector3 p = carriage->localPosition();
    clamp(p);
    carriage->SetLocalPosition(p);
  }
  if (Engine::Rigidbody* body = clawBaseRigidBody.get()) {
    body->MovePosition(body->position() + Engine::Vector3{_velocityX * dt, 0, _velocityZ * dt});
    Engine::Vector3 p = body->position();
    // The shared clamp also zeroes speeds, but only the carriage's limits may do that. Putting the
    // values back keeps the body's own position from braking the carriage in the next frame.
    const float keepX = _velocityX, keepZ = _velocityZ;
    clamp(p);
    _velocityX = keepX;
    _velocityZ = keepZ;
    body->MovePosition(p);
  }
}

void Claw3DGameManager::DropCrane() {
  // The button and the keys can both call this, so a drop under way or switched-off controls make
  // it do nothing. It only sets the flag; DropStep takes over in the next update.
  if (_clawDropping || !_controlsActive) return;
  _clawDropping = true;
  ClawShow(groupCraneStarted);
  ClawHide(groupButtonFX);
  ClawAudio::PlayDropButton();
}

// --- the drop ---

void Claw3DGameManager::OpenClaw() {
  // DropStep calls this on every frame of the drop. The flag lets the tweens and the sound start
  // once, and it stays set until ResetCrane.
  if (clawOpen) return;
  clawOpen = true;
  if (Engine::UITweener* left = clawLeft.get()) left->PlayForward();
  if (Engine::UITweener* right = clawRight.get()) right->PlayForward();
  ClawAudio::PlayOpen();
}

void Claw3DGameManager::CloseClaw() {
  // Also reached on every frame once the claw is down, and limited to one run by its flag in the
  // same way. It plays the opening tweens backwards.
  if (clawClose) return;
  clawClose = true;
  ClawAudio::StopLoopingClawSounds();
  if (Engine::UITweener* left = clawLeft.get()) left->PlayReverse();
  if (Engine::UITweener* right = clawRight.get()) right->PlayReverse();
  ClawAudio::PlayClose();
}

void Claw3DGameManager::OpenClawFinished() {
  // The same tween runs again, in reverse, when the claw closes. By then `_canDropClaw` and
  // `_clawDropped` are set, so only the end of the opening starts the delay.
  if (!_canDropClaw && _clawDropping && !_clawDropped) StartCoroutine(DropClawOnDelay(clawDropDelay));
}

Engine::Routine Claw3DGameManager::DropClawOnDelay(float seconds) {
  co_yield Engine::WaitForSeconds{seconds};
  _canDropClaw = true;
  ClawAudio::PlayLower();
}

// One frame of the drop. The phases are open, wait for the delay, lower, close, hold, settle the
// prize, raise and show the result. Each unfinished phase returns early, and the flags and the
// hold counter let later frames pass the finished ones.
void Claw3DGameManager::DropStep() {
  if (Engine::Transform* stick = joystick.get()) stick->SetEulerAngles({0, 0, 0});
  if (ClawButtonBlink* light = buttonBlink.get()) light->SetButtonLight(false);
  // Cleared so that the next play does not begin with the glide left over from steering.
  _velocityX = _velocityZ = 0;
  OpenClaw();
  if (!_canDropClaw) return;
  Engine::Transform* claw = craneClaw.get();
  const float dt = Engine::Time::deltaTime();
  // `clawDropDistY` is compared with the claw's local height, so it is a level to reach, not a
  // length to travel. At speed 2 and 0.1 s per frame the claw sinks 0.2 a frame until it is below
  // that level. `_clawDropped` then shuts this branch; without it the rising claw would be sent
  // down again on passing the level.
  if (claw && claw->localPosition().y >= clawDropDistY && !_clawDropped) {
    claw->Translate(Engine::Vector3{0, -clawDropSpeed * dt, 0}, Engine::Space::Self);
    return;
  }
  _clawDropped = true;
  CloseClaw();
  // Counts `clawHoldDelay` down with the claw closed at the bottom. The frame that uses it up
  // plays the retract sound and still returns, so the rise begins one frame later. A delay of 0
  // skips both the hold and that sound.
  if (_clawDelayCounter > 0) {
    _clawDelayCounter -= dt;
    if (_clawDelayCounter <= 0) ClawAudio::PlayRetract();
    return;
  }
  if (!_winnerCheck) {
    _winnerCheck = true;
    // The server's answer alone decides; where the claw came down plays no part. `_winnerCheck`
    // keeps later frames from starting GetPrize again.
    _isWinner = _serverSaysWin;
    if (_isWinner) GivePrize();
  }
  // GetPrize holds the claw down here while a prize model may still be loading, so that it does
  // not rise empty.
  if (clawPause) return;
  // Rises until the claw is above its resting height. The step that gets there still returns, so
  // the result shows on a later frame.
  if (claw && claw->localPosition().y <= _clawStartPosY) {
    claw->Translate(Engine::Vector3{0, clawDropSpeed * dt, 0}, Engine::Space::Self);
    if (claw->localPosition().y >= _clawStartPosY) ClawAudio::StopLoopingClawSounds();
    return;
  }
  if (_gameActive) ShowResultsText();
}

void Claw3DGameManager::GivePrize() {
  ClawAudio::PlayItemPickup();
  StartCoroutine(GetPrize());
}

Engine::Routine Claw3DGameManager::GetPrize() {
  // Set before any loading starts and released on the last line. The branches that fail only log
  // and fall through, because leaving early would keep the claw down for good.
  clawPause = true;
  std::shared_ptr<PurchasableDef> prizeDef;
  std::shared_ptr<DenAccessoryDef> denDef;
  std::shared_ptr<AvatarAccessoryDef> accessoryDef;
  // Kind 2 is looked up among the den accessories and kind 1 among the avatar accessories.
  // `prizeDef` serves for the name, while the typed pointers are kept for the model and the
  // colours.
  if (_serverPrizeType == 2 && DenAccessoryChartData::HasInstance()) {
    denDef = DenAccessoryChartData::GetDefWithDefID(_serverPrizeDefId, false);
    prizeDef = denDef;
  } else if (_serverPrizeType == 1 && AvatarAccessoryChartData::HasInstance()) {
    accessoryDef = AvatarAccessoryChartData::GetDefWithDefID(_serverPrizeDefId, false);
    prizeDef = accessoryDef;
  }
  float turn = 0;
  bool staged = false;
  // In this mode the object in the claw is a random one from the scene's list, whatever the server
  // awarded; the def supplies only the name.
  if (clawType == CLAWTYPE::PRIZE) {
    if (!randomPrizeObjects.empty()) {
      // The upper bound is exclusive and one short: the last entry of a longer list is never picked.
      const int32_t count = static_cast<int32_t>(randomPrizeObjects.size());
      const int32_t index = count > 1 ? Engine::Random::Range(0, count - 1) : 0;
      const Engine::GameObject* chosen = randomPrizeObjects[static_cast<size_t>(index)].get();
      // An empty entry in the list falls back to `defaultPrize`. If that gives no object either,
      // nothing is staged.
      prize = SharedUtils::Instance(chosen ? chosen : defaultPrize.get());
      staged = prize.get() != nullptr;
    }
  } else if (clawType == CLAWTYPE::PLUSHIE && !alwayWin) {
    // The load callback shares ownership of this holder, so it can still write to it if this
    // routine has ended before the model arrives.
    auto loaded = std::make_shared<Engine::Ref<Engine::GameObject>>();
    if (denDef) {
      Engine::Routine load = Interactable::GetDenAccessoryModel(
          denDef, Engine::Ref<Engine::GameObject>(gameObject()), [loaded](Engine::GameObject* model) { *loaded = model; });
      co_yield std::move(load);
    }
    if (!loaded->get()) {
      Dbg::LogError("Get Prize is NULL");
    } else {
      // The colliders are removed and the colours set on a copy, which leaves the loaded model as
      // it was.
      Engine::GameObject* copy = SharedUtils::Instance(loaded->get());
      prize = copy;
      Interactable::DestroyMeshCollider(copy);
      Interactable::DestroyBoxCollider(copy);
      if (auto* mesh = copy->GetComponent<Engine::MeshCollider>()) Engine::Object::Destroy(mesh);
      CoreTransformExtensions::SplitAllMaterials(copy->transform());
      const std::vector<std::vector<std::string>>* sets =
          denDef ? &denDef->colorDefIDs : accessoryDef ? &accessoryDef->colorDefIDs : nullptr;
      // Colours from the server come before the def's own. Without them the first colour set of
      // the def is used, if there is one.
      if (!_serverPrizeColorID1.empty()) {
        SharedUtils::ChangeColor(copy, _serverPrizeColorID1, _serverPrizeColorID2, _serverPrizeColorID3,
                                 _serverPrizeColorID4);
      } else if (sets && !sets->empty()) {
        std::vector<std::string> first = sets->front();
        // Pads a short set with empty ids, or cuts a long one, so that the four reads below stay
        // in range: two ids become two ids and two empty strings.
        first.resize(4);
        SharedUtils::ChangeColor(copy, first[0], first[1], first[2], first[3]);
      }
      turn = 180;
      staged = true;
    }
  } else {
    Dbg::LogError(std::string("Prize type: ") + (clawType == CLAWTYPE::PLUSHIE ? "PLUSHIE" : "PRIZE") +
                  " not supported");
  }
  if (staged) {
    if (Engine::GameObject* shown = prize.get()) {
      // Parented without keeping its world placement, then set to zero, so the prize sits exactly
      // at `giftTrans` and rises with whatever carries that transform.
      shown->transform()->SetParent(giftTrans.get(), false);
      shown->transform()->SetLocalPosition({0, 0, 0});
      shown->transform()->SetLocalEulerAngles({0, turn, 0});
    }
  }
  if (alwayWin)
    prizeName = "Prize!";
  else if (prizeDef)
    prizeName = LocalizationChartData::GetString(prizeDef->localizedNameID);
  if (staged) DBG_LOG("#Claw# Prize staged: " + prizeName);
  // Without a prize object nothing would release the claw; the play goes on to its result.
  clawPause = false;
}

void Claw3DGameManager::ShowResultsText() {
  // Switching the controls off also ends the DropStep calls, so the banner is started once.
  // `_gameActive` stays set until the banner's tween ends.
  ControlsEnabled(false);
  if (_isWinner) {
    // Each branch hides the other label as well, because a loss leads to the next play without
    // InitGame, which would otherwise hide both.
    ClawShow(resultsLabelWin);
    ClawHide(resultsLabelLose);
    ClawShow(winFX);
    ClawAudio::PlayPopupWinner();
  } else {
    ClawHide(resultsLabelWin);
    ClawShow(resultsLabelLose);
    ClawAudio::PlayPopupGoodTry();
  }
  ClawShow(resultsObj);
}

// --- tween ends ---

void Claw3DGameManager::GoTextFinished() {
  Engine::GameObject* caption = goTextObj.get();
  if (!caption) return;
  // The caption is hidden first and its tween then enabled and rewound, so that the next play
  // shows it from the start. The button effects wait for this moment and do not overlap the
  // caption.
  SharedUtils::SetActiveUI(caption, false);
  if (auto* tween = caption->GetComponent<Engine::UITweener>()) {
    tween->SetEnabled(true);
    tween->ResetToBeginning();
  }
  ClawShow(groupButtonFX);
}

void Claw3DGameManager::ShowResultsTextFinished() {
  // Without this, the next StartMiniGame would skip its start steps and leave the controls off.
  _gameActive = false;
  if (Engine::GameObject* banner = resultsObj.get()) {
    SharedUtils::SetActiveUI(banner, false);
    if (auto* tween = banner->GetComponent<Engine::UITweener>()) {
      tween->SetEnabled(true);
      tween->ResetToBeginning();
    }
  }
  ClawHide(winFX);
  // Comes last, when the banner and its tween are ready for another play.
  GameOver(_isWinner ? EWinCondition::SUCCESS : EWinCondition::FAILURE);
}

// --- the end of a play ---

void Claw3DGameManager::Success() {
  MiniGames::MiniGameBase<Claw3DGameManager, Claw3DData>::Success();
  ControlsEnabled(false);
  DBG_LOG("#Claw# " + miniGameID + " claims the prize");
  // The win was settled in the "cp" reply, and this only claims it. The next offer waits for the
  // answer in OnClaimReply.
  MinigameXtHandler::SendMessage(miniGameID, {"cw"});
  ClawAudio::PlayPrize();
}

void Claw3DGameManager::OnClaimReply(const Fields& params) {
  ControlsEnabled(false);
  // A "0" brings the next offer at once. Any other answer, including one too short to hold a
  // result, waits for the gift popup first.
  if (ClawElements(params, 3, 1) && params[3] == "0") {
    InitGame();
    return;
  }
  // Started on the GCR instance and not on this component, so the wait can outlast the game
  // object. That is why the routine checks `self` at each step.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(WaitForGiftToRetry());
}

Engine::Routine Claw3DGameManager::WaitForGiftToRetry() {
  const Engine::Ref<Claw3DGameManager> self(this);
  _waitingForGift = true;
  KVRTWindow* window = nullptr;
  while (self.get() && !(window = KVRTWindowManager::GetWindow(kClawGiftWindow))) co_yield nullptr;
  // Held as a reference because the window may be destroyed during the wait; a window that is gone
  // then counts as closed.
  const Engine::Ref<KVRTWindow> gift(window);
  while (self.get() && ((gift.get() && gift->IsOpenOrOpening()) || FeatureWindows::GiftQueued())) co_yield nullptr;
  // The player may have left the game meanwhile: nothing is offered then.
  if (Claw3DGameManager* game = self.get()) {
    DBG_LOG("#Claw# The gift popup has closed; the next play is offered");
    game->_waitingForGift = false;
    game->InitGame();
  }
}

// A loss sends nothing to the server and offers the next play straight away. It does not go
// through InitGame, so the price label and gem counter stay as they are, and ResetCrane has to be
// called here to make another drop possible.
void Claw3DGameManager::Failure() {
  MiniGames::MiniGameBase<Claw3DGameManager, Claw3DData>::Failure();
  ClawShow(menuPopUp);
  ClawAudio::PlayPayToPlay();
  ControlsEnabled(false);
  ResetCrane();
}

// --- leaving ---

void Claw3DGameManager::LeaveGame() {
  // Time stands still while the question is open, so each way out of the popup has to set the
  // scale back to 1. Switching the controls off also stops MUpdate's own steps.
  Engine::Time::SetTimeScale(0);
  ClawHide(exitButton);
  ControlsEnabled(false);
  ClawShow(popup_QuitConfirmation);
  UIUtils::PlayTweenGroup(popup_QuitConfirmation.get(), popup_QuitConfirmationTweenIn, true, true);
}

void Claw3DGameManager::QuitConfirm_No() {
  Engine::Time::SetTimeScale(1);
  ClawShow(exitButton);
  // The play's flags were not touched by the question, so steering or a half-finished drop goes on
  // from where it stopped.
  ControlsEnabled(true);
  UIUtils::PlayTweenGroup(popup_QuitConfirmation.get(), popup_QuitConfirmationTweenOut, true, true);
}

void Claw3DGameManager::SwitchPrizeType(CLAWTYPE type) {
  if (prizeTypes.empty()) {
    Dbg::LogError("Claw Machine: Prize Types array not setup!!");
    return;
  }
  // All decorations go off first, so that just the one for this type is left on. The enum value is
  // the index into the list, and a type beyond its end shows the first entry.
  for (const auto& decoration : prizeTypes) CoreSharedUtils::SetActive(decoration.get(), false);
  const auto index = static_cast<size_t>(type);
  CoreSharedUtils::SetActive(prizeTypes[index < prizeTypes.size() ? index : 0].get(), true);
}

}  // namespace MiniGames::ClawMachine
