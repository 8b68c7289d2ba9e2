// The den shown: whose den it is, what a level load in the own den does, the HUD's den-info
// button, portals, and decorating mode: what it posts, the touch and camera modes it sets, the
// hot-spot den's decorating state and what happens without a touch manager.
#include "dens/DenManager.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/BundleSession.h"
#include "core/audio/CoreAudioSource.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/TouchableLayerChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/HotSpotLocation.h"
#include "dens/MasterpieceCreatorManager.h"
#include "data/charts/TouchableModeChartData.h"
#include "dens/HotSpotManager.h"
#include "dens/UI_PhD_Portal.h"
#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/MasterpieceItemInfo.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "support/TestRuntime.h"
#include "support/client/NetHarness.h"
#include "ui/hud/UI_HUD.h"
#include "ui/input/TouchManager.h"
#include "ui/journey/UI_Window_VelmoraJournal.h"
#include "util/SharedUtils.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"
#include "world/hideout/HideoutItem.h"

namespace {

using Engine::GameObject;

// The manager is only initialised here, not started: tests that need what MStart sets up call it
// themselves, after placing whatever the start has to find. The raw pointers own nothing.
class DenManagerTest : public ::testing::Test {
 protected:
  DenManagerTest() {
    TouchManager::ResetShared();
    // The touch-mode chart has to hold the two modes that decorating switches between, "34321"
    // while it is on and "34322" when it ends. The decorating test reads these ids back from the
    // touch manager.
    auto* modes = GameObject::Create("modes")->AddComponent<TouchableModeChartData>();
    modes->SetInstance();
    for (const char* id : {"34321", "34322"}) {
      auto def = std::make_shared<TouchableModeDef>();
      def->defID = id;
      modes->CacheDef(def);
    }
    bus_ = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus_->InitInternal();
    bus_->Init();
    // Each post is noted as a word in arrival order, so one comparison checks both how many posts
    // there were and which way each went.
    CoreMessageManager::AddListener<Message>("OnDenCustomize", MessageCallback<Message>([this](Message& m) {
                                               heard_.push_back(m.GetParam<bool>("isOn") ? "on" : "off");
                                             }));
    den_ = GameObject::Create("DenManager")->AddComponent<DenManager>();
    den_->InitInternal();
  }
  ~DenManagerTest() override {
    // Torn down in the reverse of the order they were set up: the den manager goes first, while
    // the message bus it works with is still running.
    den_->DeinitInternal();
    bus_->DeinitInternal();
    TouchManager::ResetShared();
  }
  // As the first member it is built before the constructor body creates game objects and destroyed
  // after the destructor body has torn the managers down.
  TestRuntime t_;
  MessageManager* bus_ = nullptr;
  DenManager* den_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(DenManagerTest, DecoratingSetsTheDenTouchModeAndBackTheDefault) {
  // The touch manager is made by the test rather than the fixture, because another test depends on
  // there being none.
  auto* touch = GameObject::Create("TouchManager")->AddComponent<TouchManager>();
  touch->Init();
  touch->InitInternal();
  den_->CustomizeDen(true);
  EXPECT_TRUE(DenManager::IsCustomizing());
  ASSERT_NE(touch->CurrentTouchableMode(), nullptr);
  EXPECT_EQ(touch->CurrentTouchableMode()->defID, "34321");
  den_->CustomizeDen(false);
  EXPECT_FALSE(DenManager::IsCustomizing());
  EXPECT_EQ(touch->CurrentTouchableMode()->defID, "34322");
  EXPECT_EQ(heard_, (std::vector<std::string>{"on", "off"}));
  EXPECT_EQ(t_.log().Count("SetCameraMode"), 2u) << "no player camera";
  // One line for the two calls together, whereas the missing camera is logged on both.
  EXPECT_EQ(t_.log().Count("DenItemManager.instance"), 1u) << "nothing to send the changes with";
  touch->DeinitInternal();
}

TEST_F(DenManagerTest, TheCameraFollowsDecoratingAndAHotSpotDenDecoratesWithItsState) {
  auto* touch = GameObject::Create("TouchManager")->AddComponent<TouchManager>();
  touch->Init();
  touch->InitInternal();
  GameObject* rig = GameObject::Create("PlayerCamera");
  auto* camera = rig->AddComponent<PlayerCamera>();
  // Assigned by hand, as the test doesn't run the step that would find the camera on the rig.
  camera->cachedCamera = rig->AddComponent<Engine::Camera>();
  den_->CustomizeDen(true);
  EXPECT_EQ(camera->Mode(), PlayerCameraMode::DenCustomize);
  den_->CustomizeDen(false);
  EXPECT_EQ(camera->Mode(), PlayerCameraMode::TargetLocalPlayer);
  // Without a player camera each switch would log this once, as in the test before, so zero shows
  // that both found the camera.
  EXPECT_EQ(t_.log().Count("SetCameraMode"), 0u);

  // The hot-spot manager's presence alone must not change the camera choice. Only its
  // customization flag does, so decorating is switched on once with the flag off and once with it
  // on.
  auto* hotSpots = GameObject::Create("HotSpotManager")->AddComponent<HotSpotManager>();
  hotSpots->InitInternal();
  den_->CustomizeDen(true);
  EXPECT_EQ(camera->Mode(), PlayerCameraMode::DenCustomize) << "not a hot-spot decorating den";
  hotSpots->isHotSpotCustomizationDen = true;
  // Decorating is already on from the call above. The repeated call still has to choose the camera
  // mode afresh and not return early.
  den_->CustomizeDen(true);
  EXPECT_EQ(camera->Mode(), PlayerCameraMode::HotSpot);

  using State = HotSpotManager::EHotSpotState;
  // In a hot-spot den each update sets the decorating state from the hot-spot state. The order
  // makes each step flip it: it starts true from the call above, then goes false, true, false,
  // true, so a value left over from the step before can't pass.
  const std::pair<State, bool> states[] = {{State::NONE, false},
                                           {State::HOTSPOT_ZONE, true},
                                           {State::HOTSPOT_OVERALL, false},
                                           {State::HOTSPOT_LOCATION, true}};
  for (const auto& [state, decorating] : states) {
    SCOPED_TRACE(static_cast<int>(state));
    hotSpots->hotSpotState = state;
    den_->MUpdate();
    EXPECT_EQ(DenManager::IsCustomizing(), decorating);
  }
  // The last step left decorating on. NONE would switch it off in a hot-spot den, as the first
  // table row shows, so the value staying true proves that the update leaves it alone once the
  // flag is off.
  hotSpots->isHotSpotCustomizationDen = false;
  hotSpots->hotSpotState = State::NONE;
  den_->MUpdate();
  EXPECT_TRUE(DenManager::IsCustomizing()) << "outside a hot-spot den the state is left alone";
  hotSpots->DeinitInternal();
  touch->DeinitInternal();
}

TEST_F(DenManagerTest, ThePhantomAttackTakesTheFiveNearestPortalsOnceAndOpensTheJournalLater) {
  // The avatar is put at the origin, so a portal's distance is simply its z position. The hook
  // lives in shared state and is taken out again at the end of the test.
  SharedUtils::AccountEnv().localAvatarMeshPosition = [] { return std::optional(Engine::Vector3(0, 0, 0)); };
  UI_Window_VelmoraJournal::Openings().clear();
  struct Case {
    float distance;
    int32_t attacks;
    bool fights;
  };
  // The distances are deliberately unsorted, so taking the first five portals created would fail.
  // Distances 1 to 5 are attacked, 6 and 7 are left out, and only the nearest, at 1, spawns
  // phantoms to fight.
  const Case cases[] = {{6, 0, false}, {2, 1, false}, {7, 0, false}, {1, 1, true},
                        {5, 1, false}, {3, 1, false}, {4, 1, false}};
  std::vector<UI_PhD_Portal*> portals;
  for (const Case& c : cases) {
    portals.push_back(GameObject::Create("Portal")->AddComponent<UI_PhD_Portal>());
    portals.back()->transform()->SetPosition({0, 0, c.distance});
  }
  EXPECT_FALSE(den_->checkForHunt()) << "no calendar defs: nothing watched";
  den_->StartAttack();
  // The second call must change nothing: if it ran the attack again, the five chosen portals would
  // count 2 attacks and not 1.
  den_->StartAttack();
  EXPECT_TRUE(den_->attackStarted());
  for (size_t i = 0; i < portals.size(); ++i) {
    SCOPED_TRACE(cases[i].distance);
    EXPECT_EQ(portals[i]->attacks, cases[i].attacks);
    EXPECT_EQ(portals[i]->spawnPhantomsToFight, cases[i].fights);
  }
  // The journal opens between two bounds: still closed after 29 * 60 = 1740 frames, opened exactly
  // once by 1740 + 120 = 1860.
  t_.Frames(29 * 60);
  EXPECT_TRUE(UI_Window_VelmoraJournal::Openings().empty());
  t_.Frames(2 * 60);
  EXPECT_EQ(UI_Window_VelmoraJournal::Openings(), std::vector<std::string>{""});
  SharedUtils::AccountEnv().localAvatarMeshPosition = nullptr;
  UI_Window_VelmoraJournal::Openings().clear();
}

TEST_F(DenManagerTest, TheUnapprovedArtTextureComesFromACopyOfTheTemplateFarOutsideTheDen) {
  DenManager* den = den_;
  GameObject* templ = GameObject::Create("Unmoderated");
  GameObject* body = GameObject::Create("Body");
  // The renderer sits on a child and not on the template's root, so the texture is only found if
  // the search goes down the hierarchy.
  body->transform()->SetParent(templ->transform(), false);
  auto* material = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Den Shader"));
  auto* texture = Engine::Asset::Make<Engine::Texture2D>(2, 2);
  material->SetMainTexture(texture);
  body->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
  // Must be set before MStart, which makes the copy and reads the texture from it.
  den->UnmoderatedMPRenderObjectTemplate = templ;
  den->MStart();
  // The very same texture object, not a duplicate: copying the template's objects leaves the copy
  // sharing the original's material and so its main texture.
  EXPECT_EQ(den->unmoderatedTexture.get(), texture);
  // The copy hangs under the den manager. Its far position keeps it out of view of anything in the
  // den.
  ASSERT_EQ(den->transform()->childCount(), 1);
  EXPECT_EQ(den->transform()->GetChild(0)->position(), (Engine::Vector3{-100000, -100000, -100000}));
}

TEST_F(DenManagerTest, WithoutATouchManagerDecoratingOnlyPostsAndLogs) {
  den_->CustomizeDen(true);
  EXPECT_EQ(heard_, std::vector<std::string>{"on"});
  EXPECT_EQ(t_.log().Count("TouchManager.instance"), 1u) << t_.log().Dump();
  // With no player camera in this test, an attempt to switch the mode would have logged. Zero
  // therefore means that the camera step was not even tried, while the post still went out.
  EXPECT_EQ(t_.log().Count("SetCameraMode"), 0u) << "the camera is left as it was";
}

TEST_F(DenManagerTest, TheCreatorNameBatcherIsMadeAtStartAndTakesTheDenStatesPictureCount) {
  // Still null after InitInternal alone, which pins the creation of the batcher to MStart.
  EXPECT_EQ(den_->mpManager, nullptr);
  den_->MStart();
  ASSERT_NE(den_->mpManager, nullptr);
  EXPECT_EQ(den_->mpManager->MasterpieceCount, 0);
  auto def = [](const char* id) {
    auto made = std::make_shared<DenAccessoryDef>();
    made->defID = id;
    return made;
  };
  auto state = [](std::shared_ptr<DenAccessoryInfo> record) {
    return std::make_shared<DenItemState>(std::move(record), false, DenItemState::Placement{});
  };
  // Two pictures in frames, a picture floor and wall, a plain item, an absent entry.
  DenItemManager::OnDenState({state(std::make_shared<MasterpieceItemInfo>(def("74100"))), nullptr,
                              state(std::make_shared<MasterpieceItemInfo>(def("74049"))),
                              state(std::make_shared<MasterpieceItemInfo>(def("74050"))),
                              state(std::make_shared<DenAccessoryInfo>(def("5101"))),
                              state(std::make_shared<MasterpieceItemInfo>(def("74101")))});
  // Of six entries only "74100" and "74101" count. "74049" and "74050" are picture records too,
  // but as floor and wall they have no frame; "5101" is not a picture record, and the null entry
  // has to be skipped without being read.
  EXPECT_EQ(den_->mpManager->MasterpieceCount, 2);
  // Sets the count and doesn't add to it: 2 becomes 7, not 9.
  den_->SetMasterpieceCount(7);
  EXPECT_EQ(den_->mpManager->MasterpieceCount, 7);
  den_->mpManager = nullptr;
  den_->SetMasterpieceCount(3);
  EXPECT_EQ(den_->mpManager, nullptr) << "no batcher, nothing to set";
  // The item manager's state is static and would outlive this fixture, so it is reset for the
  // tests that follow.
  DenItemManager::Reset();
}

TEST_F(DenManagerTest, TheHotSpotRefreshRunsOnTheItemManagersCallbackOnlyWhileTheManagerLives) {
  // The start puts the refresh on the item manager's static callback. Since that callback outlives
  // any one den manager, tear-down has to take it off again or it would still call into a manager
  // that is gone.
  den_->MStart();
  DenItemManager::OnDenState({});
  EXPECT_EQ(den_->hotSpotRefreshes, 1) << "applying a den state runs it";
  DenItemManager::ResetDenChanges();
  EXPECT_EQ(den_->hotSpotRefreshes, 2) << "so does a reset of the den changes";
  den_->DeinitInternal();
  DenItemManager::OnDenState({});
  EXPECT_EQ(den_->hotSpotRefreshes, 2) << "taken out at tear-down";
  EXPECT_TRUE(DenItemManager::UpdateHotSpotTextures.Empty());
  // Initialised again both to check the second start and so that the fixture's own tear-down meets
  // a manager that is up.
  den_->InitInternal();
  den_->MStart();
  // The callback is invoked directly, so exactly one call is expected. A registration left from
  // the first start, or made twice, would take the count from 2 to 4 or more.
  DenItemManager::UpdateHotSpotTextures.Invoke(nullptr);
  EXPECT_EQ(den_->hotSpotRefreshes, 3) << "back at the next start, once";
  DenItemManager::Reset();
}

// A hot-spot den with wall and floor locations 0 and 1 and the default wallpaper "6001" (colours
// "c1"/"c2" first) and flooring "6002" in the den item chart.
class DenHotSpotSurfacesTest : public DenManagerTest {
 protected:
  DenHotSpotSurfacesTest() {
    auto* chart = GameObject::Create("DenItems")->AddComponent<DenAccessoryChartData>();
    chart->SetInstance();
    // "6001" and "6002" serve as the defaults. "6100" is the id of the items that tests store on
    // the locations, so a reverted location can be told from an untouched one by its def id.
    for (const char* id : {"6001", "6002", "6100"}) {
      auto def = std::make_shared<DenAccessoryDef>();
      def->defID = id;
      def->defName = std::string("Surface_") + id;
      if (def->defID == "6001") def->colorDefIDs = {{"c1", "c2"}, {"d1"}};
      chart->CacheDef(def);
    }
    hotSpots_ = GameObject::Create("HotSpotManager")->AddComponent<HotSpotManager>();
    hotSpots_->InitInternal();
    hotSpots_->defaultWallpaperDefID = "6001";
    hotSpots_->defaultFlooringDefID = "6002";
    using Type = HotSpotLocationWallpaperFlooring::Type;
    // Gives locations_[0] and [1] as wallpaper 0 and 1, and locations_[2] as flooring 0. The first
    // and last share index 0, so a key made from the index alone would mix them up.
    for (auto [type, index] : {std::pair{Type::Wallpaper, 0}, {Type::Wallpaper, 1}, {Type::Flooring, 0}}) {
      auto* location = GameObject::Create("Surface")->AddComponent<HotSpotLocationWallpaperFlooring>();
      location->type = type;
      location->denWallpaperOrFlooringIndex = index;
      locations_.push_back(location);
    }
    // The stored keys are static, so they are cleared before the test as well as after it;
    // otherwise ids from an earlier run could match.
    DenManager::ClearWallpaperOrFlooringMetaData();
  }
  ~DenHotSpotSurfacesTest() override {
    // Null when a test has already torn down and destroyed the hot-spot manager itself. This
    // destructor runs before the base one, so the den manager is still up here.
    if (hotSpots_) hotSpots_->DeinitInternal();
    DenManager::ClearWallpaperOrFlooringMetaData();
  }
  // Stores an item of that inventory id on the location.
  void Store(HotSpotLocationWallpaperFlooring* location, int32_t invId) {
    auto def = std::make_shared<DenAccessoryDef>();
    def->defID = "6100";
    auto record = std::make_shared<DenAccessoryInfo>(def);
    record->invId = invId;
    // An item lives in two places, the stored key and the location itself. Both are filled here
    // because a revert has to change both, and the tests check them separately.
    DenManager::SetWallpaperOrFlooringMetaData(*location, record, false);
    location->Set(record);
  }
  // Runs the call in an update of the next frame, as a reply handler would.
  struct CallInUpdate : Engine::Behaviour {
    std::function<void()> call;
    void Update() override {
      // The function is taken out of the member before it runs, so it runs once even though Update
      // is called on each later frame too.
      if (call) std::exchange(call, nullptr)();
    }
  };
  void InFrame(std::function<void()> call) {
    GameObject::Create("Caller")->AddComponent<CallInUpdate>()->call = std::move(call);
    // Runs the one frame in which the call happens. Frames counted afterwards are therefore frames
    // after the call.
    t_.Frames(1);
  }
  std::string Shown(const HotSpotLocationWallpaperFlooring* location) const {
    // The cast gives null both for an empty location and for a record of another kind, and either
    // reads as "none".
    const auto* record = dynamic_cast<const DenAccessoryInfo*>(location->currentHotspotItemInfo.get());
    if (!record) return "none";
    // Def id, inventory id and first colour, parted by blanks. A stored item has no colours and so
    // ends in a blank, as in "6100 55 ", while the default wallpaper reads "6001 0 c1" with
    // inventory id 0.
    return (record->def ? record->def->defID : "?") + " " + std::to_string(record->invId) + " " + record->color1DefID();
  }
  HotSpotManager* hotSpots_ = nullptr;
  std::vector<HotSpotLocationWallpaperFlooring*> locations_;
};

TEST_F(DenHotSpotSurfacesTest, ARecycledSurfaceItemGivesItsLocationsTheirDefaultThreeFramesLater) {
  Store(locations_[0], 55);
  Store(locations_[1], 56);
  Store(locations_[2], 55);
  // Id 12 is on no location and must be harmless. Id 55 is on a wallpaper and on the flooring, so
  // a single recycled id has to revert both.
  InFrame([this] { den_->OnDenItemsRecycled({12, 55}); });
  t_.Frames(2);
  EXPECT_EQ(Shown(locations_[0]), "6100 55 ") << "not sooner";
  // The key waits together with the shown item: after two frames it still holds 55, and both
  // change on the third.
  EXPECT_EQ(DenManager::GetWallpaperOrFlooringMetaData(*locations_[0]).id, 55);
  t_.Frames(1);
  EXPECT_EQ(Shown(locations_[0]), "6001 0 c1") << "the default wallpaper in its first colour";
  EXPECT_EQ(Shown(locations_[1]), "6100 56 ") << "an item not recycled stays";
  EXPECT_EQ(Shown(locations_[2]), "6002 0 ") << "the default flooring";
  EXPECT_EQ(DenManager::GetWallpaperOrFlooringMetaData(*locations_[0]).id, -1) << "the stored key cleared";
  EXPECT_EQ(DenManager::GetWallpaperOrFlooringMetaData(*locations_[2]).id, -1);
  EXPECT_EQ(DenManager::GetWallpaperOrFlooringMetaData(*locations_[1]).id, 56);
}

TEST_F(DenHotSpotSurfacesTest, ASoldDenItemRevertsItsLocationsAndOtherSalesChangeNothing) {
  Store(locations_[0], 55);
  Store(locations_[1], 56);
  auto sold = [](int32_t invId, std::shared_ptr<BaseDef> def) {
    auto record = std::make_shared<PurchasedItemInfo>();
    record->invId = invId;
    record->def = std::move(def);
    return DenStoreItemEntry(record, InventoryType::DenAccessory, CurrencyType::Gems, 10);
  };
  // Id 55 matches the first location and the entry even says DenAccessory, but the def is an
  // avatar accessory. The kind of the def decides, so nothing may revert.
  InFrame([&] { den_->OnDenItemSold(sold(55, std::make_shared<AvatarAccessoryDef>())); });
  // One frame more than the three a revert takes, so a wrong revert would have shown by now.
  t_.Frames(4);
  EXPECT_EQ(Shown(locations_[0]), "6100 55 ") << "not a den item";
  InFrame([&] { den_->OnDenItemSold(sold(56, std::make_shared<DenAccessoryDef>())); });
  t_.Frames(2);
  EXPECT_EQ(Shown(locations_[1]), "6100 56 ") << "not sooner";
  t_.Frames(1);
  EXPECT_EQ(Shown(locations_[1]), "6001 0 c1");
  EXPECT_EQ(Shown(locations_[0]), "6100 55 ");
  // The pointer is nulled after the manager is destroyed, so that the fixture's destructor doesn't
  // touch it again.
  hotSpots_->DeinitInternal();
  Engine::Object::DestroyImmediate(hotSpots_->gameObject());
  hotSpots_ = nullptr;
  // Both handlers are called with the hot-spot manager gone, using an id and def kind that would
  // otherwise revert the first location. They must return without a crash and leave it alone.
  InFrame([&] {
    den_->OnDenItemsRecycled({55});
    den_->OnDenItemSold(sold(55, std::make_shared<DenAccessoryDef>()));
  });
  t_.Frames(4);
  EXPECT_EQ(Shown(locations_[0]), "6100 55 ") << "no hot-spot manager";
}

TEST_F(DenHotSpotSurfacesTest, ADefaultMissingFromTheChartLogsAndClearsOnlyTheKey) {
  // An id that was never put in the chart, so looking up the default flooring fails.
  hotSpots_->defaultFlooringDefID = "424242";
  Store(locations_[2], 55);
  InFrame([this] { den_->OnDenItemsRecycled({55}); });
  t_.Frames(3);
  // The logged name is made of the surface type and the location's index, here flooring 0, and
  // tells which location had no default.
  EXPECT_EQ(t_.log().Count("No default den item def 424242 for hotspotFlooring0"), 1u) << t_.log().Dump();
  // The key is cleared even though no default could be put in place, so the recycled item's id is
  // not kept for this location.
  EXPECT_EQ(DenManager::GetWallpaperOrFlooringMetaData(*locations_[2]).id, -1);
  EXPECT_EQ(Shown(locations_[2]), "6100 55 ") << "the location keeps what it shows";
}

// The player "kid" with a room manager; the den shown comes from the room manager's den owner.
class DenShownTest : public ::testing::Test {
 protected:
  DenShownTest() {
    // The current den's owner and the shown den are static, so they are cleared before each test;
    // the destructor resets the room statics, the user records and the visitor list again.
    RoomManager::ResetStatics();
    DenManager::ClearShownDen();
    UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
    rooms_ = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms_->InitInternal();
  }
  ~DenShownTest() override {
    rooms_->DeinitInternal();
    Engine::Object::DestroyImmediate(rooms_->gameObject());
    RoomManager::ResetStatics();
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    UI_HUD::denVisitors.clear();
  }
  // Sets the three inputs that decide whose den it is: the owner's name, the epic flag and whether
  // the server is the fake, offline one.
  void Show(const std::string& owner, bool epic, bool offline) {
    RoomManager::CurrentDenUserName = owner;
    rooms_->IsEpicDen = epic;
    net_.network().SetServerMode(offline ? ServerMode::FakeServer : ServerMode::RealServer);
  }
  TestSupport::NetHarness net_;
  RoomManager* rooms_ = nullptr;
};

TEST_F(DenShownTest, TheOwnDenIsTheDenOfThePlayersExactNameOrAnyDenOffline) {
  struct Case {
    const char* name;
    const char* owner;
    bool epic, offline, myDen;
  };
  // The name has to match exactly online. Offline any named den counts as the player's own, so
  // "bea" gives true. An epic den is never the own one, even where the name matches, and offline
  // play doesn't help when there is no owner name at all.
  const Case cases[] = {
      {"online, the player's name", "kid", false, false, true},
      {"online, another letter case", "Kid", false, false, false},
      {"online, another player", "bea", false, false, false},
      {"offline, another player", "bea", false, true, true},
      {"offline, an epic den of the player", "kid", true, true, false},
      {"online, an epic den of the player", "kid", true, false, false},
      {"offline, no den", "", false, true, false},
  };
  for (const Case& c : cases) {
    Show(c.owner, c.epic, c.offline);
    EXPECT_EQ(DenManager::MyDen(), c.myDen) << c.name;
  }
  Show("bea", false, false);
  // No record of "bea" exists yet, so asking for the owner has to make one. The second call must
  // return the same object, not another record with the same name.
  const auto bea = DenManager::Owner();
  ASSERT_NE(bea, nullptr);
  EXPECT_EQ(bea->userName(), "bea") << "a new record of the owner's name";
  EXPECT_EQ(DenManager::Owner(), bea) << "registered once made";
  Show("kid", false, false);
  // For the own den the player's existing record is returned, so changes to it are seen through
  // either path.
  EXPECT_EQ(DenManager::Owner(), UserInfo::Me::User());
}

TEST_F(DenShownTest, ALevelLoadInTheOwnDenEmptiesTheVisitorsAndAsksForTheShopItems) {
  auto* den = GameObject::Create("DenManager")->AddComponent<DenManager>();
  den->InitInternal();
  // Started and not just initialised, as in the game, before the level loads are posted below.
  den->MStart();
  std::vector<std::string> opened;
  CoreMessageManager::AddListener<Message>("OnInventoryMenuOpened", MessageCallback<Message>([&](Message& m) {
                                             opened.push_back(m.GetParam<std::string>("message"));
                                           }));
  UI_HUD::denVisitors = {"bea", "cy"};
  // Set by hand so that the first load has something to clear. The flag must drop on a load in any
  // den, though the visitors and the shop request depend on whose den it is.
  DenManager::IsChangingDen = true;
  Show("bea", false, false);
  CoreMessageManager::SendMessage("LevelLoaded");
  EXPECT_EQ(UI_HUD::denVisitors.size(), 2u) << "another player's den keeps them";
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(DenManager::IsChangingDen);
  EXPECT_TRUE(net_.SentLines().empty());

  // The visitors are still listed from the load before, so the empty list afterwards is the work
  // of this load.
  Show("kid", false, false);
  CoreMessageManager::SendMessage("LevelLoaded");
  EXPECT_TRUE(UI_HUD::denVisitors.empty());
  EXPECT_EQ(opened, std::vector<std::string>{"visitor"});
  // The harness has recorded exactly one line over both loads, so the other player's den asked for
  // nothing and the own den asked once.
  EXPECT_EQ(net_.SentLines(), std::vector<std::string>{"mseGS"});
  den->DeinitInternal();
  // Posted after tear-down in the own den, where a manager still listening would add a second
  // entry.
  CoreMessageManager::SendMessage("LevelLoaded");
  EXPECT_EQ(opened.size(), 1u) << "no longer listening";
}

TEST_F(DenShownTest, TheDenInfoButtonShowsOnlyInAnotherPlayersDen) {
  struct Case {
    const char* name;
    const char* owner;
    bool packHideout, staffDen, shown;
  };
  const Case cases[] = {
      {"another player's den", "bea", false, false, true},
      {"the own den", "kid", false, false, false},
      {"a pack hideout", "bea", true, false, false},
      {"the staff headquarters", "bea", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.owner, false, false);
    rooms_->IsPackHideout = c.packHideout;
    rooms_->IsVUZEEpicDen = c.staffDen;
    EXPECT_EQ(DenManager::PackHideout(), c.packHideout);
    EXPECT_EQ(DenManager::VUZEEpicDen(), c.staffDen);
    // The HUD and its button have to exist before the den manager starts, because the start is
    // what sets the button.
    auto* hud = GameObject::Create("UI_HUD")->AddComponent<UI_HUD>();
    auto* button = GameObject::Create("DenInfo");
    hud->_denInfoButton = button;
    // Starts in the opposite of the expected state, so the check passes only if the start really
    // sets the button, whether that means showing or hiding it.
    button->SetActive(!c.shown);
    auto* den = GameObject::Create("DenManager")->AddComponent<DenManager>();
    den->InitInternal();
    den->MStart();
    EXPECT_EQ(button->activeSelf(), c.shown);
    den->DeinitInternal();
    EXPECT_FALSE(button->activeSelf()) << "hidden at tear-down";
    // Both are destroyed at once so that the next case finds only its own manager and HUD.
    Engine::Object::DestroyImmediate(den->gameObject());
    Engine::Object::DestroyImmediate(hud->gameObject());
  }
}

TEST_F(DenShownTest, APortalTakesTheAvatarToItsOwnersDenAndOneWithoutAnOwnerIdDoesNothing) {
  auto* den = GameObject::Create("DenManager")->AddComponent<DenManager>();
  den->InitInternal();
  RoomManager::DenLoads().clear();
  DenAccessoryInfo portal;
  portal.portalUsername = "bea";
  // The portal has a name but its owner id is still 0, so a name alone must not start a den load.
  // The null call after it must be ignored too.
  den->UsePortal(&portal);
  den->UsePortal(nullptr);
  EXPECT_TRUE(RoomManager::DenLoads().empty()) << "owner id 0";
  portal.portalDbUserId = 77;
  den->UsePortal(&portal);
  EXPECT_EQ(RoomManager::DenLoads(), std::vector<std::string>{"bea 0"});
  den->DeinitInternal();
}


// The hideout chest and gem tree of a den level, out of real data bundles: the chest "2148" is
// the shelf's data (model "Shelf"), the gem tree "19959" the poster's (no model).
class DenHideoutTest : public bundletest::BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the code below would go on with a broken session.
    if (HasFatalFailure()) return;
    StartObjectCache();
    const std::string shelf = "assets/bundledassets/denaccessories/shelf/data/";
    // The data asset refers to the prefab by its path, and the prefab lies in the same bundle.
    // That reference is how the chest gets its "Shelf" model; the poster's data below is an empty
    // object and so names none.
    bundletest::WriteBytes(*Def("android_denaccessories_shelf_data")->BundleCacheFilePath(),
                           bundletest::EncodeBundle({{7, shelf + "data.asset", R"({"type":"DenAccessoryDataObject"})",
                                                      R"({"asset":{"asset":")" + shelf + R"(shelf.prefab"}})"},
                                                     {1, shelf + "shelf.prefab", "", R"({"name":"Shelf"})"}}));
    const std::string poster = "assets/bundledassets/denaccessories/poster/data/";
    bundletest::WriteBytes(*Def("android_denaccessories_poster_data")->BundleCacheFilePath(),
                           bundletest::EncodeBundle({{7, poster + "data.asset", R"({"type":"DenAccessoryDataObject"})", "{}"}}));
    // Uses the chart if there already is one, so that the hideout defs join it and don't replace
    // it.
    auto* chart = DenAccessoryChartData::instance();
    if (!chart) {
      chart = GameObject::Create("DenItems")->AddComponent<DenAccessoryChartData>();
      chart->SetInstance();
    }
    for (auto [id, name, bundle] : {std::tuple{"2148", "Hideout_Chest", "Shelf"}, {"19959", "Hideout_GemTree", "poster"}}) {
      auto def = std::make_shared<DenAccessoryDef>();
      def->defID = id;
      def->defName = name;
      def->bundleID = bundle;
      chart->CacheDef(def);
    }
    for (CoreAudioSource*& sound : sounds_) sound = GameObject::Create("Sound")->AddComponent<CoreAudioSource>();
  }
  void TearDown() override {
    // Null when a test has torn its manager down itself. Otherwise the manager goes before the
    // session whose bundles it loads from.
    if (den_) den_->DeinitInternal();
    BundleSession::TearDown();
  }
  // A den manager started with these hideout settings (the sounds in the record's order).
  void Start(DenManager::HideoutInfo info) {
    // Sounds 0 and 1 belong to the gem tree, 2 and 3 to the chest, each pair with the already
    // redeemed one first. They are distinct objects, so a swap between the items or within a pair
    // is caught.
    info.sfxGemTreeAlreadyRedeemed = sounds_[0];
    info.sfxGemTreeNotRedeemed = sounds_[1];
    info.sfxChestAlreadyRedeemed = sounds_[2];
    info.sfxChestNotRedeemed = sounds_[3];
    den_ = GameObject::Create("DenManager")->AddComponent<DenManager>();
    // The settings have to be in place before MStart, which reads them to spawn the chest and gem
    // tree.
    den_->hideoutInfo = std::move(info);
    den_->InitInternal();
    den_->MStart();
  }
  static Engine::Transform* Point(const char* name) { return GameObject::Create(name)->transform(); }
  DenManager* den_ = nullptr;
  std::array<CoreAudioSource*, 4> sounds_{};
};

