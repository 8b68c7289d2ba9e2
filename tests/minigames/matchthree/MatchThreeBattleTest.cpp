// The match-three battle around the board: combo levels and damage, the power meter's mega attack,
// the top combo's gems, hearts and health, the phantoms' shares of the damage, deaths, charges and
// attacks, the lost and won endings, the camera fit, the level look-ups and the random retry, on a
// recording game-server connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/LocalizationDef.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/matchthree/AttackManager.h"
#include "minigames/matchthree/BoardTile.h"
#include "minigames/matchthree/GameBoard.h"
#include "minigames/matchthree/Match3Audio.h"
#include "minigames/matchthree/Match3GameManager.h"
#include "minigames/matchthree/Match3UIManager.h"
#include "minigames/matchthree/WaveManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/framework/WindowTestHost.h"

namespace MiniGames::Match3 {
namespace {

using Lines = std::vector<std::string>;

// Sets just the four fields the tests vary and leaves the rest of the record at its defaults; a
// test that wants a drawn starting charge switches useRandomRange on afterwards.
PhantomInfo Phantom(float health, float damage, int turnsToAttack, int startingTurnCount) {
  PhantomInfo p;
  p.health = health;
  p.attackDamageBase = damage;
  p.turnsToAttack = turnsToAttack;
  p.startingTurnCount = startingTurnCount;
  return p;
}

// The pointers to the game and its parts stay null until a test calls MakeGame, so a test that
// reads them has to build the game first, even when it needs no level and passes an empty list.
class MatchThreeBattleTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    net_.Start();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    texts_ = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"26669", "Phantom"}, {"27082", "Level {0}"}, {"2553", "Continue"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts_->CacheDef(def);
    }
    // A fixed seed repeats the same draws on each run, so the checks that sixty starting charges
    // or thirty retries reach all possible values do not depend on luck.
    Engine::Random::InitState(11);
  }
  // The time scale and the signed-in user are static and outlive the fixture. Putting them back
  // here keeps one test's battle from changing the speed or the user of the next.
  void TearDown() override {
    Engine::Time::SetTimeScale(1);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    loading_->DeinitInternal();
    net_.Stop();
  }
  static Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* c = Engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    return c;
  }
  // The game with its parts; `levels` become its level list on one full board layout of reds.
  Match3GameManager* MakeGame(std::vector<LevelInfo> levels) {
    Engine::GameObject* root = Engine::GameObject::Create("Match3");
    // The root stays inactive while the parts are created and linked, and SetActive(true) below
    // brings the whole tree up at once. Activating it earlier would let components wake with their
    // references still null.
    root->SetActive(false);
    game_ = root->AddComponent<Match3GameManager>();
    audio_ = Child("Audio", root)->AddComponent<Match3Audio>();
    ui_ = Child("UI", root)->AddComponent<Match3UIManager>();
    game_->uiManager = ui_;
    game_->gameBoard = Child("Board", root)->AddComponent<GameBoard>();
    game_->gameBoard->scriptedPointer = true;
    // The limit lies far beyond the time the tests run, so no hint mixes into the recorded calls
    // and sounds.
    game_->gameBoard->hintTime = 1000;
    game_->chainer = Child("Chainer", root)->AddComponent<Chainer>();
    attack_ = Child("Attacks", root)->AddComponent<AttackManager>();
    // Damage is tiles × 10 × the combo's factor. Six tiles reach the second threshold and give 6 ×
    // 10 × 1.5 = 90; two tiles stay below the first one and count with a factor of 1, giving 20.
    attack_->baseDamagePerTile = 10;
    attack_->comboValues = {{3, 1.0f}, {6, 1.5f}, {9, 2.0f}};
    game_->attackManager = attack_;
    waves_ = Child("Waves", root)->AddComponent<WaveManager>();
    Engine::GameObject* phantom = Engine::GameObject::CreateTemplate("Phantom");
    phantom->AddComponent<EnemyPhantom>();
    // With a single template, the phantoms of a wave differ only by their PhantomInfo.
    waves_->phantomTemplates.emplace_back(phantom);
    game_->waveManager = waves_;
    auto* levelManager = Child("Levels", root)->AddComponent<Match3LevelManager>();
    // This is the only layout, so 0 is the only valid layout index; the test of unknown layouts
    // relies on that when it asks for 7.
    levelManager->boardLayouts = {{"reds", "11111111\n11111111\n11111111\n11111111\n11111111\n11111111\n11111111\n11111111"}};
    levelManager->levels = std::move(levels);
    game_->levelManager = levelManager;
    root->SetActive(true);
    t.Frames(1);
    return game_;
  }
  // Each inner list is one wave and each record in it one phantom. The lists come by value so that
  // they can be moved into the level, and the layout index keeps its default.
  static LevelInfo Level(std::vector<std::vector<PhantomInfo>> waves) {
    LevelInfo level;
    for (auto& w : waves) level.waves.push_back(WaveInfo{std::move(w)});
    return level;
  }
  // Collects `n` board tiles of the kind into the attack.
  void Collect(int n, BoardTileType kind = BoardTileType::RedMushroom) {
    for (int i = 0; i < n; ++i) {
      // The tiles are loose objects that do not lie on the board, so a chain of any length can be
      // counted without drawing it through neighbouring cells.
      BoardTile* tile = Engine::GameObject::Create("Tile")->AddComponent<BoardTile>();
      tile->SetTileType(kind);
      attack_->AddTileToAttack(tile);
    }
  }
  // Whole lines are compared, so \"ShowHealthFlashUp -20\" and the same line with \" sound\" at
  // its end count as different calls.
  size_t UiCount(const std::string& line) const { return static_cast<size_t>(std::count(ui_->calls.begin(), ui_->calls.end(), line)); }
  size_t Played(const std::string& event) const {
    return static_cast<size_t>(std::count(audio_->played.begin(), audio_->played.end(), event));
  }
  // Turns seconds into 60 frames each and cuts off a fraction: 1.6 gives 96 frames.
  void Seconds(float s) { t.Frames(static_cast<int>(s * 60)); }

  uitest::RecordingNetwork net_;
  LoadingManager* loading_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  Match3GameManager* game_ = nullptr;
  Match3UIManager* ui_ = nullptr;
  Match3Audio* audio_ = nullptr;
  AttackManager* attack_ = nullptr;
  WaveManager* waves_ = nullptr;
};

