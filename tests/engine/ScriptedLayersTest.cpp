#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/AdSdks.h"
#include "engine/ArSession.h"
#include "engine/GameObject.h"
#include "engine/InstallAttribution.h"
#include "engine/Log.h"
#include "engine/VectorAnimation.h"
#include "engine/WebView.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;
using Lines = std::vector<std::string>;

class WebViewTest : public ::testing::Test {
 protected:
  // The log keeps a pointer to the sink, so TearDown has to remove it before the fixture and its
  // members are destroyed.
  void SetUp() override { Debug::AddSink(&log_); }
  void TearDown() override { Debug::RemoveSink(&log_); }
  RecordingLogSink log_;
  TestRuntime runtime_;
};

TEST_F(WebViewTest, LoadsHttpsOnlyAndFiresFinishedWhenTold) {
  auto* view = GameObject::Create("web")->AddComponent<WebView>();
  Lines seen;
  view->loadFinished.Add([&](const std::string& url) { seen.push_back("finished " + url); });
  view->loadFailed.Add([&](const std::string& url, const std::string& e) { seen.push_back("failed " + url + " " + e); });

  struct Case {
    const char* url;
    bool loads;
  };
  // The scheme is compared without regard to case, the host must not be empty and a space is
  // refused. Six of the eight addresses fail, which is the count expected in the log.
  const std::vector<Case> cases = {
      {"http://shop.example/help", false}, {"HTTPS://shop.example/help", true}, {"https://", false},
      {"https:///path", false},            {"https://a.example/x y", false},    {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},       {"https://shop.example/help", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(view->Load(c.url), c.loads);
  }
  EXPECT_EQ(log_.Count("WebView: refused an address that is not https"), 6u);
  EXPECT_FALSE(log_.Contains("passwd"));  // refusals leave the address out
  // Refused addresses leave url() alone, so it holds the last one accepted.
  EXPECT_EQ(view->url(), "https://shop.example/help");

  // The negative height is clamped to 0, both in height() and in the recorded call.
  view->SetFrame(10, 20, 300, -5);
  view->Show();
  view->EvaluateScript("go()");
  // Two loads were accepted but one "finished" is delivered, for the current address: the second
  // load took the place of the first.
  EXPECT_TRUE(view->Fire("finished"));
  EXPECT_FALSE(view->Fire("finished"));  // nothing loads any more
  view->Load("https://b.example/");
  const std::vector<std::string> error = {"timed out"};
  view->Fire("failed", error);
  view->Hide();
  EXPECT_EQ(seen, (Lines{"finished https://shop.example/help", "failed https://b.example/ timed out"}));
  EXPECT_EQ(view->height(), 0);
  EXPECT_FALSE(view->visible());
  EXPECT_EQ(view->calls(), (Lines{"Refused", "Load HTTPS://shop.example/help", "Refused", "Refused", "Refused", "Refused",
                                  "Refused", "Load https://shop.example/help", "SetFrame 10,20 300x0", "Show",
                                  "EvaluateScript go()", "Load https://b.example/", "Hide"}));
}

TEST(AdSdksTest, RewardedEventsReachTheirListenersInOrder) {
  RewardedVideoSdk sdk;
  Lines seen;
  sdk.initSuccess.Add([&] { seen.push_back("init"); });
  sdk.adLoaded.Add([&] { seen.push_back("loaded"); });
  sdk.adShown.Add([&] { seen.push_back("shown"); });
  sdk.rewardReceived.Add([&] { seen.push_back("reward"); });
  sdk.adClosed.Add([&] { seen.push_back("closed"); });

  sdk.Initialize("12345", "secret-token-value");
  // Initialize by itself records the call; the SDK counts as ready once init_success has been
  // fired.
  EXPECT_FALSE(sdk.IsInitialized());
  for (const char* e : {"init_success", "loaded"}) EXPECT_TRUE(sdk.Fire(e));
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_TRUE(sdk.IsRewardedAdLoaded());
  sdk.ShowRewardedAd();
  for (const char* e : {"shown", "reward", "closed"}) EXPECT_TRUE(sdk.Fire(e));
  // The shown ad is used up, so another has to be loaded before the next show.
  EXPECT_FALSE(sdk.IsRewardedAdLoaded());
  EXPECT_FALSE(sdk.Fire("explode"));
  // Finds the live sdk object by its class name and fires on it, which is why seen ends with a
  // second "loaded".
  EXPECT_TRUE(ScriptedLayer::FireOn("RewardedVideoSdk", "loaded"));  // as the input script reaches it
  EXPECT_FALSE(ScriptedLayer::FireOn("NoSuchLayer", "loaded"));
  EXPECT_EQ(seen, (Lines{"init", "loaded", "shown", "reward", "closed", "loaded"}));
  EXPECT_EQ(sdk.calls(), (Lines{"Initialize", "ShowRewardedAd"}));  // no ids or tokens kept
}

TEST(AdSdksTest, VideoEventsCarryThePlacementAndTrackWhatIsReady) {
  VideoAdSdk sdk;
  std::vector<std::pair<int32_t, VideoAdEvent>> seen;
  sdk.SetEventHandler([&](int32_t id, VideoAdEvent e) { seen.emplace_back(id, e); });
  sdk.Load(56001);
  const std::vector<std::string> placement = {"56001"};
  EXPECT_TRUE(sdk.Fire("loaded", placement));
  // Readiness is kept per placement: the event for 56001 must not make placement 1 ready.
  EXPECT_TRUE(sdk.HasAd(56001));
  EXPECT_FALSE(sdk.HasAd(1));
  sdk.Play(56001);
  EXPECT_TRUE(sdk.Fire("shown", placement));
  EXPECT_TRUE(sdk.Fire("ended", placement));
  EXPECT_TRUE(sdk.Fire("closed", placement));
  EXPECT_FALSE(sdk.HasAd(56001));
  EXPECT_FALSE(sdk.Fire("loaded"));  // no placement
  // The number has to be read to the end of the text; stopping at the x would wrongly accept
  // placement 56.
  const std::vector<std::string> bad = {"56x"};
  EXPECT_FALSE(sdk.Fire("loaded", bad));
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, VideoAdEvent>>{{56001, VideoAdEvent::Loaded},
                                                                 {56001, VideoAdEvent::Shown},
                                                                 {56001, VideoAdEvent::Ended},
                                                                 {56001, VideoAdEvent::Closed}}));
}

