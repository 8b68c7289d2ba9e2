// The 3D claw machine on a recording game-server connection: the price and kind from the def,
// the pay question and the "cp" replies, steering within the bounds, the drop to its result, the
// "cw" claim with the wait for the gift popup, the quit question, and the logged set-up faults.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/claw/Claw3DGameManager.h"
#include "minigames/claw/ClawGameManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/RealServerManager.h"
#include "net/wire/XtReader.h"
#include "ui/framework/WindowTestHost.h"

namespace MiniGames::ClawMachine {
namespace {

using Lines = std::vector<std::string>;

// Builds the charts, the user and the whole claw scene in code, so a test only picks Options,
// plays through Pay and DropToResult, and feeds server replies by hand with Arrive.
class ClawMachineTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    AddTemplate("UI_Popup_Gift", StackType::Popup);
    StartCore();
    net_.Start();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    UserInfo::Me::Gems = 100;
    balance_ = Engine::GameObject::Create("balance")->AddComponent<MiniGameBalanceChartData>();
    balance_->SetInstance();
    // The two prices differ in value and sign, so a test can tell which def was read: "27764"
    // costs -25 through this one and "2931" costs 40 through "27778". No def is cached for
    // "27781", the price of "27649".
    Balance("27775", -25);
    Balance("27778", 40);
    games_ = Engine::GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games_->SetInstance();
    for (const char* id : {"27764", "2931", "27649"}) {
      auto def = std::make_shared<MiniGameDef>();
      def->defID = id;
      games_->CacheDef(def);
    }
    texts_ = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    // The pay question's text; {0} takes the price without its sign, so -25 reads "Play for 25
    // gems?".
    auto price = std::make_shared<LocalizationDef>();
    price->defID = "27785";
    price->localizedString = "Play for {0} gems?";
    texts_->CacheDef(price);
    dens_ = Engine::GameObject::Create("dens")->AddComponent<DenAccessoryChartData>();
    dens_->SetInstance();
    // "500" is the prize def that most win replies name. "600", used in one reply, has no def
    // here, and the play still counts as a win.
    auto lamp = std::make_shared<DenAccessoryDef>();
    lamp->defID = "500";
    lamp->defName = "Lamp";
    lamp->colorDefIDs = {{"11", "12", "13", "14"}};
    dens_->CacheDef(lamp);
  }
  // The time scale, the last loaded id and the user are shared by the whole process. A test that
  // stops while the quit question is open would otherwise leave the next one running at time scale
  // 0.
  void TearDown() override {
    Engine::Time::SetTimeScale(1);
    ::MiniGameBase::lastLoadMinigameID.clear();
    UserInfo::Me::Gems = 0;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    loading_->DeinitInternal();
    net_.Stop();
  }
  void Balance(const std::string& id, int32_t value) {
    auto def = std::make_shared<MiniGameBalanceDef>();
    def->defID = id;
    def->Int = value;
    balance_->CacheDef(def);
  }
  static Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent, bool active = true) {
    Engine::GameObject* c = Engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    c->SetActive(active);
    return c;
  }
  // The popup starts hidden, so Shown proves that the game opened it. The buttons are children
  // found by name, which is how Click reaches them.
  static Engine::GameObject* Popup(const std::string& name, Engine::GameObject* parent,
                                   std::vector<std::string> buttons) {
    Engine::GameObject* popup = Child(name, parent, false);
    for (const std::string& b : buttons) Child(b, popup)->AddComponent<Engine::UIButton>();
    return popup;
  }
  // A tweened caption: its tweener plays once the object shows, as the scene's would.
  static Engine::GameObject* Tweened(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* go = Child(name, parent, false);
    go->AddComponent<Engine::UITweenScale>()->duration = 0.25f;
    return go;
  }

  // The default scene type is PLUSHIE although the default def "27764" stands for PRIZE, so a
  // plain MakeGame already shows the def overriding the scene. Two decorations are the normal
  // set-up: index 0 for plushies, index 1 for prizes.
  struct Options {
    std::string defId = "27764";
    bool forceGameMode = false;
    Claw3DGameManager::CLAWTYPE sceneType = Claw3DGameManager::CLAWTYPE::PLUSHIE;
    int prizeTypes = 2;
    int readyPrizes = 0;
  };
  Claw3DGameManager* MakeGame(const Options& o) {
    Engine::GameObject* root = Engine::GameObject::Create("Claw3D");
    // The root stays inactive while the tree is built and the fields are wired, and becomes active
    // only when every reference the start-up needs is in place.
    root->SetActive(false);
    game_ = root->AddComponent<Claw3DGameManager>();
    game_->forceGameMode = o.forceGameMode;
    game_->clawType = o.sceneType;
    game_->moveSpeed = 1;
    // Small bounds and short delays keep the tests quick: the crane reaches an edge within 40
    // frames and a full drop ends within the 80 frames that DropToResult allows.
    game_->boundsX = 2;
    game_->boundsFrontZ = -1;
    game_->boundsBackZ = 1;
    game_->clawDropDistY = -1;
    game_->clawDropSpeed = 4;
    game_->clawDropDelay = 0.25f;
    game_->clawHoldDelay = 0.25f;
    game_->menuPopUp = Popup("MenuPopUp", root, {"btn_yes", "btn_no"});
    game_->menuPopLabel = Child("PriceLabel", game_->menuPopUp.get())->AddComponent<Engine::UILabel>();
    game_->notEnoughGemsPopUp = Popup("NotEnoughGems", root, {"btn_ok"});
    game_->popup_QuitConfirmation = Popup("QuitConfirmation", root, {"btn_yes", "btn_no"});
    // These groups begin hidden for the same reason as the popups: a later Shown can only come
    // from the game.
    for (auto* group : {&game_->groupButtonFX, &game_->groupCraneStarted, &game_->winnerPopUp, &game_->resultsLabelLose,
                        &game_->resultsLabelWin, &game_->winFX})
      *group = Child("group", root, false);
    game_->exitButton = Child("ExitButton", root);
    game_->exitButton->AddComponent<Engine::UIButton>();
    game_->dropButton = Child("DropButton", root);
    game_->dropButton->AddComponent<Engine::UIButton>();
    game_->resultsObj = Tweened("Results", root);
    game_->goTextObj = Tweened("Go", root);
    Engine::GameObject* crane = Child("Crane", root);
    game_->crane = crane->transform();
    Engine::GameObject* claw = Child("Claw", crane);
    game_->craneClaw = claw->transform();
    game_->giftTrans = Child("Gift", claw)->transform();
    for (auto* finger : {&game_->clawLeft, &game_->clawRight}) {
      auto* tween = Child("Finger", claw)->AddComponent<Engine::UITweenPosition>();
      tween->duration = 0.25f;
      // Disabled so that the fingers do not move as soon as the root is activated.
      tween->SetEnabled(false);
      *finger = tween;
    }
    auto* body = Child("ClawBase", root)->AddComponent<Engine::Rigidbody>();
    // Without this the body would fall away from the crane during the frames, and the position
    // checks would measure gravity instead of steering.
    body->SetUseGravity(false);
    game_->clawBaseRigidBody = body;
    for (int i = 0; i < o.prizeTypes; ++i) game_->prizeTypes.emplace_back(Child("Decor" + std::to_string(i), root));
    for (int i = 0; i < o.readyPrizes; ++i) {
      // The number in the name lets a test tell which template a spawned prize came from.
      Engine::GameObject* ready = Engine::GameObject::CreateTemplate("Ready" + std::to_string(i));
      game_->randomPrizeObjects.emplace_back(ready);
    }
    ::MiniGameBase::lastLoadMinigameID = o.defId;
    // The id assigned just before must be there by now, since the game takes its miniGameID from
    // lastLoadMinigameID at start-up. MAwake and MStart are called by hand, in that order, because
    // no room manager runs here.
    root->SetActive(true);
    game_->MAwake();
    game_->MStart();
    return game_;
  }
  // Frames with the game's managed update, as the room manager drives it.
  void Frames(int n) {
    // The engine's frame comes first, then the managed update. With game_ null only the engine
    // advances, which is why tests that destroy a game also clear the pointer.
    for (int i = 0; i < n; ++i) {
      t.Frames(1);
      if (game_) game_->MUpdate();
    }
  }
  // Splits a raw line at its % signs and hands it over as if the server had sent it, so the reply
  // takes effect before the call returns.
  static void Arrive(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }
  static void Click(const Engine::Ref<Engine::GameObject>& popup, const std::string& button) {
    Engine::Transform* b = popup->transform()->Find(button);
    ASSERT_NE(b, nullptr) << button;
    b->gameObject()->GetComponent<Engine::UIButton>()->Click();
  }
  // The game's "mm" requests without the signature.
  std::vector<Lines> InGame() const {
    std::vector<Lines> found;
    // The last parameter is the signature and is cut off, so a pay request compares as {"27764",
    // "cp"}. The list covers the whole test and not just the latest game, hence the many uses of
    // back().
    for (const SentRequest& r : net_.real->requests)
      if (r.command == "mm") found.emplace_back(r.parameters.begin(), r.parameters.end() - 1);
    return found;
  }
  // Looks at the object's own flag, not at its parents', and treats an unset reference as hidden.
  static bool Shown(const Engine::Ref<Engine::GameObject>& go) { return go && go->activeSelf(); }
  // Pays and takes the reply; the go caption's tween runs out.
  void Pay(const std::string& reply) {
    // The click has to come first, as it sends the request that the reply answers. Six frames
    // outlast the 0.25 s caption tween.
    Click(game_->menuPopUp, "btn_yes");
    Arrive(reply);
    Frames(6);
  }
  // Drops the claw and runs frames until the result banner shows (at most `limit`).
  bool DropToResult(int limit = 80) {
    // If the controls are off the drop is ignored and the loop runs out, giving false. It returns
    // on the first frame of the banner, whose tween is still running, so callers need about six
    // more frames before the win condition and the claim are settled.
    game_->DropCrane();
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      if (Shown(game_->resultsObj)) return true;
    }
    return false;
  }

  // Records what the game sends; replies come only from Arrive, so a test decides when, and
  // whether, the server answers.
  uitest::RecordingNetwork net_;
  LoadingManager* loading_ = nullptr;
  MiniGameBalanceChartData* balance_ = nullptr;
  MiniGameChartData* games_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  DenAccessoryChartData* dens_ = nullptr;
  Claw3DGameManager* game_ = nullptr;
};

