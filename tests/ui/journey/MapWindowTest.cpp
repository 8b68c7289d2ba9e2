// The world map on a template built here: markers on lands and buildings, a camera rig with its
// viewpoints, decoration points; level defs and calendars made here.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LevelDef.h"
#include "data/defs/LocalizationDef.h"
#include "dens/DenManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "ui/hud/UI_HUD.h"
#include "ui/journey/UI_Btn_Map3D.h"
#include "ui/journey/UI_Window_Map3D.h"
#include "ui/social/UI_ChatHistory.h"
#include "world/WaterfallHelper.h"

namespace {

using Map = UI_Window_Map3D;

// Creates a named object below a parent and hands it back, so template parts can be nested in one
// expression. The parent is set first, and with false, so the new child does not keep a world
// pose. `at` is then written as a position relative to that parent.
Engine::GameObject* MapPart(Engine::GameObject* parent, const std::string& name,
                            Engine::Vector3 at = Engine::Vector3(0, 0, 0)) {
  Engine::GameObject* c = Engine::GameObject::Create(name);
  c->transform()->SetParent(parent->transform(), false);
  c->transform()->SetLocalPosition(at);
  return c;
}

// Each test starts from a template assembled by hand in SetUp. Tests that need extra parts change
// map_ before OpenMap, because the window opened from the template is a separate copy. After
// opening they work on the pointer OpenMap returns and look parts up by name in that copy. Time
// passes only through t.Frames, at a sixteenth of a second a frame, so 4 frames are 0.25 s and 16
// are one second. The level and calendar defs made here decide which markers get a button.
class MapWindowTest : public uitest::WindowTest {
 protected:
  // The chart objects are registered as instances before defs are cached in them, and the template
  // comes last. Levels "100" and "200" refer to calendar "-1", for which no def is made, and still
  // count as available. Calendar "26359" starts off, and the event test switches it.
  void SetUp() override {
    StartCore();
    levels_ = Engine::GameObject::Create("LevelChartData")->AddComponent<LevelChartData>();
    levels_->SetInstance();
    calendars_ = Engine::GameObject::Create("CalendarChartData")->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    Calendar("1", true);
    Calendar("2", false);
    Level("100", "-1");
    Level("200", "-1");
    Level("300", "2");  // its calendar is off
    Calendar("26359", false);
    Calendar("28150", false);
    // The helper is a member of the fixture, so the global pointer to it must be cleared in
    // TearDown before the fixture goes away.
    WaterfallHelper::current = &waterfall_;
    BuildTemplate();
  }
  // Resets the globals that tests set: the waterfall pointer, the local avatar and the shown den.
  // Left as they were, they would leak into the next test, and the first would point into a
  // destroyed fixture.
  void TearDown() override {
    WaterfallHelper::current = nullptr;
    Avatar_Local::SetInstance(nullptr);
    DenManager::SetShownDen(false, nullptr);
  }

  // On every day, or in a range long past; a calendar made before is switched.
  void Calendar(const std::string& id, bool on) {
    // The reference goes into the map's own slot: an unknown id yields an empty pointer, which is
    // filled and cached once. Later calls reach the same shared def and only change its date type,
    // so a test can switch a calendar without caching it again.
    std::shared_ptr<CalendarDef>& calendar = calendarDefs_[id];
    if (!calendar) {
      calendar = std::make_shared<CalendarDef>();
      calendar->defID = id;
      // The range is set even for a calendar that is on, since EVERYDAY does not need it and a
      // later switch to RANGE then has its dates ready.
      calendar->SetRange(1, 2);
      calendars_->CacheDef(calendar);
    }
    calendar->dateType = on ? CalendarDefEDate::EVERYDAY : CalendarDefEDate::RANGE;
  }
  // The localization chart is created with the first text, so tests that show no texts run without
  // one.
  void Text(const std::string& id, const std::string& text) {
    if (!texts_) {
      texts_ = Engine::GameObject::Create("LocalizationChartData")->AddComponent<LocalizationChartData>();
      texts_->SetInstance();
    }
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    texts_->CacheDef(def);
  }
  // Caches a level that is open or closed through its calendar alone: "300" refers to calendar
  // "2", which is off, so a marker for it gets no button.
  void Level(const std::string& id, const std::string& calendar) {
    auto level = std::make_shared<LevelDef>();
    level->defID = id;
    level->calendarRef = calendar;
    levels_->CacheDef(level);
  }

