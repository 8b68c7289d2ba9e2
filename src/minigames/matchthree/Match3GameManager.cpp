/*
 * Steers a match-three battle from avatar setup through level play to its result. StartGame links
 * the parts and runs SetupGame, which ends on the difficulty screen; GoToLevel then resets the run
 * and sets up board, wave, attacks, health and meter. During play, callbacks change health, gems
 * and the power-up meter, and the first win or death to set `_ending` starts EndTheGame. Failure
 * and Success turn the result into a popup or, in `gloamMode`, a retry screen or an event prize.
 * Missing UI, board, wave or attack parts are skipped by null checks.
 */
#include "minigames/matchthree/Match3GameManager.h"

#include <algorithm>
#include <memory>

#include "actors/ActorBase.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/logging/Dbg.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/RewardChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/framework/MiniGamePopupType.h"
#include "minigames/framework/MiniGamePopupUIManager.h"
#include "minigames/framework/MiniGameUserDataDarivErudiz.h"
#include "minigames/matchthree/AttackManager.h"
#include "minigames/matchthree/GameBoard.h"
#include "minigames/matchthree/Match3Audio.h"
#include "minigames/matchthree/Match3UIManager.h"
#include "minigames/matchthree/WaveManager.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/CoreTransformExtensions.h"
#include "actors/AvatarManager.h"

namespace MiniGames::Match3 {

namespace {
constexpr const char* kMatch3AvatarTemplate = "22117";
constexpr const char* kMatch3TrophyReward = "34830";
constexpr const char* kMatch3EventCalendar = "44435";
constexpr const char* kMatch3GiftWindow = "UI_Popup_Gift";
}  // namespace

Engine::MemberTable Match3Data::MakeMemberTable() {
  return Engine::MemberTableBuilder<Match3Data>("MiniGames.Match3.Match3Data")
      .Field("halloweenDayPrizeChance", &Match3Data::halloweenDayPrizeChance)
      .Field("halloweenDayCustomColorId1", &Match3Data::halloweenDayCustomColorId1)
      .Field("halloweenDayCustomColorId2", &Match3Data::halloweenDayCustomColorId2)
      .Field("halloweenDayCustomColorId3", &Match3Data::halloweenDayCustomColorId3)
      .Field("halloweenDayCustomColorId4", &Match3Data::halloweenDayCustomColorId4)
      .Build();
}

// --- levels ---

Engine::MemberTable Match3LevelManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<Match3LevelManager>("MiniGames.Match3.Match3LevelManager")
      .Field("boardLayouts", &Match3LevelManager::boardLayouts)
      .Field("levels", &Match3LevelManager::levels)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Match3LevelManager);

// The pointer leads into `levels` itself, so it holds only while that vector is not resized. An
// index out of range is logged and gives null.
const LevelInfo* Match3LevelManager::GetLevel(int32_t index) const {
  if (index >= 0 && index < static_cast<int32_t>(levels.size())) return &levels[static_cast<size_t>(index)];
  Dbg::LogError("Invalid Match3 Level Index");
  return nullptr;
}

// Gives the layout for a level, or null after logging. A level whose index is -1 gets a random
// layout, so two calls for the same level can return different ones.
const BoardLayout* Match3LevelManager::GetBoardLayout(int32_t level) const {
  const LevelInfo* info = GetLevel(level);
  if (!info) return nullptr;
  int32_t index = info->boardLayoutIndex;
  // With no layouts at all, -1 stays as it is and falls through to the error below.
  if (index == -1 && !boardLayouts.empty()) index = Engine::Random::Range(0, static_cast<int>(boardLayouts.size()));
  if (index >= 0 && index < static_cast<int32_t>(boardLayouts.size())) return &boardLayouts[static_cast<size_t>(index)];
  Dbg::LogError("Invalid Match3 Board Layout Index");
  return nullptr;
}