TEST(ArSessionTest, TheCentreRayHitsTheGroundPlaneAtTheCamerasGroundPoint) {
  ArSession ar;
  std::vector<ArSessionState> states;
  ar.stateChanged.Add([&](ArSessionState s) { states.push_back(s); });
  ar.CheckAvailability();
  // The text names the state to enter. The session passes through CheckingAvailability, Ready and
  // SessionTracking, and listeners are told of each change.
  const std::vector<std::string> ready = {"Ready"};
  ASSERT_TRUE(ar.Fire("availability", ready));
  ar.StartSession();
  EXPECT_EQ(states, (std::vector<ArSessionState>{ArSessionState::CheckingAvailability, ArSessionState::Ready,
                                                 ArSessionState::SessionTracking}));

  // The arguments are the id, the centre x, y, z and the two sizes, so the floor lies at height 0
  // around z 2.
  const std::vector<std::string> floor = {"floor", "0", "0", "2", "4", "4"};
  ASSERT_TRUE(ar.Fire("plane", floor));
  // The 45 degree ray is at height 0.75 when z is 0.75, far short of this table at z 9, so the
  // floor stays the one hit.
  ar.AddOrUpdatePlane({"table", {0, 0.75f, 9}, {1, 1}});
  // Camera 1.5 up, pitched 45 degrees down: the centre ray meets y 0 at z 1.5.
  ArCameraPose camera;
  camera.position = {0, 1.5f, 0};
  camera.rotation = Quaternion::Euler(45, 0, 0);
  const std::vector<ArRaycastHit> hits = ar.Raycast({640, 360}, camera);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].planeId, "floor");
  EXPECT_NEAR(hits[0].point.x, 0.0f, 1e-4f);
  EXPECT_NEAR(hits[0].point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hits[0].point.z, 1.5f, 1e-4f);
  // The ray falls 1.5 while going 1.5 forward, so its length is 1.5 times the square root of 2,
  // about 2.1213.
  EXPECT_NEAR(hits[0].distance, 2.1213f, 1e-3f);

  // Looking up, or past the plane's edge, hits nothing.
  camera.rotation = Quaternion::Euler(-45, 0, 0);
  EXPECT_TRUE(ar.Raycast({640, 360}, camera).empty());
  // At 10 degrees down the ray reaches the floor's height at z 1.5 / tan 10, about 8.5, past the
  // floor's far edge. It is already at the table's height near z 4.3, well before the table.
  camera.rotation = Quaternion::Euler(10, 0, 0);
  EXPECT_TRUE(ar.Raycast({640, 360}, camera).empty());

  const int32_t anchor = ar.AddAnchor(hits[0].point, Quaternion::identity());
  EXPECT_EQ(ar.anchors().size(), 1u);
  EXPECT_TRUE(ar.RemoveAnchor(anchor));
  // An anchor can be removed once; a second try with the same id reports false.
  EXPECT_FALSE(ar.RemoveAnchor(anchor));
  // The x is no number, so the update is refused, and it must not cost the session a plane: floor
  // and table are both still counted.
  const std::vector<std::string> wrong = {"floor", "0", "x", "2", "4", "4"};
  EXPECT_FALSE(ar.Fire("plane", wrong));
  EXPECT_EQ(ar.planes().size(), 2u);
}