TEST_F(DenHideoutTest, TheChestAndGemTreeStandUnderTheirSpawnPointsWithTheirSounds) {
  DenManager::HideoutInfo info;
  EXPECT_EQ(info.chestDefID, "2148");
  EXPECT_EQ(info.gemTreeDefID, "19959");
  Engine::Transform* chestPoint = Point("ChestSpawn");
  Engine::Transform* treePoint = Point("GemTreeSpawn");
  info.chestSpawnPoint = chestPoint;
  info.gemTreeSpawnPoint = treePoint;
  Start(info);
  // The items come out of bundles and appear some frames after the start, so the test waits for
  // both and dumps the log if they don't arrive.
  ASSERT_TRUE(Frames([&] { return chestPoint->childCount() > 0 && treePoint->childCount() > 0; })) << t_->log().Dump();
  ASSERT_EQ(chestPoint->childCount(), 1);
  auto* chest = chestPoint->GetChild(0)->gameObject()->GetComponent<HideoutChest>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->defID, "2148");
  EXPECT_EQ(chest->sfxAlreadyRedeemed.get(), sounds_[2]);
  EXPECT_EQ(chest->sfxNotRedeemed.get(), sounds_[3]);
  ASSERT_NE(chest->data.get(), nullptr);
  ASSERT_EQ(chest->transform()->childCount(), 1);
  EXPECT_EQ(chest->transform()->GetChild(0)->gameObject()->name(), "Shelf") << "the data object's model";
  EXPECT_EQ(chest->transform()->position(), chestPoint->position());
  ASSERT_EQ(treePoint->childCount(), 1);
  auto* tree = treePoint->GetChild(0)->gameObject()->GetComponent<HideoutGemTree>();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->defID, "19959");
  EXPECT_EQ(tree->sfxAlreadyRedeemed.get(), sounds_[0]);
  EXPECT_EQ(tree->sfxNotRedeemed.get(), sounds_[1]);
  // The two items carry different components, so code looking for the chest can't pick up the gem
  // tree.
  EXPECT_EQ(tree->gameObject()->GetComponent<HideoutChest>(), nullptr);
}

