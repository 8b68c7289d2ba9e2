// The games list's mini-game buttons and the preview popup on a live window manager: the title
// rule, the play rules (pet contest, duel, lobby level, direct load), the description popup and
// the preview's video button, play and close.
#include "ui/minigames/UI_Btn_MiniGame.h"

#include <memory>
#include <string>
#include <vector>

#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "core/GlobalSettingsManager.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/LevelDef.h"
#include "data/defs/ListDef.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/MiniGameDefs.h"
#include "model/AvatarInfo.h"
#include "minigames/framework/UI_PVPGameItem.h"
#include "ui/minigames/UI_Popup_Minigame_Preview.h"
#include "ui/minigames/UI_Window_Games.h"
#include "ui/account/UI_Btn_TutorialVideo.h"
#include "ui/framework/WindowTestHost.h"
#include "ui/journey/UI_Window_VelmoraJournal.h"
#include "world/RoomManager.h"
#include "world/RoomManagerHooks.h"

namespace {

using namespace uitest;
using Lines = std::vector<std::string>;

// Returns the child rather than the parent, so a call can go straight on to AddComponent, and
// nested children are built by passing an earlier result as the next parent.
Engine::GameObject* LaunchChild(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject* c = Engine::GameObject::Create(name);
  c->transform()->SetParent(parent->transform(), false);
  return c;
}

// The load and teleport records, the current level and the highlighted id are statics that outlive
// a test. SetUp therefore puts each of them in a known state before anything is opened, and
// TearDown clears the level and the highlight again.
class UI_Btn_MiniGameTest : public WindowTest {
 protected:
  void SetUp() override {
    RoomManager::MinigameLoads().clear();
    RoomManager::Teleports().clear();
    // The player starts in level "1446". Game "502" names the same level as its lobby, which is
    // how the play test reaches the case where nothing has to happen.
    RoomManager::currentLevelID = "1446";
    UI_Window_Games::HighlightedMinigameDefId.clear();
    StartCore();
    InstallRoomManagerHooks();
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    AddTemplate("UI_Window_Games");
    AddTemplate("UI_Window_PVPGames");
    // The template is completed here, before a test opens the popup, because the tests read the
    // popup's fields without filling any of them in.
    MakePreviewTemplate(AddTemplate<UI_Popup_Minigame_Preview>("UI_Popup_Minigame_Preview", StackType::Popup));
    settings_ = Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
    settings_->InitInternal();
    games_ = Engine::GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games_->SetInstance();
    lists_ = Engine::GameObject::Create("lists")->AddComponent<ListChartData>();
    lists_->SetInstance();
    // List "22007" holds only game "700", so that is the one game whose button is expected to
    // report isPvp. Adding another id to refs would turn that game's play into a duel.
    auto duels = std::make_shared<ListDef>();
    duels->defID = "22007";
    duels->refs = {"700"};
    lists_->CacheDef(duels);
    levels_ = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
    levels_->SetInstance();
    // "1446" is the level the player is in and "1500" the one that game "501" sends them to.
    for (const char* id : {"1446", "1500"}) {
      auto level = std::make_shared<LevelDef>();
      level->defID = id;
      levels_->CacheDef(level);
    }
    texts_ = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    // Each text is "text " plus its own id, so an expected string shows which id was looked up:
    // "text 57925" is the pet contest message, "text 2566" the ordinary play label and "text
    // 69352" the duel's play label.
    for (const char* id : {"57925", "2566", "69352", "n500", "i500"}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = std::string("text ") + id;
      texts_->CacheDef(def);
    }
  }
  // The settings are shut down before their object is destroyed, as DeinitInternal is called on
  // the component that object holds.
  void TearDown() override {
    settings_->DeinitInternal();
    Engine::Object::DestroyImmediate(settings_->gameObject());
    RoomManager::currentLevelID.reset();
    UI_Window_Games::HighlightedMinigameDefId.clear();
  }
  // Builds the tree under one visual root, so switching that root hides the whole popup while the
  // window object itself stays active. The play and close buttons are assigned to no field and are
  // known by their object names, so "btn_Play" and "btn_Close" must keep their spelling.
  static void MakePreviewTemplate(UI_Popup_Minigame_Preview* p) {
    Engine::GameObject* root = p->gameObject();
    p->visualRoot = LaunchChild("Root", root);
    p->_loading = LaunchChild("Loading", p->visualRoot.get());
    p->_header = LaunchChild("Header", p->visualRoot.get());
    p->_body = LaunchChild("Body", p->visualRoot.get());
    p->_nameLabel = LaunchChild("Name", p->_header.get())->AddComponent<Engine::UILabel>();
    p->_infoLabel = LaunchChild("Info", p->_body.get())->AddComponent<Engine::UILabel>();
    p->_bg = LaunchChild("Bg", p->visualRoot.get())->AddComponent<Engine::UISprite>();
    p->buttonHasVideo = LaunchChild("Video", p->_body.get())->AddComponent<UI_Btn_TutorialVideo>();
    Engine::GameObject* play = LaunchChild("btn_Play", p->_body.get());
    play->AddComponent<Engine::UIButton>();
    p->_playBtnLabel = LaunchChild("Label", play)->AddComponent<Engine::UILabel>();
    LaunchChild("btn_Close", p->_body.get())->AddComponent<Engine::UIButton>();
  }
  // Every game shares the name text "n500" and the info text "i500"; a test that needs another
  // text changes the returned def before giving it to MakeButton. The defaults describe a game
  // without usable launch data but with a video, and a movie of "-1" means no video.
  std::shared_ptr<MiniGameDef> AddGame(const std::string& id, const std::string& json = "Missing",
                                       const std::string& movie = "7") {
    auto def = std::make_shared<MiniGameDef>();
    def->defID = id;
    def->localizedNameID = "n500";
    def->localizedInfoID = "i500";
    def->movieRef = movie;
    def->gameDataJson = json;
    games_->CacheDef(def);
    return def;
  }
  // Title and starburst start switched off, so finding one active afterwards proves that Setup
  // turned it on. Setup comes last because the widgets it works on must be assigned by then.
  UI_Btn_MiniGame* MakeButton(const std::shared_ptr<MiniGameDef>& def) {
    Engine::GameObject* go = Engine::GameObject::Create("game button");
    auto* b = go->AddComponent<UI_Btn_MiniGame>();
    b->label = LaunchChild("Title", go)->AddComponent<Engine::UILabel>();
    b->label->gameObject()->SetActive(false);
    b->texture = LaunchChild("Icon", go)->AddComponent<Engine::UITexture>();
    b->starburst = LaunchChild("Starburst", go);
    b->starburst->SetActive(false);
    b->Setup(nullptr, def, 0);
    return b;
  }
  // Presses the button, lets three frames pass for the popup to open and then looks it up by name.
  // The result can be null, so callers assert on it before using it.
  UI_Popup_Minigame_Preview* OpenPreview(UI_Btn_MiniGame* button) {
    button->BtnClicked_OpenPreview();
    t.Frames(3);
    return KVRTWindowManager::GetWindow<UI_Popup_Minigame_Preview>("UI_Popup_Minigame_Preview");
  }
  // The new avatar becomes the global instance, and TearDown doesn't undo that. The caller has to
  // clear the instance and destroy the object, as the play test does after each case.
  Avatar_Local* MakeAvatar(bool withPet) {
    auto* avatar = Engine::GameObject::Create("avatar")->AddComponent<Avatar_Local>();
    Avatar_Local::SetInstance(avatar);
    avatar->setInfo(std::make_shared<AvatarInfo>(1));
    if (withPet) avatar->ActivePetPrimary = Engine::GameObject::Create("pet")->AddComponent<Actor_Pet>();
    return avatar;
  }

