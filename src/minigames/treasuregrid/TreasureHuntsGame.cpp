/*
 * Runs the client side of the treasure grid: requests go out, and the board changes mainly when a
 * reply comes in. MinigameMessageMethods ties each sub-command to a handler, and StartPuzzle
 * builds the state that the later handlers read, so it has to succeed before they have a board to
 * work on. The chests, the key count and the won items carry the puzzle from one reply to the
 * next, while gems gather in TreasureHuntGemCounter until ShowSummary or ExitGame credits them.
 * Delayed steps are waits tied to this object and are cancelled when it goes away.
 */
#include "minigames/treasuregrid/TreasureHuntsGame.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "data/charts/AnalyticsChartData.h"
#include "economy/StatusEffectManager.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/treasuregrid/TreasureHuntChest.h"
#include "minigames/treasuregrid/TreasureHuntInputHandler.h"
#include "minigames/treasuregrid/TreasureHuntKey.h"
#include "minigames/treasuregrid/TreasureHunts_UI_Manager.h"
#include "minigames/treasuregrid/TreasureHuntsAudio.h"
#include "minigames/treasuregrid/TreasureHuntsGrid.h"
#include "minigames/treasuregrid/TreasureHuntsTutorial.h"
#include "model/GiftInfo.h"
#include "model/ItemInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/requests/MinigameXtHandler.h"
#include "net/wire/XtReader.h"
#include "ui/framework/KVRTWindowManager.h"
#include "core/routines/WaitController.h"
#include "core/CoreSceneBehaviourExtensions.h"
#include "util/InvariantNumber.h"
#include "world/RoomManager.h"

