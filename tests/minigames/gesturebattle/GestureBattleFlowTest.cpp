// The gesture battle's run on a recording game-server connection, in a scene built here: the
// first Easy run's how-to-play popup and hints, the level sequence (story pages, stroke depths),
// the combo and the level gems, a defeat on level 3 and its replay at the same difficulty with
// score and gems back at 0, the won run's stored unlock, prize bit and missions, and strokes
// classified on the thread pool that come back in a later frame, also after input was turned off.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/charts/MissionsChartData.h"
#include "data/charts/UserVarsChartData.h"
#include "data/features/InterfaceDefs.h"
#include "data/features/MissionDefs.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/gesturebattle/DaredarAdez.h"
#include "minigames/gesturebattle/DazezirLevelData.h"
#include "minigames/gesturebattle/DazezirPlayer.h"
#include "minigames/gesturebattle/DazezirUI.h"
#include "minigames/gesturebattle/EnemyManager.h"
#include "minigames/gesturebattle/GestureManager.h"
#include "minigames/gesturebattle/ScoreManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/RealServerManager.h"
#include "ui/framework/WindowTestHost.h"
#include "util/CoreTransformExtensions.h"

namespace MiniGames::DorozuzArorizi {
namespace {

using Lines = std::vector<std::string>;

// A test calls MakeGame first, then drives the run with Frames or Seconds and either real touch
// strokes or direct calls into the game. The checks read the game's state, the log and the
// recorded requests; the log matters because score and gems are reset when a run ends.
class GestureBattleFlowTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    net_.Start();
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    vars_ = Engine::GameObject::Create("vars")->AddComponent<UserVarsChartData>();
    vars_->SetInstance();
    // The two ids that a won run is expected to store; the "zs" requests in the first test name
    // the same ones.
    for (const char* id : {"36467", "36452"}) {
      auto def = std::make_shared<UserVarDef>();
      def->defID = id;
      vars_->CacheDef(def);
    }
    missions_ = Engine::GameObject::Create("missions")->AddComponent<MissionsChartData>();
    missions_->SetInstance();
    // The two missions a won run reports, seen again in the "miup" requests.
    for (const char* id : {"78894", "88636"}) {
      auto def = std::make_shared<MissionDef>();
      def->defID = id;
      def->hiddenAchievement = true;
      missions_->CacheDef(def);
    }
  }
  void TearDown() override {
    // The time scale is global, so a game that changed it would alter the frame length of every
    // later test.
    Engine::Time::SetTimeScale(1);
    ::MiniGameBase::lastLoadMinigameID.clear();
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    net_.Stop();
  }
  // Parenting with false keeps the child's local placement instead of its world position.
  static Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent, bool active = true) {
    Engine::GameObject* c = Engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    c->SetActive(active);
    return c;
  }
  static Engine::GameObject* Button(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* b = Child(name, parent);
    b->AddComponent<Engine::UIButton>();
    return b;
  }

  // Five levels, one wave each of one phantom drawn with `gesture`; a combo window of 2 s.
  void MakeGame(const std::string& gesture = "-") {
    Engine::GameObject* root = Engine::GameObject::Create("GestureBattle");
    // The whole scene is built and wired under an inactive root, so nothing starts with half of
    // its references; the root is activated only after the last one is set.
    root->SetActive(false);
    game_ = root->AddComponent<DaredarAdez>();
    game_->miniGameID = "36400";
    DazezirData& data = game_->_miniGameData;
    // Together with the 100 points per gem below, this fixes the numbers the tests expect: one hit
    // of 1000 points gives 10 gems for a level, and five levels give 5000 points and 50 gems.
    data.basePhantomHitScore = 1000;
    data.comboCooldown = 2;
    data.scorePerGem_Group10Thousand = {100, 200};
    input_ = Child("GestureInput", root)->AddComponent<GestureManager>();
    auto library = std::make_unique<GestureRecognizer::GestureLibrary>();
    // Each shape is three points on a straight line, one sideways and one up and down, which is
    // enough to tell the only two strokes used here apart.
    library->Add(GestureRecognizer::Gesture({{0, 50, 0}, {50, 50, 0}, {100, 50, 0}}, "horizontal"));
    library->Add(GestureRecognizer::Gesture({{50, 0, 0}, {50, 50, 0}, {50, 100, 0}}, "vertical"));
    library_ = std::move(library);
    // The input gets a bare pointer while the fixture keeps ownership, so the library has to stay
    // alive for as long as strokes are being classified on the pool.
    input_->library = library_.get();
    game_->gestureManager = input_;
    // Kept under an inactive parent, so the template phantom itself never takes part in a wave.
    Engine::GameObject* prefabs = Child("Templates", root, false);
    auto* phantom = Child("Phantom", prefabs)->AddComponent<Enemy>();
    enemies_ = Child("Enemies", root)->AddComponent<EnemyManager>();
    // All five slots share one template, so whichever slot an enemy type uses, a phantom can be
    // made.
    for (int i = 0; i < 5; ++i) enemies_->enemyTemplates.emplace_back(phantom);
    game_->enemyManager = enemies_;
    game_->scoreManager = Child("Score", root)->AddComponent<ScoreManager>();
    levels_ = Child("Levels", root)->AddComponent<DazezirLevelData>();
    for (int i = 0; i < 5; ++i) {
      Level level;
      level.cameraNode = Child("Node" + std::to_string(i), root)->transform();
      Wave wave;
      SingleSpawn spawn;
      spawn.phantom = EnemyType::Standard;
      // With the default "-" a single horizontal stroke finishes the phantom, and with it the
      // level.
      spawn.gestures = gesture;
      wave.spawns.push_back(spawn);
      level.easy.waves.push_back(wave);
      level.medium = level.easy;
      // Stored as a copy, so changing the local level after this would have no effect.
      levels_->levels.push_back(level);
    }
    game_->levelData = levels_;
    rig_ = Child("Rig", root)->AddComponent<DazezirPlayer>();
    game_->player = rig_;
    Engine::GameObject* uiRoot = Child("UI", root);
    ui_ = uiRoot->AddComponent<DazezirUI>();
    ui_->titleScreen = Child("TitleScreen", uiRoot, false);
    // Press finds buttons by these names, so the names have to match those used in the tests.
    Button("btn_DifficultyEasy", ui_->titleScreen.get());
    ui_->howToPlayPopup = Child("HowToPlay", uiRoot, false);
    Button("btn_closeHowToPlay", ui_->howToPlayPopup.get());
    ui_->storyPopup = Child("Story", uiRoot, false);
    ui_->storyPage = Child("StoryPage", ui_->storyPopup.get());
    Button("btn_closeStoryMode", ui_->storyPage.get());
    ui_->losePage = Child("LosePage", ui_->storyPopup.get(), false);
    Button("btn_popLose_replay", ui_->losePage.get());
    ui_->winPage = Child("WinPage", ui_->storyPopup.get(), false);
    game_->uiManager = ui_;
    ::MiniGameBase::lastLoadMinigameID = "36400";
    root->SetActive(true);
    // Awake and start are called by hand in their usual order, then one frame passes before the
    // game is started.
    game_->MAwake();
    game_->MStart();
    Frames(1);
    game_->StartGame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      t.Frames(1);
      // The game's update is called by hand after each engine frame. Code that calls t.Frames
      // directly therefore skips it, which one test relies on.
      if (game_) game_->MUpdate();
    }
  }
  // Rounds to whole frames of 1/16 s: 0.6 s is 9.6 and becomes 10 frames (0.625 s), while 0.2 s is
  // 3.2 and becomes 3 (0.1875 s). A wait can thus be slightly short, so times close to a limit
  // need some room.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.0625f + 0.5f)); }
  void Press(const char* name) {
    // Searches below the UI root, and clicks the button component directly without any touch
    // input, so no stroke is started by it.
    Engine::Transform* found = CoreTransformExtensions::FindChildByName(ui_->transform(), name, false, true, true);
    ASSERT_NE(found, nullptr) << name;
    found->gameObject()->GetComponent<Engine::UIButton>()->Click();
  }
  // Closes the story page once it shows and runs the level's intro (2.5 s, bars, 0.5 s).
  void CloseStoryAndPlay() {
    // Waits at most 80 frames, 5 s of game time, and then fails with the log instead of hanging.
    for (int i = 0; i < 80 && !ui_->IsStoryBookOpen(); ++i) Frames(1);
    ASSERT_TRUE(ui_->IsStoryBookOpen()) << t.log().Dump();
    Frames(2);
    Press("btn_closeStoryMode");
    // 56 frames: 2.5 s and 0.5 s of fixed waits leave 0.5 s for the bars. Input being enabled
    // right after is the sign that the intro has ended.
    Seconds(3.5f);
    ASSERT_TRUE(game_->GetGestureInputEnabled()) << t.log().Dump();
    Seconds(0.2f);
  }
  // Draws a 400-pixel horizontal stroke with the first finger, a sample per frame.
  void DrawDash(float y = 500) {
    Engine::Input::BeginTouch(0, {700, y});
    Frames(1);
    // With the starting touch this makes nine samples 50 px apart, from x = 700 to 1100. Each
    // needs its own frame to be seen, and 50 px is well over the 10 px below which a sample is
    // dropped.
    for (int x = 750; x <= 1100; x += 50) {
      Engine::Input::MoveTouch(0, {static_cast<float>(x), y});
      Frames(1);
    }
    Engine::Input::EndTouch(0);
    Frames(1);
  }
  // Frames until the pool's classifications are back (workers run in real time), at most 2 s.
  void WaitForClassifications() {
    // Real time and game time both pass here: each millisecond of sleep also runs a frame of 1/16
    // s. A worker that needs 32 rounds costs 2 s of game time, a whole combo window, so a test
    // should not count on exact game time across this call.
    for (int i = 0; i < 2000 && input_->PendingClassifications() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frames(1);
    }
    ASSERT_EQ(input_->PendingClassifications(), 0);
  }
  // Returns the first three parameters of every request with this command, in the order they were
  // sent. Each such request must have at least three, since the range is taken without a check.
  std::vector<Lines> Sent(const std::string& command) const {
    std::vector<Lines> found;
    for (const SentRequest& r : net_.real->requests)
      if (r.command == command) found.emplace_back(r.parameters.begin(), r.parameters.begin() + 3);
    return found;
  }

  uitest::RecordingNetwork net_;
  UserVarsChartData* vars_ = nullptr;
  MissionsChartData* missions_ = nullptr;
  std::unique_ptr<GestureRecognizer::GestureLibrary> library_;
  // Null until MakeGame has run; Frames checks it for that reason.
  DaredarAdez* game_ = nullptr;
  GestureManager* input_ = nullptr;
  EnemyManager* enemies_ = nullptr;
  DazezirLevelData* levels_ = nullptr;
  DazezirPlayer* rig_ = nullptr;
  DazezirUI* ui_ = nullptr;
};

