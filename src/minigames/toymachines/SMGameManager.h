#pragma once
// The smoothie machine: the player picks a flavour, then moves the cup (pointer held, or the
// "Horizontal" key axis) within x ∈ [−1.5, 1.5] under falling fruit. A fruit of the flavour
// (matched as contained text of its name) fills one layer; any other splashes and takes one
// back out, never below 0. Five layers finish the smoothie: the flavour number (0-3) becomes
// the pending persistent emote "21810", and the game leaves. Fruit falls every 0.5-1 s: one of
// five draws, the chosen flavour counting twice. At most 32 copies are tracked, the oldest
// destroyed when its slot is reused. Scene buttons bound at start: the close button's own, the
// flavour popup's "btn_Strawberry", "btn_Orange", "btn_Grape" and "btn_Banana", and the quit
// popup's "btn_yes", "btn_no" and "btn_restart".
#include <array>
#include <cstdint>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/framework/MiniGameAudio.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/framework/MiniGameUIActions.h"
#include "minigames/toymachines/ToyMachineQuit.h"

class CoreAudioSource;

namespace Engine {
class Camera;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace Engine

namespace MiniGames::SmoothieMachine {

class SMUIManager;

struct SmoothieData : MiniGameDataOf<SmoothieData> {
  KVRT_MEMBERS(SmoothieData)
};

class SMAudio : public MiniGameAudio<SMAudio> {
  KVRT_TYPE(SMAudio, MiniGameAudioBase, "MiniGames.SmoothieMachine.SMAudio")
  KVRT_MEMBERS(SMAudio)

 public:
  SMAudio() = default;
  SMAudio(const SMAudio& other) = default;

  Engine::Ref<CoreAudioSource> cupFillPopup, enjoy, fruitCorrect, fruitWrong, fruitAppear, flavorPopup;

  static void PlayCupFillPopup();
  static void PlayEnjoy();
  static void PlayFruitCorrect();
  static void PlayFruitWrong();
  static void PlayFruitAppear();
  static void PlayFlavorPopup();
};

class SMGameManager : public MiniGames::MiniGameBase<SMGameManager, SmoothieData> {
  KVRT_TYPE(SMGameManager, ::MiniGameBase, "MiniGames.SmoothieMachine.SMGameManager")
  KVRT_MEMBERS(SMGameManager)

 public:
  enum class SMFlavor : int32_t {
    SMFlavor_Strawberry = 0,
    SMFlavor_Orange = 1,
    SMFlavor_Grape = 2,
    SMFlavor_Banana = 3,
    SMFlavor_None = 4
  };
  static constexpr const char* kEmoteDefId = "21810";
  static constexpr float kCupBound = 1.5f;

  SMGameManager() = default;
  SMGameManager(const SMGameManager& other) = default;

  Engine::Ref<Engine::GameObject> enjoyText, closeButton;
  Engine::Ref<SMUIManager> uiManager;
  Engine::Ref<Engine::GameObject> smoothieMachineObject, fruitHighlight, smoothieSplash, smoothieCup;
  Engine::Ref<Engine::GameObject> smGrape, smBanana, smStrawberry, smOrange;
  Engine::Ref<Engine::Camera> cam;
  float keyboardCupMoveSpeed = 5;

  // The fill colour and highlight child of a flavour (strawberry's child and red for others).
  static Engine::Color FlavorColor(SMFlavor flavor);
  static const char* HighlightName(SMFlavor flavor);

  void MStart() override;
  void Init();
  void StartGame() override;
  void ExitGame() override;
  void setFlavor(SMFlavor flavor);
  void spawnFruit(SMFlavor flavor);
  void onFruitCatch(const std::string& caughtName);
  void onFruitLand(Engine::GameObject* fruit);
  void ShowCloseButton();
  void HideCloseButton();
  void BtnClicked_TryClose();
  void RestartGame();
  void ResetGame();
  // The cup's x after one frame of control: the pointer's x while held, else the key axis.
  void MoveCup(float deltaTime);

