// The hot cocoa, smoothie and cotton-candy machines on the client's main scene against the fake
// server, each opened from the games window's play button and played with the mouse as a player
// plays it: the finished drink or cotton candy becomes the pending persistent emote, and back in
// the Meadow the avatar sends it as a chat emote "<def>|<data>" half a second after the room
// starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/Avatar_Local.h"
#include "core/Core.h"
#include "core/CoreLoadingManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "minigames/toymachines/CottonCandy_GM.h"
#include "minigames/toymachines/SMGameManager.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "app/ClientApp.h"
#include "support/ChartHost.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/client/SampleClient.h"
#include "ui/account/UI_Window_Account_Login.h"
#include "world/RoomManager.h"

namespace {

using Engine::GameObject;
using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;

// The machines' play buttons in the games window ("MiniGames_All": the sample run, the dungeon,
// then the three machines).
constexpr int kHotCocoaButton = 8;
constexpr int kSmoothieButton = 9;
constexpr int kCottonCandyButton = 10;

class ToyMachineRun : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::ResetClientStatics(); }
  void TearDown() override {
    Input::SetMouseButton(0, false);
    Input::SetMousePresent(false);
    TestSupport::ResetClientStatics();
  }

  // Logs in on the fake server as the sample wolf and enters the Meadow.
  void EnterMeadow() {
    RegisterClientScenes();
    Engine::SceneManager::LoadScene(kFirstSceneName);
    ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); }, slow_)) << t_.log().Dump();
    ASSERT_TRUE(RunFramesUntil(t_, [] { return UI_Window_Account_Login::instance() != nullptr; }, slow_))
        << t_.log().Dump();
    NetworkManager::LoginToFakeServer();
    ASSERT_TRUE(RunFramesUntil(t_, [] { return NetworkManager::IsLoggedIn(); }, slow_)) << t_.log().Dump();
    const auto me = UserInfo::Me::User();
    ASSERT_NE(me, nullptr);
    auto record = AvatarInfo::CreateDefault("101");
    ASSERT_NE(record, nullptr);
    record->setUserInfo(me);
    me->CurrentAvInfo = me->AddAvatar(record);
    RoomManager::LoadLevel("1446");
    ASSERT_NO_FATAL_FAILURE(WaitForLine("#Room# Loading screen hidden for 1446", 1));
    Input::SetMousePresent(true);
    Seconds(1);
  }
  void Seconds(double seconds) { t_.Frames(static_cast<int>(std::lround(seconds * 60))); }
  // Until the log holds `line` `count` times (and, unless `now`, the loading screen is gone).
  void WaitForLine(const std::string& line, size_t count, bool now = false) {
    ASSERT_TRUE(RunFramesUntil(
        t_,
        [&] { return t_.log().Count(line) >= count && (now || !CoreLoadingManager::ProgressScreenIsVisible()); },
        slow_))
        << line << "\n"
        << t_.log().Dump();
  }
  // One script command as the client's --input runs it ("press NAME"), applied on the next frame.
  void Do(const std::string& command) {
    script_ = Engine::InputScript::Parse("0 " + command + "\n", "toy machine run");
    ASSERT_EQ(script_.errorCount(), 0u);
    script_.Start();
    t_.Frames(2);
  }
  // The HUD's games button, then the play button `button` of the games window; the machine's
  // level loads and its game starts.
  void OpenGame(int button, const std::string& game, const std::string& level) {
    Do("press Games");
    Seconds(1.5);
    Do("press btn_PlayGame " + std::to_string(button));
    ASSERT_NO_FATAL_FAILURE(WaitForLine("#Room# LevelLoaded " + level, 1));
    ASSERT_NO_FATAL_FAILURE(WaitForLine("#MiniGame# " + game + " started", 1));
  }
  // Where the machine's camera shows a point or an object.
  static Vector2 ScreenOf(Vector3 world) {
    GameObject* holder = GameObject::Find("GameCamera");
    const Engine::Camera* camera = holder ? holder->GetComponent<Engine::Camera>() : nullptr;
    EXPECT_NE(camera, nullptr) << "the machine's camera";
    if (!camera) return {};
    const Vector3 at = camera->WorldToScreenPoint(world);
    return {at.x, at.y};
  }
  static Vector2 ScreenOf(GameObject* object) { return ScreenOf(object->transform()->position()); }
  GameObject* Named(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object;
  }
  // The mouse over the object, pressed and let go there.
  void Click(const std::string& name) {
    GameObject* object = Named(name);
    if (!object) return;
    Input::SetMousePosition(ScreenOf(object));
    t_.Frames(3);
    Input::SetMouseButton(0, true);
    t_.Frames(3);
    Input::SetMouseButton(0, false);
    t_.Frames(3);
  }
  // After the machine leaves: the Meadow again, where the avatar sends the emote 0.5 s after the
  // room started (its local avatar made), not before.
  void ExpectEmoteSentBackInTheMeadow(const std::string& sent) {
    ASSERT_NO_FATAL_FAILURE(WaitForLine("#Room# Local avatar created at ", 2, true));
    const std::string line = " sends persistent emote " + sent;
    int frames = 0;
    while (t_.log().Count("sends persistent emote ") == 0 && frames < 5 * 60) {
      t_.Frames(1);
      ++frames;
    }
    EXPECT_GE(frames, 29) << "not before 0.5 s";
    EXPECT_LE(frames, 33) << "0.5 s after the room started";
    Seconds(0.5);
    EXPECT_EQ(t_.log().Count(line), 1u) << t_.log().Dump();
    EXPECT_EQ(t_.log().Count("sends persistent emote "), 1u);
    EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteDefId.empty()) << "the pending emote is cleared";
    EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteData.empty());
  }

  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, TestSupport::SampleClientOptions(host_)};
  const FrameWait slow_{.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)};
  Engine::InputScript script_;
};