// The def decides the kind unless forceGameMode is set, which keeps the scene's PLUSHIE for
// "27764" but still reads its price of -25. costToPlay keeps the sign that the label drops.
TEST_F(ClawMachineTest, TheDefFixesTheKindAndThePriceShownInThePayQuestion) {
  using T = Claw3DGameManager::CLAWTYPE;
  struct Case {
    const char* defId;
    bool force;
    T expected;
    int32_t cost;
    const char* label;
    size_t decoration;
  } cases[] = {{"27764", false, T::PRIZE, -25, "Play for 25 gems?", 1},
               {"2931", false, T::PLUSHIE, 40, "Play for 40 gems?", 0},
               {"27764", true, T::PLUSHIE, -25, "Play for 25 gems?", 0},
               // "27781" has no def: the price and the scene's label stay.
               {"27649", false, T::PRIZE, 0, "", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defId);
    Options o;
    o.defId = c.defId;
    o.forceGameMode = c.force;
    Claw3DGameManager* game = MakeGame(o);
    EXPECT_EQ(game->miniGameID, c.defId);
    EXPECT_EQ(game->clawType, c.expected);
    EXPECT_EQ(game->costToPlay(), c.cost);
    EXPECT_EQ(game->menuPopLabel->text, c.label);
    EXPECT_TRUE(game->prizeTypes[c.decoration]->activeSelf());
    // With exactly two decorations, 1 - c.decoration is the index of the other one.
    EXPECT_FALSE(game->prizeTypes[1 - c.decoration]->activeSelf());
    EXPECT_TRUE(Shown(game->menuPopUp));
    EXPECT_FALSE(game->controlsActive());
    // The claw base stays kinematic until a paid play starts; the "cp" test checks the change.
    EXPECT_TRUE(game->clawBaseRigidBody->isKinematic());
    // The next case builds a fresh game in the same scene, so this one must be gone at once and
    // game_ must not keep pointing at it.
    Engine::Object::DestroyImmediate(game->gameObject());
    game_ = nullptr;
  }
}