  // Adds a map marker below the model, with values the button is later expected to have taken
  // over: layer 9, icon height 55, type, land and level id. Lands get a mesh collider and all
  // other types a capsule, so both ways of moving a collider onto a button are covered.
  UI_Btn_Map3D_Location* Marker(const std::string& name, Map::EButtonType type, Map::ELands land,
                                const std::string& level) {
    Engine::GameObject* go = MapPart(model_, name);
    go->SetLayer(9);
    auto* marker = go->AddComponent<UI_Btn_Map3D_Location>();
    marker->type = type;
    marker->land = land;
    marker->levelID = level;
    marker->iconHeight = 55;
    if (type == Map::EButtonType::LAND) {
      auto* mesh = go->AddComponent<Engine::MeshCollider>();
      auto shape = std::make_shared<Engine::CollisionMesh>();
      // Four corners and three side faces make a small pyramid without a base. The index order
      // matters to the first test, which compares the triangle list on the button with this one
      // number by number.
      shape->vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 1, 0}};
      shape->triangles = {0, 3, 1, 1, 3, 2, 2, 3, 0};
      mesh->SetSharedMesh(shape);
    } else {
      auto* capsule = go->AddComponent<Engine::CapsuleCollider>();
      // None of these capsule values is a plain zero or one setting, so a value lost on the way to
      // the button shows up in the comparison.
      capsule->SetCenter(Engine::Vector3(0, 2, 0));
      capsule->SetRadius(1.5f);
      capsule->SetHeight(5);
      capsule->SetDirection(2);
    }
    return marker;
  }

  // Builds the window with five markers, of which three are usable: "Land_Missing" names level
  // "999", which has no def, and "Land_Closed" names a level whose calendar is off. Only the
  // Start, All and Velmora viewpoints are filled in, and the tests count on the others being
  // absent.
  void BuildTemplate() {
    map_ = AddTemplate<Map>(Map::_windowId);
    Engine::GameObject* root = map_->gameObject();
    model_ = MapPart(root, "Model");
    Marker("Land_Velmora", Map::EButtonType::LAND, Map::ELands::VELMORA, "100");
    Marker("Shop_Velmora", Map::EButtonType::PET, Map::ELands::VELMORA, "200");
    Marker("Shop_Frostel", Map::EButtonType::GAMES, Map::ELands::FROSTEL, "200");
    Marker("Land_Missing", Map::EButtonType::LAND, Map::ELands::FROSTEL, "999");
    Marker("Land_Closed", Map::EButtonType::LAND, Map::ELands::FROSTEL, "300");
    MapPart(model_, "GameItem_A");
    // The odd spellings here and in "vortex2" check that decoration points are found by name
    // whatever the case.
    MapPart(model_, "bigGAMEITEM");
    MapPart(model_, "Vortex1_A");
    MapPart(model_, "Vortex1_B");
    MapPart(model_, "vortex2");
    // The rig is placed away from every viewpoint, so finding it at one of them proves that the
    // window moved it.
    Engine::GameObject* rig = MapPart(root, "Rig", Engine::Vector3(5, 5, 5));
    map_->tweenCam = rig->transform();
    map_->mapCamera = MapPart(rig, "Camera")->AddComponent<Engine::Camera>();
    Engine::GameObject* locations = MapPart(root, "Locations");
    map_->locations.Start = MapPart(locations, "Start", Engine::Vector3(0, 90, 0))->transform();
    map_->locations.All = MapPart(locations, "All", Engine::Vector3(0, 50, -50))->transform();
    map_->locations.Velmora = MapPart(locations, "Velmora", Engine::Vector3(10, 20, -20))->transform();
    map_->buttonClose = MapPart(root, "btn_Close")->AddComponent<Engine::UIButton>();
    map_->buttonTweenToAll = MapPart(root, "btn_GoToAll")->AddComponent<Engine::UIButton>();
    map_->groupDenButton = MapPart(root, "DenButton");
    MapPart(map_->groupDenButton.get(), "btn_GoToDen")->AddComponent<Engine::UIButton>();
    map_->groupLoading = MapPart(root, "Loading");
    Engine::GameObject* buttonTemplate = MapPart(root, "ButtonTemplate");
    buttonTemplate->SetActive(false);
    map_->buildings.mapButtonTemplate = buttonTemplate->AddComponent<UI_Btn_Map3D>();
    // The originals sit below an inactive parent, which keeps them hidden while copies are placed
    // at the points. Their names contain neither "gameitem" nor "vortex", so a search by name
    // cannot take an original for a point.
    Engine::GameObject* decorations = MapPart(root, "Decorations");
    decorations->SetActive(false);
    map_->mapVisuals.gameItem = MapPart(decorations, "Sparkle");
    map_->mapVisuals.vortex1 = MapPart(decorations, "SwirlOne");
    map_->mapVisuals.vortex2 = MapPart(decorations, "SwirlTwo");
  }

  // Opens the window and runs a quarter second, which is enough for the window to be set up and
  // the move to the overview to have begun. Returns null if no window came up, so callers check
  // the result before using it.
  Map* OpenMap() {
    Map::OpenWindow();
    t.Frames(4);
    return Map::instance();
  }
  // Finds a button by the name of its parent, since each button hangs below the marker it was made
  // for. Empty entries are skipped, and null means that the marker got no button.
  static UI_Btn_Map3D* ButtonOn(Map& map, const std::string& markerName) {
    for (const auto& button : map.buttons.allButtons)
      if (button && button->transform()->parent()->gameObject()->name() == markerName) return button.get();
    return nullptr;
  }
  // Searches the opened window, inactive parts included, and returns the first object of that
  // name. The true argument matters for parts such as the hidden overlay, which an active-only
  // search would miss.
  static Engine::GameObject* Find(Map& map, const std::string& name) {
    for (Engine::Transform* child : map.gameObject()->GetComponentsInChildren<Engine::Transform>(true))
      if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
  }
  // A null object counts as having no children, so a failed Find shows up as a wrong count instead
  // of a crash.
  static size_t ChildCount(Engine::GameObject* go) { return go ? static_cast<size_t>(go->transform()->childCount()) : 0u; }

  LevelChartData* levels_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  CalendarChartData* calendars_ = nullptr;
  std::map<std::string, std::shared_ptr<CalendarDef>> calendarDefs_;
  Map* map_ = nullptr;
  Engine::GameObject* model_ = nullptr;
  WaterfallHelper waterfall_;
};