TEST(InstallAttributionTest, ReportsConversionDataAndDeepLinksWithoutKeepingTheKey) {
  InstallAttribution attribution;
  std::map<std::string, std::string> data;
  Lines links;
  attribution.conversionData.Add([&](const std::map<std::string, std::string>& d) { data = d; });
  attribution.deepLink.Add([&](const std::string& url) { links.push_back(url); });
  attribution.Initialize("dev-key-123");
  attribution.Start();
  EXPECT_TRUE(attribution.Fire("initialised"));
  EXPECT_TRUE(attribution.initialised());
  // The arguments are key=value pairs. "empty=" is valid and gives an empty value, while an
  // argument without an equals sign makes the whole event fail.
  const std::vector<std::string> conversion = {"install_status=Organic", "is_first_launch=true", "empty="};
  EXPECT_TRUE(attribution.Fire("conversion_data", conversion));
  EXPECT_EQ(data, (std::map<std::string, std::string>{{"install_status", "Organic"}, {"empty", ""}, {"is_first_launch", "true"}}));
  const std::vector<std::string> broken = {"no-equals"};
  EXPECT_FALSE(attribution.Fire("conversion_data", broken));
  const std::vector<std::string> link = {"https://app.example/open?room=3"};
  EXPECT_TRUE(attribution.Fire("deep_link", link));
  // A deep link without an address is refused, so listeners are not called with nothing to open.
  EXPECT_FALSE(attribution.Fire("deep_link"));
  EXPECT_EQ(links, (Lines{"https://app.example/open?room=3"}));
  EXPECT_EQ(attribution.calls(), (Lines{"Initialize", "Start"}));
}

TEST(VectorAnimationTest, PlaysByFramesCompletesOnceAndLoopsByLaps) {
  TestRuntime t(0.1);
  VectorAnimation::Register("wave", 5, 10);  // five frames at ten a second: one frame per 0.1 s
  auto* player = GameObject::Create("anim")->AddComponent<VectorAnimation>();
  int completes = 0, laps = 0;
  player->completed.Add([&] { ++completes; });
  player->loopCompleted.Add([&] { ++laps; });

  EXPECT_FALSE(player->Load("missing"));
  ASSERT_TRUE(player->Load("wave"));
  player->Play();
  // Two steps of 0.1 s reach frame 2. Five more pass the end of the five frames, so the animation
  // completes once, stops and stays on its last frame, 4.
  t.Frames(2);
  EXPECT_EQ(player->frame(), 2);
  t.Frames(5);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->frame(), 4);

  player->loop = true;
  player->Play();  // from the start again
  // Eleven frames over a length of five make two full laps with one left over, hence frame 1. Laps
  // raise loopCompleted and leave completes at 1.
  t.Frames(11);
  EXPECT_EQ(laps, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->frame(), 1);
  // A fired "complete" reaches the listeners even while looping, but just while the animation
  // plays: after Stop, which also goes back to frame 0, it is refused.
  EXPECT_TRUE(player->Fire("complete"));
  EXPECT_EQ(completes, 2);
  player->Stop();
  EXPECT_EQ(player->frame(), 0);
  EXPECT_FALSE(player->Fire("complete"));
  // Registered animations belong to the class and not to the runtime, so "wave" would otherwise
  // remain for later tests.
  VectorAnimation::ClearLibrary();
}

}  // namespace