TEST_F(DenHideoutTest, NothingIsSpawnedWithoutASpawnPointOrWithAnInvalidDefId) {
  Engine::Transform* chestPoint = Point("ChestSpawn");
  Engine::Transform* treePoint = Point("GemTreeSpawn");
  DenManager::HideoutInfo info;
  // "-1" and an empty id both mean no item, even with a spawn point to stand it on.
  info.chestDefID = "-1";
  info.chestSpawnPoint = chestPoint;
  info.gemTreeDefID = "";
  info.gemTreeSpawnPoint = treePoint;
  Start(info);
  den_->DeinitInternal();
  // Nulled after each tear-down so that TearDown doesn't take the same manager down twice.
  den_ = nullptr;
  DenManager::HideoutInfo missing;
  // A well-formed id that the chart lacks is logged, and nothing is spawned. The gem tree keeps
  // its valid default id here but has no spawn point, so it must not appear either.
  missing.chestDefID = "424242";
  missing.chestSpawnPoint = chestPoint;
  Start(missing);
  EXPECT_EQ(Logged("HideoutChest: no den item def 424242"), 1u);
  den_->DeinitInternal();
  den_ = nullptr;
  DenManager::HideoutInfo unset;  // the den's scene sets no points
  Start(unset);
  // Time for a late load from any of the three starts to show up, since spawned items don't appear
  // at once.
  t_->Frames(60);
  EXPECT_EQ(chestPoint->childCount(), 0);
  EXPECT_EQ(treePoint->childCount(), 0);
  // Looks through the whole scene, so an item spawned away from the two points would be found as
  // well.
  EXPECT_TRUE(Engine::FindObjectsOfType<HideoutItem>(true).empty());
}

}  // namespace