  // Plain pointers to components that live on engine objects. The settings object is the only one
  // of these that the fixture destroys itself.
  GlobalSettingsManager* settings_ = nullptr;
  MiniGameChartData* games_ = nullptr;
  ListChartData* lists_ = nullptr;
  LevelChartData* levels_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
};

// The highlight is "500" throughout, so the first button gets the starburst and the second, for
// "501", doesn't: the id decides it, not the language.
TEST_F(UI_Btn_MiniGameTest, OtherLanguagesShowTheTitleAndRaiseTheIcon) {
  UI_Window_Games::HighlightedMinigameDefId = "500";
  UI_Btn_MiniGame* english = MakeButton(AddGame("500"));
  EXPECT_FALSE(english->label->gameObject()->activeSelf());
  EXPECT_EQ(english->texture->transform()->localPosition().y, 0.0f);
  EXPECT_TRUE(english->starburst->activeSelf());
  // The language is global. It is changed after the English button was checked, and must be set
  // back at the end so later tests start in English.
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::French);
  UI_Btn_MiniGame* french = MakeButton(AddGame("501"));
  EXPECT_TRUE(french->label->gameObject()->activeSelf());
  EXPECT_EQ(french->label->text, "text n500");
  EXPECT_EQ(french->texture->transform()->localPosition().y, 25.0f);
  EXPECT_FALSE(french->starburst->activeSelf());
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::English);
}