// An empty list gives 0, which GetLevel then rejects, so GoToLevel stops before it sets up a
// battle.
int32_t Match3LevelManager::GetRandomLevelIndex() const {
  return levels.empty() ? 0 : Engine::Random::Range(0, static_cast<int>(levels.size()));
}

// --- the game manager ---

Engine::MemberTable Match3GameManager::MakeMemberTable() {
  using C = Match3GameManager;
  return Engine::MemberTableBuilder<C>("MiniGames.Match3.Match3GameManager")
      .Base<::MiniGameBase>()
      .Field("gameBoard", &C::gameBoard)
      .Field("waveManager", &C::waveManager)
      .Field("attackManager", &C::attackManager)
      .Field("chainer", &C::chainer)
      .Field("levelManager", &C::levelManager)
      .Field("uiManager", &C::uiManager)
      .Field("gameCamera", &C::gameCamera)
      .Field("gameCamFOV_16x9", &C::gameCamFOV_16x9)
      .Field("minFovForHudLevelText", &C::minFovForHudLevelText)
      .Field("chainLineOffset", &C::chainLineOffset)
      .Field("avatarSpawnPos", &C::avatarSpawnPos)
      .Field("playerStartHealth", &C::playerStartHealth)
      .Field("heartTileHP", &C::heartTileHP)
      .Field("powerUpAmount", &C::powerUpAmount)
      .Field("playerSuperAttackFXTemplate", &C::playerSuperAttackFXTemplate)
      .Field("playerSuperAttackFXOffset", &C::playerSuperAttackFXOffset)
      .Field("gloamMode", &C::gloamMode)
      .Field("prizeTester", &C::prizeTester)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Match3GameManager);

// Copies the configured fields. Run state such as health, earned gems, the avatar and `_ending` is
// not carried over from the source.
Match3GameManager::Match3GameManager(const Match3GameManager& other)
    : MiniGames::MiniGameBase<Match3GameManager, Match3Data>(other),
      gameBoard(other.gameBoard),
      waveManager(other.waveManager),
      attackManager(other.attackManager),
      chainer(other.chainer),
      levelManager(other.levelManager),
      uiManager(other.uiManager),
      gameCamera(other.gameCamera),
      gameCamFOV_16x9(other.gameCamFOV_16x9),
      minFovForHudLevelText(other.minFovForHudLevelText),
      chainLineOffset(other.chainLineOffset),
      avatarSpawnPos(other.avatarSpawnPos),
      playerStartHealth(other.playerStartHealth),
      heartTileHP(other.heartTileHP),
      powerUpAmount(other.powerUpAmount),
      playerSuperAttackFXTemplate(other.playerSuperAttackFXTemplate),
      playerSuperAttackFXOffset(other.playerSuperAttackFXOffset),
      gloamMode(other.gloamMode),
      prizeTester(other.prizeTester) {}

// Blends between two angles by screen shape: `t` is 0 at 4:3 or narrower, giving `editorFov`, and
// 1 at 16:9 or wider, giving `fov16x9`. At 14:9, t = (2/9) / (4/9) = 0.5, so an editor value of 60
// and a 16:9 value of 50 give 55.
float Match3GameManager::FitFieldOfView(float aspect, float editorFov, float fov16x9) {
  const float t = std::clamp((aspect - 4.0f / 3.0f) / (16.0f / 9.0f - 4.0f / 3.0f), 0.0f, 1.0f);
  return fov16x9 + (editorFov - fov16x9) * (1 - t);
}

void Match3GameManager::FitCamera() {
  Engine::Camera* cam = gameCamera.get();
  if (!cam) return;
  // The camera's present angle serves as the editor value and is then overwritten, so this must
  // run once per camera. A second pass at 14:9 would take 55 as its start and give 52.5.
  cam->fieldOfView = FitFieldOfView(cam->aspect(), cam->fieldOfView, gameCamFOV_16x9);
  if (Match3UIManager* ui = uiManager.get()) ui->showLevelText = cam->fieldOfView >= minFovForHudLevelText;
}

