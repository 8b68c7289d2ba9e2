// The den shown: whose den it is, what a level load in the own den does, the HUD's den-info
// button, portals, and decorating mode: what it posts, the touch and camera modes it sets, the
// hot-spot den's decorating state and what happens without a touch manager.
#include "dens/DenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "data/charts/TouchableLayerChartData.h"
#include "data/charts/TouchableModeChartData.h"
#include "dens/HotSpotManager.h"
#include "dens/UI_PhD_Portal.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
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

namespace {

using Engine::GameObject;

class DenManagerTest : public ::testing::Test {
 protected:
  DenManagerTest() {
    TouchManager::ResetShared();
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
    CoreMessageManager::AddListener<Message>("OnDenCustomize", MessageCallback<Message>([this](Message& m) {
                                               heard_.push_back(m.GetParam<bool>("isOn") ? "on" : "off");
                                             }));
    den_ = GameObject::Create("DenManager")->AddComponent<DenManager>();
    den_->InitInternal();
  }
  ~DenManagerTest() override {
    den_->DeinitInternal();
    bus_->DeinitInternal();
    TouchManager::ResetShared();
  }
  TestRuntime t_;
  MessageManager* bus_ = nullptr;
  DenManager* den_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(DenManagerTest, DecoratingSetsTheDenTouchModeAndBackTheDefault) {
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
  EXPECT_EQ(t_.log().Count("DenItemManager.instance"), 1u) << "nothing to send the changes with";
  touch->DeinitInternal();
}

TEST_F(DenManagerTest, TheCameraFollowsDecoratingAndAHotSpotDenDecoratesWithItsState) {
  auto* touch = GameObject::Create("TouchManager")->AddComponent<TouchManager>();
  touch->Init();
  touch->InitInternal();
  GameObject* rig = GameObject::Create("PlayerCamera");
  auto* camera = rig->AddComponent<PlayerCamera>();
  camera->cachedCamera = rig->AddComponent<Engine::Camera>();
  den_->CustomizeDen(true);
  EXPECT_EQ(camera->Mode(), PlayerCameraMode::DenCustomize);
  den_->CustomizeDen(false);
  EXPECT_EQ(camera->Mode(), PlayerCameraMode::TargetLocalPlayer);
  EXPECT_EQ(t_.log().Count("SetCameraMode"), 0u);

  auto* hotSpots = GameObject::Create("HotSpotManager")->AddComponent<HotSpotManager>();
  hotSpots->InitInternal();
  den_->CustomizeDen(true);
  EXPECT_EQ(camera->Mode(), PlayerCameraMode::DenCustomize) << "not a hot-spot decorating den";
  hotSpots->isHotSpotCustomizationDen = true;
  den_->CustomizeDen(true);
  EXPECT_EQ(camera->Mode(), PlayerCameraMode::HotSpot);

  using State = HotSpotManager::EHotSpotState;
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
  hotSpots->isHotSpotCustomizationDen = false;
  hotSpots->hotSpotState = State::NONE;
  den_->MUpdate();
  EXPECT_TRUE(DenManager::IsCustomizing()) << "outside a hot-spot den the state is left alone";
  hotSpots->DeinitInternal();
  touch->DeinitInternal();
}

TEST_F(DenManagerTest, ThePhantomAttackTakesTheFiveNearestPortalsOnceAndOpensTheJournalLater) {
  SharedUtils::AccountEnv().localAvatarMeshPosition = [] { return std::optional(Engine::Vector3(0, 0, 0)); };
  UI_Window_VelmoraJournal::Openings().clear();
  struct Case {
    float distance;
    int32_t attacks;
    bool fights;
  };
  const Case cases[] = {{6, 0, false}, {2, 1, false}, {7, 0, false}, {1, 1, true},
                        {5, 1, false}, {3, 1, false}, {4, 1, false}};
  std::vector<UI_PhD_Portal*> portals;
  for (const Case& c : cases) {
    portals.push_back(GameObject::Create("Portal")->AddComponent<UI_PhD_Portal>());
    portals.back()->transform()->SetPosition({0, 0, c.distance});
  }
  EXPECT_FALSE(den_->checkForHunt()) << "no calendar defs: nothing watched";
  den_->StartAttack();
  den_->StartAttack();
  EXPECT_TRUE(den_->attackStarted());
  for (size_t i = 0; i < portals.size(); ++i) {
    SCOPED_TRACE(cases[i].distance);
    EXPECT_EQ(portals[i]->attacks, cases[i].attacks);
    EXPECT_EQ(portals[i]->spawnPhantomsToFight, cases[i].fights);
  }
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
  body->transform()->SetParent(templ->transform(), false);
  auto* material = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Den Shader"));
  auto* texture = Engine::Asset::Make<Engine::Texture2D>(2, 2);
  material->SetMainTexture(texture);
  body->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
  den->UnmoderatedMPRenderObjectTemplate = templ;
  den->MStart();
  EXPECT_EQ(den->unmoderatedTexture.get(), texture);
  ASSERT_EQ(den->transform()->childCount(), 1);
  EXPECT_EQ(den->transform()->GetChild(0)->position(), (Engine::Vector3{-100000, -100000, -100000}));
}

TEST_F(DenManagerTest, WithoutATouchManagerDecoratingOnlyPostsAndLogs) {
  den_->CustomizeDen(true);
  EXPECT_EQ(heard_, std::vector<std::string>{"on"});
  EXPECT_EQ(t_.log().Count("TouchManager.instance"), 1u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("SetCameraMode"), 0u) << "the camera is left as it was";
}

// The player "kid" with a room manager; the den shown comes from the room manager's den owner.
class DenShownTest : public ::testing::Test {
 protected:
  DenShownTest() {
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
  const auto bea = DenManager::Owner();
  ASSERT_NE(bea, nullptr);
  EXPECT_EQ(bea->userName(), "bea") << "a new record of the owner's name";
  EXPECT_EQ(DenManager::Owner(), bea) << "registered once made";
  Show("kid", false, false);
  EXPECT_EQ(DenManager::Owner(), UserInfo::Me::User());
}

TEST_F(DenShownTest, ALevelLoadInTheOwnDenEmptiesTheVisitorsAndAsksForTheShopItems) {
  auto* den = GameObject::Create("DenManager")->AddComponent<DenManager>();
  den->InitInternal();
  den->MStart();
  std::vector<std::string> opened;
  CoreMessageManager::AddListener<Message>("OnInventoryMenuOpened", MessageCallback<Message>([&](Message& m) {
                                             opened.push_back(m.GetParam<std::string>("message"));
                                           }));
  UI_HUD::denVisitors = {"bea", "cy"};
  DenManager::IsChangingDen = true;
  Show("bea", false, false);
  CoreMessageManager::SendMessage("LevelLoaded");
  EXPECT_EQ(UI_HUD::denVisitors.size(), 2u) << "another player's den keeps them";
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(DenManager::IsChangingDen);
  EXPECT_TRUE(net_.SentLines().empty());

  Show("kid", false, false);
  CoreMessageManager::SendMessage("LevelLoaded");
  EXPECT_TRUE(UI_HUD::denVisitors.empty());
  EXPECT_EQ(opened, std::vector<std::string>{"visitor"});
  EXPECT_EQ(net_.SentLines(), std::vector<std::string>{"mseGS"});
  den->DeinitInternal();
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
    auto* hud = GameObject::Create("UI_HUD")->AddComponent<UI_HUD>();
    auto* button = GameObject::Create("DenInfo");
    hud->_denInfoButton = button;
    button->SetActive(!c.shown);
    auto* den = GameObject::Create("DenManager")->AddComponent<DenManager>();
    den->InitInternal();
    den->MStart();
    EXPECT_EQ(button->activeSelf(), c.shown);
    den->DeinitInternal();
    EXPECT_FALSE(button->activeSelf()) << "hidden at tear-down";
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
  den->UsePortal(&portal);
  den->UsePortal(nullptr);
  EXPECT_TRUE(RoomManager::DenLoads().empty()) << "owner id 0";
  portal.portalDbUserId = 77;
  den->UsePortal(&portal);
  EXPECT_EQ(RoomManager::DenLoads(), std::vector<std::string>{"bea 0"});
  den->DeinitInternal();
}

}  // namespace