// The rules are tried in the order pet contest, duel, lobby level, direct load. Each row gives a
// game and a player state with the one outcome expected of them, so an effect from a second rule
// would fail the row.
TEST_F(UI_Btn_MiniGameTest, PlayTakesTheFirstRuleThatApplies) {
  AddGame("65428");
  AddGame("700");  // in the duel list
  AddGame("500");
  AddGame("501", R"({"lobbyLevelDefID": "1500"})");
  AddGame("502", R"({"lobbyLevelDefID": "1446"})");  // the player is there already
  // The hosted value is compared only in rows that have an avatar, since the hosted duel is stored
  // in the avatar's info.
  struct Case {
    const char* game;
    bool avatar, pet;
    Lines loads, teleports, hosted;
    bool petPopup;
  };
  // "65428" needs an active pet: no avatar or no pet gives the popup, a pet gives the load. "700"
  // is hosted on the avatar and does nothing without one. "500" has no lobby and loads at once.
  // "501" teleports to "1500", while "502" does neither because its lobby is the current level.
  const Case cases[] = {
      {"65428", true, false, {}, {}, {}, true},
      {"65428", false, false, {}, {}, {}, true},
      {"65428", true, true, {"65428"}, {}, {}, false},
      {"700", true, false, {}, {}, {"700"}, false},
      {"700", false, false, {}, {}, {}, false},
      {"500", false, false, {"500"}, {}, {}, false},
      {"501", false, false, {}, {"1500 0"}, {}, false},
      {"502", false, false, {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    // SetUp runs once for the whole table, so the records are emptied for each row; otherwise the
    // load from the third row would show up in the fourth.
    RoomManager::MinigameLoads().clear();
    RoomManager::Teleports().clear();
    Avatar_Local* avatar = c.avatar ? MakeAvatar(c.pet) : nullptr;
    Open("UI_Window_Games");
    UI_Btn_MiniGame* button = MakeButton(MiniGameChartData::GetDefWithDefID(c.game, false));
    EXPECT_EQ(button->isPvp, std::string(c.game) == "700");
    button->BtnClicked_PlayGame();
    t.Frames(3);
    EXPECT_EQ(RoomManager::MinigameLoads(), c.loads);
    EXPECT_EQ(RoomManager::Teleports(), c.teleports);
    if (avatar) {
      const auto hosted = avatar->info()->hostPvpDef;
      // A null def becomes an empty list, so "hosts nothing" and "hosts 700" can be compared in
      // the same way.
      EXPECT_EQ(hosted ? Lines{hosted->defID} : Lines{}, c.hosted);
    }
    EXPECT_EQ(Shown() != nullptr, c.petPopup);
    if (c.petPopup) {
      EXPECT_EQ(Shown()->_message->text, "text 57925");
      // The popup is dismissed and given frames to go away, because the next row checks whether
      // one is shown at all.
      Shown()->_buttons[0]->Click();
      t.Frames(4);
    }
    const KVRTWindow* gamesWindow = KVRTWindowManager::GetWindow("UI_Window_Games");
    // The list stays open only when the game isn't "700" and nothing was loaded. For example,
    // "501" teleports and leaves it open, while "65428" with a pet loads and closes it. The null
    // check is needed because a closed window may no longer exist.
    EXPECT_EQ(gamesWindow && gamesWindow->IsOpenOrOpening(), std::string(c.game) != "700" && c.loads.empty())
        << "a duel closes the list, and a game's load closes every window";
    if (avatar) {
      // The instance is cleared before the object is destroyed, so it never points at a dead
      // avatar, and the rows without an avatar really have none.
      Avatar_Local::SetInstance(nullptr);
      Engine::Object::DestroyImmediate(avatar->gameObject());
    }
  }
}

TEST_F(UI_Btn_MiniGameTest, TheDescriptionPopupOrTheDevelopersMessage) {
  auto known = AddGame("500");
  auto unknown = AddGame("501");
  // No text with this id was cached in SetUp, so the lookup fails and the developers' message
  // takes the place of the description.
  unknown->localizedInfoID = "no such text";
  // Both strings are wrapped in std::string so the two pairs have the same type; a braced list in
  // a range-for can't be deduced from mixed types.
  for (const auto& [def, shown] : {std::pair{known, std::string("text i500")},
                                   std::pair{unknown, std::string("ERROR: No info. Make sure to hook up the "
                                                                  "LocalizedInfoID field in deZavavo.")}}) {
    Engine::GameObject* go = Engine::GameObject::Create("info");
    go->AddComponent<Engine::UIButton>();
    auto* info = go->AddComponent<UI_Btn_MiniGame_Info>();
    info->_miniGameBtn = MakeButton(def);
    go->GetComponent<Engine::UIButton>()->Click();
    t.Frames(3);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->_message->text, shown);
    // Closes the first popup before the second pass, whose check would otherwise read the old
    // message.
    Shown()->_buttons[0]->Click();
    t.Frames(4);
  }
}

TEST_F(UI_Btn_MiniGameTest, ThePreviewShowsTheGameAndPlaysIt) {
  UI_Popup_Minigame_Preview* preview = OpenPreview(MakeButton(AddGame("500")));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(UI_Popup_Minigame_Preview::instance(), preview);
  EXPECT_EQ(preview->_nameLabel->text, "text n500");
  EXPECT_EQ(preview->_infoLabel->text, "text i500");
  EXPECT_EQ(preview->_playBtnLabel->text, "text 2566");
  EXPECT_TRUE(preview->buttonHasVideo->gameObject()->activeSelf());
  EXPECT_EQ(preview->buttonHasVideo->movieRef, "7");
  EXPECT_EQ(preview->_bg->width, 862);
  EXPECT_EQ(preview->_bg->height, 400);
  EXPECT_EQ(preview->_header->transform()->localPosition().y, 150.0f);
  EXPECT_FALSE(preview->_loading->activeSelf());
  // The popup follows this flag frame by frame: one frame after it changes, the visual root is
  // hidden or shown again. The popup is not closed, so its contents are still there to be played
  // below.
  UI_Window_VelmoraJournal::isOpen = true;
  t.Frames(1);
  EXPECT_FALSE(preview->visualRoot->activeSelf()) << "hidden behind the news journal";
  UI_Window_VelmoraJournal::isOpen = false;
  t.Frames(1);
  EXPECT_TRUE(preview->visualRoot->activeSelf());
  // The search includes inactive objects and returns the other buttons too, hence the check on the
  // name; pressing them all would also press close.
  for (Engine::UIButton* b : preview->gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    if (b->gameObject()->name() == "btn_Play") b->Click();
  t.Frames(2);
  EXPECT_EQ(RoomManager::MinigameLoads(), Lines{"500"});

  // The first preview is closed and given frames to disappear, so the second one is set up from
  // the new game's def.
  UI_Popup_Minigame_Preview::CloseWindow();
  t.Frames(4);
  preview = OpenPreview(MakeButton(AddGame("501", "Missing", "-1")));
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(preview->buttonHasVideo->gameObject()->activeSelf()) << "movie \"-1\": no video button";
}

// The preview is opened from a list entry instead of a game button. Closing it leads back to the
// duel list, while playing hands the game to the entry and leaves both windows closed.
TEST_F(UI_Btn_MiniGameTest, APreviewFromTheDuelListPlaysTheEntryAndItsCloseReopensTheList) {
  auto* item = Engine::GameObject::Create("entry")->AddComponent<UI_PVPGameItem>();
  item->_def = AddGame("700");
  UI_Popup_Minigame_Preview::OpenWindow(item);
  t.Frames(3);
  auto* preview = KVRTWindowManager::GetWindow<UI_Popup_Minigame_Preview>("UI_Popup_Minigame_Preview");
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isPVPGame);
  EXPECT_EQ(preview->_playBtnLabel->text, "text 69352");
  preview->BtnClicked_Close();
  t.Frames(4);
  const KVRTWindow* list = KVRTWindowManager::GetWindow("UI_Window_PVPGames");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsOpen());

  UI_Popup_Minigame_Preview::OpenWindow(item);
  t.Frames(3);
  // The pointer is fetched again because the earlier popup was closed and may be destroyed.
  preview = UI_Popup_Minigame_Preview::instance();
  ASSERT_NE(preview, nullptr);
  preview->BtnClicked_Play();
  t.Frames(4);
  // The same entry served both previews, so a count of exactly one also proves that closing the
  // first did not play it.
  EXPECT_EQ(item->plays, 1);
  // Closed windows are destroyed: ask the manager again.
  const KVRTWindow* listAfter = KVRTWindowManager::GetWindow("UI_Window_PVPGames");
  // The list was open after the close above, so this also shows that it did not stay open behind
  // the game.
  EXPECT_FALSE(listAfter && listAfter->IsOpen());
  const UI_Popup_Minigame_Preview* previewAfter = UI_Popup_Minigame_Preview::instance();
  EXPECT_FALSE(previewAfter && previewAfter->IsOpen());
}

}  // namespace