// After "cp" come the result, the prize kind, the prize def and optionally four colour ids. -1
// means too few gems and 1 a win; 0, 2 and text that is no number all start a play that loses. Two
// colours instead of four leave the prize intact but all four colours empty.
TEST_F(ClawMachineTest, YesSendsCpAndTheReplyDecidesThePlay) {
  struct Case {
    const char* reply;
    bool notEnough;
    bool win;
    const char* prizeDef;
    int32_t prizeType;
    Lines colours;
    const char* logged;
  } cases[] = {
      {"mm%-1%cp%-1", true, false, "", 0, {"", "", "", ""}, nullptr},
      {"mm%-1%cp%0", false, false, "", 0, {"", "", "", ""}, nullptr},
      {"mm%-1%cp%2", false, false, "", 0, {"", "", "", ""}, nullptr},
      {"mm%-1%cp%yes", false, false, "", 0, {"", "", "", ""}, nullptr},
      {"mm%-1%cp%1%2%500", false, true, "500", 2, {"", "", "", ""}, nullptr},
      {"mm%-1%cp%1%1%600%21%22%23%24", false, true, "600", 1, {"21", "22", "23", "24"}, nullptr},
      // Short or malformed wins stay wins without a prize def.
      {"mm%-1%cp%1", false, true, "", 0, {"", "", "", ""}, "without a prize kind"},
      {"mm%-1%cp%1%rug%500", false, true, "", 0, {"", "", "", ""}, "without a prize kind"},
      {"mm%-1%cp%1%2%500%21%22", false, true, "500", 2, {"", "", "", ""}, "has no four colour ids"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Claw3DGameManager* game = MakeGame({});
    // The log is kept across cases and two of them log the same text, so the check is for one more
    // entry than before, not for a total of one.
    const size_t logged = c.logged ? t.log().Count(c.logged) : 0;
    Click(game->menuPopUp, "btn_yes");
    // The question closes on the click itself, before any reply, so it cannot be answered twice
    // while waiting.
    EXPECT_FALSE(Shown(game->menuPopUp));
    EXPECT_EQ(InGame().back(), (Lines{"27764", "cp"}));
    Arrive(c.reply);
    EXPECT_EQ(Shown(game->notEnoughGemsPopUp), c.notEnough);
    EXPECT_EQ(game->gameActive(), !c.notEnough);
    EXPECT_EQ(game->controlsActive(), !c.notEnough);
    EXPECT_EQ(Shown(game->goTextObj), !c.notEnough);
    // The server's verdict and the released claw base matter only if a play started, and the prize
    // fields only if it is a win, so the other cases skip these checks.
    if (!c.notEnough) {
      EXPECT_EQ(game->serverSaysWin(), c.win);
      EXPECT_FALSE(game->clawBaseRigidBody->isKinematic());
    }
    if (c.win) {
      EXPECT_EQ(game->serverPrizeDefId(), c.prizeDef);
      EXPECT_EQ(game->serverPrizeType(), c.prizeType);
      EXPECT_EQ(game->serverPrizeColorIDs(), c.colours);
    }
    if (c.logged) {
      EXPECT_EQ(t.log().Count(c.logged), logged + 1) << t.log().Dump();
    }
    Engine::Object::DestroyImmediate(game->gameObject());
    game_ = nullptr;
  }
}

TEST_F(ClawMachineTest, NotEnoughGemsOkOffersThePlayAgain) {
  Claw3DGameManager* game = MakeGame({});
  Pay("mm%-1%cp%-1");
  Click(game->notEnoughGemsPopUp, "btn_ok");
  EXPECT_FALSE(Shown(game->notEnoughGemsPopUp));
  EXPECT_TRUE(Shown(game->menuPopUp));
  // The single "cp" shows that OK only brings the question back and does not pay again by itself.
  EXPECT_EQ(InGame().size(), 1u);
}

// Each frame adds the stick's 1 and keeps nine tenths: (0 + 1) x 0.9 = 0.9, (0.9 + 1) x 0.9 =
// 1.71, (1.71 + 1) x 0.9 = 2.439. The speed levels off at 9, where (9 + 1) x 0.9 gives 9 again.
TEST_F(ClawMachineTest, AHeldDirectionIsDampedPerFrameAndTheCraneStaysInItsBounds) {
  Claw3DGameManager* game = MakeGame({});
  Pay("mm%-1%cp%0");
  game->joystickPos = {1, 0};
  const float expected[] = {0.9f, 1.71f, 2.439f};
  for (float v : expected) {
    Frames(1);
    EXPECT_NEAR(game->_velocityX, v, 1e-4f);
  }
  // At 9 units per second at most, 2 units take well under a second: the clamp zeroes the speed.
  float lastX = 0;
  bool clamped = false;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const float x = game->crane->localPosition().x;
    EXPECT_LE(x, 2.0f);
    // Exact comparison works because the clamp assigns the bound itself. The speed is checked on
    // the first frame at the edge, to catch the moment when the clamp takes it away.
    if (x == 2.0f && !clamped) {
      clamped = true;
      EXPECT_EQ(game->_velocityX, 0.0f);
    }
    lastX = x;
  }
  EXPECT_TRUE(clamped);
  EXPECT_EQ(lastX, 2.0f);
  // The same for the front edge; x keeps its place while only z is steered.
  game->joystickPos = {0, -1};
  Frames(40);
  EXPECT_EQ(game->crane->localPosition().z, -1.0f);
  // The body follows the crane through physics, so it is only required not to overshoot, not to
  // sit exactly on the bound.
  EXPECT_LE(game->clawBaseRigidBody->position().x, 2.0f);
  EXPECT_GE(game->clawBaseRigidBody->position().z, -1.0f);
}

