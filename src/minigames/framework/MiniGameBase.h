#pragma once
// The root script of every mini-game scene, managed by "RoomManager". At creation it becomes the
// live game (`baseInstance`) and builds its sub-command routes from its declared message methods;
// at start it pushes its quit question on the back-button stack, takes the gem balance, looks up
// its def, subscribes to "Network.ms", "Network.mm", "Network.ml" and "Network.mpc" and starts the
// splash music; `MiniGameInit` (the room manager's set-up of a MINIGAME level) starts the game.
//
// Every unpaused frame the clock advances by the scaled frame time and the driven objects
// (`MiniGameObject`, in registration order) are awakened, started and updated, each pass visiting
// objects added during it. The pause counter never goes below 0: the first `Pause` sets the time
// scale to 0, the `UnPause` that brings it back to 0 sets 1. `GameOver` records the outcome, calls
// its hook and counts a play under the play-count option. The back key asks "35963" (title
// "27069"); only "btn_yes" exits, back to the previous room.
//
// An in-game message ("mm", the whole split reply under "message") goes to the route of its
// sub-command (element 2), then to `HandleMessage`; a reply without a sub-command reaches neither.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Screen.h"

class Message;
class MiniGameBase;
class MiniGameDef;

enum class EWinCondition : int32_t { NOT_AVAILABLE = 0, SUCCESS = 1, FAILURE = 2, TIE = 3 };

// Declares a game's method as the handler of one in-game sub-command.
struct MinigameMessageAttribute {
  std::string cmd;
};

// A scene object the live game drives every frame. It registers with the live game when it starts
// and leaves it when destroyed; one that starts while no game is live is never driven.
class MiniGameObject : public SceneBehaviour {
  KVRT_TYPE(MiniGameObject, SceneBehaviour, "MiniGameObject")

 public:
  MiniGameObject() = default;
  MiniGameObject(const MiniGameObject& other) : SceneBehaviour(other) {}

  bool started() const { return _started; }
  bool awaked() const { return _awaked; }
  // Overrides call the base, whose flags keep the loop from calling them again.
  virtual void MAwake() { _awaked = true; }
  virtual void MStart() { _started = true; }
  virtual void MUpdate() {}

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _started = false;
  bool _awaked = false;
  bool registered_ = false;
};

class MiniGameBase : public ManagedBehaviour {
  KVRT_TYPE(MiniGameBase, ManagedBehaviour, "MiniGameBase")
  KVRT_MANAGED_BY("RoomManager")

 public:
  using Fields = std::vector<std::string>;
  using Route = std::function<void(const Fields&)>;
  // One method of a game with its message declarations (at most one is allowed).
  struct MessageMethod {
    std::string name;
    std::vector<MinigameMessageAttribute> attributes;
    Route handler;
  };

  MiniGameBase() = default;
  MiniGameBase(const MiniGameBase& other);
  ~MiniGameBase() override;

  inline static MiniGameBase* baseInstance = nullptr;
  // The def id the player last asked to join; kept after the game ends.
  inline static std::string lastLoadMinigameID;

  std::string miniGameID;
  std::shared_ptr<MiniGameDef> miniGameDef;
  std::string _minigameModeDefId;
  bool _exitGameIfFocusChange = false;
  float _gameTime = 0;
  int32_t _gems = 0;
  int32_t _startGemCount = 0;

  const std::string& MinigameIdWithGameMode() const {
    return _minigameModeDefId.empty() ? miniGameID : _minigameModeDefId;
  }
  float GameTime() const { return _gameTime; }
  EWinCondition winCondition() const { return _winCondition; }
  bool Initialized() const { return initialized_; }
  bool ExitGameIfFocusChange() const { return _exitGameIfFocusChange; }
  void SetExitGameIfFocusChange(bool exit) { _exitGameIfFocusChange = exit; }
  bool AutoUpdatePlayCount() const { return _autoUpdatePlayCount; }
  void SetAutoUpdatePlayCount(bool update) { _autoUpdatePlayCount = update; }
  EWinCondition UpdatePlayCountOnCondition() const { return _updatePlayCountOnCondition; }
  void SetUpdatePlayCountOnCondition(EWinCondition condition) { _updatePlayCountOnCondition = condition; }
  int32_t pauseCount() const { return _paused; }
  const std::vector<Engine::Ref<MiniGameObject>>& miniGameObjects() const { return _miniGameObjects; }

  // --- life cycle and loop ---
  void UAwake() override;
  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;
  void MiniGameInit();
  void AddObject(MiniGameObject* object);
  void RemoveObject(MiniGameObject* object);
  bool IsPaused() const { return _paused > 0; }
  void Pause();
  void UnPause();
  void OnBackButton();
  void InitGems();
  void UpdatePlayCount(EWinCondition outcome);
  // With a def, one play added to its "GameCountVar" ("zs" with 1 and the flag set).
  void IncrementPlayCount();

  // --- hooks, in slot order ---
  virtual void OnAppPauseChanged(bool /*paused*/) {}
  virtual void OnAppFocusChanged(bool /*focused*/) {}
  virtual void OnOpponentLeave() {}
  virtual void StartGame() {}
  virtual void GameOver(EWinCondition outcome);
  virtual void Success();
  virtual void Failure();
  virtual void Tie() {}
  virtual void Replay();
  virtual void ExitGame();
  virtual void OnGamePaused();
  virtual void OnGameUnPaused();
  virtual void OnGlobalQuitConfirmationOpened() {}
  virtual void OnGlobalQuitConfirmationClosed(const std::string& pressedButton);
  virtual void HandleMessage(const std::string& /*subCommand*/, const Fields& /*list*/) {}
  virtual void HandleStartMessage(const Fields& /*list*/) {}
  virtual void HandleLeaveMessage(const Fields& /*list*/) {}
  virtual void HandleMinigamePaymentMessage(bool /*success*/) {}
  // Offline, games hand these the reply they would expect; the base answers nothing.
  virtual void SpoofMiniGameStartForFakeServer() {}
  virtual void SpoofCustomMiniGameStartForFakeServer(const Fields& /*list*/) {}
  virtual void SpoofMiniGameMessageForFakeServer(const Fields& /*list*/) {}

  // --- server messages ---
  void SetupMinigameMessageAttributes();
  void Subscribe();
  void Unsubscribe();
  void OnMinigameStart(Message& message);
  void OnBaseMinigameMessage(Message& message);
  void OnMinigameLeave(Message& message);
  void OnMinigamePayment(Message& message);

 protected:
  // The game's methods that handle in-game sub-commands (the base has none).
  virtual std::vector<MessageMethod> MinigameMessageMethods() { return {}; }
  void OnApplicationPause(bool paused) override { OnAppPauseChanged(paused); }
  void OnApplicationFocus(bool focused) override { OnAppFocusChanged(focused); }

 private:
  Engine::ScreenOrientation _screenOrientationPreference{};
  int32_t _paused = 0;
  std::vector<Engine::Ref<MiniGameObject>> _miniGameObjects;
  EWinCondition _winCondition = EWinCondition::NOT_AVAILABLE;
  bool _autoUpdatePlayCount = true;
  EWinCondition _updatePlayCountOnCondition = EWinCondition::NOT_AVAILABLE;
  bool initialized_ = false;
  std::map<std::string, Route, std::less<>> _minigameMessageRouteTable;
  bool subscribed_ = false;
  bool backPushed_ = false;
};