TEST_F(MapWindowTest, AvailableMarkersGetButtonsWithTheirCollidersAndLandsGetTheirBuildings) {
  Map* map = OpenMap();
  ASSERT_NE(map, nullptr) << t.log().Dump();
  EXPECT_TRUE(map->IsOpen());
  EXPECT_EQ(map->buttons.mapLocations.size(), 5u);
  ASSERT_EQ(map->buttons.allButtons.size(), 3u) << "the missing and the closed level get no button";

  UI_Btn_Map3D* land = ButtonOn(*map, "Land_Velmora");
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->enumButtonType, Map::EButtonType::LAND);
  EXPECT_EQ(land->enumLand, Map::ELands::VELMORA);
  EXPECT_EQ(land->_levelID, "100");
  EXPECT_EQ(land->iconHeight, 55);
  EXPECT_EQ(land->gameObject()->layer(), 9);
  // The button holds its collider through a base type; the cast checks that a land received a mesh
  // and a shop, below, a capsule.
  auto* landCollider = dynamic_cast<Engine::MeshCollider*>(land->newCollider.get());
  ASSERT_NE(landCollider, nullptr);
  EXPECT_TRUE(landCollider->convex());
  ASSERT_NE(landCollider->sharedMesh(), nullptr);
  EXPECT_EQ(landCollider->sharedMesh()->triangles, (std::vector<int32_t>{0, 3, 1, 1, 3, 2, 2, 3, 0}));
  EXPECT_EQ(Find(*map, "Land_Velmora")->GetComponent<Engine::MeshCollider>(), nullptr) << "moved onto the button";

  UI_Btn_Map3D* shop = ButtonOn(*map, "Shop_Velmora");
  ASSERT_NE(shop, nullptr);
  auto* capsule = dynamic_cast<Engine::CapsuleCollider*>(shop->newCollider.get());
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->center(), Engine::Vector3(0, 2, 0));
  EXPECT_EQ(capsule->radius(), 1.5f);
  EXPECT_EQ(capsule->height(), 5);
  EXPECT_EQ(capsule->direction(), 2);
  EXPECT_EQ(Find(*map, "Shop_Velmora")->GetComponent<Engine::CapsuleCollider>(), nullptr);

  EXPECT_EQ(map->landButtons.Velmora.get(), land);
  EXPECT_EQ(map->landButtons.Frostel.get(), nullptr);
  // A shop is tied to the land button of the same land value. Both Frostel land markers were
  // refused a button, so the Frostel shop is usable but has no parent.
  EXPECT_EQ(shop->parentLand(), land);
  UI_Btn_Map3D* frostelShop = ButtonOn(*map, "Shop_Frostel");
  ASSERT_NE(frostelShop, nullptr);
  EXPECT_EQ(frostelShop->parentLand(), nullptr) << "Frostel has no land button";

  for (const char* kept : {"Land_Missing", "Land_Closed"}) {
    Engine::GameObject* marker = Find(*map, kept);
    ASSERT_NE(marker, nullptr) << kept;
    EXPECT_NE(marker->GetComponent<Engine::MeshCollider>(), nullptr) << kept << " keeps its collider";
    EXPECT_EQ(ChildCount(marker), 0u) << kept;
  }
  // One decoration under each point whose name holds "GAMEITEM" in any case; none elsewhere.
  EXPECT_EQ(ChildCount(Find(*map, "GameItem_A")), 1u);
  EXPECT_EQ(ChildCount(Find(*map, "bigGAMEITEM")), 1u);
  EXPECT_EQ(ChildCount(Find(*map, "Vortex1_A")), 0u) << "the event calendar is off";
}

