// World signs: the window and picture of each kind, the level sign that destroys itself or
// teleports (not to the level the player is in), and the HUD spinner while a window loads.
#include "ui/hud/UI_WorldButton.h"

#include "../framework/WindowTestHost.h"
#include "../widgets/WidgetTestHost.h"
#include "data/charts/LevelChartData.h"
#include "ui/hud/UI_HUD.h"
#include "ui/social/UI_Window_AlphaQuiz.h"
#include "world/RoomManager.h"
#include "world/SkarnCamHide.h"
#include "engine/WidgetKit.h"

namespace {

using namespace widgettest;
using Type = UI_WorldButton::WorldButton::Type;

class UI_WorldButtonTest : public WidgetTest {
 protected:
  // Held by handle: a sign may destroy itself at start.
  Engine::Ref<UI_WorldButton> MakeSign(Type type, const std::string& name, const std::string& level = "") {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    // The object stays inactive until its fields are filled, because the sign reads its type and
    // level when it starts.
    go->SetActive(false);
    auto* sign = go->AddComponent<UI_WorldButton>();
    sign->buttonType.type = type;
    sign->toLevelID = level;
    sign->iconImageID = "4444";
    // The handle is taken before activation: the two frames below may destroy the sign, and the
    // handle then tests false where a raw pointer would dangle.
    Engine::Ref<UI_WorldButton> held = sign;
    go->SetActive(true);
    t.Frames(2);
    return held;
  }
};

TEST_F(UI_WorldButtonTest, EachKindNamesItsWindowAndPicture) {
  struct Case {
    Type type;
    const char* window;
    const char* picture;
  } cases[] = {{Type::FEEDBACK, "UI_Window_Feedback", "28089"},
               {Type::VELMORAJOURNAL, "UI_Window_VelmoraJournal", "28090"},
               {Type::DAILYGIFTS, "UI_Window_DailyGifts", "28088"},
               {Type::ALPHAQUIZ, "UI_Window_AlphaQuiz", "66216"},
               {Type::NONE, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Engine::Ref<UI_WorldButton> sign = MakeSign(c.type, "Sign");
    // These kinds need no level, so their signs must survive the start, even the one of type NONE.
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->windowToOpen(), c.window);
    EXPECT_EQ(sign->imageDefID(), c.picture);
    // MakeSign does not add this component, so the sign itself must have put it on its object.
    EXPECT_NE(sign->GetComponent<SkarnCamHide>(), nullptr);
  }
  // The open count is static and could carry over from another test. After the reset, the quiz
  // sign's click raises it to 1 and the blank sign's click must leave it there.
  UI_Window_AlphaQuiz::ResetForTests();
  MakeSign(Type::ALPHAQUIZ, "Quiz")->BtnClicked_();
  MakeSign(Type::NONE, "Blank")->BtnClicked_();
  EXPECT_EQ(UI_Window_AlphaQuiz::OpenCount(), 1);
}

// No level chart is set up here. An empty level id logs both messages, while an id that finds no
// level, such as 777, logs only the second; both signs are destroyed.
TEST_F(UI_WorldButtonTest, LevelSignWithoutAnAvailableLevelGoes) {
  RoomManager::Teleports().clear();
  Engine::Ref<UI_WorldButton> unset = MakeSign(Type::GOTOLEVEL, "SignNoLevel");
  EXPECT_EQ(t.log().Count("Level Def must be set on GOTOLEVEL type on WorldButton:SignNoLevel"), 1u);
  EXPECT_EQ(t.log().Count("Level Not Available (_levelDef): destroying button: SignNoLevel"), 1u);
  Engine::Ref<UI_WorldButton> missing = MakeSign(Type::GOTOLEVEL, "SignGone", "777");
  EXPECT_EQ(t.log().Count("Level Def must be set on GOTOLEVEL type on WorldButton:SignGone"), 0u);
  EXPECT_EQ(t.log().Count("Level Not Available (_levelDef): destroying button: SignGone"), 1u);
  // Gives a pending destruction a further frame to finish before the handles are read.
  t.Frames(1);
  EXPECT_FALSE(unset);
  EXPECT_FALSE(missing);
  EXPECT_TRUE(RoomManager::Teleports().empty());
}

TEST_F(UI_WorldButtonTest, LevelSignTeleportsUnlessThePlayerIsThere) {
  auto* levels = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
  levels->SetInstance();
  auto level = std::make_shared<LevelDef>();
  level->defID = "321";
  // The level must be in the chart before MakeSign runs, or the sign would destroy itself at
  // start.
  levels->CacheDef(level);
  RoomManager::Teleports().clear();
  Engine::Ref<UI_WorldButton> sign = MakeSign(Type::GOTOLEVEL, "SignToBeach", "321");
  ASSERT_TRUE(sign);
  // The sign's own level is 321. With no current level or with 99, a click records one teleport;
  // with 321 the ids match and the list stays empty.
  struct Case {
    std::optional<std::string> current;
    std::vector<std::string> teleports;
  } cases[] = {
      {std::nullopt, {"321 0"}},
      {"99", {"321 0"}},
      {"321", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current.value_or("none"));
    // Teleports are recorded in a static list, so without this clear the second case would find
    // two entries instead of one.
    RoomManager::Teleports().clear();
    RoomManager::LevelLoads().clear();
    // The current level changes after the sign was built, so the sign has to compare it at the
    // time of the click.
    RoomManager::currentLevelID = c.current;
    sign->BtnClicked_();
    EXPECT_EQ(RoomManager::Teleports(), c.teleports);
  }
  // The room manager's state is static and outlives the fixture, so it is reset for the tests that
  // follow.
  RoomManager::currentLevelID.reset();
  RoomManager::Teleports().clear();
}

// The sign's `button` child carries the widget-kit button whose click is the sign's tap (once),
// as a scene binds it; a button the sign does not name is not its tap.
TEST_F(UI_WorldButtonTest, TheButtonChildsClickIsTheSignsTap) {
  auto* levels = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
  levels->SetInstance();
  auto level = std::make_shared<LevelDef>();
  level->defID = "321";
  levels->CacheDef(level);
  RoomManager::Teleports().clear();
  Engine::GameObject* go = Engine::GameObject::Create("SignToBeach");
  go->SetActive(false);
  Engine::GameObject* child = Engine::GameObject::Create("btn_Beach");
  child->transform()->SetParent(go->transform(), false);
  auto* widget = child->AddComponent<Engine::UIButton>();
  auto* sign = go->AddComponent<UI_WorldButton>();
  sign->buttonType.type = Type::GOTOLEVEL;
  sign->toLevelID = "321";
  sign->iconImageID = "4444";
  // Set while the sign is still inactive, so that the sign finds its button when it starts and can
  // hook up the click.
  sign->button = child;
  go->SetActive(true);
  t.Frames(2);
  ASSERT_TRUE(widget->Click());
  // Exactly one entry: a single click must not run the tap twice.
  EXPECT_EQ(RoomManager::Teleports(), (std::vector<std::string>{"321 0"}));

  // This sign leaves `button` unset, and btn_Lone is not its child either, so nothing ties that
  // button's click to the sign.
  Engine::GameObject* bare = Engine::GameObject::Create("BareSign");
  bare->SetActive(false);
  auto* lone = Engine::GameObject::Create("btn_Lone")->AddComponent<Engine::UIButton>();
  auto* unbound = bare->AddComponent<UI_WorldButton>();
  unbound->buttonType.type = Type::GOTOLEVEL;
  unbound->toLevelID = "321";
  unbound->iconImageID = "4444";
  bare->SetActive(true);
  t.Frames(2);
  // Removes the first sign's teleport, so that an entry found below could come only from the lone
  // button.
  RoomManager::Teleports().clear();
  lone->Click();
  EXPECT_TRUE(RoomManager::Teleports().empty());
  RoomManager::LevelLoads().clear();
}

// A window sign with the window manager: the HUD's spinner shows from the click until the window
// is delivered.
class UI_WorldButtonWindowTest : public uitest::WindowTest {};

TEST_F(UI_WorldButtonWindowTest, HudSpinnerShowsWhileTheWindowLoads) {
  StartCore();
  AddTemplate("UI_Window_Feedback");
  auto* hud = Engine::GameObject::Create("HUD")->AddComponent<UI_HUD>();
  Engine::GameObject* go = Engine::GameObject::Create("FeedbackSign");
  go->SetActive(false);
  auto* sign = go->AddComponent<UI_WorldButton>();
  sign->buttonType.type = Type::FEEDBACK;
  go->SetActive(true);
  t.Frames(2);

  // Loads must be held before the click, or the window could arrive before the spinner is checked.
  holdLoads = true;
  sign->BtnClicked_();
  t.Frames(2);
  // The spinner is on while the window is still unregistered, which places this check between the
  // click and the delivery.
  EXPECT_TRUE(hud->IsLoading());
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Window_Feedback"), nullptr);
  ReleaseHeld();
  t.Frames(2);
  EXPECT_NE(KVRTWindowManager::GetWindow("UI_Window_Feedback"), nullptr);
  EXPECT_FALSE(hud->IsLoading());
}

}  // namespace