TEST_F(MatchThreeBattleTest, ComboLevelsPickTheAttackAndItsDamage) {
  MakeGame({Level({{Phantom(1000, 10, 5, 0)}})});
  game_->GoToLevel(0);
  struct Case {
    int tiles;
    int level;
    PlayerAttackType type;
    float damage;
  };
  // The rows sit on and beside the thresholds 3, 6 and 9. Five tiles still use the first level's
  // factor, 5 × 10 × 1.0 = 50, while nine reach the top one, 9 × 10 × 2.0 = 180, where the attack
  // also turns Super.
  for (const Case& c : std::vector<Case>{{2, 0, PlayerAttackType::Basic, 20},
                                         {3, 1, PlayerAttackType::Basic, 30},
                                         {5, 1, PlayerAttackType::Basic, 50},
                                         {6, 2, PlayerAttackType::Basic, 90},
                                         {9, 3, PlayerAttackType::Super, 180}}) {
    EXPECT_EQ(attack_->GetComboLevel(c.tiles), c.level) << c.tiles;
    EXPECT_EQ(attack_->GetPlayerAttackTypeFromComboLevel(c.tiles), c.type) << c.tiles;
    EXPECT_FLOAT_EQ(attack_->CalculateDamage(c.tiles), c.damage) << c.tiles;
  }
  // Powered up, every attack is mega: ×4, at least 100.
  game_->powerUpAmount = 1;
  // The meter needs just one step here, so this single call fills it.
  game_->OnPlayerPowerUp(1);
  ASSERT_TRUE(game_->PlayerPoweredUp());
  EXPECT_EQ(attack_->GetPlayerAttackTypeFromComboLevel(3), PlayerAttackType::Mega);
  // Three tiles carry the factor 1.0, so 3 × 10 × 4 = 120 lies above the minimum and is kept.
  EXPECT_FLOAT_EQ(attack_->CalculateDamage(3), 120);
  attack_->baseDamagePerTile = 5;
  // 3 × 5 × 4 is only 60, so the minimum of 100 takes its place.
  EXPECT_FLOAT_EQ(attack_->CalculateDamage(3), 100);
}

