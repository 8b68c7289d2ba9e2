// The HUD as the window manager opens it in the world: shown or hidden and slid in by the level's
// type, the tutorial land's layout, the touch areas it switches, the Return key's typed chat, and
// the name and currencies it shows.
#include "ui/hud/UI_HUD.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/ListDef.h"
#include "data/defs/LevelDef.h"
#include "engine/Collider.h"
#include "engine/Tween.h"
#include "model/UserInfoMe.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "ui/hud/BubbleChat.h"
#include "ui/stores/UI_Currency.h"
#include "world/RoomManager.h"

namespace {

using namespace uitest;

// Fixture for the HUD as a whole: the same kind of start as for the button tests, but with real
// buttons and colliders, the name and level labels and a currency bar.
class UI_HUDTest : public WindowTest {
 protected:
  // The template is wired completely and the user set before Open, so the HUD finds both when it
  // starts.
  UI_HUDTest() {
    StartCore();
    rooms = Engine::GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms->InitInternal();
    UI_HUD* tpl = AddTemplate<UI_HUD>("UI_HUD", StackType::HUD);
    tpl->dontCountTowardsGlobalOpenWindowCount = true;
    Engine::GameObject* root = tpl->gameObject();
    auto child = [](const std::string& name, Engine::GameObject* parent) {
      Engine::GameObject* c = Engine::GameObject::Create(name);
      c->transform()->SetParent(parent->transform(), false);
      return c;
    };
    Engine::GameObject* all = child("OnOff", root);
    tpl->groupOnOff = all;
    // The collider is the part that ToggleBoxColliders switches and the tests read back, so a
    // button made without one could not be checked.
    auto button = [&](const std::string& name) {
      Engine::GameObject* b = child(name, all);
      b->AddComponent<Engine::BoxCollider>();
      return b->AddComponent<Engine::UIButton>();
    };
    tpl->chatButton = button("Chat");
    tpl->bubbleChatButton = button("BubbleChat");
    tpl->emoteButton = button("Emote");
    tpl->actionButton = button("Action");
    tpl->buttonMap = button("Map");
    tpl->buttonDen = button("Den");
    Engine::GameObject* badge = child("NameBadge", all);
    // The name badge is held as a bare collider and not as a button, so the HUD has to switch it
    // separately from the buttons.
    tpl->buttonNamebadge = badge->AddComponent<Engine::BoxCollider>();
    tpl->labelUsername = child("Username", all)->AddComponent<Engine::UILabel>();
    tpl->labelCurrentLevel = child("Level", all)->AddComponent<Engine::UILabel>();
    tpl->labelTutorial = child("Tutorial", all)->AddComponent<Engine::UILabel>();
    tpl->groupPackButton = child("Pack", all);
    tpl->groupForestRunButton = child("ForestRun", all);
    tpl->groupForestRunButtonFriendship = child("ForestRunFriendship", all);
    auto* bar = child("Currency", all)->AddComponent<UI_Currency>();
    // Both labels hang below the bar itself, and the balance test reads them through
    // hud->currency.
    bar->labelGemCount = child("Gems", bar->gameObject())->AddComponent<Engine::UILabel>();
    bar->labelSapphireCount = child("Sapphires", bar->gameObject())->AddComponent<Engine::UILabel>();
    tpl->currency = bar;
    UserInfo::Me::SetUser(UserInfo::Create("robin", UserNameStatus::Moderated, 7));
    hud = Open<UI_HUD>("UI_HUD");
    t.Frames(3);  // its managed calls begin
  }
  // The level, the packs and the user are static and would otherwise carry over into the next
  // test.
  ~UI_HUDTest() override {
    RoomManager::currentLevelDef.reset();
    PackManager::Clear();
    PackManager::packsEnabled = false;
    UserInfo::Clear();
    rooms->DeinitInternal();
  }
  // Swaps the level definition and runs one frame, in which the HUD adapts. A test that needs the
  // load message sends it itself.
  void EnterLevel(const std::string& id, ELevelType type) {
    auto level = std::make_shared<LevelDef>();
    level->defID = id;
    level->levelType = type;
    RoomManager::currentLevelDef = level;
    t.Frames(1);
  }
  static bool Active(const Engine::Component* c) { return c->gameObject()->activeSelf(); }
  static bool Active(const Engine::Ref<Engine::GameObject>& g) { return g->activeSelf(); }
  // One frame with the key down and one with it up, so a following call is a new press and not a
  // key still held.
  void PressReturn() {
    Engine::Input::SetKey("return", true);
    t.Frames(1);
    Engine::Input::SetKey("return", false);
    t.Frames(1);
  }