void Match3GameManager::MAwake() {
  MiniGames::MiniGameBase<Match3GameManager, Match3Data>::MAwake();
  FitCamera();
}

// Can be run repeatedly, and is, from StartGame and from GoToLevel. The link between board and
// chainer is filled only where empty, so one set beforehand stays; the other links and the line
// offset are written again on each call.
void Match3GameManager::WireParts() {
  if (GameBoard* b = gameBoard.get()) {
    if (!b->chainer.get()) b->chainer = chainer.get();
    b->attackManager = attackManager.get();
  }
  if (Chainer* c = chainer.get()) {
    if (!c->board.get()) c->board = gameBoard.get();
    c->chainLineOffset = chainLineOffset;
  }
  if (WaveManager* w = waveManager.get()) {
    w->game = this;
    w->attackManager = attackManager.get();
  }
}

Engine::Animator* Match3GameManager::avatarAnimator() const { return _avatarAnimator.get(); }
ActorBase* Match3GameManager::Avatar() const { return _avatar.get(); }

// Empty when there is no avatar or it carries no info.
std::string Match3GameManager::AvatarDefId() const {
  const ActorBase* a = _avatar.get();
  return a && a->info() ? a->info()->defID() : std::string();
}

void Match3GameManager::StartGame() {
  MiniGames::MiniGameBase<Match3GameManager, Match3Data>::StartGame();
  // Linked before the coroutine starts, because SetupGame runs on into the level cleanup, which
  // calls into these parts.
  WireParts();
  StartCoroutine(SetupGame());
}

// Waits for the avatar before showing anything to choose from. If SetupAvatar gives up, the flow
// still reaches level selection, so later code must cope with an empty avatar.
Engine::Routine Match3GameManager::SetupGame() {
  if (Match3UIManager* ui = uiManager.get()) ui->HideAllScreens();
  co_yield SetupAvatar();
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  if (Match3UIManager* ui = uiManager.get()) ui->SetPlayerName(me ? me->GetUserName(true) : std::string());
  // Taken once, before any level is played; EventWinPrize counts the coming win on top of this
  // value.
  _currentWinCountForTrophy = MiniGameUserData::DarivErudiz::GetWinCountForTrophy();
  GoToLevelSelection();
}

Engine::Routine Match3GameManager::SetupAvatar() {
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  std::shared_ptr<AvatarInfo> record = me ? me->CurrentAvInfo : nullptr;
  if (!record) {
    Dbg::LogError("#Match3# no current avatar to set up");
    co_return;
  }
  bool done = false;
  ActorBase* made = nullptr;
  // The avatar is created far from the scene and brought to its place below. The callback writes
  // to locals by reference, so it may run only while this coroutine's frame is alive.
  co_yield AvatarManager::CreateAvatarAndWait(
      kMatch3AvatarTemplate, record, Engine::Vector3(-999, -999, -999), Engine::Quaternion::identity(),
      [&done, &made](ActorBase* actor) {
        made = actor;
        done = true;
      });
  (void)done;
  _avatar = made;
  if (!made) co_return;
  Engine::Transform* t = made->transform();
  t->SetParent(avatarSpawnPos.get(), false);
  // Clears the far-off creation position, which would otherwise remain as an offset from the spawn
  // point.
  t->SetLocalPositionAndRotation({0, 0, 0}, Engine::Quaternion::identity());
  t->SetLocalScale({1, 1, 1});
  // Also the anchor for health flash-ups; when it is not found, they appear around the world
  // origin.
  _avatarAttractPoint = CoreTransformExtensions::FindChildByName(t, "Waist_Accessory_Attach", false, true, true);
  if (_avatarAttractPoint.get()) {
    if (const Engine::GameObject* fx = playerSuperAttackFXTemplate.get()) {
      Engine::GameObject* instance = Engine::GameObject::Instantiate(*fx, t);
      // The offset is measured from the avatar's root, the effect's parent, not from the attract
      // point.
      instance->transform()->SetLocalPositionAndRotation(playerSuperAttackFXOffset, Engine::Quaternion::identity());
      instance->SetActive(false);
    }
  }
  _avatarAnimator = made->gameObject()->GetComponentInChildren<Engine::Animator>(true);
  if (Engine::Animator* a = _avatarAnimator.get()) {
    // Added at run time to the object that holds the animator. Without an attack manager the shake
    // and pound settings keep the component's own defaults.
    Match3AttackEffects* effects = a->gameObject()->AddComponent<Match3AttackEffects>();
    effects->effectCamera = gameCamera.get() ? gameCamera->gameObject() : nullptr;
    effects->attackManager = attackManager.get();
    if (const AttackManager* am = attackManager.get()) {
      effects->shakeTime = am->shakeTime;
      effects->shakeIntensityScale = am->shakeIntensityScale;
      effects->poundAttackBig = am->poundAttackBigFX.get();
      effects->poundAttackSmall = am->poundAttackSmallFX.get();
    }
  }
  DBG_LOG(std::string("#Match3# avatar ready") + (_avatarAttractPoint.get() ? " with its attract point" : ""));
}