TEST_F(MatchThreeBattleTest, TopComboPaysTwentyFiveGemsOncePerChainAndTheMeterFillsWithItsColour) {
  MakeGame({Level({{Phantom(1000, 10, 5, 0)}})});
  game_->GoToLevel(0);
  // Five tiles of the meter's colour fill it. The twelve red ones collected first must leave it
  // alone, or the sound counts at the end would differ.
  game_->powerUpAmount = 5;
  game_->SetPowerUpMeterType(BoardTileType::GreenLeaf);
  // Eight tiles stop one short of the top threshold of nine, so nothing may be paid yet.
  Collect(8);
  EXPECT_EQ(game_->earnedGems, 0);
  Collect(1);
  EXPECT_EQ(game_->earnedGems, 25) << "the ninth tile reaches the top level";
  Collect(3);
  EXPECT_EQ(game_->earnedGems, 25) << "once per chain";
  Collect(5, BoardTileType::GreenLeaf);
  EXPECT_TRUE(game_->PlayerPoweredUp());
  // Of the five leaves the first four play the step sound, and the fifth, which fills the meter,
  // plays the full sound instead.
  EXPECT_EQ(Played("PlayPlayerPoweredUp"), 4u);
  EXPECT_EQ(Played("PlayPlayerPowerUpFull"), 1u);
  EXPECT_EQ(UiCount("ShowGemFlashup +25"), 1u);
}

TEST_F(MatchThreeBattleTest, HeartHealsUpToFullHealthAndOnlyOneHeartAtATime) {
  MakeGame({Level({{Phantom(1000, 30, 1, 0)}})});
  game_->GoToLevel(0);
  // Damage is only gathered here; ShowPlayerAttacked then takes it off in one step, 200 - 30 =
  // 170.
  game_->PlayerAccumulateDamage(30);
  game_->ShowPlayerAttacked();
  EXPECT_FLOAT_EQ(game_->PlayerHealth(), 170);
  game_->OnHeartCollected();
  EXPECT_FLOAT_EQ(game_->PlayerHealth(), 200) << "170 + 100 stops at 200";
  EXPECT_EQ(UiCount("ShowHealthFlashUp +100"), 1u) << "the flash-up still says +100, without sound";
  // The UI gets health as a share of the maximum. 200 of 200 reads 1.00, while the 170 after the
  // attack would read 0.85 and is not counted here.
  EXPECT_EQ(UiCount("SetPlayerHealth 1.00"), 2u);

  auto heart = [] {
    BoardTile* tile = Engine::GameObject::Create("Heart")->AddComponent<BoardTile>();
    tile->SetTileType(BoardTileType::PinkHeart);
    return tile;
  };
  attack_->AddHeartTile(heart());
  EXPECT_EQ(t.log().Count("Game not setup for mulitple hearts at a time!"), 0u);
  BoardTile* second = heart();
  // The second heart is reported in the log and still stored, so the warning does not mean that
  // the tile was refused.
  attack_->AddHeartTile(second);
  EXPECT_EQ(t.log().Count("Game not setup for mulitple hearts at a time!"), 1u);
  EXPECT_EQ(attack_->heartTile, second) << "the new one replaces it";
  BoardTile* red = Engine::GameObject::Create("Red")->AddComponent<BoardTile>();
  // The slot is emptied first, so finding null afterwards shows that the red tile was refused;
  // with the old heart in place the check could not tell.
  attack_->heartTile = nullptr;
  attack_->AddHeartTile(red);
  EXPECT_EQ(t.log().Count("Adding not heart tile for health!"), 1u);
  EXPECT_EQ(attack_->heartTile, nullptr);
}