// With no win there is nothing to claim: comparing the full request list, and not just its last
// entry, shows that no "cw" followed the "cp".
TEST_F(ClawMachineTest, ALostPlayDropsRisesEmptyAndOffersTheNextPlay) {
  Claw3DGameManager* game = MakeGame({});
  Pay("mm%-1%cp%0");
  EXPECT_TRUE(Shown(game->groupButtonFX));
  ASSERT_TRUE(DropToResult());
  EXPECT_TRUE(Shown(game->resultsLabelLose));
  EXPECT_FALSE(Shown(game->resultsLabelWin));
  // The banner comes only after the claw has risen back to its starting height.
  EXPECT_GE(game->craneClaw->localPosition().y, 0.0f);
  EXPECT_EQ(game->prize.get(), nullptr);
  EXPECT_FALSE(game->controlsActive());
  Frames(6);  // the banner's tween ends
  EXPECT_EQ(game->winCondition(), EWinCondition::FAILURE);
  EXPECT_TRUE(Shown(game->menuPopUp));
  EXPECT_FALSE(game->gameActive());
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"27764", "cp"}}));
}

TEST_F(ClawMachineTest, AWinWithoutAPrizeModelStillClaimsAndWaitsForTheGiftPopup) {
  Options plushie;
  plushie.defId = "2931";
  Claw3DGameManager* game = MakeGame(plushie);
  Pay("mm%-1%cp%1%2%500");
  ASSERT_TRUE(DropToResult()) << t.log().Dump();
  // No ready-made prize was supplied, so the game has no model to show. It logs this once and
  // still treats the play as won, because the server has already decided it.
  EXPECT_EQ(t.log().Count("Get Prize is NULL"), 1u);
  EXPECT_TRUE(Shown(game->resultsLabelWin));
  EXPECT_TRUE(Shown(game->winFX));
  Frames(6);
  EXPECT_EQ(game->winCondition(), EWinCondition::SUCCESS);
  EXPECT_EQ(InGame().back(), (Lines{"2931", "cw"}));
  // The claim is still unanswered, so the next play is not offered yet.
  EXPECT_FALSE(Shown(game->menuPopUp));

  // A gift follows: the next offer waits for the gift popup to show and close.
  Arrive("mm%-1%cw%1");
  Frames(3);
  EXPECT_TRUE(game->waitingForGift());
  EXPECT_FALSE(Shown(game->menuPopUp));
  Open("UI_Popup_Gift");
  Frames(3);
  // An open gift popup is not enough; the offer must not appear on top of it.
  EXPECT_FALSE(Shown(game->menuPopUp));
  KVRTWindowManager::CloseWindow("UI_Popup_Gift", false, true);
  Frames(3);
  EXPECT_FALSE(game->waitingForGift());
  EXPECT_TRUE(Shown(game->menuPopUp));
}