// Returns the parts to an empty state between levels. The chain goes first because Chainer holds
// plain tile pointers, which must be dropped before the board cleans up the tiles. Unapplied
// damage is cleared so that it cannot hit the player in the next level.
void Match3GameManager::CleanupLevel() {
  if (Chainer* c = chainer.get()) c->ClearChain();
  if (GameBoard* b = gameBoard.get()) b->CleanUp();
  if (WaveManager* w = waveManager.get()) w->CleanUp();
  if (AttackManager* a = attackManager.get()) a->CleanUp();
  _playerAccumulatedDamage = 0;
}

void Match3GameManager::GoToLevelSelection() {
  CleanupLevel();
  if (Match3UIManager* ui = uiManager.get()) {
    ui->HideAllScreens();
    ui->ShowDifficultyScreen();
  }
}

// Starts a level on parts that are already clean: RestartLevel and GoToLevelSelection call
// CleanupLevel, this method does not. With an invalid level or layout it returns after resetting
// the index, gems and `_ending`, leaving board, waves and health untouched.
void Match3GameManager::GoToLevel(int32_t index) {
  currentLevel = index;
  earnedGems = 0;
  // Rearms the endings; while this stays true, neither victory nor death can start EndTheGame.
  _ending = false;
  Match3UIManager* ui = uiManager.get();
  if (!gloamMode && ui) {
    ui->SetCurrentLevelText(index);
    ui->SetCurrentGemText(0);
  }
  const Match3LevelManager* levels = levelManager.get();
  const LevelInfo* level = levels ? levels->GetLevel(index) : nullptr;
  // Fetched once and kept, since a repeated call could draw another random layout.
  const BoardLayout* layout = level ? levels->GetBoardLayout(index) : nullptr;
  if (!level || !layout) return;
  DBG_LOG("#Match3# level " + std::to_string(index + 1) + " started on layout " + layout->name);
  WireParts();
  if (GameBoard* b = gameBoard.get()) b->Setup(*layout, level->forceHeartAtStart);
  if (WaveManager* w = waveManager.get()) {
    w->SetCurrentLevel(level, 0);
    w->SpawnPhantomWave();
  }
  if (AttackManager* a = attackManager.get()) a->SetupAttackManager(this);
  _playerHealth = playerStartHealth;
  // The bar takes a fraction, so 1 means full whatever `playerStartHealth` is.
  if (ui) ui->SetPlayerHealth(1);
  // The drawn number is cast straight to BoardTileType, so the order of that enum's first values
  // decides which tiles can charge the meter.
  SetPowerUpMeterType(static_cast<BoardTileType>(Engine::Random::Range(0, 5)));
  ClearPowerUpMeter();
  if (ui) ui->ShowHudScreen();
}