TEST_F(GestureBattleFlowTest, TheFirstEasyRunShowsHowToPlayThenEveryLevelAndIsWonWithItsStoredRewards) {
  MakeGame();
  EXPECT_TRUE(ui_->TitleScreenShown());
  EXPECT_FALSE(game_->GetGestureInputEnabled());
  Press("btn_DifficultyEasy");
  Frames(2);
  ASSERT_TRUE(ui_->IsHowToPlayOpen()) << "first run on Easy";
  Press("btn_closeHowToPlay");
  Frames(2);
  EXPECT_TRUE(game_->DoHorizontalTutorial());
  EXPECT_TRUE(game_->DoVerticalTutorial());
  std::vector<float> depths;
  for (int level = 0; level < 5; ++level) {
    // An ASSERT inside a helper only leaves the helper. This wrapper stops the test too, instead
    // of letting it go on with a level that never started.
    ASSERT_NO_FATAL_FAILURE(CloseStoryAndPlay());
    EXPECT_EQ(ui_->StoryChapter(), level);
    depths.push_back(input_->strokeCameraDepth);
    Seconds(0.6f);  // the phantom comes 0.5 s into the wave
    // Also makes sure that the empty list after the stroke means a phantom was hit and not that
    // none had come.
    ASSERT_EQ(enemies_->ActiveEnemies().size(), 1u) << level;
    DrawDash();
    EXPECT_EQ(input_->strokes.size(), 0u) << "the line goes when the finger lifts";
    ASSERT_NO_FATAL_FAILURE(WaitForClassifications());
    EXPECT_EQ(enemies_->ActiveEnemies().size(), 0u) << level << t.log().Dump();
    if (level == 0) {
      EXPECT_FALSE(game_->DoHorizontalTutorial()) << "a horizontal hit ends its hint";
    }
  }
  // The stroke depth is read after each level's intro: 50 for the first four levels and 20 for the
  // fifth.
  EXPECT_EQ(depths, (std::vector<float>{50, 50, 50, 50, 20}));
  // The levels use story chapters 0 to 4, so 5 can only be the page after the last one.
  for (int i = 0; i < 80 && ui_->StoryChapter() != 5; ++i) Frames(1);
  EXPECT_EQ(ui_->StoryChapter(), 5) << "the final page";
  Frames(3);
  EXPECT_TRUE(ui_->winPage->activeSelf());
  EXPECT_EQ(game_->GemsEarned(), 0) << "the run is reset behind the final page";
  // The gems are counted in the log because the game's own total is already back at 0 by now.
  EXPECT_EQ(t.log().Count("#GestureBattle# Level gems 10"), 5u) << t.log().Dump();
  // 5000 is five plain hits: the intro alone lasts longer than the 2 s combo window, so no hit
  // multiplies the one before.
  EXPECT_EQ(t.log().Count("#GestureBattle# Run won on Easy at level 5: score 5000, gems 50"), 1u);
  // The whole list is compared, so an extra, missing or reordered store fails as well.
  EXPECT_EQ(Sent("zs"), (std::vector<Lines>{{"36467", "1", "1"}, {"36452", "0", "1"}}));
  // The end of the run starts (and reports its mission) before the won run's own report.
  EXPECT_EQ(Sent("miup"), (std::vector<Lines>{{"88636", "88660", "1"}, {"78894", "78915", "1"}}));
  EXPECT_TRUE(game_->RewardEasy());
  EXPECT_TRUE(game_->DifficultyMediumUnlocked());
}