namespace MiniGames::TreasureHunts {

namespace {

constexpr const char* kGemDoublingEffect = "53814";
constexpr float kOutOfKeysDelay = 3.0f;
// This delay and kChestPresentationDelay both count from the "gf" reply: three held keys convert
// at 1.0, 1.3 and 1.6 s, ahead of the chests at 3.5 s.
constexpr float kKeysConvertAfter = 1.0f;
constexpr float kKeyConversionStep = 0.3f;
constexpr float kChestPresentationDelay = 3.5f;
constexpr float kAllChestsOpenedDelay = 2.0f;
constexpr float kChestMoveStagger = 0.3f;
constexpr float kChestMoveSeconds = 2.0f;
// Both arrays are indexed by the value of AnalyticsEvent, so they must keep the order and the
// length of that enum.
constexpr const char* kAnalyticsDefs[] = {"82389", "82390", "82391", "82392"};
constexpr const char* kAnalyticsNames[] = {"Start", "Complete", "Quit", "Failed"};

// A number of the reply; 0 when it does not parse.
int32_t TreasureNumber(const std::string& text) {
  int32_t value = 0;
  // The parse result decides, so whatever a failed parse leaves in the variable is not returned.
  return Invariant::TryParseInt32(text, value) ? value : 0;
}

// "true" in any case; anything else is false.
bool TreasureFlag(const std::string& text) {
  if (text.size() != 4) return false;
  static constexpr char kTrue[] = "true";
  // Setting bit 0x20 turns an ASCII capital into its small letter and leaves a small letter alone:
  // 'T' (0x54) becomes 't' (0x74). The length test above keeps the index inside the text.
  for (size_t i = 0; i < 4; ++i)
    if ((text[i] | 0x20) != kTrue[i]) return false;
  return true;
}

std::string TreasureText(int32_t value) { return Invariant::ToString(value); }

}  // namespace

Engine::MemberTable TreasureHuntsData::MakeMemberTable() {
  return Engine::MemberTableBuilder<TreasureHuntsData>("MiniGames.TreasureHunts.TreasureHuntsData").Build();
}

// Lists the same fields that the copy constructor copies; a new scene reference belongs in both
// places.
Engine::MemberTable TreasureHuntsGame::MakeMemberTable() {
  using G = TreasureHuntsGame;
  return Engine::MemberTableBuilder<G>("MiniGames.TreasureHunts.TreasureHuntsGame")
      .Base<::MiniGameBase>()
      .Field("keys", &G::keys)
      .Field("inputHandler", &G::inputHandler)
      .Field("grid", &G::grid)
      .Field("uiManager", &G::uiManager)
      .Field("tutorial", &G::tutorial)
      .Field("mainCamera", &G::mainCamera)
      .Field("chestParent", &G::chestParent)
      .Field("chestInlet", &G::chestInlet)
      .Field("chestTemplate", &G::chestTemplate)
      .Field("practiceModeEnabled", &G::practiceModeEnabled)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHuntsGame);

// Copies the base and the scene references only. The state of a running puzzle, the loaded
// difficulties and the listeners of OnGameFinish start afresh in the copy.
TreasureHuntsGame::TreasureHuntsGame(const TreasureHuntsGame& other)
    : MiniGames::MiniGameBase<TreasureHuntsGame, TreasureHuntsData>(other),
      keys(other.keys),
      inputHandler(other.inputHandler),
      grid(other.grid),
      uiManager(other.uiManager),
      tutorial(other.tutorial),
      mainCamera(other.mainCamera),
      chestParent(other.chestParent),
      chestInlet(other.chestInlet),
      chestTemplate(other.chestTemplate),
      practiceModeEnabled(other.practiceModeEnabled) {}

// The deferred steps of a game destroyed without its managed tear-down go with it.
TreasureHuntsGame::~TreasureHuntsGame() { OV::Waiters::WaitController::CancelWaitersWithID(OV::Waiters::WaiterID(this)); }

std::vector<::MiniGameBase::MessageMethod> TreasureHuntsGame::MinigameMessageMethods() {
  using Handler = void (TreasureHuntsGame::*)(const Fields&);
  struct Code {
    const char* code;
    const char* method;
    Handler handler;
  };
  // Each row pairs a sub-command with its method name and handler. A new reply needs a row here,
  // or no handler is registered for it.
  static const Code kCodes[] = {
      {"gs", "GameStart", &TreasureHuntsGame::GameStart},
      {"ts", "TutorialStart", &TreasureHuntsGame::TutorialStart},
      {"cs", "CheckSquare", &TreasureHuntsGame::CheckSquare},
      {"ook", "OutOfKeys", &TreasureHuntsGame::OutOfKeys},
      {"gf", "GameFinished", &TreasureHuntsGame::GameFinished},
      {"oc", "OpenChest", &TreasureHuntsGame::OpenChestReply},
      {"aco", "AllChestsOpened", &TreasureHuntsGame::AllChestsOpened},
      {"ce", "CheckEnergy", &TreasureHuntsGame::CheckEnergy},
      {"nem", "NotEnoughMaps", &TreasureHuntsGame::NotEnoughMaps},
      {"nee", "NotEnoughEnergy", &TreasureHuntsGame::NotEnoughEnergy},
      {"nmo", "NotAMember", &TreasureHuntsGame::NotAMember},
      {"pd", "PracticeDenied", &TreasureHuntsGame::PracticeDenied},
  };
  std::vector<MessageMethod> methods;
  for (const Code& c : kCodes) {
    Handler handler = c.handler;
    // The handler pointer is captured by value because the loop variable is gone when a message
    // arrives. The object is captured as a bare pointer, so these entries must not be called after
    // it is destroyed.
    methods.push_back({c.method, {MinigameMessageAttribute{c.code}}, [this, handler](const Fields& list) {
                         (this->*handler)(list);
                       }});
  }
  return methods;
}

bool TreasureHuntsGame::GamePaused() {
  // Without a live game the board counts as not paused.
  const TreasureHuntsGame* game = instance();
  return game && game->_gamePaused;
}

// The mode itself is kept in the input handler; with no handler it reads as off.
bool TreasureHuntsGame::FlagMode() const { return inputHandler && inputHandler->flagMode; }

void TreasureHuntsGame::MStart() {
  MiniGames::MiniGameBase<TreasureHuntsGame, TreasureHuntsData>::MStart();
  TreasureHuntsAudio::PlayMenuMusic();
  // Loaded before the menu is set up below, which builds its options from this list. When the list
  // is empty, StartPuzzle refuses every difficulty, since even 0 is not below a size of 0.
  _settings = TreasureHuntSettings::FromGlobalChart().settings;
  if (mainCamera) _defaultCameraPosition = mainCamera->transform()->position();
  Dbg::Log("#TreasureGrid# " + miniGameID + " started with " + TreasureText(static_cast<int32_t>(_settings.size())) +
           " difficulties");
  if (uiManager) {
    uiManager->SetupDifficultyOptions(_settings);
    uiManager->Open();
  }
}

void TreasureHuntsGame::MOnDestroy() {
  // The deferred steps capture this object, so they are cancelled before the base class tears
  // down.
  OV::Waiters::WaitController::CancelWaitersWithID(OV::Waiters::WaiterID(this));
  ::MiniGameBase::MOnDestroy();
}

// --- requests ---

void TreasureHuntsGame::Send(std::vector<std::string> data, bool spoof) {
  MinigameXtHandler::SendMessage(miniGameID, data);
  if (!spoof) return;
  // Two leading elements put the sub-command at index 2, where replies carry it: {"cs", "3", "4"}
  // becomes {"mm", "", "cs", "3", "4"}, so the column is found at index 3 and the row at index 4.
  Fields list{"mm", ""};
  list.insert(list.end(), data.begin(), data.end());
  SpoofMiniGameMessageForFakeServer(list);
}

void TreasureHuntsGame::RequestGameStart(int32_t difficulty) {
  // Kept provisionally; StartPuzzle overwrites it with the difficulty the reply names.
  _difficulty = difficulty;
  Send({practiceModeEnabled ? "ps" : "gs", TreasureText(difficulty)});
}

void TreasureHuntsGame::RequestTutorialStart() { Send({"ts"}); }

void TreasureHuntsGame::RequestCheckEnergy() { Send({"ce"}); }

void TreasureHuntsGame::RequestQuitPuzzle() {
  // Noted before the request goes out, so that GameFinished can tell a puzzle the player left from
  // one that was lost.
  _analyticsState = AnalyticsEvent::Quit;
  Send({"qp"});
}

void TreasureHuntsGame::SendCheckSquare(int32_t column, int32_t row) {
  Send({"cs", TreasureText(column), TreasureText(row)}, true);
}

void TreasureHuntsGame::OpenChest(int32_t chestNumber) { Send({"oc", TreasureText(chestNumber)}, true); }

// --- operations ---

Engine::Transform* TreasureHuntsGame::LoseKey() {
  if (_keyCount <= 0) {
    Dbg::Log("#TreasureGrid# a phantom found no key left to take");
    return nullptr;
  }
  // Lowering the count first makes it the index of the last key still held: with 3 keys the count
  // becomes 2 and keys[2] is taken, then keys[1], then keys[0]. The count drops even if the scene
  // has no key object at that index, in which case no model is returned.
  --_keyCount;
  Engine::Transform* model = nullptr;
  const auto index = static_cast<size_t>(_keyCount);
  if (index < keys.size() && keys[index]) {
    keys[index]->isStolen = true;
    model = keys[index]->keyModel.get();
  }
  if (uiManager) uiManager->UpdateKeyCount(_keyCount);
  Dbg::Log("#TreasureGrid# key " + TreasureText(_keyCount + 1) + " stolen, " + TreasureText(_keyCount) + " left");
  return model;
}

bool TreasureHuntsGame::SetFlagMode(bool active) {
  // Only a running tutorial can refuse the change, and then the mode stays as it was. True means
  // the change was not refused, even if there is no input handler to store it.
  if (_tutorial && tutorial && !tutorial->CheckFlagModeToggledAllowed(active)) return false;
  if (inputHandler) inputHandler->flagMode = active;
  return true;
}

void TreasureHuntsGame::DisableInput() {
  if (inputHandler) inputHandler->SetInputEnabled(false);
}

void TreasureHuntsGame::EnableInput() {
  if (inputHandler) inputHandler->SetInputEnabled(true);
}

void TreasureHuntsGame::PrizeRerolled(int32_t oldInvId, int32_t newInvId, std::shared_ptr<ItemInfo> prize) {
  auto it = _wonItems.find(oldInvId);
  // An id that was never won is ignored, so a reroll can replace a prize but not add one. The map
  // is ordered by id, so the new prize may take another place in the summary.
  if (it == _wonItems.end()) return;
  _wonItems.erase(it);
  _wonItems[newInvId] = std::move(prize);
}

int32_t TreasureHuntsGame::GetGemMultiplier() {
  int32_t multiplier = 0;
  const auto me = UserInfo::Me::User();
  if (me && me->isMember()) multiplier += 2;
  const StatusEffectManager* effects = StatusEffectManager::instance();
  if (effects && effects->IsActiveStatusEffectLocalNew(kGemDoublingEffect)) multiplier += 2;
  // The bonuses add up, giving 2 for one and 4 for both; a sum of 0 becomes 1 so that gems still
  // count once without any bonus.
  return multiplier < 2 ? 1 : multiplier;
}

void TreasureHuntsGame::DestroyChests() {
  for (const auto& chest : _chests)
    if (chest) Engine::Object::Destroy(chest->gameObject());
  // The list is emptied together with the objects, because chest numbers in replies are turned
  // into indices into it and leftover entries would shift them.
  _chests.clear();
}

void TreasureHuntsGame::ResetKeys() {
  for (const auto& key : keys)
    if (key) {
      // Reset comes before show, so each key is back in its starting state when it appears. Used
      // when keys are refilled in the middle of a puzzle.
      key->ResetKey();
      key->ShowKey();
    }
}

// Clears the board, the prizes, the gem counter and the tutorial flag, and returns to the menu
// music. Gems still in the counter are discarded here, not credited. The key count and the
// difficulty stay as they are until StartPuzzle sets them.
void TreasureHuntsGame::ResetPuzzle() {
  DestroyChests();
  // Going from the last child to the first keeps the remaining indices valid whether or not
  // Destroy detaches a child at once.
  if (chestInlet)
    for (int i = chestInlet->childCount() - 1; i >= 0; --i) Engine::Object::Destroy(chestInlet->GetChild(i)->gameObject());
  for (const auto& key : keys)
    if (key) key->ResetKey();
  if (grid) grid->ClearGrid();
  TreasureHuntGemCounter::Clear();
  _wonItems.clear();
  _tutorial = false;
  TreasureHuntsAudio::PlayMenuMusic();
}

void TreasureHuntsGame::ExitGame() {
  const int32_t counted = TreasureHuntGemCounter::GemsEarned();
  // Credits gems that no summary has credited yet: 10 counted gems give a member without the
  // effect 20. After ShowSummary the counter is cleared, so nothing is added a second time.
  if (counted >= 1) UserInfo::Me::Gems += counted * GetGemMultiplier();
  ::MiniGameBase::ExitGame();
}

// --- replies ---

bool TreasureHuntsGame::Has(const Fields& list, size_t index, const char* subCommand) {
  // The index itself must exist, so asking for element 5 needs at least 6 elements.
  if (index < list.size()) return true;
  Dbg::LogError(std::string("Treasure grid \"") + subCommand + "\" reply dropped: element " + TreasureText(static_cast<int32_t>(index)) +
                " is missing");
  return false;
}

void TreasureHuntsGame::DropOutOfRange(const char* subCommand, const std::string& what) {
  Dbg::LogError(std::string("Treasure grid \"") + subCommand + "\" reply dropped: " + what + " is out of range");
}

bool TreasureHuntsGame::StartPuzzle(const Fields& list, const char* subCommand) {
  if (!Has(list, 4, subCommand)) return false;
  const int32_t difficulty = TreasureNumber(list[3]);
  const int32_t hintCount = TreasureNumber(list[4]);
  if (difficulty < 0 || difficulty >= static_cast<int32_t>(_settings.size())) {
    DropOutOfRange(subCommand, "difficulty " + TreasureText(difficulty) + " of " +
                                   TreasureText(static_cast<int32_t>(_settings.size())));
    return false;
  }
  const int32_t half = hintCount / 2;
  // Half of the hints belong to the columns and half to the rows: a count of 10 needs 15 elements,
  // with columns in 5 to 9 and rows in 10 to 14. The negative test is needed on its own, because
  // the size sum is unsigned: a count of -2 would wrap round to 3 and pass.
  if (hintCount < 0 || list.size() < 5 + static_cast<size_t>(half) * 2) {
    DropOutOfRange(subCommand, "hint count " + TreasureText(hintCount) + " of " +
                                   TreasureText(static_cast<int32_t>(list.size()) - 5) + " present");
    return false;
  }
  std::vector<std::string> columns(list.begin() + 5, list.begin() + 5 + half);
  std::vector<std::string> rows(list.begin() + 5 + half, list.begin() + 5 + 2 * half);
  // All checks lie above this point, so a dropped reply leaves the puzzle state as it was. The
  // reply lists columns before rows, while PopulateGrid takes the rows first.
  _gameStarted = true;
  _difficulty = difficulty;
  _selectedSetting = _settings[static_cast<size_t>(difficulty)];
  _autoFlagEnabled = _selectedSetting.enableAutoFlag;
  if (grid)
    grid->PopulateGrid(_selectedSetting.gridSize, std::move(rows), std::move(columns), _selectedSetting.gridLineDelimiter);
  // The chest slots, numbered from 1 in creation order.
  DestroyChests();
  for (int32_t i = 0; i < _selectedSetting.prizeCount; ++i) {
    Engine::GameObject* slot = chestTemplate ? Engine::GameObject::Instantiate(*chestTemplate->gameObject())
                                             : Engine::GameObject::Create("Chest Slot");
    slot->SetName("Chest_" + TreasureText(i + 1));
    if (chestParent) slot->transform()->SetParent(chestParent.get(), false);
    slot->SetActive(true);
    TreasureHuntChest* chest = slot->GetComponent<TreasureHuntChest>();
    // A slot made without the template has no chest component yet. Giving every slot one keeps the
    // list as long as the prize count, which the range checks in CheckSquare and OpenChestReply
    // rely on.
    if (!chest) chest = slot->AddComponent<TreasureHuntChest>();
    // Chest n sits at index n - 1 of the list.
    chest->chestNumber = i + 1;
    _chests.emplace_back(chest);
  }
  if (inputHandler) inputHandler->Initialize();
  _keyCount = kKeysPerGame;
  for (const auto& key : keys)
    if (key) key->ShowKey();
  // Cleared for every start; TutorialStart sets it again once this method has succeeded.
  _tutorial = false;
  TreasureHuntsAudio::PlayStartPuzzle();
  TreasureHuntsAudio::PlayPuzzleSolvingMusic(_selectedSetting.songIndex);
  if (uiManager) uiManager->UpdateKeyCount(_keyCount);
  EnableInput();
  // Also wipes a Quit left from an earlier puzzle, which would otherwise make a later loss count
  // as a quit.
  _analyticsState = AnalyticsEvent::Start;
  SendAnalytics(AnalyticsEvent::Start, _difficulty);
  Dbg::Log("#TreasureGrid# puzzle " + TreasureText(_selectedSetting.gridSize) + "x" +
           TreasureText(_selectedSetting.gridSize) + " of difficulty " + TreasureText(_difficulty) + " started");
  return true;
}

void TreasureHuntsGame::GameStart(const Fields& list) { StartPuzzle(list, "gs"); }

void TreasureHuntsGame::TutorialStart(const Fields& list) {
  if (!FlagMode() && uiManager) uiManager->ToggleFlagSlider();
  if (!StartPuzzle(list, "ts")) return;
  // These lines must follow StartPuzzle, which clears the tutorial flag and takes auto-flagging
  // from the difficulty. The tutorial runs without auto-flagging whatever the setting says.
  _tutorial = true;
  if (tutorial) tutorial->StartTutorial();
  _gameStarted = true;
  _autoFlagEnabled = false;
}

void TreasureHuntsGame::CheckSquare(const Fields& list) {
  if (!Has(list, 5, "cs")) return;
  const int32_t column = TreasureNumber(list[3]);
  const int32_t row = TreasureNumber(list[4]);
  const int32_t result = TreasureNumber(list[5]);
  TreasureHuntLockBox* box = grid ? grid->GetLockBox(column, row) : nullptr;
  if (!box) {
    DropOutOfRange("cs", "box " + TreasureText(column) + ", " + TreasureText(row));
    return;
  }
  // Valid results run from -1 for a phantom up to the number of chests: with 3 chests, 4 is
  // dropped. This check is what makes the index result - 1 below valid.
  if (result < static_cast<int32_t>(ItemType::Phantom) || result > static_cast<int32_t>(_chests.size())) {
    DropOutOfRange("cs", "result " + TreasureText(result) + " of " + TreasureText(static_cast<int32_t>(_chests.size())) +
                             " chests");
    return;
  }
  // The answered box leaves the queue before InteractNext moves on to the next one.
  if (inputHandler) inputHandler->RemoveFromQueue(box);
  // No null check is needed for the grid, since the box was obtained from it.
  if (result >= 0) grid->ValidateHint(column, row);
  if (result > 0) {
    // Element 6 is optional and reads as 0 when absent. It is the rarity when a chest was found
    // and the gem amount when the result is 0.
    const int32_t rarity = list.size() > 6 ? TreasureNumber(list[6]) : 0;
    if (TreasureHuntChest* chest = _chests[static_cast<size_t>(result - 1)].get()) chest->SpawnChest(rarity, box->transform()->position());
  } else if (result == 0) {
    const int32_t gems = list.size() > 6 ? TreasureNumber(list[6]) : 0;
    TreasureHuntGemCounter::AddGems(gems);
  }
  box->ShowItem(result == static_cast<int32_t>(ItemType::Phantom));
  if (!inputHandler) return;
  if (result == static_cast<int32_t>(ItemType::Phantom)) {
    // A phantom throws away the boxes still waiting and blocks touches, so no further box is
    // opened from here; any other result goes on with the queue.
    inputHandler->ClearQueue();
    inputHandler->ignoreTouch = true;
  } else {
    inputHandler->InteractNext();
  }
}

void TreasureHuntsGame::OutOfKeys(const Fields& /*list*/) {
  // The pause starts with the message, not with the question, so the board stays still during the
  // 3 s wait and until a button is pressed.
  _gamePaused = true;
  Dbg::Log("#TreasureGrid# out of keys");
  CoreSceneBehaviourExtensions::DoAfterWait(this, kOutOfKeysDelay, [this] {
    // Read when the wait ends, not when the message came. In the tutorial the keys are refilled
    // locally and no "cr" is sent.
    if (_tutorial) {
      KVRTWindowManager::QueuePopupOK(
          "Normally you would lose the game here, but we'll give you some extra keys to complete the tutorial.",
          "Oh no! You ran out of keys!", [this](const std::string&) {
            _gamePaused = false;
            _keyCount = kKeysPerGame;
            ResetKeys();
            if (uiManager) uiManager->UpdateKeyCount(_keyCount);
          });
      return;
    }
    KVRTWindowManager::QueuePopupYesNo("Spend energy to continue?", "Out of Keys!",
                                       [this](const std::string& pressed) { AnswerOutOfKeys(pressed); }, "Yes", "No");
  });
}

void TreasureHuntsGame::AnswerOutOfKeys(const std::string& pressedButton) {
  TreasureHuntsAudio::PlaySummaryOpen();
  const bool yes = pressedButton == "btn_yes";
  // Either answer lifts the pause. Only "btn_yes" refills the keys, and it does so without waiting
  // for a reply; any other button counts as giving up, and the puzzle is then closed by
  // GameFinished, not here.
  _gamePaused = false;
  if (yes) {
    _keyCount = kKeysPerGame;
    if (uiManager) uiManager->UpdateKeyCount(_keyCount);
    ResetKeys();
  }
  Dbg::Log(std::string("#TreasureGrid# out of keys answered ") + (yes ? "continue" : "give up"));
  Send({"cr", Invariant::ToString(yes)}, true);
}

std::vector<Engine::Ref<TreasureHuntChest>> TreasureHuntsGame::FoundChests() const {
  std::vector<Engine::Ref<TreasureHuntChest>> found;
  for (const auto& chest : _chests)
    if (chest && chest->ChestFound()) found.push_back(chest);
  return found;
}

void TreasureHuntsGame::ConvertKeys(int32_t gemsPerKey) {
  if (_keyCount <= 0) return;
  int32_t converted = 0;
  for (const auto& key : keys) {
    if (!key || key->isStolen) continue;
    // The delay grows with the keys converted so far, not with the position in the list, so a
    // stolen or missing key leaves no gap. With keys 1 and 3 held, they convert at 0 and 0.3 s.
    if (converted == 0) {
      key->ConvertKey(gemsPerKey);
    } else {
      // The wait keeps its own reference, since the loop's one does not outlive this call, and
      // tests it again because the key may be gone by then.
      Engine::Ref<TreasureHuntKey> held = key;
      CoreSceneBehaviourExtensions::DoAfterWait(this, kKeyConversionStep * static_cast<float>(converted),
                                                [held, gemsPerKey] {
                                                  if (held) held->ConvertKey(gemsPerKey);
                                                });
    }
    ++converted;
  }
}

void TreasureHuntsGame::GameFinished(const Fields& list) {
  // Listeners are told first, for a tutorial as well. The tutorial then returns early, so it sends
  // no closing analytics and presents no chests.
  OnGameFinish.Invoke();
  _gameStarted = false;
  // A reply without element 3 counts as not solved.
  const bool solved = list.size() > 3 && TreasureFlag(list[3]);
  Dbg::Log(std::string("#TreasureGrid# puzzle finished, ") + (solved ? "solved" : "not solved"));
  if (_tutorial) {
    if (tutorial) {
      if (solved)
        tutorial->GameFinished();
      else
        tutorial->LeaveTutorial();
    }
    return;
  }
  TreasureHuntsAudio::PlayGameOver();
  TreasureHuntsAudio::PlayOpeningChestMusic();
  // The camera's tween back (zoom 3.5 in 2 s, offsets to 0 in 1.5 s) lands at once here.
  _cameraZoom = kDefaultCameraZoom;
  _cameraOffset = {};
  if (solved) {
    SendAnalytics(AnalyticsEvent::Complete, _difficulty);
  } else {
    // An unsolved end is a quit if RequestQuitPuzzle marked it as one, and a failure otherwise.
    const AnalyticsEvent event = _analyticsState == AnalyticsEvent::Quit ? AnalyticsEvent::Quit : AnalyticsEvent::Failed;
    SendAnalytics(event, _difficulty);
    _analyticsState = event;
  }
  if (uiManager) uiManager->SetPreventClose(true);
  // The list is taken now and handed by value to the wait below, so chests are presented as they
  // stood when the message came. If the puzzle was not solved, they are presented at once.
  const std::vector<Engine::Ref<TreasureHuntChest>> found = FoundChests();
  if (solved) {
    const int32_t gemsPerKey = list.size() > 4 ? TreasureNumber(list[4]) : 0;
    CoreSceneBehaviourExtensions::DoAfterWait(this, kKeysConvertAfter, [this, gemsPerKey] { ConvertKeys(gemsPerKey); });
    CoreSceneBehaviourExtensions::DoAfterWait(this, kChestPresentationDelay, [this, found] { PresentChests(found); });
    return;
  }
  PresentChests(found);
}

void TreasureHuntsGame::PresentChests(const std::vector<Engine::Ref<TreasureHuntChest>>& found) {
  if (found.empty()) return;
  // Marked before the wait, so chests count as presented while they are still moving.
  for (const auto& chest : found)
    if (chest) chest->presented = true;
  TreasureHuntsAudio::PlayChestMove();
  // Each chest moves 0.3 s after the one before, for 2 s; then all of them take taps.
  const float settle = kChestMoveStagger * static_cast<float>(found.size()) + kChestMoveSeconds;
  // With 3 chests the wait is 3 × 0.3 + 2 = 2.9 s.
  CoreSceneBehaviourExtensions::DoAfterWait(this, settle, [found] {
    for (const auto& chest : found)
      if (chest) chest->OnGameFinish();
  });
}

void TreasureHuntsGame::OpenChestReply(const Fields& list) {
  if (!Has(list, 5, "oc")) return;
  const int32_t position = TreasureNumber(list[3]);
  // This reply counts chests from 0, unlike the "cs" result, which counts from 1: position 0 is
  // the slot named Chest_1.
  if (position < 0 || position >= static_cast<int32_t>(_chests.size()) || !_chests[static_cast<size_t>(position)]) {
    DropOutOfRange("oc", "chest " + TreasureText(position) + " of " + TreasureText(static_cast<int32_t>(_chests.size())));
    return;
  }
  TreasureHuntChest* chest = _chests[static_cast<size_t>(position)].get();
  if (TreasureFlag(list[4])) {
    // Element 4 decides how the rest is read: if true, a gift record starts at element 5; if not,
    // element 5 is a plain number for Open.
    XtReader reader(list, 5);
    const std::shared_ptr<GiftInfo> gift = GiftInfo::Create(reader);
    if (!gift) {
      Dbg::LogError("Treasure grid \"oc\" reply dropped: the gift record does not read");
      return;
    }
    chest->PlayOpenAnimation();
    // Stored under the inventory id, which PrizeRerolled later uses to find the prize. If
    // SpawnItem gives no record, the summary will not list the item.
    if (std::shared_ptr<ItemInfo> record = chest->SpawnItem(gift)) _wonItems[gift->invId] = std::move(record);
    return;
  }
  chest->Open(TreasureNumber(list[5]));
}

void TreasureHuntsGame::AllChestsOpened(const Fields& list) {
  const bool delay = list.size() > 3 && TreasureFlag(list[3]);
  // Waits until no popup and no window is open, so the summary does not come up over one. A
  // missing window manager counts as nothing open. With the flag set, this waiting only begins
  // after 2 s.
  auto whenQuiet = [this] {
    CoreSceneBehaviourExtensions::DoAfter(
        this,
        [] {
          const KVRTWindowManager* windows = KVRTWindowManager::instance();
          return !windows || (windows->CurrentOpenPopupCount() < 1 && windows->OpenWindowCount() < 1);
        },
        [this] { ShowSummary(); });
  };
  if (delay)
    CoreSceneBehaviourExtensions::DoAfterWait(this, kAllChestsOpenedDelay, whenQuiet);
  else
    whenQuiet();
}

void TreasureHuntsGame::ShowSummary() {
  DestroyChests();
  const int32_t multiplier = GetGemMultiplier();
  // Read before the counter is cleared below. The summary screen gets the plain amount and the
  // multiplier separately, while the balance gets the product: 40 gems at 4 add 160.
  const int32_t gems = TreasureHuntGemCounter::GemsEarned();
  std::vector<std::shared_ptr<ItemInfo>> items;
  for (const auto& [invId, item] : _wonItems) items.push_back(item);
  if (uiManager) uiManager->ShowSummaryScreen(items, gems, multiplier);
  UserInfo::Me::Gems += multiplier * gems;
  // Cleared after crediting, so that ExitGame does not credit the same gems again. The won items
  // stay until ResetPuzzle.
  TreasureHuntGemCounter::Clear();
  Dbg::Log("#TreasureGrid# summary: " + TreasureText(gems) + " gems x" + TreasureText(multiplier) + ", " +
           TreasureText(static_cast<int32_t>(items.size())) + " items");
}

void TreasureHuntsGame::CheckEnergy(const Fields& list) {
  if (!Has(list, 3, "ce")) return;
  if (uiManager) uiManager->UpdateEnergy(TreasureNumber(list[3]));
}

// This and the three refusals below leave the puzzle state untouched, and their sound plays even
// when there is no UI manager.
void TreasureHuntsGame::NotEnoughMaps(const Fields& /*list*/) {
  if (uiManager) uiManager->DisplayNotEnoughMaps();
  TreasureHuntsAudio::PlayNotEnoughResources();
}

void TreasureHuntsGame::NotEnoughEnergy(const Fields& /*list*/) {
  if (uiManager) uiManager->DisplayNotEnoughEnergy();
  TreasureHuntsAudio::PlayNotEnoughResources();
}

void TreasureHuntsGame::NotAMember(const Fields& /*list*/) {
  if (uiManager) uiManager->DisplayNotAMember();
  TreasureHuntsAudio::PlayNotEnoughResources();
}

void TreasureHuntsGame::PracticeDenied(const Fields& /*list*/) {
  if (uiManager) uiManager->DisplayPracticeDenied();
  TreasureHuntsAudio::PlayNotEnoughResources();
}

void TreasureHuntsGame::SendAnalytics(AnalyticsEvent event, int32_t difficulty) {
  AnalyticsManager* analytics = AnalyticsManager::instance();
  if (!analytics) return;
  const auto index = static_cast<size_t>(event);
  // A chart that is not loaded and an id it does not hold both end as a null def, which is logged
  // and sends nothing.
  const auto def = AnalyticsChartData::HasInstance() ? AnalyticsChartData::GetDefWithDefID(kAnalyticsDefs[index], false)
                                                     : nullptr;
  if (!def) {
    Dbg::LogError(std::string("TreasureHuntsGame Error: AnalyticsDef is null! AnalyticsEvent: ") + kAnalyticsNames[index]);
    return;
  }
  analytics->KVEvent(def.get(), "", "", difficulty, false);
}

}  // namespace MiniGames::TreasureHunts