void Match3GameManager::GoToRandomLevel() {
  GoToLevel(levelManager.get() ? levelManager->GetRandomLevelIndex() : 0);
}

// Does not replay `currentLevel`: it draws a level at random, which may happen to be the same one.
void Match3GameManager::RestartLevel() {
  CleanupLevel();
  CoreSceneMusic::Restart();
  GoToRandomLevel();
}

// --- health, gems, the meter ---

void Match3GameManager::OnHeartCollected() {
  // Healing stops at the starting health: with a start of 100 and hearts worth 20, 90 becomes 100.
  // The flash-up below still shows the full 20.
  _playerHealth = std::min(_playerHealth + heartTileHP, playerStartHealth);
  Match3UIManager* ui = uiManager.get();
  if (!ui) return;
  const Engine::Vector3 at = _avatarAttractPoint.get() ? _avatarAttractPoint->position() : Engine::Vector3(0, 0, 0);
  ui->ShowHealthFlashUp(heartTileHP, at + Engine::Vector3(0, 0.5f, 0), false);
  ui->SetPlayerHealth(_playerHealth / playerStartHealth);
}

// Takes the gathered damage off in one step and empties the sum, so a second call without new
// damage costs nothing. With a start of 100, health 30 and damage 45, health drops to -15, the
// flash shows -45, the bar is held at 0, and then health is set to 0 and the failure ending
// starts.
void Match3GameManager::ShowPlayerAttacked() {
  const float damage = _playerAccumulatedDamage;
  _playerHealth -= damage;
  if (Match3UIManager* ui = uiManager.get()) {
    const Engine::Vector3 at = _avatarAttractPoint.get() ? _avatarAttractPoint->position() : Engine::Vector3(0, 0, 0);
    ui->ShowHealthFlashUp(-damage, at + Engine::Vector3(0, 0.5f, 0), true);
    ui->SetPlayerHealth(std::max(0.0f, _playerHealth / playerStartHealth));
  }
  _playerAccumulatedDamage = 0;
  if (_playerHealth <= 0) {
    _playerHealth = 0;
    // The flag is shared with OnPhantomsDefeated and OnPlayerDeath, so whichever comes first fixes
    // the result and a second ending never runs beside it.
    if (!_ending) {
      _ending = true;
      StartCoroutine(EndTheGame(EWinCondition::FAILURE));
    }
  }
}

void Match3GameManager::OnBoardAttack(TileModifierType modifier) {
  if (GameBoard* b = gameBoard.get()) b->OnBoardAttack(modifier);
}

void Match3GameManager::AddEarnedGems(int32_t gems, Engine::Vector3 position) {
  // In this mode `earnedGems` stays at the 0 set by GoToLevel.
  if (gloamMode) return;
  earnedGems += gems;
  if (Match3UIManager* ui = uiManager.get()) {
    ui->SetCurrentGemText(earnedGems);
    ui->ShowGemFlashup(static_cast<float>(gems), position);
  }
}

void Match3GameManager::OnPhantomsDefeated() {
  // Phantoms beaten after the player has already died do not turn the loss into a win.
  if (_ending) return;
  _ending = true;
  StartCoroutine(EndTheGame(EWinCondition::SUCCESS));
}

void Match3GameManager::OnPlayerDeath() {
  _playerHealth = 0;
  if (!_ending) {
    _ending = true;
    StartCoroutine(EndTheGame(EWinCondition::FAILURE));
  }
}

// Adds charge until the meter counts as full, then ignores further calls until ClearPowerUpMeter.
// The sum is not capped: with `powerUpAmount` 10, a meter at 9 plus 3 becomes 12 and plays the
// full sound, while 5 plus 3 plays the ordinary one.
void Match3GameManager::OnPlayerPowerUp(int32_t amount) {
  if (PlayerPoweredUp()) return;
  _playerPowerMeter += amount;
  if (_playerPowerMeter < powerUpAmount)
    Match3Audio::PlayPlayerPoweredUp();
  else
    Match3Audio::PlayPlayerPowerUpFull();
  if (Match3UIManager* ui = uiManager.get()) ui->SetPlayerPowerUpMeter(_playerPowerMeter, powerUpAmount, true);
}

