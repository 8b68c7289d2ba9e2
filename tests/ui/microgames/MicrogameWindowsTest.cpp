// The microgame windows behind the replies "mgs", "mgst" and "mge": which window the start opens
// through the window manager and what its `Setup` gets, where states go, the end of a game by
// the server and by the player, and the requests each window's close sends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/LoadingManager.h"
#include "engine/AssetBundle.h"
#include "net/connection/RealServerManager.h"
#include "net/handlers/minigame/MicrogameHandler.h"
#include "net/requests/MicrogameXtHandler.h"
#include "net/wire/XtReader.h"
#include "support/SourceTree.h"
#include "ui/framework/WindowTestHost.h"
#include "ui/microgames/UI_Window_BirdWatching.h"
#include "ui/microgames/UI_Window_CupGame.h"
#include "ui/microgames/UI_Window_EmberMelt.h"
#include "ui/microgames/UI_Window_LuckyShovel.h"
#include "ui/microgames/UI_Window_MayFlowers.h"
#include "ui/microgames/UI_Window_PotOGoldGame.h"

namespace {

using MicrogameFields = std::vector<std::string>;

// Feeds raw server reply lines into the client and reads the effect from the windows, from the
// handler's static id of the last started game and from the requests a recording network keeps. A
// start line stores that id and opens the matching window, state lines then follow the id, and an
// end line clears it. `SetUp` therefore starts the core, the network and the loading manager
// before it registers the six window templates. Tests that go through several windows close each
// one, or let the server's end close it, before they start the next.
class MicrogameWindowsTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    net_.Start();
    // With a loading manager that is not loading, the replies are delivered at once.
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // The id is static and outlives a test. `ANewerStartTakesTheLaterStates`, for one, finishes
    // without an end and would leave "99998" for the next test.
    Xt::MicrogameHandler::_lastStartedGameDefId.clear();
    AddTemplate<UI_Window_LuckyShovel>("UI_Window_LuckyShovel");
    AddTemplate<UI_Window_BirdWatching>("UI_Window_BirdWatching");
    AddTemplate<UI_Window_EmberMelt>("UI_Window_EmberMelt");
    AddTemplate<UI_Window_PotOGoldGame>("UI_Window_PotOGoldGame");
    AddTemplate<UI_Window_MayFlowers>("UI_Window_MayFlowers");
    AddTemplate<UI_Window_CupGame>("UI_Window_CupGame");
  }
  // The avatar instance is static too. Only one test sets it, but clearing it here each time keeps
  // a later test from seeing an avatar of a finished one.
  void TearDown() override {
    Avatar_Local::SetInstance(nullptr);
    loading_->DeinitInternal();
    net_.Stop();
  }
  // Splits the line at each '%', so "mgs%-1%73350%dig" becomes {"mgs", "-1", "73350", "dig"}. The
  // command and the "-1" stay in the fields, which is why the expected replies begin with them.
  // The three frames also count towards any running delay.
  void Arrive(const std::string& line) {
    RealServerManager::DeliverReply(XtReader::Split(line));
    t.Frames(3);
  }
  // The requests sent, as "code param ..." without the signature of "mgst".
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    for (const SentRequest& r : net_.real->requests) {
      std::string line = r.command;
      // The last parameter of "mgst" is the signature, so {"fin", "3", signature} gives "mgst fin
      // 3". The empty check comes first because `size() - 1` on an empty list would wrap to a huge
      // count.
      const size_t n = r.command == "mgst" && !r.parameters.empty() ? r.parameters.size() - 1 : r.parameters.size();
      for (size_t i = 0; i < n; ++i) line += " " + r.parameters[i];
      out.push_back(line);
    }
    return out;
  }
  // An id without a window counts as not shown, so callers need not tell a closed window from one
  // that is already gone.
  static bool Shown(const char* id) {
    const KVRTWindow* w = KVRTWindowManager::GetWindow(id);
    return w && w->IsOpenOrOpening();
  }

  uitest::RecordingNetwork net_;
  LoadingManager* loading_ = nullptr;
};

