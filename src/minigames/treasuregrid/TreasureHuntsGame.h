#pragma once
// The treasure grid: a single-player logic puzzle whose server decides everything of weight. The
// menu's difficulty (an index into the difficulties of global "81196") goes out as "gs" ("ps" in
// practice mode); the "gs" reply's hints build the board; each opened box is asked with "cs" and
// its reply tells gems, a chest or a phantom, which steals the last key still held. "ook" pauses
// the board and 3 s later asks whether to spend energy on three new keys ("cr" with the answer).
// "gf" ends the puzzle: solved, every key still held turns into the gems per key, one every 0.3 s
// from 1 s after the message, and the found chests are presented 3.5 s after it; each chest tap
// sends "oc", and "aco" opens the summary once no popup or window is open, crediting the gem
// counter times the local multiplier (1, 2 for a member or the gem-doubling effect, 4 for both)
// to the local balance without a request. "ts" starts the guided tutorial, "ce" asks the energy
// left, "qp" leaves a running puzzle (the server then ends it, not solved); the refusals "nem",
// "nee", "nmo" and "pd" show their popup and return to the difficulty choice. Analytics go out
// by def: "82389" start, "82390" complete, "82391" quit, "82392" failed, with the difficulty.
//
// Every index a reply names is checked before it is used (the difficulty into the settings, the
// box's column and row, a chest number or position into the chests, the hint count against the
// elements present): a reply out of range is logged with its sub-command and dropped. A phantom
// found after the last key is gone takes no key.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/treasuregrid/TreasureHuntSettings.h"