// 0 means that no gift follows. The question is expected straight after Arrive, with no frame in
// between, so the reply handler itself must open it.
TEST_F(ClawMachineTest, AClaimAnsweredWithZeroOffersTheNextPlayAtOnce) {
  Claw3DGameManager* game = MakeGame({});
  Pay("mm%-1%cp%1%2%500");
  ASSERT_TRUE(DropToResult());
  Frames(6);
  ASSERT_EQ(InGame().back(), (Lines{"27764", "cw"}));
  Arrive("mm%-1%cw%0");
  EXPECT_TRUE(Shown(game->menuPopUp));
  EXPECT_FALSE(game->waitingForGift());
  EXPECT_EQ(game->prize.get(), nullptr);
}

// The pick is random among all but the last entry, here Ready0 and Ready1. Eight plays make a
// wrong range likely to show: an even pick among all three would miss Ready2 every time with a
// chance of (2/3)^8, about 4%.
TEST_F(ClawMachineTest, AReadyMadePrizeIsNeverTheLastOfTheList) {
  Options o;
  o.readyPrizes = 3;
  Claw3DGameManager* game = MakeGame(o);
  for (int play = 0; play < 8; ++play) {
    SCOPED_TRACE(play);
    Pay("mm%-1%cp%1%2%500");
    ASSERT_TRUE(DropToResult());
    ASSERT_NE(game->prize.get(), nullptr);
    EXPECT_NE(game->prize->name().find("Ready"), std::string::npos);
    EXPECT_EQ(game->prize->name().find("Ready2"), std::string::npos);
    // Hanging from the gift transform under the claw, the prize rises with it.
    EXPECT_EQ(game->prize->transform()->parent(), game->giftTrans.get());
    Frames(6);
    // The claim must be answered before the loop goes round, as the pay question that the next Pay
    // clicks opens only then.
    Arrive("mm%-1%cw%0");
    Frames(1);
  }
}

