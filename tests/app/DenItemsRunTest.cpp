// The own den's items out of the fake server's den state, on the client's main scene: the player
// logs in and enters the sample world level; he owns an adoption token and a poster whose data
// bundle (made here, in the bundle cache) names a model it does not hold. The HUD's den button
// joins the own den, whose state (the chair, the token and the poster in a row at z 5) the fake
// server sends with the room join, while the den level loads.
// Once loaded, the chair and the token stand at their places with their touch targets (the chair
// stackable, the token not); the poster logs its missing model and shows none. Outside decorating
// a touch on the token raises its "TouchStart" (the touch mode lists its layer), one on the chair
// does not (the stackable layer is listed only while decorating).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "core/Core.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/ManifestDef.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "actors/Avatar_Local.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/WidgetKitInput.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/BundleBytes.h"
#include "support/ChartHost.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/client/SampleClient.h"
#include "ui/input/TouchManager.h"
#include "world/RoomManager.h"
#include "world/Touchable.h"

namespace {

Engine::RuntimeOptions DenOptions(const TestSupport::ChartHost& host) {
  Engine::RuntimeOptions options = TestSupport::SampleClientOptions(host);
  options.settings["fakeServerDen"] = "1101&67573&7090";
  return options;
}

class DenItemsRunTest : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::ResetClientStatics(); }
  void TearDown() override { TestSupport::ResetClientStatics(); }
  void Seconds(double seconds) { t_.Frames(static_cast<int>(seconds * 60 + 0.5)); }
  static bool Press(const std::string& name) {
    for (Engine::UIButton* button : Engine::FindObjectsOfType<Engine::UIButton>())
      if (button->gameObject()->name() == name && button->Click()) return true;
    return false;
  }
  // A poster the den item chart holds and the player owns; its data bundle, written to the bundle
  // cache, holds the data object and no model.
  void GivePosterWithoutModel() {
    auto def = std::make_shared<DenAccessoryDef>();
    def->defID = "7090";
    def->defName = "Wall_Poster";
    def->bundleID = "Poster";
    DenAccessoryChartData::instance()->CacheDef(def);
    auto record = DenAccessoryInfo::Create(def);
    record->invId = 7090;
    UserInfo::Me::User()->AddDenAccessory(record);
    const auto manifest = ManifestChartData::GetDefWithDefID("android_denaccessories_poster_data");
    ASSERT_NE(manifest, nullptr);
    const auto file = manifest->BundleCacheFilePath();
    ASSERT_TRUE(file.has_value());
    const std::string poster = "assets/bundledassets/denaccessories/poster/data/";
    std::ofstream(*file, std::ios::binary)
        << TestSupport::EncodeBundle({{7, poster + "data.asset", R"({"type":"DenAccessoryDataObject"})",
                                       R"({"asset":{"asset":")" + poster + R"(poster.prefab"}})"}});
  }
  static DenItem* Placed(int32_t invId) {
    for (const auto& item : DenItemManager::denItems())
      if (item && item->denAccessoryInfo && item->denAccessoryInfo->invId == invId) return item.get();
    return nullptr;
  }
  // A one-finger touch on the screen point of `world`, held for a few frames.
  void TouchAt(Engine::Vector3 world) {
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Engine::Vector3 at = camera->WorldToScreenPoint(world);
    ASSERT_GT(at.z, 0) << "in front of the camera";
    ASSERT_TRUE(at.x > 0 && at.x < static_cast<float>(Engine::Screen::width()) && at.y > 0 &&
                at.y < static_cast<float>(Engine::Screen::height()))
        << "on the screen: " << at.x << " " << at.y;
    Engine::Input::BeginTouch(0, {at.x, at.y});
    t_.Frames(3);
    Engine::Input::EndTouch(0);
    t_.Frames(3);
  }
  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, DenOptions(host_)};
  const FrameWait slow_{.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)};
};