TEST_F(MicrogameWindowsTest, EachStartOpensItsWindowByNameAndSetsItUpWithTheWholeReply) {
  struct Case {
    const char* defId;
    const char* window;
  };
  // Two def ids lead to the lucky shovel. They stand next to each other, so the second round also
  // shows that the window is loaded again after the first one was closed.
  const Case cases[] = {{"70770", "UI_Window_LuckyShovel"}, {"73350", "UI_Window_LuckyShovel"},
                        {"91821", "UI_Window_BirdWatching"}, {"79789", "UI_Window_PotOGoldGame"},
                        {"66664", "UI_Window_MayFlowers"},   {"97685", "UI_Window_EmberMelt"},
                        {"99998", "UI_Window_CupGame"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defId);
    // The recorded loads add up over the rounds. Clearing them lets the check below demand exactly
    // one load for this start.
    loads.clear();
    Arrive(std::string("mgs%-1%") + c.defId + "%4%board");
    EXPECT_EQ(loads, (std::vector<std::string>{std::string("UI/Windows/") + c.window}));
    // A `Ref` instead of a raw pointer, because the window is tested again after the end and its
    // frames, when it may no longer exist.
    Engine::Ref<MicrogameWindow> w(KVRTWindowManager::GetWindow<MicrogameWindow>(c.window));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->IsOpenOrOpening());
    EXPECT_EQ(w->StartReply(), (MicrogameFields{"mgs", "-1", c.defId, "4", "board"}));
    EXPECT_TRUE(w->GameRunning());
    EXPECT_EQ(Xt::MicrogameHandler::_lastStartedGameDefId, c.defId);
    Arrive("mge%-1");
    // Windows that have not gone with the server's end are closed here, so the next round starts
    // without them.
    if (w) w->Close(true, false);
    t.Frames(2);
  }
  EXPECT_EQ(UI_Window_BirdWatching::_instance(), nullptr);
  EXPECT_EQ(UI_Window_LuckyShovel::instance(), nullptr);
}

TEST_F(MicrogameWindowsTest, StatesGoToTheCurrentWindowOfTheGameStartedLastAndStopAfterTheEnd) {
  Arrive("mgs%-1%73350%dig");
  UI_Window_LuckyShovel* shovel = UI_Window_LuckyShovel::instance();
  ASSERT_NE(shovel, nullptr);
  // The window keeps the whole reply, command and "-1" included, not just the values behind them.
  Arrive("mgst%-1%2%gold");
  EXPECT_EQ(shovel->States(), (std::vector<MicrogameFields>{{"mgst", "-1", "2", "gold"}}));

  Arrive("mge%-1");
  EXPECT_EQ(Xt::MicrogameHandler::_lastStartedGameDefId, "");
  EXPECT_FALSE(shovel->GameRunning()) << "the server's end stops the dig";
  EXPECT_TRUE(shovel->GameOver());
  // `shovel` can still be read here because the server's end only stops the dig and leaves this
  // window in place. It is also why the lucky shovel has no row in the test of the closing delays.
  Arrive("mgst%-1%1%late");
  EXPECT_EQ(shovel->States().size(), 1u) << "a state after the end is dropped: no game is current";
  Arrive("mge%-1");
  EXPECT_TRUE(Requests().empty()) << "a second end does nothing";

  // A def id without a window opens nothing; its state and end reach no window.
  Arrive("mgs%-1%12345");
  // The id is stored even though no window belongs to it. The state that follows is thus matched
  // against "12345" and does not fall back to the shovel window, which still exists.
  EXPECT_EQ(Xt::MicrogameHandler::_lastStartedGameDefId, "12345");
  Arrive("mgst%-1%1");
  Arrive("mge%-1");
  EXPECT_EQ(shovel->States().size(), 1u);
  EXPECT_EQ(Xt::MicrogameHandler::_lastStartedGameDefId, "");
}

TEST_F(MicrogameWindowsTest, ANewerStartTakesTheLaterStates) {
  Arrive("mgs%-1%70770");
  // The first game gets no end, so both windows exist when the state arrives and only the stored
  // id can decide between them.
  Arrive("mgs%-1%99998");
  Arrive("mgst%-1%cup");
  ASSERT_NE(UI_Window_CupGame::_instance(), nullptr);
  EXPECT_TRUE(UI_Window_LuckyShovel::instance()->States().empty());
  EXPECT_EQ(UI_Window_CupGame::_instance()->States(), (std::vector<MicrogameFields>{{"mgst", "-1", "cup"}}));
}

TEST_F(MicrogameWindowsTest, WhoTakesStates) {
  struct Case {
    const char* defId;
    const char* window;
    // How many of the one state sent the window keeps: 1 if it records states, 0 if it ignores
    // them although its game is the current one.
    size_t kept;
  };
  for (const Case& c : {Case{"91821", "UI_Window_BirdWatching", 1}, Case{"97685", "UI_Window_EmberMelt", 1},
                        Case{"79789", "UI_Window_PotOGoldGame", 0}, Case{"66664", "UI_Window_MayFlowers", 0},
                        Case{"99998", "UI_Window_CupGame", 1}}) {
    SCOPED_TRACE(c.window);
    Arrive(std::string("mgs%-1%") + c.defId);
    Arrive("mgst%-1%s%1");
    Engine::Ref<MicrogameWindow> w(KVRTWindowManager::GetWindow<MicrogameWindow>(c.window));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->States().size(), c.kept);
    // No end is sent in this loop. The stored id stays until the next start overwrites it.
    w->Close(true, false);
    t.Frames(2);
  }
}