TEST_F(MatchThreeBattleTest, DamageIsSharedEvenlyAndTheDeadLeaveLastToFirstWithFiftyGemsEach) {
  MakeGame({Level({{Phantom(15, 10, 5, 0), Phantom(30, 10, 5, 0), Phantom(20, 10, 5, 0), Phantom(50, 10, 5, 0)}})});
  game_->GoToLevel(0);
  ASSERT_EQ(waves_->activePhantoms().size(), 4u);
  // A copy of the list, because the manager's own one shrinks when the dead leave. The survivors
  // are later compared with these pointers.
  std::vector<EnemyPhantom*> wave = waves_->activePhantoms();
  // 80 split over four phantoms is 20 each: 15 falls to -5, 30 to 10, 20 to 0 and 50 to 30. A
  // phantom at exactly 0 counts as dead, so the first and the third leave.
  waves_->AttackWave(80, PlayerAttackType::Basic);
  t.Frames(1);
  EXPECT_FLOAT_EQ(wave[0]->health, -5) << "health may go below 0";
  EXPECT_FLOAT_EQ(wave[1]->health, 10);
  EXPECT_FLOAT_EQ(wave[2]->health, 0);
  EXPECT_FLOAT_EQ(wave[3]->health, 30);
  EXPECT_EQ(UiCount("ShowHealthFlashUp -20 sound"), 4u);
  EXPECT_EQ(waves_->activePhantoms().size(), 4u) << "the dead stay for 1.5 s";
  Seconds(1.6f);
  ASSERT_EQ(waves_->activePhantoms().size(), 2u);
  // The survivors close up and keep their order: the former second and fourth phantoms now stand
  // at 0 and 1.
  EXPECT_EQ(waves_->activePhantoms()[0], wave[1]);
  EXPECT_EQ(waves_->activePhantoms()[1], wave[3]);
  // Two deaths at 50 gems each.
  EXPECT_EQ(game_->earnedGems, 100);
  EXPECT_EQ(Played("PlayPhantomDeath"), 2u);
}

TEST_F(MatchThreeBattleTest, PhantomStartsOneAboveItsRecordAndAttacksInTheSecondTurn) {
  MakeGame({Level({{Phantom(1000, 40, 3, 0)}})});
  game_->GoToLevel(0);
  EnemyPhantom* phantom = waves_->activePhantoms().at(0);
  EXPECT_EQ(phantom->turnCount, 1) << "startingTurnCount + 1";
  // The charge goes from 1 to 2 and stays below the three turns needed, so health is untouched.
  // The second call brings it to 3, the phantom hits for 40 and the charge starts again at 0.
  waves_->DoWaveAttack();
  Seconds(3);
  EXPECT_EQ(phantom->turnCount, 2);
  EXPECT_FLOAT_EQ(game_->PlayerHealth(), 200);
  waves_->DoWaveAttack();
  Seconds(3);
  EXPECT_EQ(phantom->turnCount, 0) << "an attack resets the charge";
  EXPECT_FLOAT_EQ(game_->PlayerHealth(), 160);
  EXPECT_EQ(Played("PlayEnemyPowerUpFill"), 1u);
  EXPECT_EQ(Played("PlayEnemyPowerUpFull"), 1u);
  EXPECT_EQ(Played("PlayPhantomStandardAttack"), 1u);

  PhantomInfo ranged = Phantom(10, 1, 3, 0);
  ranged.useRandomRange = true;
  ranged.startingTurnCountEnd = 3;
  std::set<int> charges;
  // The draw itself runs from startingTurnCount up to but not including startingTurnCountEnd, here
  // 0 to 2. The extra one seen in the phantom's first charge is not part of this result.
  for (int i = 0; i < 60; ++i) charges.insert(WaveManager::StartingCharge(ranged));
  EXPECT_EQ(charges, (std::set<int>{0, 1, 2})) << "the range's end is excluded";
}

