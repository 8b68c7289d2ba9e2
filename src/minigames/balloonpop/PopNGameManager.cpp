/*
 * Runs a two-player balloon duel as an exchange with the server. `PlayGame` sends "init"; the
 * reply fills both player records and opens the instructions, whose closing sends "ready"; "start"
 * brings the seed, and after a short delay the round becomes active. Taps report pops, while
 * scores change on the server's messages. When the clock runs out "gameover" is sent, and the
 * reply, or the opponent's leaving, leads to `HandleEndGame`, which settles result and gems.
 * `_gameState` gates these steps: waiting, active, ending, ended.
 */
#include "minigames/balloonpop/PopNGameManager.h"

#include "core/logging/Dbg.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "minigames/balloonpop/BalloonManager.h"
#include "minigames/balloonpop/PopNUIManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/MinigameXtHandler.h"
#include "util/InvariantNumber.h"

namespace MiniGames::PopN {

namespace {

constexpr float kPopNBeginDelay = 1.5f;
constexpr float kPopNEndDelay = 1.25f;
constexpr float kPopNTieDelay = 0.5f;
constexpr float kPopNLeaveDelay = 0.5f;
constexpr float kPopNQuickWinSeconds = 15.0f;
// Stored in the instructions timer once "ready" is sent; being negative, it also keeps `MUpdate`
// from counting down.
constexpr float kPopNHowToPlayClosed = -1.0f;

// Elements `first` to `last` of a reply as numbers; none (logged) when one is missing or no number.
bool PopNNumbers(const ::MiniGameBase::Fields& list, size_t first, size_t last, std::vector<int32_t>& out) {
  // Cleared on each call, so a second call with the same vector replaces the first result. A
  // failed call can leave a partial list, so callers return on false.
  out.clear();
  for (size_t i = first; i <= last; ++i) {
    int32_t value = 0;
    if (i >= list.size() || !Invariant::TryParseInt32(list[i], value)) {
      Dbg::LogError("PopNGameManager dropped a malformed \"" + (list.size() > 2 ? list[2] : std::string()) +
                    "\" message");
      return false;
    }
    out.push_back(value);
  }
  return true;
}

}  // namespace

Engine::MemberTable PopNData::MakeMemberTable() { return Engine::MemberTableBuilder<PopNData>("PopNData").Build(); }

Engine::MemberTable PopNGameManager::Player::MakeMemberTable() {
  using P = PopNGameManager::Player;
  return Engine::MemberTableBuilder<P>("MiniGames.PopN.PopNGameManager+Player")
      .Field("position", &P::position)
      .Field("winnerFX", &P::winnerFX)
      .Build();
}

Engine::MemberTable PopNGameManager::MakeMemberTable() {
  using C = PopNGameManager;
  return Engine::MemberTableBuilder<C>("MiniGames.PopN.PopNGameManager")
      .Base<::MiniGameBase>()
      .Field("uiManager", &C::uiManager)
      .Field("balloons", &C::balloons)
      .Field("gameCamera", &C::gameCamera)
      .Field("player1", &C::player1)
      .Field("player2", &C::player2)
      .Field("autoStartTime", &C::autoStartTime)
      .Field("gameRoundTime", &C::gameRoundTime)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PopNGameManager);

Engine::MemberTable PopNUIManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<PopNUIManager>("MiniGames.PopN.PopNUIManager").Build();
}
KVRT_BUNDLE_COMPONENT(PopNUIManager);

std::vector<::MiniGameBase::MessageMethod> PopNGameManager::MinigameMessageMethods() {
  return {{"OnInit", {{"init"}}, [this](const Fields& list) { OnInit(list); }},
          {"OnStart", {{"start"}}, [this](const Fields& list) { OnStart(list); }},
          {"OnScore", {{"score"}}, [this](const Fields& list) { OnScore(list); }},
          {"OnGameOver", {{"gameover"}}, [this](const Fields& list) { OnGameOver(list); }}};
}