TEST_F(MicrogameWindowsTest, ClosingTheLuckyShovelByHandSendsTheEndOnceAndTheServersEndFindsNoWindow) {
  Arrive("mgs%-1%70770");
  UI_Window_LuckyShovel* shovel = UI_Window_LuckyShovel::instance();
  ASSERT_NE(shovel, nullptr);
  shovel->CloseUI();
  t.Frames(10);
  EXPECT_EQ(Requests(), (std::vector<std::string>{"mge"}));
  EXPECT_EQ(UI_Window_LuckyShovel::instance(), nullptr);
  EXPECT_EQ(Xt::MicrogameHandler::_lastStartedGameDefId, "70770") << "the id stays until the server's end";
  // The id is still set but its window is gone, so this end has to clear the id without sending a
  // second "mge".
  Arrive("mge%-1");
  EXPECT_EQ(Requests(), (std::vector<std::string>{"mge"}));
  EXPECT_EQ(Xt::MicrogameHandler::_lastStartedGameDefId, "");
}

TEST_F(MicrogameWindowsTest, TheServersEndClosesEachWindowAfterItsDelayThroughItsCloseHook) {
  struct Case {
    const char* defId;
    const char* window;
    // Each row brackets the delay: shown after `framesOpen` frames, gone six frames later. For 14
    // that means still open at 0.875 s and closed by 1.25 s; for 22, open at 1.375 s and closed by
    // 1.75 s. With 0 the window is already closed when the delivery returns.
    int framesOpen;  // 1/16 s frames after the end during which the window is still shown
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"91821", "UI_Window_BirdWatching", 14, {"mge"}},
      {"79789", "UI_Window_PotOGoldGame", 14, {"mge"}},
      {"66664", "UI_Window_MayFlowers", 14, {"mge"}},
      {"97685", "UI_Window_EmberMelt", 22, {"mgst r", "mge"}},
      {"99998", "UI_Window_CupGame", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    net_.real->requests.clear();
    Arrive(std::string("mgs%-1%") + c.defId);
    ASSERT_TRUE(Shown(c.window));
    // Delivered directly because `Arrive` would run three frames of its own and shift the count.
    RealServerManager::DeliverReply(XtReader::Split("mge%-1"));
    t.Frames(c.framesOpen);
    EXPECT_EQ(Shown(c.window), c.framesOpen > 0);
    // Nothing may go out while the delay runs, which ties the requests below to the close and not
    // to the arrival of the end.
    EXPECT_TRUE(Requests().empty());
    t.Frames(6);
    EXPECT_FALSE(Shown(c.window));
    EXPECT_EQ(Requests(), c.sent);
  }
}

TEST_F(MicrogameWindowsTest, ClosingByHandSendsEachWindowsRequestsInOrder) {
  Engine::GameObject* body = Engine::GameObject::Create("Avatar_Local");
  // The mover sits on the same object as the avatar, and the test keeps hold of it to read its
  // state after each close.
  Actor_Mover_World* mover = body->AddComponent<Actor_Mover_World>();
  Avatar_Local::SetInstance(body->AddComponent<Avatar_Local>());
  struct Case {
    const char* defId;
    const char* window;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"70770", "UI_Window_LuckyShovel", {"mge"}},   {"91821", "UI_Window_BirdWatching", {"mge"}},
      {"97685", "UI_Window_EmberMelt", {"mgst r", "mge"}}, {"79789", "UI_Window_PotOGoldGame", {"mge"}},
      {"66664", "UI_Window_MayFlowers", {"mge"}},     {"99998", "UI_Window_CupGame", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    net_.real->requests.clear();
    Arrive(std::string("mgs%-1%") + c.defId);
    // Frozen anew in each round and only after the window has opened, so a walking state
    // afterwards can come from nothing but the close.
    mover->SetState(ActorMoverState::Frozen);
    KVRTWindowManager::GetWindow(c.window)->CloseUI();
    t.Frames(10);
    EXPECT_EQ(Requests(), c.sent);
    // Compares two booleans, so it fails both when the ember melt leaves the avatar frozen and
    // when another window sets it walking.
    EXPECT_EQ(mover->State() == ActorMoverState::MoveInWorld, c.window == std::string("UI_Window_EmberMelt"))
        << "only the ember melt puts the avatar back into its walk";
    Arrive("mge%-1");
    EXPECT_EQ(Requests(), c.sent) << "the server's later end sends nothing more";
  }
  EXPECT_EQ(UI_Window_EmberMelt::Instance(), nullptr);
}