// Cup 1 of two cup types with four colours, its colour swapped twice (colour 2): cup choice
// 1 × 4 + 2 = 6; the lever to warm; dark cocoa (1), marshmallows (1), chocolate chips under
// marshmallows (code 5): 6 + (1 << 6) + (1 << 12) + (5 << 18) = 1314886.
TEST_F(ToyMachineRun, AHotCocoaFromTheGamesWindowBecomesThePersistentEmoteSentInTheMeadow) {
  ASSERT_NO_FATAL_FAILURE(EnterMeadow());
  ASSERT_NO_FATAL_FAILURE(OpenGame(kHotCocoaButton, "3580", "3581"));
  Seconds(1);
  Click("Cup1");
  Do("press btn_SwapColor");
  Do("press btn_SwapColor");
  Do("press btn_SelectColor");
  Seconds(3);
  // The lever pulled 300 px down the screen (past a tenth of the diagonal): notch 1, warm.
  GameObject* lever = Named("Lever");
  ASSERT_NE(lever, nullptr);
  const Vector2 grip = ScreenOf(lever);
  Input::SetMousePosition(grip);
  t_.Frames(3);
  Input::SetMouseButton(0, true);
  for (int step = 1; step <= 10; ++step) {
    t_.Frames(1);
    Input::SetMousePosition({grip.x, grip.y - 30.0f * static_cast<float>(step)});
  }
  t_.Frames(2);
  Input::SetMouseButton(0, false);
  t_.Frames(2);
  Click("Cocoa_DarkBrown");
  Seconds(3);
  Click("Topping_Marshmallow");
  Seconds(0.5);
  Click("Topping2_ChocolateChips");
  Seconds(1);
  EXPECT_NE(GameObject::Find("Warm"), nullptr) << "notch 1 is warm";
  EXPECT_EQ(GameObject::Find("Hot"), nullptr);
  EXPECT_EQ(t_.log().Count("#HotCocoa# the drink is done: emote 3578 data 1314886"), 1u) << t_.log().Dump();
  ASSERT_NO_FATAL_FAILURE(ExpectEmoteSentBackInTheMeadow("3578|1314886"));
}

