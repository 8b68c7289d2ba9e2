// The touch icon of world touch points: it tilts toward the player camera about the world x axis
// only while an interface camera draws its layer, and its set-up keeps the click, the badge and
// the flip. The reticule widget follows its world reticule. The world map's level list: each
// enable adds one entry per level of the level chart, in list order, leaving out mini-game, den,
// hideout and main-menu levels; a second enable of the same list adds a second row.
#include "ui/hud/UI_Touch.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../widgets/WidgetTestHost.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/Camera.h"
#include "minigames/forestrun/Reticule.h"
#include "ui/hud/UI_Map.h"
#include "ui/hud/UI_Reticule.h"
#include "ui/journey/UI_Btn_MapItem.h"
#include "world/PlayerCamera.h"

namespace {

using namespace widgettest;

// One number serves two uses: the icon object gets it as its layer index, while the interface
// camera's culling mask needs it as a bit, 1 << 5 = 32. Both must come from this constant, or the
// camera would stop drawing the icon.
constexpr int kIconLayer = 5;

// The constructor builds the eye and the icon but no interface camera, so a test starts with an
// icon that nothing draws and calls AddInterfaceCamera when it wants the tilt.
class UI_TouchTest : public WidgetTest {
 protected:
  UI_TouchTest() {
    Engine::GameObject* eye = Engine::GameObject::Create("PlayerCamera");
    eye->transform()->SetPosition({0, 10, -10});
    player = eye->AddComponent<PlayerCamera>();
    // The camera sits on the same object as the PlayerCamera, so moving that object's transform in
    // MoveEye moves the camera with it.
    player->cachedCamera = eye->AddComponent<Engine::Camera>();
    Engine::GameObject* icon = Engine::GameObject::Create("Icon");
    icon->SetLayer(kIconLayer);
    texture = ChildWith<Engine::UITexture>("Texture", icon);
    badge = ChildObject("Badge", icon);
    // The badge starts hidden so that seeing it active after Setup proves that Setup switched it
    // on.
    badge->SetActive(false);
    touch = icon->AddComponent<UI_Touch>();
    touch->uiTexture = texture;
    touch->groupNotification = badge;
  }
  void AddInterfaceCamera() {
    Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
    root->AddComponent<Engine::UIRoot>();
    ChildWith<Engine::Camera>("UICamera", root)->cullingMask = 1 << kIconLayer;
  }
  // Runs one frame after the move, because the icon turns during its frame step and not when the
  // eye's position is set.
  void MoveEye(Engine::Vector3 to) {
    player->transform()->SetPosition(to);
    t.Frames(1);
  }
  Engine::Transform* icon() const { return touch->transform(); }