TEST_F(MicrogameWindowsTest, TheCloseHooksCleanUpTheirGames) {
  Arrive("mgs%-1%91821");
  UI_Window_BirdWatching* birds = UI_Window_BirdWatching::_instance();
  ASSERT_NE(birds, nullptr);
  // No frame runs between `CloseUI` and the checks in this test: the clean-up must happen inside
  // the call itself, and the window object is still there to be read.
  birds->CloseUI();
  EXPECT_TRUE(birds->renderTextureReleased);
  EXPECT_FALSE(birds->GameRunning());
  Arrive("mgs%-1%97685");
  UI_Window_EmberMelt* ember = UI_Window_EmberMelt::Instance();
  ASSERT_NE(ember, nullptr);
  ember->CloseUI();
  EXPECT_TRUE(ember->renderTextureReleased);
  EXPECT_TRUE(ember->GameOver());
  Arrive("mgs%-1%79789");
  UI_Window_PotOGoldGame* pot = UI_Window_PotOGoldGame::_instance();
  ASSERT_NE(pot, nullptr);
  pot->CloseUI();
  EXPECT_TRUE(pot->spawnerStopped);
  Arrive("mgs%-1%66664");
  UI_Window_MayFlowers* flowers = UI_Window_MayFlowers::_instance();
  ASSERT_NE(flowers, nullptr);
  flowers->CloseUI();
  EXPECT_TRUE(flowers->spawnerStopped);
  Arrive("mgs%-1%99998");
  UI_Window_CupGame* cup = UI_Window_CupGame::_instance();
  ASSERT_NE(cup, nullptr);
  cup->CloseUI();
  EXPECT_TRUE(cup->tweensStopped);
  Arrive("mgs%-1%70770");
  UI_Window_LuckyShovel* shovel = UI_Window_LuckyShovel::instance();
  ASSERT_NE(shovel, nullptr);
  shovel->CloseUI();
  EXPECT_TRUE(shovel->boardDropped);
}

TEST_F(MicrogameWindowsTest, AMayFlowersStartWhileItsWindowIsAliveOpensNoOther) {
  Arrive("mgs%-1%66664%a");
  UI_Window_MayFlowers* flowers = UI_Window_MayFlowers::_instance();
  ASSERT_NE(flowers, nullptr);
  // Drops the load of the first start, so any entry found below would come from the second.
  loads.clear();
  Arrive("mgs%-1%66664%b");
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(UI_Window_MayFlowers::_instance(), flowers);
  // The trailing "a" shows that the second start, which carried "b", did not set the living window
  // up again.
  EXPECT_EQ(flowers->StartReply(), (MicrogameFields{"mgs", "-1", "66664", "a"}));
  Arrive("mge%-1");
  EXPECT_TRUE(flowers->_gameOver());
}

TEST_F(MicrogameWindowsTest, TwoStateRequestsInOneFrameBothGoOut) {
  Arrive("mgst%-1%nothing");  // the route of "mgst" lifts its repeat throttle
  MicrogameXtHandler::MakeStateRequest({"fin", "3"});
  // Same values and no frame in between, so a throttle on repeats would swallow this second
  // request.
  MicrogameXtHandler::MakeStateRequest({"fin", "3"});
  EXPECT_EQ(Requests(), (std::vector<std::string>{"mgst fin 3", "mgst fin 3"}));
}

// Runs without the fixture: the windows come from the bundle files on disk, not from registered
// templates.
TEST(MicrogameSampleTemplatesTest, EachSampleBundleHoldsItsWindowByName) {
  TestRuntime t;
  const std::pair<const char*, const char*> windows[] = {
      {"luckyshovel", "UI_Window_LuckyShovel"}, {"birdwatching", "UI_Window_BirdWatching"},
      {"embermelt", "UI_Window_EmberMelt"},     {"potogoldgame", "UI_Window_PotOGoldGame"},
      {"mayflowers", "UI_Window_MayFlowers"},   {"cupgame", "UI_Window_CupGame"}};
  for (const auto& [file, name] : windows) {
    SCOPED_TRACE(name);
    Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromFile(
        TestSupport::SampleBundlePath(std::string("android_ui_windows_ui_window_") + file + ".bundle"));
    ASSERT_NE(bundle, nullptr) << t.log().Dump();
    auto* root = bundle->LoadAsset<Engine::GameObject>(bundle->GetAllAssetNames().at(0));
    ASSERT_NE(root, nullptr) << t.log().Dump();
    EXPECT_EQ(root->name(), name);
    const auto* window = root->GetComponent<MicrogameWindow>();
    ASSERT_NE(window, nullptr);
    // The lookup above goes by the base class and would accept any microgame window; the type name
    // proves that the bundle holds the right one.
    EXPECT_EQ(window->GetType().fullName, name);
  }
  // Checked once after all six loads, so a single logged line from any bundle fails the test.
  EXPECT_TRUE(t.log().Lines().empty()) << t.log().Dump();
}

}  // namespace