// Follows the rig from the overview to Velmora and out again. desiredLoc and the back flag change
// with the call itself, while the rig needs time to arrive, so positions are compared only after a
// full second and within a small tolerance.
TEST_F(MapWindowTest, TheRigReachesTheOverviewAndTheBackActionWalksBackOut) {
  Map* map = OpenMap();  // a quarter second: past the 0.1 s of the overview's delay
  ASSERT_NE(map, nullptr) << t.log().Dump();
  Map::MapLocations& at = map->locations;
  UI_Btn_Map3D* land = ButtonOn(*map, "Land_Velmora");
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(map->desiredLoc(), at.All.get());
  EXPECT_FALSE(map->backButtonIn);
  EXPECT_EQ(land->goToAllCalls, 1);
  t.Frames(16);  // one second
  EXPECT_LT((map->tweenCam->position() - Engine::Vector3(0, 50, -50)).magnitude(), 0.01f);
  EXPECT_TRUE(map->buttonClose->gameObject()->activeSelf());
  EXPECT_FALSE(map->buttonTweenToAll->gameObject()->activeSelf());

  map->GoTo(Map::ELands::VELMORA);
  // Selected by hand, because GoTo is called directly here and no button is clicked; the later
  // check needs a selection for the overview to clear.
  land->MarkSelected(true);
  t.Frames(16);
  EXPECT_EQ(map->desiredLoc(), at.Velmora.get());
  EXPECT_TRUE(map->backButtonIn);
  EXPECT_EQ(land->goToLandCalls, 1);
  EXPECT_LT((map->tweenCam->position() - Engine::Vector3(10, 20, -20)).magnitude(), 0.01f);
  EXPECT_FALSE(map->buttonClose->gameObject()->activeSelf());
  EXPECT_TRUE(map->buttonTweenToAll->gameObject()->activeSelf());

  // A land without a viewpoint must leave the target and the back button as they are, or the rig
  // would be sent to a null transform.
  map->GoTo(Map::ELands::DINOLAND);  // no viewpoint in this template
  EXPECT_EQ(map->desiredLoc(), at.Velmora.get()) << "kept";
  EXPECT_TRUE(map->backButtonIn);

  map->OnBackButton();
  EXPECT_EQ(map->desiredLoc(), at.All.get());
  EXPECT_FALSE(land->isSelected) << "the overview unselects the lands";
  EXPECT_EQ(land->goToAllCalls, 2);
  EXPECT_TRUE(map->IsOpen()) << "back from a land goes to the overview";
  map->OnBackButton();
  t.Frames(4);
  EXPECT_EQ(Map::instance(), nullptr) << "back at the overview closes";
  EXPECT_FALSE(Map::openOrOpening);
}