class ItemInfo;

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace MiniGames::TreasureHunts {

class TreasureHuntChest;
class TreasureHuntInputHandler;
class TreasureHuntKey;
class TreasureHuntsGrid;
class TreasureHuntsTutorial;
class TreasureHunts_UI_Manager;

struct TreasureHuntsData : MiniGameDataOf<TreasureHuntsData> {
  KVRT_MEMBERS(TreasureHuntsData)
};

// What an opened box held: gems (possibly none), a chest or a phantom; n >= 1 is chest n.
enum class ItemType : int32_t { Phantom = -1, Empty = 0, Chest = 1 };

class TreasureHuntsGame : public MiniGames::MiniGameBase<TreasureHuntsGame, TreasureHuntsData> {
  KVRT_TYPE(TreasureHuntsGame, ::MiniGameBase, "MiniGames.TreasureHunts.TreasureHuntsGame")
  KVRT_MEMBERS(TreasureHuntsGame)

 public:
  enum class AnalyticsEvent : int32_t { Start = 0, Complete = 1, Quit = 2, Failed = 3 };
  static constexpr int32_t kKeysPerGame = 3;
  static constexpr float kDefaultCameraZoom = 3.5f;

  TreasureHuntsGame() = default;
  TreasureHuntsGame(const TreasureHuntsGame& other);
  ~TreasureHuntsGame() override;

  // Scene references.
  std::vector<Engine::Ref<TreasureHuntKey>> keys;
  Engine::Ref<TreasureHuntInputHandler> inputHandler;
  Engine::Ref<TreasureHuntsGrid> grid;
  Engine::Ref<TreasureHunts_UI_Manager> uiManager;
  Engine::Ref<TreasureHuntsTutorial> tutorial;
  Engine::Ref<Engine::Camera> mainCamera;
  Engine::Ref<Engine::Transform> chestParent;
  Engine::Ref<Engine::Transform> chestInlet;
  Engine::Ref<TreasureHuntChest> chestTemplate;
  bool practiceModeEnabled = false;

  // Raised when the server ends the puzzle; every lock box listens.
  Engine::Delegate<void()> OnGameFinish;

  static bool GamePaused();
  bool FlagMode() const;
  bool AutoFlagEnabled() const { return _autoFlagEnabled; }
  bool InTutorial() const { return _tutorial; }
  bool GameStarted() const { return _gameStarted; }
  TreasureHuntSetting CurrentSettings() const { return _selectedSetting; }
  const std::vector<TreasureHuntSetting>& Settings() const { return _settings; }
  int32_t KeyCount() const { return _keyCount; }
  int32_t Difficulty() const { return _difficulty; }
  AnalyticsEvent AnalyticsState() const { return _analyticsState; }
  const std::vector<Engine::Ref<TreasureHuntChest>>& Chests() const { return _chests; }
  const std::map<int32_t, std::shared_ptr<ItemInfo>>& WonItems() const { return _wonItems; }
  float CameraZoom() const { return _cameraZoom; }
  Engine::Vector3 DefaultCameraPosition() const { return _defaultCameraPosition; }

  void MStart() override;
  void MOnDestroy() override;

  // --- requests ---
  void RequestGameStart(int32_t difficulty);
  void RequestTutorialStart();
  void StartTutorial() { RequestTutorialStart(); }
  void RequestCheckEnergy();
  void RequestQuitPuzzle();
  void SendCheckSquare(int32_t column, int32_t row);
  void OpenChest(int32_t chestNumber);

  // --- operations for the board, input, chests and menus ---
  // The stolen key's model; none when no key is left.
  Engine::Transform* LoseKey();
  bool SetFlagMode(bool active);
  void SetAutoFlagEnabled(bool enabled) { _autoFlagEnabled = enabled; }
  void DisableInput();
  void EnableInput();
  void PrizeRerolled(int32_t oldInvId, int32_t newInvId, std::shared_ptr<ItemInfo> prize);
  // 0, plus 2 for a member, plus 2 with the gem-doubling effect; below 2 it is 1.
  static int32_t GetGemMultiplier();
  void ResetPuzzle();
  void ExitGame() override;

  // --- replies (sub-command in element 2, arguments from 3) ---
  void GameStart(const Fields& list);
  void TutorialStart(const Fields& list);
  void CheckSquare(const Fields& list);
  void OutOfKeys(const Fields& list);
  void GameFinished(const Fields& list);
  void OpenChestReply(const Fields& list);
  void AllChestsOpened(const Fields& list);
  void CheckEnergy(const Fields& list);
  void NotEnoughMaps(const Fields& list);
  void NotEnoughEnergy(const Fields& list);
  void NotAMember(const Fields& list);
  void PracticeDenied(const Fields& list);
  // The out-of-keys question's answer (its popup's callback): the pressed button's name.
  void AnswerOutOfKeys(const std::string& pressedButton);

 protected:
  std::vector<MessageMethod> MinigameMessageMethods() override;

 private:
  // Sends the in-game message, and hands it to the offline hook when `spoof` is set.
  void Send(std::vector<std::string> data, bool spoof = false);
  // False (logged with the sub-command) when the reply lacks element `index`.
  static bool Has(const Fields& list, size_t index, const char* subCommand);
  static void DropOutOfRange(const char* subCommand, const std::string& what);
  bool StartPuzzle(const Fields& list, const char* subCommand);
  void ResetKeys();
  void ShowSummary();
  void SendAnalytics(AnalyticsEvent event, int32_t difficulty);
  void ConvertKeys(int32_t gemsPerKey);
  std::vector<Engine::Ref<TreasureHuntChest>> FoundChests() const;
  void PresentChests(const std::vector<Engine::Ref<TreasureHuntChest>>& found);
  void DestroyChests();

  bool _gamePaused = false;
  bool _autoFlagEnabled = false;
  bool _tutorial = false;
  bool _gameStarted = false;
  int32_t _keyCount = 0;
  std::vector<TreasureHuntSetting> _settings;
  TreasureHuntSetting _selectedSetting;
  int32_t _difficulty = 0;
  std::vector<Engine::Ref<TreasureHuntChest>> _chests;
  std::map<int32_t, std::shared_ptr<ItemInfo>> _wonItems;
  float _cameraZoom = kDefaultCameraZoom;
  Engine::Vector3 _defaultCameraPosition;
  Engine::Vector2 _cameraOffset;
  AnalyticsEvent _analyticsState = AnalyticsEvent::Start;
};

}  // namespace MiniGames::TreasureHunts