void Match3GameManager::ClearPowerUpMeter() {
  _playerPowerMeter = 0;
  if (Match3UIManager* ui = uiManager.get()) ui->SetPlayerPowerUpMeter(0, powerUpAmount, false);
}

// Changes the tile type alone and keeps the charge; GoToLevel therefore clears the meter
// separately.
void Match3GameManager::SetPowerUpMeterType(BoardTileType type) {
  _playerPowerUpType = type;
  if (Match3UIManager* ui = uiManager.get()) ui->SetPowerUpTile(type);
}

// --- endings ---

Engine::Routine Match3GameManager::EndTheGame(EWinCondition result) {
  // The board enters its game-over state before the first wait, not when the result is announced.
  if (GameBoard* b = gameBoard.get()) b->OnGameOver();
  co_yield Engine::WaitForSeconds{1.5f};
  CoreSceneMusic::Stop();
  // Looked up after the wait, because a pointer fetched earlier could have gone stale while the
  // coroutine was suspended.
  AttackManager* a = attackManager.get();
  if (result == EWinCondition::FAILURE) {
    Match3Audio::PlayPlayerDeath();
    if (a) a->PlayDeathAnimation();
    Match3Audio::PlayGameFailStinger();
  } else {
    Match3Audio::PlayGameSuccessStinger();
    if (a) a->PlayCelebrateAnimation();
  }
  // Leaves time for the animation and stinger before GameOver moves on.
  co_yield Engine::WaitForSeconds{3.0f};
  DBG_LOG(std::string("#Match3# level ") + std::to_string(currentLevel + 1) +
          (result == EWinCondition::SUCCESS ? " won with " + std::to_string(earnedGems) + " gems" : " lost"));
  GameOver(result);
}

void Match3GameManager::Failure() {
  MiniGames::MiniGameBase<Match3GameManager, Match3Data>::Failure();
  if (gloamMode) {
    if (Match3UIManager* ui = uiManager.get()) ui->ShowCustomRetryScreen();
  } else {
    MiniGamePopupUIManager::PopupAlertChoiceRetryMenu(std::nullopt, std::nullopt, std::nullopt);
  }
}

// An ordinary win pays out the gems and shows the same sum in the popup. In `gloamMode` a prize
// replaces both, and the game is left once the gift window closes.
void Match3GameManager::Success() {
  MiniGames::MiniGameBase<Match3GameManager, Match3Data>::Success();
  if (!gloamMode) {
    GiveGems(earnedGems);
    MiniGamePopupUIManager::PopupResultSimplePVP(earnedGems, std::nullopt, LocalizationChartData::Get("2553"));
    return;
  }
  // The argument is evaluated first, so the win is counted and any random prize is given before
  // the wait for the window begins.
  StartCoroutine(WaitForGiftPopup(EventWinPrize()));
}

// Counts the win and hands out a random prize, except on the win that reaches the trophy. The
// return value tells whether the prize was rare, not whether one was given.
bool Match3GameManager::EventWinPrize() {
  MiniGameUserData::DarivErudiz::IncrementWinCountForTrophy();
  const std::shared_ptr<RewardDef> reward = RewardChartData::GetDefWithDefID(kMatch3TrophyReward, false);
  const int32_t trophyAt = reward ? reward->TriggerValue : 5;
  // The stored count has just gone up but the member still holds the value from SetupGame, hence
  // the + 1. With a trigger of 5 and a member value of 4, this win is the fifth and gets no random
  // prize.
  if (_currentWinCountForTrophy + 1 == trophyAt) return false;
  bool rare = false;
  if (const std::shared_ptr<CalendarDef> calendar = CalendarChartData::GetDefWithDefID(kMatch3EventCalendar, false);
      calendar && calendar->IsAvailable()) {
    const Match3Data* tuning = data();
    // Rolled only while the calendar event is available; otherwise the prize is common unless the
    // tester rule below applies. Without tuning data the chance is 0.2.
    rare = Engine::Random::value() <= (tuning ? tuning->halloweenDayPrizeChance : 0.2f);
  }
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  // The named user gets the rare prize whatever the roll or calendar said. An unset name is
  // excluded, so it cannot match a user whose name is empty.
  if (!prizeTester.empty() && me && me->GetUserName() == prizeTester) rare = true;
  GiveRandomPrize(rare ? 1 : 0);
  return rare;
}