  RoomManager* rooms = nullptr;
  UI_HUD* hud = nullptr;
};

TEST_F(UI_HUDTest, TheLevelTypeHidesOrSlidesInTheHUD) {
  ASSERT_NE(hud, nullptr);
  ASSERT_EQ(UI_HUD::instance(), hud);
  // Stands for the HUD's position: 0 is on screen and 1 is slid out. The test owns this tween, and
  // the HUD reaches it purely through the shared id.
  float slide = 0;
  auto tween = Engine::Tween::To([&] { return Engine::TweenValue{{slide, 0, 0, 0}}; },
                                 [&](Engine::TweenValue v) { slide = v.v[0]; }, Engine::TweenValue{{1, 0, 0, 0}}, 1, 0.5f);
  tween->SetId(Engine::TweenId("UI_HUD"));
  // A finished tween would otherwise be removed, and there would be nothing left to rewind or to
  // play again for the next row.
  tween->SetAutoKill(false);
  struct Case {
    const char* id;
    ELevelType type;
    // Two separate answers: a PARTY level shows the HUD but does not slide it in, so the slide
    // stays at 1 there.
    bool shown, slidIn;
  } cases[] = {{"10", ELevelType::MINIGAME, false, false}, {"11", ELevelType::LOBBY, false, false},
               {"12", ELevelType::MAIN_MENU, false, false}, {"13", ELevelType::WORLD, true, true},
               {"14", ELevelType::DEN, true, true},         {"15", ELevelType::HIDEOUT, true, true},
               {"16", ELevelType::PARTY, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Starts each row slid out, so a 0 at the end can only come from a rewind in that row and not
    // from the one before.
    tween->PlayForward();
    t.Frames(20);  // slid out
    ASSERT_FLOAT_EQ(slide, 1);
    EnterLevel(c.id, c.type);
    EXPECT_EQ(hud->IsVisible(), c.shown);
    EXPECT_EQ(Active(hud->groupOnOff), c.shown);
    EXPECT_FLOAT_EQ(slide, c.slidIn ? 0.0f : 1.0f) << "a slide-in rewinds the id's tweens to the on-screen pose";
  }
}

TEST_F(UI_HUDTest, TheTutorialLandShowsItsLabelAndNoPackButtons) {
  // Packs are enabled and the user has one, so the tutorial land is the one reason left for the
  // pack button to be hidden.
  PackManager::packsEnabled = true;
  PackManager::AssignPack(std::make_shared<PackInfo>());
  // Set before any level is entered; the name is still there when the label appears in the second
  // row.
  hud->SetRoomName("Meadow", "");
  struct Case {
    const char* id;
    bool tutorial;
  } cases[] = {{"18713", true}, {"1446", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EnterLevel(c.id, c.tutorial ? ELevelType::TUTORIAL : ELevelType::WORLD);
    EXPECT_EQ(Active(hud->groupPackButton), !c.tutorial);
    EXPECT_FALSE(Active(hud->groupForestRunButton)) << "not a lobby level";
    // The two labels take turns: the tutorial label replaces the level name. The name badge also
    // stops taking touches there.
    EXPECT_EQ(Active(hud->labelTutorial.get()), c.tutorial);
    EXPECT_EQ(Active(hud->labelCurrentLevel.get()), !c.tutorial);
    EXPECT_EQ(hud->buttonNamebadge->enabled(), !c.tutorial);
  }
  EXPECT_EQ(hud->labelCurrentLevel->text, "Meadow");
}

TEST_F(UI_HUDTest, KeepingSocialButtonsLeavesExactlyTheFourOfThemUsable) {
  // Counts the message the HUD sends when its touch areas are switched. Three calls below give
  // three, whatever their arguments.
  int toggles = 0;
  CoreMessageManager::AddListener("OnHUDToggleColliders", MessageCallback<Message>([&](Message&) { ++toggles; }));
  // The first argument switches the touch areas, and the second spares the social buttons from
  // being switched off.
  hud->ToggleBoxColliders(false, true);
  for (auto* b : {hud->chatButton.get(), hud->bubbleChatButton.get(), hud->emoteButton.get(), hud->actionButton.get()})
    EXPECT_TRUE(b->GetComponent<Engine::BoxCollider>()->enabled()) << b->gameObject()->name();
  for (auto* b : {hud->buttonMap.get(), hud->buttonDen.get()})
    EXPECT_FALSE(b->GetComponent<Engine::BoxCollider>()->enabled()) << b->gameObject()->name();
  EXPECT_FALSE(hud->buttonNamebadge->enabled());
  // Without the second argument the social buttons go off as well.
  hud->ToggleBoxColliders(false, false);
  EXPECT_FALSE(hud->chatButton->GetComponent<Engine::BoxCollider>()->enabled());
  hud->ToggleBoxColliders(true, false);
  EXPECT_TRUE(hud->buttonMap->GetComponent<Engine::BoxCollider>()->enabled());
  EXPECT_EQ(toggles, 3);
}

TEST_F(UI_HUDTest, ReturnOpensTypedChatInAWorldRoomOnlyWithNothingOpen) {
  AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
  // The same id is used for both levels, so the type alone decides whether Return works.
  EnterLevel("1446", ELevelType::LOBBY);
  PressReturn();
  EXPECT_EQ(hud->chatOpenings, 0) << "hidden in a lobby";
  EnterLevel("1446", ELevelType::WORLD);
  PressReturn();
  EXPECT_EQ(hud->chatOpenings, 1);
  // chatOpenings is a running count: staying at 1 means that this press was ignored.
  hud->chatOnEnter = false;
  PressReturn();
  EXPECT_EQ(hud->chatOpenings, 1) << "chat not allowed";
  // Allowed again, so that the popup is the one thing that can stop the next press.
  hud->chatOnEnter = true;
  KVRTWindowManager::QueuePopupOK("a message");
  t.Frames(3);
  // Makes sure the popup is really open; otherwise the last check would not be about popups.
  ASSERT_GE(KVRTWindowManager::instance()->CurrentOpenPopupCount(), 1);
  PressReturn();
  EXPECT_EQ(hud->chatOpenings, 1) << "a popup is open";
}

TEST_F(UI_HUDTest, ALevelLoadShowsTheNameAndTheCurrencyBarItsBalances) {
  UserInfo::Me::Gems = 1250;
  UserInfo::Me::Sapphires = 7;
  // The balances are plain statics, so changing them tells the bar nothing until this message is
  // sent.
  CoreMessageManager::SendMessage("OnCurrencyUpdate");
  EnterLevel("1446", ELevelType::WORLD);
  CoreMessageManager::SendMessage("LevelLoaded");
  // The load hides the HUD for one frame, so a second is needed before it can be seen again.
  t.Frames(2);
  EXPECT_EQ(hud->labelUsername->text, "robin");
  // Thousands are split with a comma, and a small number such as 7 stays as it is.
  EXPECT_EQ(hud->currency->labelGemCount->text, "1,250");
  EXPECT_EQ(hud->currency->labelSapphireCount->text, "7");
  EXPECT_GE(hud->currency->hides, 1);
  EXPECT_TRUE(hud->IsVisible()) << "one hidden frame, then shown again";
}

TEST_F(UI_HUDTest, PrizePalOpeningsAreKeptByNameAndTheLocalOneHidesTheHUD) {
  EnterLevel("1446", ELevelType::WORLD);
  hud->SetPrizePalOpening(true, "alice");
  // A repeated name is not added twice: three calls leave two names, in the order they first came.
  hud->SetPrizePalOpening(true, "alice");
  hud->SetPrizePalOpening(true, "robin");
  EXPECT_EQ(hud->PrizePalsBeingOpened(), (std::vector<std::string>{"alice", "robin"}));
  // The list changes at once, but the HUD's visibility follows on the next frame.
  t.Frames(1);
  EXPECT_FALSE(hud->IsVisible());
  // Alice is still in the list when the HUD returns, so another player's opening does not hide it.
  hud->SetPrizePalOpening(false, "robin");
  t.Frames(1);
  EXPECT_TRUE(hud->IsVisible());
  EXPECT_EQ(hud->PrizePalsBeingOpened(), std::vector<std::string>{"alice"});
}

// A language change builds the phrase tables again, so they hold the new language's texts; a
// closed HUD no longer listens.
TEST_F(UI_HUDTest, ALanguageChangeBuildsThePhraseTablesAgain) {
  auto* lists = Engine::GameObject::Create("lists")->AddComponent<ListChartData>();
  lists->SetInstance();
  // The tables are built through two steps of lists: 29413 refers to list 500, which becomes
  // category 0, and 500 refers to text 7001. The list 29411 is present but empty.
  for (const auto& [id, refs] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"29413", {"500"}}, {"500", {"7001"}}, {"29411", {}}}) {
    auto list = std::make_shared<ListDef>();
    list->defID = id;
    list->refs = refs;
    lists->CacheDef(list);
  }
  auto* texts = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
  texts->SetInstance();
  auto hello = std::make_shared<LocalizationDef>();
  hello->defID = "7001";
  hello->localizedString = "hello";
  texts->CacheDef(hello);
  BubbleChat::Init();
  ASSERT_EQ(BubbleChat::Chat().GetCategoryStrings(0), std::vector<std::string>{"hello"});
  // The test keeps a pointer to the definition inside the chart, so this edit plays the part of
  // the new language's text. The phrase table still holds "hello" until it is built again.
  hello->localizedString = "bonjour";
  CoreMessageManager::SendMessage(CoreEventID::OnLanguageChanged, LanaguageChangedMessage());
  EXPECT_EQ(BubbleChat::Chat().GetCategoryStrings(0), std::vector<std::string>{"bonjour"});
  hud->gameObject()->SetActive(false);
  // The HUD is gone from here on, so hud must not be used again. The text then changes to "hallo"
  // but the table keeps "bonjour", which shows that the rebuild hangs on the HUD's own listener.
  Engine::Object::DestroyImmediate(hud->gameObject());
  hello->localizedString = "hallo";
  CoreMessageManager::SendMessage(CoreEventID::OnLanguageChanged, LanaguageChangedMessage());
  EXPECT_EQ(BubbleChat::Chat().GetCategoryStrings(0), std::vector<std::string>{"bonjour"});
}

}  // namespace
