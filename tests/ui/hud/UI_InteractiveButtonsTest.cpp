// The in-world buttons of the HUD's family: the taps of their world objects at any distance, the
// light-ray button's scale while its game window is open, the secret-area button's refusals and
// the flying level-gate icon and which gates ask for one.
#include "ui/hud/UI_InteractiveButtons.h"

#include "../widgets/WidgetTestHost.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "content/cache/ObjectCacheManager.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/Transform.h"
#include "ui/hud/UI_LevelGate.h"
#include "ui/journey/UI_Window_Contests.h"
#include "ui/microgames/UI_Window_LightRayGame.h"
#include "ui/microgames/UI_Window_LvD_Leaderboard.h"
#include "ui/social/UI_Window_SecurityStation.h"
#include "world/LevelGate.h"
#include "world/Touchable.h"

namespace {

using namespace widgettest;
using Engine::GameObject;
using Engine::Vector3;

// The helpers only build. Each test steps the frames itself through t.Frames before it reads what
// a button has made of its set-up, since shown state, scale and logged refusals come from the
// buttons' own updates.
class InWorldButtonsTest : public WidgetTest {
 protected:
  // A button of type T named `name` under `parent` (a root without one), its face as `button`.
  template <class T>
  T* MakeButton(const std::string& name, GameObject* parent = nullptr, float activationDistance = 3) {
    GameObject* go = GameObject::Create(name);
    // The object stays inactive while it is put together, so that the component first becomes
    // active at SetActive(true), with its parent, face and distance already in place. Fields a
    // test sets after MakeButton returns come later than that moment.
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* sign = go->AddComponent<T>();
    GameObject* face = GameObject::Create("button");
    face->transform()->SetParent(go->transform(), false);
    sign->button = face;
    sign->activationDistance = activationDistance;
    go->SetActive(true);
    return sign;
  }
  Avatar_Local* MakeAvatar(Vector3 at) {
    GameObject* go = GameObject::Create("(Avatar_Local) me");
    go->transform()->SetPosition(at);
    auto* avatar = go->AddComponent<Avatar_Local>();
    // The mover is put into MoveInWorld by hand. The flying-gate test starts from this state and
    // sees the mover leave it for WorldExitTransition.
    avatar->Mover()->SetState(ActorMoverState::MoveInWorld);
    return avatar;
  }
};

TEST_F(InWorldButtonsTest, WorldObjectTapsOpenTheirWindowsAtAnyDistance) {
  // Fifty units against the default activation distance of 3 keeps the buttons out of reach, so a
  // window that opens below owes nothing to the avatar's position.
  MakeAvatar({50, 0, 0});
  auto* board = MakeButton<UI_InteractiveButtonLvDLeaderboard>("Leaderboard");
  Touchable* stone = GameObject::Create("Stone")->AddComponent<Touchable>();
  board->touchable = stone;
  auto* station = MakeButton<UI_InteractiveButtonSecurityStation>("Station");
  auto* contests = MakeButton<UI_InteractiveButtonContestBoard>("Contests");
  // The stone is assigned only after MakeButton has activated the board, so the board hooks itself
  // to the tap during these frames. Without them the Invoke below would find no listener.
  t.Frames(3);
  EXPECT_FALSE(board->IsShown()) << "50 units away";
  // The list of openings is static and outlives a single test; it is emptied so that the size of 1
  // counts this tap alone.
  UI_Window_LvD_Leaderboard::openings.clear();
  stone->onTouchTap.Invoke(stone);
  ASSERT_EQ(UI_Window_LvD_Leaderboard::openings.size(), 1u);
  EXPECT_EQ(UI_Window_LvD_Leaderboard::openings[0].lightPoints, 5);
  EXPECT_EQ(UI_Window_LvD_Leaderboard::openings[0].darkPoints, 5);
  EXPECT_FLOAT_EQ(UI_Window_LvD_Leaderboard::openings[0].progress, 1.0f);

  // Here openings is a running number and not a list, so the test compares it with the value
  // before the click.
  const int32_t before = UI_Window_SecurityStation::openings;
  // BtnClicked is called directly with the avatar still 50 units away: the click itself opens the
  // window without asking for the distance.
  station->BtnClicked();
  EXPECT_EQ(UI_Window_SecurityStation::openings, before + 1);
  UI_Window_Contests::openings.clear();
  contests->BtnClicked();
  EXPECT_TRUE(UI_Window_Contests::openings.empty()) << "no contest is open: a popup instead";
}

TEST_F(InWorldButtonsTest, TheLightRayButtonShrinksWhileItsGameIsOpenAndNeedsATurret) {
  // One unit is within the activation distance of 3, so the only thing that changes between the
  // scale checks is the window's flag.
  MakeAvatar({1, 0, 0});
  auto* ray = MakeButton<UI_InteractiveButtonLightRayGame>("RayButton");
  // The window's state is static, so it is reset in case an earlier test left the flag set.
  UI_Window_LightRayGame::ResetForTesting();
  t.Frames(2);
  EXPECT_EQ(ray->transform()->localScale(), (Vector3{1, 1, 1}));
  // Setting the static flag stands for an open window; no window is built. The button looks at the
  // flag again in its updates, so one frame is enough for its scale to follow.
  UI_Window_LightRayGame::exists = true;
  t.Frames(1);
  // The button goes to zero scale and is not deactivated, so it still gets its updates and can
  // grow back once the flag drops.
  EXPECT_EQ(ray->transform()->localScale(), Vector3::zero());
  UI_Window_LightRayGame::exists = false;
  t.Frames(1);
  EXPECT_EQ(ray->transform()->localScale(), (Vector3{1, 1, 1}));
  // The button was made as a root, so the search through its parents finds no turret and the click
  // ends in one logged message.
  ray->BtnClicked();
  EXPECT_EQ(t.log().Count("Can't find light ray turret script in parent"), 1u);
}

TEST_F(InWorldButtonsTest, ASecretAreaButtonWithoutAGateNeverShowsAndAnUnavailableLevelIsRefused) {
  MakeAvatar({0.5f, 0, 0});
  // The holder has no LevelGate, and its name must turn up in the logged message, which tells a
  // level builder which object to mend.
  GameObject* holder = GameObject::Create("Rocks");
  auto* lone = MakeButton<UI_InteractiveButtonSecretArea>("Secret", holder);
  GameObject* gateObject = GameObject::Create("Gate_Secret");
  auto* gate = gateObject->AddComponent<LevelGate>();
  gate->type = LevelGateType::SecretAreaTeleport;
  auto* gated = MakeButton<UI_InteractiveButtonSecretArea>("SecretButton", gateObject);
  // Forty frames with a count of exactly one for each message show that a button logs its missing
  // gate or avatar once and not on every update.
  t.Frames(40);
  EXPECT_EQ(t.log().Count("No Level Gate for Secret Area! Rocks needs a LevelGate Component"), 1u);
  EXPECT_FALSE(lone->IsShown()) << "0.5 units away, but no gate";
  EXPECT_EQ(gated->parentGate(), gate);
  EXPECT_EQ(t.log().Count("Primary gate for secret area avatar isnt set: SecretButton"), 1u);
  EXPECT_FALSE(gated->gameObject()->activeSelf()) << "no avatar to show";

  struct Case {
    const char* level;
    const char* error;
  };
  const Case cases[] = {{"", "Referenced LevelGate does not have a levelID"},
                        {"9999", "LevelDef not found or not available [9999]"}};
  for (const Case& c : cases) {
    // The gate's level is changed between clicks without a frame in between, so each click must
    // read the id afresh. The button is already inactive here; calling BtnClicked directly still
    // reaches the refusal.
    gate->toLevelID = c.level;
    gated->BtnClicked();
    EXPECT_EQ(t.log().Count(c.error), 1u) << c.error;
  }
}

TEST_F(InWorldButtonsTest, TheFlyingGateIconSitsAtTheGatesIconPointAndFliesTheAvatarIn) {
  Avatar_Local* avatar = MakeAvatar({0, 0, 0});
  GameObject* gateObject = GameObject::Create("Gate_Grove");
  // The gate stands about 7.07 units from the avatar at the origin (the root of 25 + 25), well
  // inside the icon's distance of 15.
  gateObject->transform()->SetPosition({5, 0, 5});
  auto* gate = gateObject->AddComponent<LevelGate>();
  gate->flyingIconActivationDistance = 15;
  GameObject* attach = GameObject::Create("IconPoint");
  attach->transform()->SetParent(gateObject->transform(), false);
  // Added to the gate's position (5, 0, 5), this local offset gives the world point (5, 3, 5) at
  // which the icon's button is expected below.
  attach->transform()->SetLocalPosition({0, 3, 0});
  gate->flyingIconAttach = attach->transform();

  GameObject* iconTemplate = GameObject::CreateTemplate("LevelGateIcon");
  auto* model = iconTemplate->AddComponent<UI_LevelGate>();
  GameObject* face = GameObject::Create("button");
  face->transform()->SetParent(iconTemplate->transform(), false);
  model->button = face;
  GameObject* icons = GameObject::Create("FlyingIcons");
  UI_LevelGate* icon = UI_LevelGate::Create(*iconTemplate, gate, icons->transform());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->transform()->parent(), icons->transform());
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the name begins with this prefix.
  EXPECT_EQ(icon->gameObject()->name().rfind("LevelGateUI: ", 0), 0u);
  EXPECT_EQ(icon->transform()->localScale(), (Vector3{0.005f, 0.005f, 0.005f}));
  EXPECT_FLOAT_EQ(icon->activationDistance, 15);
  EXPECT_EQ(icon->levelGate(), gate);
  // The position is checked on the button and not on the icon's root, which is only parented to
  // the shared holder.
  EXPECT_EQ(icon->button->transform()->position(), (Vector3{5, 3, 5}));
  t.Frames(2);
  icon->BtnClicked_LevelGate();
  t.Frames(1);
  EXPECT_EQ(avatar->Mover()->State(), ActorMoverState::WorldExitTransition) << "walking into the gate";
}