// A level's mini-game door: its entrance, a child named after the game whose press loads it; a
// door that has its entrance already, or names no game, makes none.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/framework/MiniGameSplash.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"

namespace {

// The runtime is a member, so it exists before SetUp creates the first object. Loads go to a
// recording callback instead of a real game.
class MiniGameSplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    games_ = Engine::GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games_->SetInstance();
    auto claw = std::make_shared<MiniGameDef>();
    claw->defID = "27764";
    games_->CacheDef(claw);
    // Records the game id and the number of parameters, so "27764 with 0" means the door passed
    // the right def and no parameters. A null def is recorded as "none" rather than crashing the
    // test.
    SharedUtils::GameEnv().loadMinigame = [this](const std::shared_ptr<MiniGameDef>& def,
                                                 const std::vector<std::string>& parameters) {
      loads_.push_back((def ? def->defID : std::string("none")) + " with " + std::to_string(parameters.size()));
    };
  }
  // The callback captures this fixture, so it must be removed before the fixture is gone.
  void TearDown() override { SharedUtils::GameEnv() = {}; }
  // The object is kept inactive until the child and the game id are in place, so the component
  // sees both when it is activated. Activated earlier, it would find an empty id and make no
  // entrance.
  static MiniGameSplash* Door(const std::string& game, const char* existingChild = nullptr) {
    Engine::GameObject* door = Engine::GameObject::Create("Splash");
    door->SetActive(false);
    if (existingChild) Engine::GameObject::Create(existingChild)->transform()->SetParent(door->transform(), false);
    auto* splash = door->AddComponent<MiniGameSplash>();
    splash->miniGameID = game;
    door->SetActive(true);
    return splash;
  }

  TestRuntime t_;
  MiniGameChartData* games_ = nullptr;
  std::vector<std::string> loads_;
};

