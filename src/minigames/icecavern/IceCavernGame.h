#pragma once
// The ice cavern: a co-op world game in which the players pick up the cannon parts the server
// scatters in each wave, shoot paint seeds at the phantoms that guard the gates and thaw each
// other out of ice blocks. The server decides everything; each client reports what its own
// player did.
//
// In-game messages under the game's mini-game id (payload from element 3):
//   from the server: "ir" play starts; "iws" N, N part ids, candy bag id (negative: none), wave
//   length in ms (64-bit); "iwe" waves completed; "ie" candy earned (64-bit, used as 32-bit),
//   waves completed; "ic" collector's server id, type, id and, for the candy bag, the collector's
//   candy total (64-bit, used as 32-bit); "fire" shooter's name, position x y z, velocity x y z;
//   "hit" encounter id, hit points, total; "pes" encounter id, state; "phatk" encounter id;
//   "coin" encounter id, coins; "frozen" user name, ice hit points left; "il" user name.
//   to the server: "ir"; "ic" type, id; "fire" local name, position, velocity; "hit" encounter
//   id, phantom state; "freeze"; "frozen" user name.
// Numbers read leniently (a field that does not read, or is missing, counts as 0), except the
// part count of "iws": one that does not read, is negative or names more ids than the message
// holds drops the message with a logged error. Ids without a `Parts` or `CandyBags` record are
// logged and skipped; floats travel in the invariant form with '.'.
//
// Movement: every frame the third-person speed modifier is `PlayerMoveDecayCurve` at game time /
// `GameLengthTime` (at 0 while the length is not above 0) times the turbo multiplier. With
// `doEndTimeColorGradingBlend` the player camera's colour grading blends in over the last minute
// of a wave (1 − remaining seconds / 60, past 1 after the end; 0 with more than a minute left).
// Turbo: refused during its cooldown, while running and while the local player is frozen; it
// runs `_turboDuration` seconds (global "76521") along `TurboCurve` and sends nothing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/framework/WorldGameBase.h"
#include "minigames/icecavern/FreezingShaderPostProcessComponent.h"
#include "minigames/icecavern/IceCavernData.h"
#include "util/DateTime.h"

class ThirdPersonControllerManager;
namespace ThirdPersonController::Messages {
class ThirdPersonPaintseedFireMessage;
}
namespace Engine {
class ColorGradingEffect;
class GameObject;
}  // namespace Engine

namespace MiniGames::IceCavern {

class IceCavernCutScenes;
class IceCavernFrozenPlayer;
class IceCavernPhantomEncounter;
class IceCavernUI;

class IceCavernGame : public WorldGameBase<IceCavernGame, IceCavernData> {
  KVRT_TYPE(IceCavernGame, ::MiniGameBase, "MiniGames.IceCavern.IceCavernGame")
  KVRT_MEMBERS(IceCavernGame)

 public:
  IceCavernGame() = default;
  IceCavernGame(const IceCavernGame& other);
  ~IceCavernGame() override;

  // --- set on the scene object ---
  Engine::Ref<IceCavernUI> _uiManager;
  Engine::Ref<Engine::GameObject> _blocker;
  Engine::Ref<Engine::GameObject> _cannonPartTemplate;
  Engine::Ref<Engine::GameObject> _candyBagTemplate;
  Engine::Ref<Engine::GameObject> _paintseedTemplate;
  Engine::Ref<Engine::GameObject> _frozenPlayerTemplate;
  std::vector<Engine::Ref<IceCavernPhantomEncounter>> _phantomEncounters;
  FreezingEffectParams _shaderParams;
  bool doEndTimeColorGradingBlend = false;
  Engine::AnimationCurve TurboCurve;
  Engine::AnimationCurve PlayerMoveDecayCurve;