TEST_F(MapWindowTest, TheRigStartsAtStartWhereTheBackActionCloses) {
  Map* map = OpenMap();
  ASSERT_NE(map, nullptr);
  // OpenMap has already run past the start delay and set the rig moving, so Setup is called again
  // to put it back at Start without any frame in between.
  map->Setup();
  EXPECT_EQ(map->desiredLoc(), map->locations.Start.get());
  EXPECT_EQ(map->tweenCam->localPosition(), Engine::Vector3(0, 90, 0));
  map->OnBackButton();
  t.Frames(4);
  EXPECT_EQ(Map::instance(), nullptr);
}

// The calendar is switched before each opening and the map closed after it, so each case gets a
// fresh window. With the calendar on there are three vortices: two points for the first kind and
// one for the second.
TEST_F(MapWindowTest, TheEventCalendarDarkensTheSkyAndPlacesOneVortexPerPoint) {
  struct Case {
    bool calendarOn;
    Engine::Color background;
    size_t vortices;
  };
  const Case cases[] = {{true, Engine::Color(28 / 255.0f, 25 / 255.0f, 32 / 255.0f, 1), 3u},
                        {false, Engine::Color(66 / 255.0f, 98 / 255.0f, 126 / 255.0f, 1), 0u}};
  for (const Case& c : cases) {
    Calendar("26359", c.calendarOn);
    Map* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->eventCalendarOn, c.calendarOn);
    EXPECT_EQ(map->mapCamera->backgroundColor, c.background) << c.calendarOn;
    EXPECT_EQ(map->_spawnedVortexs.size(), c.vortices);
    EXPECT_EQ(ChildCount(Find(*map, "Vortex1_A")), c.vortices ? 1u : 0u);
    EXPECT_EQ(ChildCount(Find(*map, "Vortex1_B")), c.vortices ? 1u : 0u);
    EXPECT_EQ(ChildCount(Find(*map, "vortex2")), c.vortices ? 1u : 0u);
    map->BtnClicked_Close();
    t.Frames(4);
  }
}

// Counts frames from the opening: 4 + 1 + 16 = 21 frames are about 1.3 s and the button is still
// hidden; another 16 make 37, about 2.3 s, past the two seconds. In the own den it stays hidden
// even then.
TEST_F(MapWindowTest, TheDenButtonShowsAfterTwoSecondsOutsideTheOwnDen) {
  for (const bool inOwnDen : {false, true}) {
    DenManager::SetShownDen(inOwnDen, nullptr);
    Map* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->groupDenButton->activeSelf());
    map->BtnClicked_GoToDen();
    t.Frames(1);
    EXPECT_TRUE(map->IsOpen()) << "ignored while the count-down runs";
    t.Frames(16);  // 1.3 s in all
    EXPECT_FALSE(map->groupDenButton->activeSelf());
    t.Frames(16);
    EXPECT_EQ(map->groupDenButton->activeSelf(), !inOwnDen);
    map->BtnClicked_Close();
    t.Frames(4);
  }
}

