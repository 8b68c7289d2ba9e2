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
//
// Gems: `_gems` is the balance at start plus every award asked for, before the multiplier, less
// what `UseGems` spent; an award is multiplied (members by balance "38984", doubled while effect
// "53814" is on the local player) and handed to the "mg" handshake when above 0. Achievement
// progress is tagged "43777" first. The four console commands answer the console's text.
//
// Avatars: each entry of the avatar list is built at once when its user and avatar record are
// known with their look; otherwise "ag" asks for the user and the entry is built on the first
// "Network.ag" for that name (others pass over). A pending request ends with the game.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Screen.h"

class ActorBase;
class Message;
class MiniGameBase;
class XtMessage;
class MiniGameDef;
enum class CurrencyType : int32_t;

namespace Engine {
class Texture;
class Transform;
}  // namespace Engine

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
  KVRT_MEMBERS(MiniGameBase)

 public:
  using Fields = std::vector<std::string>;
  using Route = std::function<void(const Fields&)>;
  // One player shown in the game.
  struct MiniGameAvatarInfo {
    std::string userName;
    std::string userNameForDisplay;
    int32_t avatarInvId = 0;
    Engine::Ref<Engine::Transform> avatarTransform;
    Engine::Ref<ActorBase> avatar;
    std::string avatarActorDefID;
    bool parentToTransform = false;
  };
  // A game's prize list entry, shown by the game.
  struct Prize {
    std::string name;
    Engine::Ref<Engine::Texture> icon;
  };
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
  void UpdatePlayCount(EWinCondition outcome);
  // With a def, one play added to its "GameCountVar" ("zs" with 1 and the flag set).
  void IncrementPlayCount();

  // --- gems, prizes, achievements, user variables ---
  std::vector<std::string> _cachedTagList;
  void InitGems();
  // 1 offline or for a non-member, else balance "38984" (1 when that def is missing, logged
  // once); doubled while status effect "53814" is active on the local player.
  int32_t FindGemMultiplier() const;
  void GiveGems(int32_t amount);
  // False, and nothing spent, when the tally is below the amount.
  bool UseGems(int32_t amount);
  int32_t TotalGemsGiven() const { return _gems - _startGemCount; }
  // The def's awarded currency; Gems without a def.
  CurrencyType CurrencyAwarded() const;
  void GivePrize(const Prize& /*prize*/) {}
  // The in-game message "hp" with the index in decimal.
  void GiveRandomPrize(int32_t prizeIndex);
  // "qpr" (increment) or "qpsp" with the tags "43777" and then the extras.
  void SendAchievementUpdate(int32_t value, bool increment, const std::vector<std::string>& extraTags = {});
  // One write per set bit, 0 to 31 rising, with the bit index and the state.
  static void SetUserVarBits(const std::string& varId, bool state, uint32_t mask);
  static std::string HandleGetUserVarCommand(const std::string& varId);
  static std::string HandleSetUserVarCommand(const std::string& varId, int32_t value, bool bitState);
  static std::string HandleSetUserVarBitsCommand(const std::string& varId, const std::string& mask);
  static std::string HandleClearUserVarBitsCommand(const std::string& varId, const std::string& mask);

  // --- players' avatars ---
  std::vector<MiniGameAvatarInfo> _gameAvatarInfo;
  virtual void SetUpAvatars(const std::vector<MiniGameAvatarInfo>& avatars);
  void SetUpAvatarByIndex(const std::vector<MiniGameAvatarInfo>& avatars, int32_t index);
  bool AllAvatarsFinishedLoading() const;
  void SetAvatarAnimation(int32_t index, const std::string& animation, bool oneShot);
  void SetAvatarPosition(int32_t index, Engine::Vector3 position);
  // The avatar's object and all its descendants.
  void SetAvatarLayer(int32_t index, int32_t layer);
  // Clears the current avatar's persistent emote; the pending one shows after the return.
  static void SetPersistentEmote(const std::string& emoteDefId, const std::string& emoteData);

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
  void RecordOutcome(EWinCondition outcome) { _winCondition = outcome; }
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

  void BuildAvatar(size_t index);
  void OnAvatarReply(XtMessage& message);
  void StopAvatarRequests();
  // Entries waiting for their user's "ag" reply.
  std::vector<size_t> avatarRequests_;
};