void PopNGameManager::MStart() {
  PVPGameBase::MStart();
  _gameState = GameState::GameState_WaitForStart;
}

void PopNGameManager::StartGame() {
  PVPGameBase::StartGame();
  Init(false);
}

// A rematch keeps the player records and puts away the winner effects and end poses; a first game
// clears the records, which `OnInit` fills later, and starts `PlayGame`.
void PopNGameManager::Init(bool rematch) {
  _gameTime = 0;
  SetExitGameIfFocusChange(true);
  _roundTimer = 0;
  _networkPoppedIDs.clear();
  if (rematch) {
    for (Player* side : {&player1, &player2})
      if (Engine::GameObject* fx = side->winnerFX.get()) fx->SetActive(false);
    SetAvatarAnimation(0, "Movement", false);
    SetAvatarAnimation(1, "Movement", false);
  } else {
    _playerData[0] = {};
    _playerData[1] = {};
  }
  _playerData[0].score = _playerData[1].score = 0;
  if (PopNUIManager* ui = uiManager.get()) {
    ui->SetScoreP1(0);
    ui->SetScoreP2(0);
    ui->ShowCloseButton(true);
    ui->Play("music");
  }
  if (!rematch) StartCoroutine(PlayGame());
}

Engine::Routine PopNGameManager::PlayGame() {
  _gameFinished = false;
  MinigameXtHandler::SendMessage(miniGameID, {"init"});
  _gameTime = 0;
  // The countdown starts with the request and not when the panel opens. A start time of 0 would
  // leave it off, as `MUpdate` counts down positive values only.
  _autoCloseHowToPlayTimer = autoStartTime;
  while (!_gameFinished) {
    if (_gameState == GameState::GameState_RoundActive && _roundTimer >= 0) {
      _roundTimer -= Engine::Time::deltaTime();
      if (PopNUIManager* ui = uiManager.get()) ui->UpdateClock(_roundTimer);
      // The test is below zero, so 0.01 s left and a 0.02 s frame end the round at −0.01. The
      // change of state keeps this block from running again.
      if (_roundTimer < 0) {
        _gameState = GameState::GameState_RoundEnding;
        if (BalloonManager* spawner = balloons.get()) spawner->StopBalloons();
        MinigameXtHandler::SendMessage(miniGameID, {"gameover"});
        // With the opponent gone the local player wins here without waiting for the server; a
        // later "gameover" reply finds the game ended and is ignored.
        if (OpponentQuit()) HandleEndGame(_myPlayerIndex, kPopNEndDelay);
      }
    }
    co_yield nullptr;
  }
}

void PopNGameManager::MUpdate() {
  PVPGameBase::MUpdate();
  if (_autoCloseHowToPlayTimer > 0) {
    _autoCloseHowToPlayTimer -= Engine::Time::deltaTime();
    if (_autoCloseHowToPlayTimer <= 0) {
      // Without a UI the close step is called directly, so "ready" still goes out.
      if (PopNUIManager* ui = uiManager.get())
        ui->BtnClicked_CloseHowToPlay();
      else
        OnHowToPlayClosed();
    }
  }
  TapBalloon();
}

void PopNGameManager::TapBalloon() {
  const Engine::Camera* camera = gameCamera.get();
  if (!camera || !Engine::Input::GetMouseButtonDown(0)) return;
  Engine::RaycastHit hit;
  // One hit is reported per press, so a press pops at most one balloon; whether the round allows
  // it is left to `OnBalloonPopped`.
  if (!Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::mousePosition()), hit) || !hit.collider) return;
  Engine::GameObject* hitObject = hit.collider->gameObject();
  if (BalloonMover* balloon = hitObject ? hitObject->GetComponentInParent<BalloonMover>() : nullptr)
    balloon->PopBalloon(PoppedType::LocalPlayer);
}