// Compares two mover states: flight leaves the map open over several updates, sliding closes it.
// The recorded switches show the refraction camera going off once at opening and on once after the
// close has completed.
TEST_F(MapWindowTest, SlidingClosesTheMapAndTheWorldCamerasReturnAtCloseComplete) {
  auto* avatar = Engine::GameObject::Create("Avatar")->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar);
  avatar->Mover()->SetState(ActorMoverState::Flight);
  Map* map = OpenMap();
  ASSERT_NE(map, nullptr);
  t.Frames(2);
  EXPECT_TRUE(map->IsOpen()) << "flying keeps the map";
  EXPECT_EQ(waterfall_.refractionCameraSwitches, std::vector<bool>{false});
  avatar->Mover()->SetState(ActorMoverState::Slide);
  t.Frames(1);
  // The close may complete within that frame and destroy the window: ask through the instance.
  EXPECT_TRUE(Map::instance() == nullptr || !Map::instance()->IsOpen()) << "closed on its next update";
  t.Frames(8);
  EXPECT_EQ(Map::instance(), nullptr);
  EXPECT_FALSE(Map::exists);
  EXPECT_EQ(waterfall_.refractionCameraSwitches, (std::vector<bool>{false, true}));
}

// Runs with the history open and closed beforehand. The counters are reset for each round; the
// toggle count shows that the map touches the history on opening only if it was on, and the final
// check that the earlier state comes back.
TEST_F(MapWindowTest, AnOpenChatHistoryClosesWithTheMapAndOpensAgainAfterIt) {
  auto* hud = Engine::GameObject::Create("UI_HUD")->AddComponent<UI_HUD>();
  UI_ChatHistory& chat = *MapPart(hud->gameObject(), "ChatHistory")->AddComponent<UI_ChatHistory>();
  for (const bool openBefore : {true, false}) {
    SCOPED_TRACE(openBefore);
    chat.chatHistory.chatHistoryOn = openBefore;
    chat.toggles = chat.closes = 0;
    Map* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(chat.chatHistory.chatHistoryOn) << "closed while the map is open";
    EXPECT_EQ(chat.toggles, openBefore ? 1 : 0);
    map->BtnClicked_Close();
    t.Frames(8);
    ASSERT_EQ(Map::instance(), nullptr);
    EXPECT_EQ(chat.closes, 1);
    EXPECT_EQ(chat.chatHistory.chatHistoryOn, openBefore) << "as it was before the map";
  }
  // The HUD and the chat below it were created outside the map window, so closing the map does not
  // remove them and the test does so itself.
  Engine::Object::DestroyImmediate(hud->gameObject());
}

TEST_F(MapWindowTest, TheInvasionOverlaySwapsItsListsHalfWayAndRefusesASecondSwitchUntilDone) {
  Engine::GameObject* normal = MapPart(map_->gameObject(), "NormalOnly");
  Engine::GameObject* overlay = MapPart(map_->gameObject(), "OverlayOnly");
  overlay->SetActive(false);
  // Lists, transition time and blocker are set on the template before opening. The checks then
  // look at the parts of the same name in the opened copy, since the template's own parts do not
  // change.
  map_->phantomInvasionDisableList = {normal};
  map_->phantomInvasionEnableList = {overlay};
  map_->invasionUITransitionTime = 1;
  map_->invasionTransitionUIBlocker = MapPart(map_->gameObject(), "Blocker");
  Map* map = OpenMap();
  ASSERT_NE(map, nullptr);
  Engine::GameObject* shownNormal = Find(*map, "NormalOnly");
  Engine::GameObject* shownOverlay = Find(*map, "OverlayOnly");
  EXPECT_FALSE(map->PhantomInvasionActive());
  map->BtnClicked_InvasionMap();
  EXPECT_TRUE(map->PhantomInvasionActive()) << "flagged at the start of the switch";
  map->BtnClicked_InvasionMap();
  EXPECT_TRUE(map->PhantomInvasionActive()) << "a second switch during the first is refused";
  t.Frames(4);  // 0.25 s
  EXPECT_TRUE(shownNormal->activeSelf());
  // With a transition of one second the swap is due at 0.5 s: 4 frames are 0.25 s, 10 are 0.625 s,
  // and the 8 that follow bring it to 1.125 s, when the blocker must be gone and a new switch is
  // accepted.
  t.Frames(6);  // past half time
  EXPECT_FALSE(shownNormal->activeSelf());
  EXPECT_TRUE(shownOverlay->activeSelf());
  t.Frames(8);  // past the whole switch
  EXPECT_FALSE(Find(*map, "Blocker")->activeSelf());
  map->BtnClicked_InvasionMap();
  EXPECT_FALSE(map->PhantomInvasionActive());
  // Again 0.625 s, past the half-way point of the switch back, so both lists must have returned to
  // their first state.
  t.Frames(10);
  EXPECT_TRUE(shownNormal->activeSelf());
  EXPECT_FALSE(shownOverlay->activeSelf());
}