TEST_F(MiniGameSplashTest, TheEntrancesPressLoadsTheGame) {
  MiniGameSplash* splash = Door("27764");
  t_.Frames(1);
  Engine::Transform* entrance = splash->transform()->Find("27764");
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(splash->transform()->childCount(), 1);
  auto* button = entrance->gameObject()->GetComponent<Engine::UIButton>();
  ASSERT_NE(button, nullptr);
  // Building the entrance must not load anything; only the press may.
  EXPECT_TRUE(loads_.empty());
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(loads_, (std::vector<std::string>{"27764 with 0"}));
  EXPECT_EQ(t_.log().Count("#MiniGame# Entrance of 27764 pressed"), 1u);
}

TEST_F(MiniGameSplashTest, ADoorWithItsEntranceOrWithoutAGameMakesNone) {
  MiniGameSplash* made = Door("27764", "27764");
  MiniGameSplash* empty = Door("");
  t_.Frames(1);
  EXPECT_EQ(made->transform()->childCount(), 1);
  // The existing child was created without a button and still has none, so the door left it
  // untouched instead of completing it.
  EXPECT_EQ(made->transform()->GetChild(0)->gameObject()->GetComponent<Engine::UIButton>(), nullptr);
  EXPECT_EQ(empty->transform()->childCount(), 0);
}

}  // namespace