  SMFlavor flavor() const { return _flavor; }
  int32_t fruitsCaught() const { return _fruitsCaught; }
  bool gameFinished() const { return _gameFinished; }
  bool waitingForPickAFlavor() const { return _waitingForPickAFlavor; }
  Engine::GameObject* FillLayer(int32_t number) const;

 private:
  static Engine::Routine GameFlow(Engine::Ref<SMGameManager> self);
  static Engine::Routine PlayGame(Engine::Ref<SMGameManager> self);

  std::array<Engine::Ref<Engine::GameObject>, 32> _fallingFruits;
  int32_t _fallingFruitsIndex = 0;
  int32_t _fruitsCaught = 0;
  float _timer = 0;
  std::array<std::string, 4> _fruitNames{"SM_Strawberry", "SM_Orange", "SM_Grape", "SM_Banana"};
  SMFlavor _flavor = SMFlavor::SMFlavor_None;
  bool _waitingForPickAFlavor = false;
  bool _gameFinished = false;
};

class SMUIManager : public SceneBehaviour, public ToyMachines::QuitAnswers<SMUIManager, SMGameManager> {
  KVRT_TYPE(SMUIManager, SceneBehaviour, "MiniGames.SmoothieMachine.SMUIManager")
  KVRT_MEMBERS(SMUIManager)

 public:
  SMUIManager() = default;
  SMUIManager(const SMUIManager& other) = default;

  Engine::Ref<Engine::GameObject> popup_pickAFlavor, popup_fillYourCupWith, grp_currentFruitIcon;
  Engine::Ref<Engine::GameObject> spr_banana, spr_strawberry, spr_orange, spr_grape;
  Engine::Ref<Engine::GameObject> icn_banana, icn_strawberry, icn_orange, icn_grape;
  void showPickAFlavor();
  void hidePickAFlavor();
  void showFillYourCup(SMGameManager::SMFlavor flavor);
  void hideFillYourCup();
  void onPickStrawberry();
  void onPickOrange();
  void onPickGrape();
  void onPickBanana();
  void ResetUI();
  SMGameManager* QuitGame() const { return _game.get(); }

 protected:
  void Start() override;

 private:
  Engine::Ref<SMGameManager> _game;
};

class SMUIActions : public MiniGames::MiniGameUIActions {
  KVRT_TYPE(SMUIActions, MiniGames::MiniGameUIActions, "MiniGames.SmoothieMachine.SMUIActions")
  KVRT_MEMBERS(SMUIActions)

 public:
  SMUIActions() = default;
  SMUIActions(const SMUIActions& other) = default;

  void ButtonGreen(MiniGamePopupType type) override;
  void ButtonRed(MiniGamePopupType type) override;
  void ButtonX(MiniGamePopupType type) override;
};

// The cup's trigger: what enters it is caught and destroyed.
class SMCup : public SceneBehaviour {
  KVRT_TYPE(SMCup, SceneBehaviour, "MiniGames.SmoothieMachine.SMCup")
  KVRT_MEMBERS(SMCup)

 public:
  SMCup() = default;
  SMCup(const SMCup& other) = default;
  void OnTriggerEnter(Engine::Collider* other) override;
};

// The machine's trigger: fruit entering it has landed.
class SMSmoothieMachine : public SceneBehaviour {
  KVRT_TYPE(SMSmoothieMachine, SceneBehaviour, "MiniGames.SmoothieMachine.SMSmoothieMachine")
  KVRT_MEMBERS(SMSmoothieMachine)

 public:
  SMSmoothieMachine() = default;
  SMSmoothieMachine(const SMSmoothieMachine& other) = default;
  void OnTriggerEnter(Engine::Collider* other) override;
};

}  // namespace MiniGames::SmoothieMachine

// A falling fruit: a constant force of `acceleration` every physics step.
class SMFruit : public SceneBehaviour {
  KVRT_TYPE(SMFruit, SceneBehaviour, "SMFruit")
  KVRT_MEMBERS(SMFruit)

 public:
  SMFruit() = default;
  SMFruit(const SMFruit& other) : SceneBehaviour(other) {}

  Engine::Ref<Engine::Rigidbody> rigidBody;
  Engine::Vector3 acceleration;

 protected:
  void Start() override;
  void FixedUpdate() override;
};