// At take-off only an available gate with a flying-icon point and no secret-area button asks the
// object cache for its icon; the cache here has no bundles, so each ask is one logged load.
TEST_F(InWorldButtonsTest, OnlyAnAvailableGateWithAnIconPointAndNoSecretButtonAsksForAFlyingIcon) {
  auto* cache = GameObject::Create("ObjectCacheManager")->AddComponent<ObjectCacheManager>();
  cache->InitInternal();
  // The flag is set by hand, as no bundles are loaded here. The cache then takes requests, and
  // each one ends in the logged line that the test counts.
  cache->loaded = true;
  auto* levels = GameObject::Create("levels")->AddComponent<LevelChartData>();
  levels->SetInstance();
  auto level = std::make_shared<LevelDef>();
  level->defID = "1446";
  levels->CacheDef(level);
  // Each row after the first differs from it in just one condition, so a wrong count points
  // straight at the condition that failed.
  struct Case {
    const char* name;
    bool iconPoint, secretButton;
    const char* level;
    size_t asks;
  };
  const Case cases[] = {
      {"available with an icon point", true, false, "1446", 1},
      {"no icon point", false, false, "1446", 0},
      {"a secret-area button", true, true, "1446", 0},
      {"a level without a def", true, false, "9999", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* gateObject = GameObject::Create("Gate");
    auto* gate = gateObject->AddComponent<LevelGate>();
    gate->toLevelID = c.level;
    if (c.iconPoint) {
      GameObject* attach = GameObject::Create("IconPoint");
      attach->transform()->SetParent(gateObject->transform(), false);
      gate->flyingIconAttach = attach->transform();
    }
    if (c.secretButton) MakeButton<UI_InteractiveButtonSecretArea>("SecretButton", gateObject);
    t.Frames(1);
    // Whatever the set-up of this row or the rounds before has logged is dropped, so the count
    // below starts from zero.
    t.log().Clear();
    LevelGate::UpdateIconsForFlying(true);
    t.Frames(3);
    // The holder for the icons appears even in the rows where no gate asks for one, so its
    // presence says nothing about the asks.
    EXPECT_NE(GameObject::Find("FlyingIcons"), nullptr);
    EXPECT_EQ(t.log().Count("Object cache: no bundle manager to load /UI/PrefabLevelGate/"), c.asks) << t.log().Dump();
    LevelGate::UpdateIconsForFlying(false);
    // The gate must be gone before the next row. Left standing, the first row's gate could ask
    // again and spoil a row that expects 0.
    Engine::Object::DestroyImmediate(gateObject);
    t.Frames(1);
    EXPECT_EQ(GameObject::Find("FlyingIcons"), nullptr);
  }
  cache->DeinitInternal();
}

}  // namespace