TEST_F(GestureBattleFlowTest, ALossOnLevelThreeReplaysLevelThreeAtTheSameDifficultyWithScoreAndGemsAtZero) {
  MakeGame();
  Press("btn_DifficultyEasy");
  Frames(2);
  Press("btn_closeHowToPlay");
  for (int level = 0; level < 2; ++level) {
    ASSERT_NO_FATAL_FAILURE(CloseStoryAndPlay());
    Seconds(0.6f);
    // Hands the result straight to the game, skipping the touches and the thread pool, since only
    // the win of the level matters here.
    game_->HandleGestureRecoginized(GestureTypes::Horizontal);
    Frames(1);
  }
  ASSERT_NO_FATAL_FAILURE(CloseStoryAndPlay());
  // Levels count from 0, so index 2 is the level 3 of the log text.
  ASSERT_EQ(enemies_->CurrentLevel(), 2);
  // Two levels won at 10 gems each, which gives the loss something to reset.
  EXPECT_EQ(game_->GemsEarned(), 20);
  for (int hit = 0; hit < 3; ++hit) {
    rig_->HitByEnemy();
    EXPECT_EQ(rig_->Health(), 2 - hit);
    // 82 frames, 5.125 s. Without the wait the next hit would fall into the cooldown and the
    // health would not go 2, 1, 0.
    Seconds(5.1f);  // past the companion's hit cooldown
  }
  // The failure page has the chapter number -1, apart from the levels' 0 to 4 and the final page's
  // 5.
  for (int i = 0; i < 40 && ui_->StoryChapter() != -1; ++i) Frames(1);
  ASSERT_EQ(ui_->StoryChapter(), -1) << "the failure page";
  EXPECT_TRUE(ui_->losePage->activeSelf());
  EXPECT_EQ(game_->ReplayLevelIndex(), 2);
  EXPECT_EQ(t.log().Count("#GestureBattle# Run lost on Easy at level 3: score 2000, gems 20"), 1u) << t.log().Dump();
  Press("btn_popLose_replay");
  Frames(3);
  EXPECT_FALSE(ui_->IsHowToPlayOpen()) << "not level 0";
  ASSERT_NO_FATAL_FAILURE(CloseStoryAndPlay());
  // The replay starts at the lost level and not at the first, although the score and the gems
  // begin again at 0.
  EXPECT_EQ(enemies_->CurrentLevel(), 2);
  EXPECT_EQ(game_->SelectedDifficulty(), Difficulty::Easy);
  EXPECT_EQ(game_->scoreManager->TotalScore(), 0);
  EXPECT_EQ(game_->GemsEarned(), 0);
  EXPECT_EQ(ui_->StoryChapter(), 2);
  EXPECT_EQ(rig_->Health(), 3) << "the run's reset fills the hearts again";
  EXPECT_EQ(Sent("zs"), std::vector<Lines>{}) << "a lost run stores nothing";
}