TEST_F(DenItemsRunTest, TheDenStateOfTheLoadStandsTwoItemsWithTouchTargetsAndLogsTheThirdsMissingModel) {
  RegisterClientScenes();
  Engine::SceneManager::LoadScene(kFirstSceneName);
  ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); }, slow_)) << t_.log().Dump();
  ASSERT_TRUE(TestSupport::LogInAsTheSampleWolf(t_, slow_));
  ASSERT_TRUE(TestSupport::EnterLevel(t_, "1446", slow_)) << t_.log().Dump();
  Seconds(1);
  GivePosterWithoutModel();
  if (HasFatalFailure()) return;
  const auto me = UserInfo::Me::User();
  int32_t chairId = 0, tokenId = 0;
  for (const auto& record : me->denAccessories()) {
    if (!record || !record->def) continue;
    if (!chairId && record->def->defID == "1101") chairId = record->invId;
  }
  ASSERT_NE(chairId, 0);
  // An adoption token the player won, as the fake server's inventory holds none.
  auto won = DenAccessoryInfo::Create("67573");
  ASSERT_NE(won, nullptr);
  won->invId = tokenId = 7091;
  me->AddDenAccessory(won);

  ASSERT_TRUE(Press("Den")) << "the HUD's den button\n" << t_.log().Dump();
  ASSERT_TRUE(RunFramesUntil(t_, [] { return DenItemManager::denItems().size() == 3; }, slow_)) << t_.log().Dump();
  ASSERT_TRUE(RunFramesUntil(t_, [&] {
    const DenItem* chair = Placed(chairId);
    const DenItem* token = Placed(tokenId);
    return chair && token && chair->valuesLoaded() && token->valuesLoaded();
  }, slow_)) << t_.log().Dump();
  Seconds(1);

  struct Stand {
    int32_t invId;
    float x;
    const char* layer;
  } stands[] = {{chairId, -4, "34324"}, {tokenId, 0, "34327"}};
  for (const Stand& s : stands) {
    SCOPED_TRACE(s.layer);
    DenItem* item = Placed(s.invId);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->itemObject(), nullptr);
    EXPECT_TRUE(item->itemObject()->activeInHierarchy());
    EXPECT_NEAR(item->transform()->position().x, s.x, 1e-3);
    EXPECT_NEAR(item->transform()->position().z, 5, 1e-3);
    auto* touch = item->gameObject()->GetComponent<Touchable>();
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->UsesTouchLayerID(), s.layer);
    EXPECT_EQ(touch->registeredLayerID(), s.layer);
    EXPECT_TRUE(touch->isSelectable && touch->isDraggable && touch->isRotatable);
    EXPECT_FALSE(touch->isTappable);
    EXPECT_NE(item->boxCollider(), nullptr);
  }
  DenItem* poster = Placed(7090);
  ASSERT_NE(poster, nullptr);
  EXPECT_EQ(poster->itemObject(), nullptr);
  EXPECT_FALSE(poster->itemLoaded());
  EXPECT_EQ(poster->loadingSpiral(), nullptr);
  EXPECT_EQ(t_.log().Count("Missing asset for DenAccessories/Poster/Data"), 1u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("Asset is NULL - Breaking"), 1u);
  EXPECT_EQ(t_.log().Count("Data NOT FOUND for "), 0u) << "every data object loads";

  // The den state came with the join and waited for the load.
  EXPECT_TRUE(TestSupport::LogFollowsRoad(t_.log(), {"#Room# LoadLevel ", "#Den# Den state of 3 entries: 3 placed",
                                                      "Missing asset for DenAccessories/Poster/Data"}))
      << t_.log().Dump();

  // The avatar steps back from the row, and the camera that follows it has the row in view.
  Avatar_Local* avatar = Avatar_Local::instance();
  ASSERT_NE(avatar, nullptr);
  avatar->transform()->SetPosition({0, 0, 0});
  Seconds(2);
  TouchManager* touches = TouchManager::instance();
  ASSERT_NE(touches, nullptr);
  const auto mode = touches->CurrentTouchableMode();
  ASSERT_NE(mode, nullptr);
  int tokenStarts = 0, chairStarts = 0;
  Placed(tokenId)->gameObject()->GetComponent<Touchable>()->AddTouchStartDelegate([&](Touchable*) { ++tokenStarts; });
  Placed(chairId)->gameObject()->GetComponent<Touchable>()->AddTouchStartDelegate([&](Touchable*) { ++chairStarts; });
  TouchAt(Placed(tokenId)->boxCollider()->bounds().center);
  EXPECT_EQ(tokenStarts, 1) << "touch mode " << touches->CurrentTouchableModeID() << "\n" << t_.log().Dump();
  TouchAt(Placed(chairId)->boxCollider()->bounds().center);
  EXPECT_EQ(chairStarts, 0) << "the stackable layer is not in the mode " << touches->CurrentTouchableModeID();
  EXPECT_EQ(tokenStarts, 1);
}

}  // namespace