// Pausing works through the global time scale, so both answers must put it back to 1: "no" to go
// on playing, "yes" so that the room entered next does not stand still.
TEST_F(ClawMachineTest, TheExitButtonPausesAndTheQuitQuestionResumesOrLeaves) {
  Claw3DGameManager* game = MakeGame({});
  Pay("mm%-1%cp%0");
  game->exitButton->GetComponent<Engine::UIButton>()->Click();
  EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown(game->popup_QuitConfirmation));
  EXPECT_FALSE(Shown(game->exitButton));
  EXPECT_FALSE(game->controlsActive());
  Click(game->popup_QuitConfirmation, "btn_no");
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Shown(game->exitButton));
  EXPECT_TRUE(game->controlsActive());
  // Moving the stick proves that the controls really work again, beyond the flag.
  game->joystickPos = {1, 0};
  Frames(1);
  EXPECT_GT(game->_velocityX, 0.0f);

  game->exitButton->GetComponent<Engine::UIButton>()->Click();
  Click(game->popup_QuitConfirmation, "btn_yes");
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
  size_t previousRoomJoins = 0;
  // Adds 1 for each matching command, so leaving must ask for the previous room exactly once.
  for (const SentRequest& r : net_.real->requests) previousRoomJoins += r.command == "rjp";
  EXPECT_EQ(previousRoomJoins, 1u);
}

// Before payment a drop must change nothing; the same call after a reply that starts a play sets
// the claw going.
TEST_F(ClawMachineTest, ADropIsIgnoredWhileTheControlsAreOff) {
  Claw3DGameManager* game = MakeGame({});
  game->DropCrane();
  EXPECT_FALSE(game->clawDropping());
  Pay("mm%-1%cp%0");
  game->DropCrane();
  EXPECT_TRUE(game->clawDropping());
  EXPECT_TRUE(Shown(game->groupCraneStarted));
}

// With no decoration to switch on, start-up must get past the empty list and report it once.
TEST_F(ClawMachineTest, AnEmptyDecorationListIsLogged) {
  Options o;
  o.prizeTypes = 0;
  MakeGame(o);
  EXPECT_EQ(t.log().Count("Claw Machine: Prize Types array not setup!!"), 1u);
}

// The target is clamped before the direction is chosen: 2 becomes 1.5 and goes right, -0.5 lies
// within the bound and goes left. A target of 0 still sets setToMove but neither direction.
TEST(ClawMachine2D, TheProgrammaticMoveIsClampedAndFollowsTheTargetsSign) {
  struct Case {
    float target;
    float expected;
    bool right, left;
  } cases[] = {{2, 1.5f, true, false}, {0, 0, false, false}, {-0.5f, -0.5f, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // A bare object without a scene is enough, since SetClawPosition works on the manager's own
    // fields.
    ClawGameManager game;
    game.boundsX = 1.5f;
    game.SetClawPosition(c.target);
    EXPECT_TRUE(game.setToMove);
    EXPECT_EQ(game.moveToXPos, c.expected);
    EXPECT_EQ(game.setMoveRight, c.right);
    EXPECT_EQ(game.setMoveLeft, c.left);
  }
}

}  // namespace
}  // namespace MiniGames::ClawMachine