void PopNGameManager::OnHowToPlayClosed() {
  if (_autoCloseHowToPlayTimer == kPopNHowToPlayClosed) return;  // "ready" went out already
  MinigameXtHandler::SendMessage(miniGameID, {"ready"});
  _autoCloseHowToPlayTimer = kPopNHowToPlayClosed;
  if (PopNUIManager* ui = uiManager.get()) ui->ShowWaitingPanel(true);
}

void PopNGameManager::OnInit(const Fields& list) {
  std::vector<int32_t> ids;
  std::vector<int32_t> invIds;
  // Slot 0 uses elements 3 to 5 and slot 1 elements 6 to 8. The names at 4 and 7 need no number
  // check, and the check of 8 proves that they exist.
  if (!PopNNumbers(list, 3, 3, ids) || !PopNNumbers(list, 5, 6, invIds) || !PopNNumbers(list, 8, 8, invIds)) return;
  for (int slot = 0; slot < 2; ++slot) {
    PopNPlayerData& p = _playerData[slot];
    p.playerId = Invariant::ParseInt32(list[3 + 3 * static_cast<size_t>(slot)]);
    p.playerName = list[4 + 3 * static_cast<size_t>(slot)];
    p.playerAvatarInvId = Invariant::ParseInt32(list[5 + 3 * static_cast<size_t>(slot)]);
  }
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  _myPlayerIndex = me && _playerData[0].playerId == me->sfsUserId() ? 0 : 1;
  _otherPlayerIndex = 1 - _myPlayerIndex;
  PopNPlayerData& mine = _playerData[_myPlayerIndex];
  PopNPlayerData& theirs = _playerData[_otherPlayerIndex];
  mine.displayName = UserInfo::GetUserName(me.get(), true);
  const std::shared_ptr<UserInfo> opponent = UserInfo::GetByUserName(theirs.playerName);
  theirs.displayName = opponent ? opponent->GetUserName(true) : std::string();
  if (PopNUIManager* ui = uiManager.get()) {
    ui->SetColours(_myPlayerIndex == 0);
    ui->OpenHowToPlay();
    ui->SetNames(mine.displayName, theirs.displayName);
  }
  // The local player comes first whatever the slot, so avatar 0 and `player1` mean this player and
  // not server slot 0. `HandleEndGame` relies on this order.
  std::vector<MiniGameAvatarInfo> avatars(2);
  avatars[0] = {mine.playerName, mine.displayName, mine.playerAvatarInvId, player1.position, nullptr, "22115", true};
  avatars[1] = {theirs.playerName, theirs.displayName, theirs.playerAvatarInvId, player2.position, nullptr, "22115",
                true};
  SetUpAvatars(avatars);
}

void PopNGameManager::OnStart(const Fields& list) {
  std::vector<int32_t> seed;
  if (!PopNNumbers(list, 3, 3, seed)) return;
  // The tables have to be seeded before `BeginGame` starts the balloons; a malformed seed starts
  // no round.
  if (BalloonManager* spawner = balloons.get()) spawner->SetSeed(seed[0]);
  StartCoroutine(BeginGame());
}

Engine::Routine PopNGameManager::BeginGame() {
  _myWinCondition = EWinCondition::NOT_AVAILABLE;
  if (PopNUIManager* ui = uiManager.get()) {
    ui->ShowWaitingPanel(false);
    ui->ShowReadyText();
  }
  co_yield Engine::WaitForSeconds{kPopNBeginDelay};
  // Has to precede `StartBalloons`, because a balloon that finds no active round removes itself.
  // Until here the clock stands still and pops are refused.
  _gameState = GameState::GameState_RoundActive;
  _roundTimer = static_cast<float>(gameRoundTime);
  DBG_LOG("#BalloonPop# round of " + Invariant::ToString(gameRoundTime) + " s started");
  if (BalloonManager* spawner = balloons.get()) spawner->StartBalloons();
}