// No level is played here: the attack results go directly to the game, so the total depends only
// on the number of hits and the time between them.
TEST_F(GestureBattleFlowTest, HitsInsideTheComboWindowMultiplyAndAMissBreaksTheCombo) {
  MakeGame("--");
  ScoreManager* score = game_->scoreManager.get();
  struct Step {
    float wait;
    GestureTypes gesture;
    int32_t total;
  };
  // 1 s apart: 1x then 2x; 3 s apart: 1x again; a miss between breaks it.
  const std::vector<Step> steps = {{0, GestureTypes::Horizontal, 1000},
                                   {1, GestureTypes::Horizontal, 3000},
                                   {3, GestureTypes::Horizontal, 4000},
                                   {0.5f, GestureTypes::Vertical, 4000},
                                   {0.5f, GestureTypes::Horizontal, 5000}};
  // Traced: the first hit adds 1000; one second later the next counts double and makes 3000; after
  // 3 s the 2 s window is over, so plain 1000 makes 4000. The vertical stroke hits nothing and
  // adds nothing, and the hit half a second later is plain again, 5000, though the window had not
  // run out.
  for (const Step& s : steps) {
    Seconds(s.wait);
    // The first argument is the number of phantoms hit, so the vertical step is passed as a miss
    // with 0.
    game_->OnAttackComplete(s.gesture == GestureTypes::Horizontal ? 1 : 0, 0, 0, s.gesture);
    EXPECT_EQ(score->TotalScore(), s.total) << s.wait;
  }
  game_->_miniGameData.comboCooldown = 0;
  Seconds(2.1f);  // the last window runs out
  // Three hits in one call add 3000 to the 5000.
  game_->OnAttackComplete(3, 0, 0, GestureTypes::Horizontal);
  EXPECT_EQ(score->TotalScore(), 8000) << "no window: every hit 1x";
}