// Grape chosen; the player's eye is the test: the mouse holds the cup under the lowest grape in
// flight, whatever else falls. Five grapes fill the cup; the emote is the flavour number.
TEST_F(ToyMachineRun, ASmoothieCaughtUnderFallingGrapesBecomesThePersistentEmoteSentInTheMeadow) {
  ASSERT_NO_FATAL_FAILURE(EnterMeadow());
  ASSERT_NO_FATAL_FAILURE(OpenGame(kSmoothieButton, "21811", "21812"));
  Seconds(1.5);
  Do("press btn_Grape");
  Seconds(4.5);  // the lights, then the instruction popup for 3 s
  auto* game = MiniGames::SmoothieMachine::SMGameManager::instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->flavor(), MiniGames::SmoothieMachine::SMGameManager::SMFlavor::SMFlavor_Grape);
  Input::SetMouseButton(0, true);
  int lowest = 0;
  for (int frame = 0; frame < 60 * 40 && !game->gameFinished(); ++frame) {
    GameObject* next = nullptr;
    for (SMFruit* fruit : Engine::FindObjectsOfType<SMFruit>()) {
      GameObject* g = fruit->gameObject();
      if (g->name().find("SM_Grape") == std::string::npos || g->transform()->position().y < -0.2f) continue;
      if (!next || g->transform()->position().y < next->transform()->position().y) next = g;
    }
    const float x = next ? next->transform()->position().x : 0;
    Input::SetMousePosition(ScreenOf(Vector3(x, 0, 0)));
    lowest = std::max(lowest, game->fruitsCaught());
    t_.Frames(1);
  }
  Input::SetMouseButton(0, false);
  ASSERT_TRUE(game->gameFinished()) << "five grapes within 40 s; best level " << lowest << "\n" << t_.log().Dump();
  EXPECT_EQ(game->fruitsCaught(), 5);
  Seconds(2);
  EXPECT_EQ(t_.log().Count("#Smoothie# the smoothie is done: emote 21810 data 2"), 1u) << t_.log().Dump();
  ASSERT_NO_FATAL_FAILURE(ExpectEmoteSentBackInTheMeadow("21810|2"));
}

// The red-stripe cone, one purple layer wound in three sweeps of the cone through the four floss
// pieces, then the done button: indices 1, 6, 2, 2, 2 pack to 34087297.
TEST_F(ToyMachineRun, ACottonCandyWoundOnTheConeBecomesThePersistentEmoteSentInTheMeadow) {
  ASSERT_NO_FATAL_FAILURE(EnterMeadow());
  ASSERT_NO_FATAL_FAILURE(OpenGame(kCottonCandyButton, "37890", "37891"));
  Seconds(1.5);  // the cone stand comes in after 1 s
  auto* game = MiniGames::CottonCandy::CottonCandy_GM::instance();
  ASSERT_NE(game, nullptr);
  GameObject* done = game->doneButton.get();
  ASSERT_NE(done, nullptr);
  EXPECT_FALSE(done->activeSelf()) << "hidden until the first layer is wound";
  Click("Cone_RedStripe");
  Seconds(3);  // the stand switches, the boxes drop in
  Click("Box_Purple");
  Seconds(1.5);  // the machine spins, then the floss can be collected
  // The cone waits beside the machine (the pointer off it: the cone's collider is off), then
  // three sweeps over the machine, each through every piece: top, middle, bottom.
  Input::SetMousePosition(ScreenOf(Vector3(-3.5f, 0.838f, 0)));
  Seconds(0.8);
  for (int sweep = 0; sweep < 3; ++sweep) {
    for (int step = 0; step <= 40; ++step) {
      const float x = (sweep % 2 == 0 ? -3.5f : 3.5f) + (sweep % 2 == 0 ? 1.0f : -1.0f) * 7.0f * static_cast<float>(step) / 40;
      Input::SetMousePosition(ScreenOf(Vector3(x, 0.838f, 0)));
      t_.Frames(2);
    }
    Seconds(0.3);
  }
  Seconds(0.5);
  EXPECT_TRUE(done->activeSelf()) << "one layer wound: the done button shows\n" << t_.log().Dump();
  Do("press DoneButton");
  Seconds(0.5);
  EXPECT_EQ(t_.log().Count("#CottonCandy# the cotton candy is done: emote 37896 data 34087297"), 1u)
      << t_.log().Dump();
  ASSERT_NO_FATAL_FAILURE(ExpectEmoteSentBackInTheMeadow("37896|34087297"));
}

}  // namespace