// The result says whether the round is active, not whether points were scored. A local pop of
// own-colour balloon 12 with `scoreValue` 5 sends "score", "1", "5", "12"; the displayed scores
// wait for the server's answer in `OnScore`.
bool PopNGameManager::OnBalloonPopped(BalloonType type, PoppedType popped, int32_t balloonId) {
  if (_gameState != GameState::GameState_RoundActive) return false;
  const BalloonManager* spawner = balloons.get();
  const BalloonInfo info = spawner ? spawner->balloonInfo : BalloonInfo{};
  std::string kind;
  int32_t points = 0;
  if (type == GetMyBalloonType()) {
    kind = "1";
    points = info.scoreValue;
  } else if (type == BalloonType::Yellow || type == BalloonType::Purple) {
    kind = "2";
    points = info.scoreValue;
  } else if (type == BalloonType::Positive) {
    kind = "3";
    points = info.scoreValueBonus;
  } else if (type == BalloonType::Negative) {
    kind = "-1";
    points = info.scoreValueBad;
  } else {
    return true;
  }
  if (popped == PoppedType::LocalPlayer) {
    DBG_LOG("#BalloonPop# popped balloon " + Invariant::ToString(balloonId) + " of kind " + kind);
    MinigameXtHandler::SendMessage(miniGameID,
                                   {"score", kind, Invariant::ToString(points), Invariant::ToString(balloonId)});
  }
  return true;
}

void PopNGameManager::OnScore(const Fields& list) {
  std::vector<int32_t> n;
  int32_t popped = -1;
  // A closing "null" marks the short form: own score at 4, popped id at 5, and the opponent's
  // score stays as it was.
  if (!list.empty() && list.back() == "null") {
    if (!PopNNumbers(list, 4, 5, n)) return;
    _playerData[_myPlayerIndex].score = n[0];
    popped = n[1];
  } else {
    // The second call overwrites `n`, so `n[0]` is element 6 and `n[1]` element 7, and elements 3
    // and 4 are parsed again below. Element 4 is the sender's score and 6 the other player's: 30
    // and 20 sent by the opponent give this player 20 and the opponent 30.
    if (!PopNNumbers(list, 3, 4, n) || !PopNNumbers(list, 6, 7, n)) return;
    const int32_t sender = Invariant::ParseInt32(list[3]);
    const int32_t first = Invariant::ParseInt32(list[4]);
    const bool mine = sender == _playerData[_myPlayerIndex].playerId;
    _playerData[_myPlayerIndex].score = mine ? first : n[0];
    _playerData[_otherPlayerIndex].score = mine ? n[0] : first;
    popped = n[1];
  }
  ShowScores();
  if (popped >= 0) _networkPoppedIDs.insert(popped);
}

void PopNGameManager::ShowScores() {
  if (PopNUIManager* ui = uiManager.get()) {
    ui->SetScoreP1(_playerData[_myPlayerIndex].score);
    ui->SetScoreP2(_playerData[_otherPlayerIndex].score);
  }
}

// Answers true once per stored id, because the id is erased in the same step.
bool PopNGameManager::NetworkPopped(int32_t balloonId) { return _networkPoppedIDs.erase(balloonId) > 0; }

void PopNGameManager::OnGameOver(const Fields& list) {
  std::vector<int32_t> winner;
  if (!PopNNumbers(list, 3, 3, winner)) return;
  HandleEndGame(winner[0], kPopNEndDelay);
}