TEST_F(GestureBattleFlowTest, TapsAndShortStrokesAreNotClassifiedAndAResultArrivesAfterInputWasTurnedOff) {
  MakeGame();
  // Input is switched on directly, so strokes are taken without a level running and no phantom can
  // change the outcome.
  game_->SetGestureInputEnabled(true);
  Frames(1);
  // A tap, two samples, and a stroke of 25 px in three samples.
  Engine::Input::BeginTouch(0, {500, 500});
  Frames(1);
  Engine::Input::EndTouch(0);
  Frames(2);
  Engine::Input::BeginTouch(0, {500, 500});
  Frames(1);
  // 60 px is long enough, so this stroke is left out for its two samples and not for its length.
  Engine::Input::MoveTouch(0, {560, 500});
  Frames(1);
  Engine::Input::EndTouch(0);
  Frames(2);
  Engine::Input::BeginTouch(0, {500, 500});
  Frames(1);
  // Steps of 12 and 13 px both pass the 10 px limit, so there are three samples but only 25 px of
  // line: this time the length is what keeps it from being classified.
  for (float x : {512.f, 525.f}) {
    Engine::Input::MoveTouch(0, {x, 500});
    Frames(1);
  }
  EXPECT_EQ(input_->points.size(), 3u);
  EXPECT_FLOAT_EQ(input_->CurrentLineDistance(), 25);
  Engine::Input::EndTouch(0);
  Frames(3);
  EXPECT_EQ(t.log().Count("#GestureBattle# Gesture "), 0u) << t.log().Dump();

  // Samples: exactly 10 px from the last accepted one is dropped; the first is always kept.
  input_->CreateNewStroke(100, 100);
  input_->RegisterPoint(110, 100);
  // The distance is measured from the last accepted sample. 110.5 is only 0.5 px from the dropped
  // one but 10.5 px from 100, so it is kept and the count is 2.
  input_->RegisterPoint(110.5f, 100);
  EXPECT_EQ(input_->points.size(), 2u);
  // Touch y is stored turned over, as screen height minus y.
  EXPECT_FLOAT_EQ(input_->points[1].position.y, static_cast<float>(Engine::Screen::height()) - 100);
  // The number starts at 0 again although touches came before, so it does not count strokes over
  // the whole session.
  EXPECT_EQ(input_->strokes.front()->name(), "Stroke 0");
  // Removes the hand-made stroke, so the touch below starts from an empty one.
  input_->ClearGesture();

  // A real stroke: classified later, and still delivered after input was switched off.
  Engine::Input::BeginTouch(0, {300, 300});
  Frames(1);
  for (int x = 350; x <= 700; x += 50) {
    Engine::Input::MoveTouch(0, {static_cast<float>(x), 300});
    Frames(1);
  }
  Engine::Input::EndTouch(0);
  // An engine frame without the game's MUpdate, unlike Frames, so that input can be switched off
  // while the result is still outstanding.
  t.Frames(1);  // the finger lifts: the work item is queued
  game_->SetGestureInputEnabled(false);
  // The count falls only when a later frame hands the result over, so it is 1 here however fast
  // the worker was.
  EXPECT_EQ(input_->PendingClassifications(), 1) << "classified on the pool, not at once";
  ASSERT_NO_FATAL_FAILURE(WaitForClassifications());
  // Exactly one line in the whole test: the stroke was delivered once, and none of the rejected
  // touches before it ever was.
  EXPECT_EQ(t.log().Count("#GestureBattle# Gesture Horizontal"), 1u) << t.log().Dump();
  EXPECT_EQ(input_->PendingClassifications(), 0);
}

}  // namespace
}  // namespace MiniGames::DorozuzArorizi