  // --- properties ---
  WorldGameKind Kind() const override { return WorldGameKind::IceCavern; }
  IceCavernCutScenes* CutSceneController();
  ThirdPersonControllerManager* ThirdPersonManager();
  int32_t TotalRounds() const { return _totalRounds; }
  int32_t TotalCandy() const { return _totalCandy; }
  double PickupDistance() const { return _miniGameData.MaxDistance; }
  int32_t PartsRemaining() const { return static_cast<int32_t>(_partList.size()); }
  int32_t TotalParts() const { return _miniGameData.PartCount; }
  int32_t GameLength() const { return _miniGameData.GameLengthTime; }
  TimeSpan RoundEndTime() const { return RoundEndTime_; }
  bool PlayersReady() const { return PlayersReady_; }
  bool SeenTapTutorial() const { return SeenTapTutorial_; }
  void SetSeenTapTutorial(bool seen) { SeenTapTutorial_ = seen; }
  const std::map<int32_t, Engine::Ref<Engine::GameObject>>& partList() const { return _partList; }
  Engine::GameObject* candyBag() const { return _candyBag.get(); }
  const std::vector<Engine::Ref<IceCavernFrozenPlayer>>& frozenPlayers() const { return _frozenPlayers; }
  FreezingShaderPostProcessComponent* freezingShader() const { return _freezingShaderPostProcessComponent.get(); }
  float turboMult() const { return _turboMult; }
  bool isInTurbo() const { return _isInTurbo; }
  float turboDuration() const { return _turboDuration; }

  // --- life cycle ---
  void MStart() override;
  void StartGame() override;
  void MUpdate() override;
  void MOnDestroy() override;

  // --- requests ---
  void SendReady();
  void CollectPart(ECollectableType type, int32_t id);
  void SendLaunchPaintseed(Engine::Vector3 position, Engine::Vector3 velocity);
  void SendPhantomHit(const std::string& encounterId, int32_t phantomState);
  void SendFreezeLocalPlayer();
  void SendTapFrozenPlayer(const std::string& userName);
  void OnStartSequenceCompleted() { SendReady(); }

  // --- server messages (the whole reply; payload from element 3) ---
  void OnReady(const Fields& list);
  void OnWaveStart(const Fields& list);
  void OnWaveEnd(const Fields& list);
  void OnGameEnd(const Fields& list);
  void OnCollect(const Fields& list);
  void OnPaintseedLaunched(const Fields& list);
  void OnPhantomHit(const Fields& list);
  void OnPhantomEncounterStateChange(const Fields& list);
  void OnPhantomEncounterAttack(const Fields& list);
  void OnPhantomCoinsEarned(const Fields& list);
  void OnPlayerFrozenUpdate(const Fields& list);
  void OnPlayerLeft(const Fields& list);

  // --- paint seeds ---
  void LaunchPaintseed(const std::string& userName, Engine::Vector3 position, Engine::Vector3 velocity, bool fromServer);
  void LaunchPaintseed(ThirdPersonController::Messages::ThirdPersonPaintseedFireMessage& message);

  // --- turbo ---
  bool DoTurbo();
  void SetTurboCDState(bool over) { _turboCDOver = over; }

  // --- freezing ---
  static bool IsPlayerFrozen(const std::string& userName);
  void UpdateFrozenPlayer(const std::string& userName, int32_t hp);
  void FreezePlayer(const std::string& userName);
  void UnfreezePlayer(const std::string& userName);
  void UnfreezeAllPlayers();

 protected:
  std::vector<MessageMethod> MinigameMessageMethods() override;

 private:
  void Send(std::vector<std::string> fields);
  IceCavernPhantomEncounter* FindEncounter(const std::string& encounterId) const;
  Engine::GameObject* Spawn(Engine::GameObject* source, const IceCavernCollectableData& record, int32_t id);
  void DestroyParts();
  void UpdateColorGrading();
  void UpdateMoveSpeed();
  static Engine::Routine Turbo(Engine::Ref<IceCavernGame> self);

  std::vector<Engine::Ref<IceCavernFrozenPlayer>> _frozenPlayers;
  std::map<int32_t, Engine::Ref<Engine::GameObject>> _partList;
  Engine::Ref<Engine::GameObject> _candyBag;
  int32_t _totalRounds = 0;
  int32_t _totalCandy = 0;
  TimeSpan RoundEndTime_;
  bool PlayersReady_ = false;
  bool SeenTapTutorial_ = false;
  float _turboDuration = 0;
  float _turboTimer = 0;
  bool _turboCDOver = false;
  bool _isInTurbo = false;
  float _turboMult = 1;
  Engine::Ref<FreezingShaderPostProcessComponent> _freezingShaderPostProcessComponent;
  Engine::Ref<Engine::ColorGradingEffect> _colorGrading;
  Engine::Ref<IceCavernCutScenes> _cutSceneController;
  Engine::Ref<ThirdPersonControllerManager> _thirdPersonManager;
  bool subscribed_ = false;
};

}  // namespace MiniGames::IceCavern