TEST_F(MatchThreeBattleTest, TwoAttacksInOneTurnLowerHealthOnceAndTheSecondTurnLoses) {
  game_ = MakeGame({Level({{Phantom(1000, 30, 1, 0), Phantom(1000, 40, 1, 0)}})});
  // The start health has to be set before GoToLevel, which begins the level with it. 130 - 70
  // leaves 60, too little for a second turn of the same size.
  game_->playerStartHealth = 130;
  game_->GoToLevel(0);
  // Both phantoms need one turn and already start at charge 1, so both hit in this turn, for 30 +
  // 40.
  waves_->DoWaveAttack();
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(game_->PlayerHealth(), 60);
  EXPECT_EQ(UiCount("ShowHealthFlashUp -70 sound"), 1u) << "one drop of 70";
  waves_->DoWaveAttack();
  Seconds(3.5f);
  EXPECT_FLOAT_EQ(game_->PlayerHealth(), 0) << "at 60 the next 70 ends the game, shown as 0";
  EXPECT_EQ(UiCount("SetPlayerHealth 0.00"), 1u);
  EXPECT_EQ(game_->gameBoard->gameBoardState, GameBoardState::GameOver);
  // Death sound, fail stinger and the log line come some time after the board has stopped, so
  // further frames must run before they are checked.
  Seconds(5);
  EXPECT_EQ(Played("PlayPlayerDeath"), 1u);
  EXPECT_EQ(Played("PlayGameFailStinger"), 1u);
  // The log counts levels from 1, so index 0 appears as level 1.
  EXPECT_TRUE(t.log().Contains("#Match3# level 1 lost"));
}

TEST_F(MatchThreeBattleTest, KillingTheWaveSkipsThePhantomsTurnAndTheLastWaveWins) {
  // Each phantom starts at charge 6 but needs only 1, so it would hit for 50 in any phantom turn.
  // That makes the unchanged health of 200 a real proof that the turn was skipped.
  MakeGame({Level({{Phantom(10, 50, 1, 5)}, {Phantom(10, 50, 1, 5)}})});
  game_->GoToLevel(0);
  attack_->SetupAttackManager(game_);
  waves_->AttackWave(30, PlayerAttackType::Basic);
  Seconds(2);
  EXPECT_EQ(waves_->currentWaveIndex(), 1) << "the next wave came in";
  EXPECT_EQ(waves_->activePhantoms().size(), 1u);
  EXPECT_EQ(Played("PlayEnemyPowerUpFull"), 0u) << "no phantom turn";
  EXPECT_EQ(attack_->attackState(), AttackManager::AttackState::Idle);
  EXPECT_FLOAT_EQ(game_->PlayerHealth(), 200);
  waves_->AttackWave(30, PlayerAttackType::Super);
  Seconds(7);
  EXPECT_EQ(Played("PlayPhantomSpin"), 1u);
  EXPECT_EQ(Played("PlayGameSuccessStinger"), 1u);
  // One phantom in each of the two waves, 50 gems each, make the 100.
  EXPECT_TRUE(t.log().Contains("#Match3# level 1 won with 100 gems"));
  EXPECT_EQ(game_->TotalGemsGiven(), 100) << "normal mode pays the level's gems through GiveGems";
}