  PlayerCamera* player = nullptr;
  Engine::UITexture* texture = nullptr;
  Engine::GameObject* badge = nullptr;
  UI_Touch* touch = nullptr;
};

TEST_F(UI_TouchTest, TheIconTiltsTowardTheCameraAboutTheXAxisAndKeepsItsHeading) {
  // The eye already stands at (0, 10, -10), a place that would tilt a drawn icon by 45 degrees, so
  // an identity rotation here comes from the missing camera and not from the geometry.
  t.Frames(2);
  EXPECT_EQ(icon()->rotation(), Engine::Quaternion::identity()) << "no interface camera draws its layer";
  AddInterfaceCamera();
  struct Case {
    const char* name;
    Engine::Vector3 eye;
    Engine::Vector3 forward;
  };
  // The expected forward is the eye's position with x dropped, scaled to length 1, as the icon
  // stays at the origin. For (-40, 10, -30) that leaves (0, 10, -30) with length 31.6228, so y is
  // 0.3162 and z is -0.9487. The sideways case gives the same result as the first because only x
  // differs.
  const Case cases[] = {
      {"behind and above", {0, 10, -10}, {0, 0.70710678f, -0.70710678f}},
      {"moved sideways", {25, 10, -10}, {0, 0.70710678f, -0.70710678f}},
      {"moved further sideways and back", {-40, 10, -30}, {0, 0.31622776f, -0.94868330f}},
      {"straight above", {0, 10, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveEye(c.eye);
    const Engine::Vector3 forward = icon()->forward();
    EXPECT_NEAR(forward.x, c.forward.x, 1e-5f);
    EXPECT_NEAR(forward.y, c.forward.y, 1e-5f);
    EXPECT_NEAR(forward.z, c.forward.z, 1e-5f);
    // A turn about the x axis leaves the right vector on that axis, so any yaw or roll would show
    // up as a y or z part.
    const Engine::Vector3 right = icon()->right();
    EXPECT_NEAR(right.y, 0, 1e-5f) << "turned about the world x axis only";
    EXPECT_NEAR(right.z, 0, 1e-5f) << "turned about the world x axis only";
  }
}

TEST_F(UI_TouchTest, SetupKeepsTheClickTheBadgeAndTheFlip) {
  int clicks = 0;
  touch->BtnClicked_Callback();  // nothing set: nothing runs
  touch->Setup("", [&clicks] { ++clicks; }, true, true, false);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(texture->flip, Engine::UITexture::Flip::Horizontally);
  // Two clicks must count twice: the stored callback stays in place after it has run.
  touch->BtnClicked_Callback();
  touch->BtnClicked_Callback();
  EXPECT_EQ(clicks, 2);
  // Changes the badge alone, without another Setup call.
  touch->SetNotification(false);
  EXPECT_FALSE(badge->activeSelf());
  touch->Setup("", nullptr, false, false, false);
  touch->BtnClicked_Callback();
  EXPECT_EQ(clicks, 2) << "a set-up without a callback clears it";
}

TEST_F(UI_TouchTest, TheReticuleWidgetTakesTheWorldReticulesAlpha) {
  Engine::GameObject* widgetObject = Engine::GameObject::Create("ReticuleWidget");
  auto* shown = widgetObject->AddComponent<Engine::UITexture>();
  auto* screen = widgetObject->AddComponent<UI_Reticule>();
  screen->widget = shown;
  auto* world = Engine::GameObject::Create("Reticule")->AddComponent<Reticule>();
  // One call links both sides: the widget learns its reticule and the reticule learns its widget.
  screen->SetReticule(world);
  EXPECT_EQ(world->UIReticule(), screen) << "the world reticule knows its widget";
  EXPECT_EQ(screen->reticule(), world);
  world->alpha = 0.25f;
  t.Frames(2);
  EXPECT_FLOAT_EQ(shown->alpha(), 0.25f);
  // A second value after the link shows that the widget keeps following the reticule, rather than
  // copying its alpha once in SetReticule.
  world->alpha = 0.8f;
  t.Frames(1);
  EXPECT_FLOAT_EQ(shown->alpha(), 0.8f);
}

class UI_MapTest : public WidgetTest {
 protected:
  UI_MapTest() {
    auto* levels = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
    // The list is never handed this chart, so the chart has to be registered as the shared
    // instance before the list is enabled.
    levels->SetInstance();
    // The left-out types sit between the first listed level and the last three, so the expected
    // row 1001, 1006, 1007, 1008 checks the filter and the order together.
    const std::pair<const char*, ELevelType> rows[] = {
        {"1001", ELevelType::WORLD},   {"1002", ELevelType::MINIGAME}, {"1003", ELevelType::DEN},
        {"1004", ELevelType::HIDEOUT}, {"1005", ELevelType::MAIN_MENU}, {"1006", ELevelType::LOBBY},
        {"1007", ELevelType::PARTY},   {"1008", ELevelType::TUTORIAL}};
    for (const auto& [id, type] : rows) {
      auto level = std::make_shared<LevelDef>();
      level->defID = id;
      level->defName = std::string("Level") + id;
      level->levelType = type;
      levels->CacheDef(level);
    }
    Engine::GameObject* itemTemplate = Engine::GameObject::CreateTemplate("MapItem");
    Engine::GameObject* root = Engine::GameObject::Create("MapList");
    // The root is inactive before UI_Map is added, so the grid and the template are set by the
    // time the first enable reads them.
    root->SetActive(false);
    list = root->AddComponent<UI_Map>();
    list->gridMapItems = ChildWith<Engine::UIGrid>("Grid", root);
    list->mapItemTemplate = itemTemplate->AddComponent<UI_Btn_MapItem>();
  }
  // Reads the names of the grid's direct children in child order, so a comparison also fails on a
  // wrong order or a duplicate.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& child : list->gridMapItems->gameObject()->children()) names.push_back(child->name());
    return names;
  }

  UI_Map* list = nullptr;
};

TEST_F(UI_MapTest, EachEnableListsTheVisitableLevelsInChartOrder) {
  list->gameObject()->SetActive(true);
  t.Frames(2);
  const std::vector<std::string> row = {"MapItem_1001", "MapItem_1006", "MapItem_1007", "MapItem_1008"};
  EXPECT_EQ(Entries(), row);
  EXPECT_EQ(t.log().Count("#Map# Map list adds 4 levels (4 entries)"), 1u) << t.log().Dump();

  // A frame passes between disable and enable so that the list really goes through both. The
  // second enable then appends the same four entries, giving eight in all.
  list->gameObject()->SetActive(false);
  t.Frames(1);
  list->gameObject()->SetActive(true);
  t.Frames(2);
  std::vector<std::string> twice = row;
  twice.insert(twice.end(), row.begin(), row.end());
  EXPECT_EQ(Entries(), twice) << "the list is not cleared between enables";
}

}  // namespace