TEST_F(MapWindowTest, TheInvasionMapOpensInOverlayModeAndShowsANodeDescriptionOnce) {
  Text("88001", "Free the meadow");
  Text("88002", "Free the hills");
  Engine::GameObject* popup = MapPart(map_->gameObject(), "NodePopup");
  // The popup starts hidden in the template because a visible one counts as already showing and
  // would refuse the first description as well.
  popup->SetActive(false);
  map_->phantomInvasionNodeDescriptionPopup = popup;
  map_->phantomInvasionNodeDescriptionLabel = MapPart(popup, "Text")->AddComponent<Engine::UILabel>();
  Map::ShowInvasionNodeDescription("88001");  // no map open: nothing
  Map::OpenInvasionWindow();
  t.Frames(4);
  Map* map = Map::instance();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->PhantomInvasionActive());
  Map::ShowInvasionNodeDescription("88001");
  Map::ShowInvasionNodeDescription("88002");  // already showing: ignored
  EXPECT_TRUE(map->phantomInvasionNodeDescriptionPopup->activeSelf());
  EXPECT_EQ(map->phantomInvasionNodeDescriptionLabel->text, "Free the meadow");
  map->BtnClicked_CloseInvasionNodePopup();
  EXPECT_FALSE(map->phantomInvasionNodeDescriptionPopup->activeSelf());
}

// Needs no window, so it runs without the fixture. Where two enumerators share a number, a value
// cannot tell which one was written, and the name listed first is given: DINOLAND_DINOSHOP yields
// "VELMORA_ALPHAHQ". A number without an enumerator, such as land 11, yields an empty text.
TEST(MapNames, EnumerationsNameTheirValuesAndSharedValuesGiveTheFirstName) {
  EXPECT_EQ(UI_Window_Map3D::NameOf(UI_Window_Map3D::ELands::VADIVARIRUZE), "VADIVARIRUZE");
  EXPECT_EQ(UI_Window_Map3D::NameOf(UI_Window_Map3D::ELands::DINOLAND), "DINOLAND");
  EXPECT_EQ(UI_Window_Map3D::NameOf(static_cast<UI_Window_Map3D::ELands>(11)), "");
  EXPECT_EQ(UI_Window_Map3D::NameOf(UI_Window_Map3D::EButtonType::STORE_GENERIC), "STORE_GENERIC");
  EXPECT_EQ(UI_Window_Map3D::NameOf(UI_Window_Map3D::EBuildings::VEREZOVURUVA_ZUREZAZUVUV), "VELMORA_SAPPHIRESTORE");
  EXPECT_EQ(UI_Window_Map3D::NameOf(UI_Window_Map3D::EBuildings::DINOLAND_DINOSHOP), "VELMORA_ALPHAHQ");
  EXPECT_EQ(static_cast<int>(UI_Window_Map3D::EBuildings::DINOLAND_EGGSHOP), 19);
  EXPECT_EQ(UI_Window_Map3D::NameOf(UI_Window_Map3D::EBuildings::LINDOVAFOREST_THEATER), "LINDOVAFOREST_THEATER");
}

}  // namespace