TEST_F(MatchThreeBattleTest, PhantomWithoutIdleStateLogsItsName) {
  MakeGame({});
  Engine::GameObject* templ = Engine::GameObject::CreateTemplate("Phantom");
  auto* phantom = templ->AddComponent<EnemyPhantom>();
  // The animator gets no states, so the look-up of the idle state must fail and write the log
  // line.
  phantom->phantomAnimator = templ->AddComponent<Engine::Animator>();
  Engine::GameObject* made = Engine::GameObject::Instantiate(*templ);
  made->SetName("Spooky");
  // The copy is pointed at its own animator, so the check does not look at the template's.
  made->GetComponent<EnemyPhantom>()->phantomAnimator = made->GetComponent<Engine::Animator>();
  t.Frames(2);
  EXPECT_EQ(t.log().Count("Spooky is missing state: Match3_Idle"), 1u);
}

TEST_F(MatchThreeBattleTest, CameraFitsTheAspectAndHidesTheHeaderBelowItsFieldOfView) {
  EXPECT_FLOAT_EQ(Match3GameManager::FitFieldOfView(16.0f / 9.0f, 40, 27), 27);
  EXPECT_FLOAT_EQ(Match3GameManager::FitFieldOfView(2.1f, 40, 27), 27);
  EXPECT_FLOAT_EQ(Match3GameManager::FitFieldOfView(4.0f / 3.0f, 40, 27), 40);
  // 14:9 lies halfway between 4:3 and 16:9 (12/9, 14/9, 16/9), so the result is halfway between 40
  // and 27. Outside that span the value is held, as the 2.1 case shows for wide screens.
  EXPECT_FLOAT_EQ(Match3GameManager::FitFieldOfView(14.0f / 9.0f, 40, 27), 33.5f);
  MakeGame({});
  Engine::Camera* cam = Engine::GameObject::Create("Cam")->AddComponent<Engine::Camera>();
  game_->gameCamera = cam;
  for (const auto& [aspect, fov, header] : std::vector<std::tuple<float, float, bool>>{{16.0f / 9.0f, 27, false},
                                                                                     {4.0f / 3.0f, 40, true}}) {
    // FitCamera writes its result into the camera, so 40 is put back for each round; otherwise the
    // second case would start from the 27 left by the first.
    cam->fieldOfView = 40;
    cam->SetAspect(aspect);
    game_->FitCamera();
    EXPECT_FLOAT_EQ(cam->fieldOfView, fov);
    EXPECT_EQ(ui_->showLevelText, header);
  }
}

TEST_F(MatchThreeBattleTest, UnknownLevelsAndLayoutsAreLoggedAndRetryPlaysARandomLevel) {
  LevelInfo broken = Level({{Phantom(10, 1, 5, 0)}});
  // The level itself is valid and only its layout is not, which separates this error from that of
  // a wrong level index.
  broken.boardLayoutIndex = 7;
  MakeGame({Level({{Phantom(10, 1, 5, 0)}}), broken, Level({{Phantom(10, 1, 5, 0)}})});
  game_->GoToLevel(5);
  EXPECT_EQ(t.log().Count("Invalid Match3 Level Index"), 1u);
  game_->GoToLevel(1);
  EXPECT_EQ(t.log().Count("Invalid Match3 Board Layout Index"), 1u);
  // The board is still untouched after both calls, so neither the unknown level nor the unknown
  // layout started a build.
  EXPECT_EQ(game_->gameBoard->gameBoardState, GameBoardState::Unintialized) << "nothing to build";
  std::set<int> levels;
  // The retry draws from the whole list, including level 1 with its missing layout: currentLevel
  // takes that index even though no board can be built for it.
  for (int i = 0; i < 30; ++i) {
    game_->RestartLevel();
    levels.insert(game_->currentLevel);
  }
  EXPECT_EQ(levels, (std::set<int>{0, 1, 2}));
}

}  // namespace
}  // namespace MiniGames::Match3