// Takes a slot number, or 2 for a tie; a value that is neither 2 nor the own slot counts as a
// loss. The state check lets the end run once, so a leave and a late server reply cannot pay gems
// twice.
void PopNGameManager::HandleEndGame(int32_t winner, float delay) {
  if (_gameState == GameState::GameState_GameEnded) return;
  PopNUIManager* ui = uiManager.get();
  if (ui) ui->Play("gameOverMusic");
  if (BalloonManager* spawner = balloons.get()) spawner->StopBalloons();
  if (ui) ui->ShowCloseButton(false);
  _gameState = GameState::GameState_GameEnded;
  const int32_t tieGems = MiniGameBalanceChartData::GetIntWithDefID("34152", 0);
  const int32_t winGems = MiniGameBalanceChartData::GetIntWithDefID("34153", 0);
  const int32_t lossGems = MiniGameBalanceChartData::GetIntWithDefID("34157", 0);
  _myWinCondition = EWinCondition::FAILURE;
  int32_t gems = 0;
  if (winner == 2) {
    for (Player* side : {&player1, &player2})
      if (Engine::GameObject* fx = side->winnerFX.get()) fx->SetActive(true);
    SetAvatarAnimation(0, "PVP_Celebrate", true);
    SetAvatarAnimation(1, "PVP_Celebrate", true);
    _myWinCondition = EWinCondition::TIE;
    // Replaces the caller's delay, so a tie shows its results after 0.5 s.
    delay = kPopNTieDelay;
    gems = tieGems;
  } else {
    const bool won = winner == _myPlayerIndex;
    if (Engine::GameObject* fx = (won ? player1 : player2).winnerFX.get()) fx->SetActive(true);
    SetAvatarAnimation(won ? 0 : 1, "PVP_Celebrate", true);
    SetAvatarAnimation(won ? 1 : 0, "PVP_Fail", true);
    if (won) {
      _myWinCondition = EWinCondition::SUCCESS;
      // A win at 15 s or sooner pays `tieGems`; one at 15.1 s pays `winGems`.
      gems = GameTime() > kPopNQuickWinSeconds ? winGems : tieGems;
    } else {
      gems = lossGems;
    }
  }
  StartCoroutine(HandleEndGamePopup(delay, gems));
  if (gems != 0) GiveGems(gems);
}

// The UI learns of the end before the delay, with a tie passed as no failure, and shows the
// results after it. `_myWinCondition` is read here, so it has to be set before this starts.
// Without a UI the game exits directly.
Engine::Routine PopNGameManager::HandleEndGamePopup(float delay, int32_t gems) {
  if (PopNUIManager* ui = uiManager.get()) ui->HandleEndGame(_myWinCondition != EWinCondition::FAILURE);
  co_yield Engine::WaitForSeconds{delay};
  GameOver(_myWinCondition);
  DBG_LOG("#BalloonPop# results: scores " + Invariant::ToString(_playerData[0].score) + " and " +
          Invariant::ToString(_playerData[1].score) + ", " + Invariant::ToString(gems) + " gems");
  if (PopNUIManager* ui = uiManager.get())
    ui->ShowResults(gems, _playerData[_myPlayerIndex].score);
  else
    ExitGame();
}

// While the round is active nothing is settled here: play goes on, and `PlayGame` checks for a
// missing opponent when the clock runs out.
void PopNGameManager::HandleLeaveMessage(const Fields& list) {
  PVPGameBase::HandleLeaveMessage(list);
  OnOpponentLeave();
  if (_gameState == GameState::GameState_WaitForStart) {
    // Ends `PlayGame` and a pending `BeginGame`, so no round starts during the leave delay. It has
    // to come before `LeaveGame` is started, which it would otherwise stop too.
    StopAllCoroutines();
    StartCoroutine(LeaveGame());
  } else if (_gameState == GameState::GameState_RoundEnding) {
    HandleEndGame(_myPlayerIndex, kPopNEndDelay);
  }
}

Engine::Routine PopNGameManager::LeaveGame() {
  co_yield Engine::WaitForSeconds{kPopNLeaveDelay};
  ExitGame();
}

void PopNGameManager::ExitGame() {
  // Lets the `PlayGame` loop end at its next check.
  _gameFinished = true;
  PVPGameBase::ExitGame();
}

}  // namespace MiniGames::PopN