// Polls once per frame for the gift window, then follows it until it opens or disappears. If none
// turns up within about 10 seconds of game time, the game is left anyway, so the player is not
// stuck.
Engine::Routine Match3GameManager::WaitForGiftPopup(bool rare) {
  float waited = 0;
  KVRTWindow* window = nullptr;
  while (!(window = KVRTWindowManager::GetWindow(kMatch3GiftWindow))) {
    waited += Engine::Time::deltaTime();
    if (waited > 10) {
      DBG_LOG("#Match3# no gift popup within 10 s: leaving");
      StartCoroutine(LeaveGameAfterGiftUI());
      co_return;
    }
    co_yield nullptr;
  }
  // The window may be destroyed between frames, so the loop below tests this reference instead of
  // the raw pointer.
  const Engine::Ref<KVRTWindow> gift(window);
  // Subscribed before waiting for the window to open, so that a close during the opening is
  // noticed too.
  window->OnCloseEvent.Add(this, &Match3GameManager::OnGiftPopupClosed);
  while (gift.get() && !gift->IsOpenOrOpening()) co_yield nullptr;
  DBG_LOG(std::string("#Match3# gift popup theme ") + (rare ? "Zevezoz Izararud Rare" : "Zevezoz Izararud"));
}

void Match3GameManager::OnGiftPopupClosed(KVRTWindow* window) {
  // Unsubscribes first, so a window that is shown and closed again cannot start a second exit.
  if (window) window->OnCloseEvent.Remove(this, &Match3GameManager::OnGiftPopupClosed);
  StartCoroutine(LeaveGameAfterGiftUI());
}

Engine::Routine Match3GameManager::LeaveGameAfterGiftUI() {
  co_yield Engine::WaitForSeconds{0.5f};
  ExitGame();
}

// --- popup buttons ---

Engine::MemberTable Match3UIActions::MakeMemberTable() {
  return Engine::MemberTableBuilder<Match3UIActions>("MiniGames.Match3.Match3UIActions").Build();
}
KVRT_BUNDLE_COMPONENT(Match3UIActions);

// After a simple result popup the player picks the next level; from the other popup types this
// button starts a new random level. The pause is lifted first, before either path sets up its
// screens.
void Match3UIActions::ButtonGreen(MiniGamePopupType type) {
  Match3GameManager* game = Match3GameManager::instance();
  if (!game) return;
  game->UnPause();
  if (type == MiniGamePopupType::ResultSimplePVP)
    game->GoToLevelSelection();
  else
    game->RestartLevel();
}

// Returns to level selection whatever popup was showing.
void Match3UIActions::ButtonBlue(MiniGamePopupType) {
  if (Match3GameManager* game = Match3GameManager::instance()) {
    game->UnPause();
    game->GoToLevelSelection();
  }
}

// Leaves the minigame altogether, after lifting the pause.
void Match3UIActions::ButtonX(MiniGamePopupType) {
  if (Match3GameManager* game = Match3GameManager::instance()) {
    game->UnPause();
    game->ExitGame();
  }
}

// Closing a popup only resumes the game; moving to another screen is left to the buttons.
void Match3UIActions::PopupClosed() {
  if (Match3GameManager* game = Match3GameManager::instance()) game->UnPause();
}

}  // namespace MiniGames::Match3
