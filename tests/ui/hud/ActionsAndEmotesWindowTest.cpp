// The actions and emotes windows on a live window manager, with their templates built here, the
// action, emote, list and potion charts cached, a recording server for what is sent to the room
// and the audio watcher for the grow sound.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/CatalogueNeighbours.h"
#include "data/defs/ListDef.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_Window_Actions.h"
#include "ui/hud/UI_Window_Emotes.h"

namespace {

// Opens the actions and emotes windows on a running window manager and presses their buttons.
// SetUp caches the charts and builds one template for each window out of bare child objects made
// by HudPart; a test opens a window, lets a few frames pass, finds a button and calls its press
// method. Results are read where they land: the local avatar's action queue, the recorded room
// messages, the sound lines and the window's open state. Several hooks are static, so TearDown has
// to clear them.
Engine::GameObject* HudPart(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject* c = Engine::GameObject::Create(name);
  c->transform()->SetParent(parent->transform(), false);
  return c;
}

class ActionsAndEmotesWindowTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    net_.Start();
    actions_ = Engine::GameObject::Create("actions")->AddComponent<AvatarActionChartData>();
    actions_->SetInstance();
    emotes_ = Engine::GameObject::Create("emotes")->AddComponent<AvatarEmoteChartData>();
    emotes_->SetInstance();
    lists_ = Engine::GameObject::Create("lists")->AddComponent<ListChartData>();
    lists_->SetInstance();
    potions_ = Engine::GameObject::Create("potions")->AddComponent<PotionChartData>();
    potions_->SetInstance();
    Action("601", "wave");
    Action("602", "dance");
    for (const char* id : {"401", "402", "403", "404"}) Emote(id);
    // The default list, shown to everyone. 57582 is the members' list and 52414 the one the potion
    // opens; 401 stands in both the default and the potion list on purpose.
    List("18689", {"401", "402"});
    List("57582", {"403"});
    List("52414", {"404", "401"});
    auto potion = std::make_shared<PotionDef>();
    potion->defID = UI_Window_Emotes::kSpecialEmotesPotion;
    potion->userVarRef = "900";
    potion->userVarBit = 3;
    potions_->CacheDef(potion);
    // Answers for bit 3 of variable 900 only, the pair the potion def names. It reads potionUsed_
    // on each call, so a test can flip the flag between two openings.
    CatalogueNeighbours::Env().getUserVarBit = [this](const std::string& var, int32_t bit) {
      return potionUsed_ && var == "900" && bit == 3;
    };
    me_ = UserInfo::Create("ann", UserNameStatus::Moderated, 1);
    UserInfo::Me::SetUser(me_);
    // Each sound played arrives as one line of text, such as "PlayUISound GrowSound", where the
    // second word is the name of the sound's object.
    CoreAudioManager::playWatcher = [this](const std::string& line) { sounds_.push_back(line); };
    UI_Btn_PlayerAction::PlayerActionPerformed.Clear();
    BuildActionsTemplate();
    BuildEmotesTemplate();
  }
  void TearDown() override {
    // This watcher and the hook below capture the fixture, so they must not outlive it.
    CoreAudioManager::playWatcher = nullptr;
    CatalogueNeighbours::Env().getUserVarBit = nullptr;
    // The event is static; handlers added by a test capture that test's local variables.
    UI_Btn_PlayerAction::PlayerActionPerformed.Clear();
    Avatar_Local::SetInstance(nullptr);
    UserInfo::Me::Clear();
    net_.Stop();
  }

  void Action(const std::string& id, const std::string& animation) {
    // The def is keyed by id. 699 is left out of the chart on purpose, to give a button whose
    // action cannot be found.
    auto def = std::make_shared<AvatarActionDef>();
    def->defID = id;
    def->animationName = animation;
    actions_->CacheDef(def);
  }
  void Emote(const std::string& id) {
    auto def = std::make_shared<AvatarEmoteDef>();
    def->defID = id;
    def->defName = "Emote_" + id;
    def->bundleID = "emote" + id;
    def->duration = 1;
    emotes_->CacheDef(def);
  }
  void List(const std::string& id, std::vector<std::string> refs) {
    auto def = std::make_shared<ListDef>();
    def->defID = id;
    def->refsChart = "AvatarEmoteChart";
    def->refs = std::move(refs);
    lists_->CacheDef(def);
  }

  // Three action buttons: wave, dance, and one whose action id names no def.
  void BuildActionsTemplate() {
    auto* w = AddTemplate<UI_Window_Actions>(UI_Window_Actions::_windowId);
    Engine::GameObject* root = w->gameObject();
    w->parentChatNotOpen = HudPart("ParentChatNotOpen", root)->transform();
    w->parentChatOpen = HudPart("ParentChatOpen", root)->AddComponent<Engine::UIWidget>();
    // Built under the root, so that the test can see the window move the grid under one of the two
    // chat parents.
    w->grid = HudPart("Grid", root)->AddComponent<Engine::UIGrid>();
    w->textureAvatarIcon = HudPart("AvatarIcon", root)->AddComponent<Engine::UITexture>();
    w->groupPVPInviteButton = HudPart("HostPVP", root);
    w->buttonFlyLand = HudPart("FlyLand", root)->AddComponent<Engine::UIButton>();
    w->groupFly = HudPart("Fly", w->buttonFlyLand->gameObject());
    w->groupLand = HudPart("Land", w->buttonFlyLand->gameObject());
    w->groupCantFlyOrLand = HudPart("CantFlyOrLand", w->buttonFlyLand->gameObject());
    for (const char* id : {"601", "602", "699"}) {
      Engine::GameObject* b = HudPart(std::string("Action_") + id, w->grid->gameObject());
      b->AddComponent<Engine::UIButton>();
      auto* button = b->AddComponent<UI_Btn_PlayerAction>();
      button->ActionID = id;
      button->widgetButtonBackground = HudPart("BG", b)->AddComponent<Engine::UISprite>();
      // Grey rather than white, so that a button going back to its own colour can be told from one
      // reset to a default.
      button->widgetButtonBackground->color = Engine::Color{0.5f, 0.5f, 0.5f, 1};
    }
    actionsTemplate_ = w;
  }

  void BuildEmotesTemplate() {
    auto* w = AddTemplate<UI_Window_Emotes>(UI_Window_Emotes::_windowId);
    Engine::GameObject* root = w->gameObject();
    w->parentChatNotOpen = HudPart("ParentChatNotOpen", root)->transform();
    w->parentChatOpen = HudPart("ParentChatOpen", root)->AddComponent<Engine::UIWidget>();
    w->gridEmote = HudPart("Grid", root)->AddComponent<Engine::UIGrid>();
    // The tile hangs under the root and not under the grid, so EmoteButtons, which searches the
    // grid, does not count the template itself.
    Engine::GameObject* tile = HudPart("EmoteButton", root);
    tile->SetActive(false);
    tile->AddComponent<Engine::UIButton>();
    auto* button = tile->AddComponent<UI_Btn_Emoticon>();
    button->textureEmote = HudPart("Picture", tile)->AddComponent<Engine::UITexture>();
    button->groupLoading = HudPart("Loading", tile);
    button->widgetEmoteBG = HudPart("BG", tile)->AddComponent<Engine::UISprite>();
    // The object's name ends up in the watcher's line, so the expected sounds depend on
    // "GrowSound".
    button->chatBubbleGrowSound = HudPart("GrowSound", tile)->AddComponent<CoreAudioSource>();
    w->buttonTemplate = tile;
  }

  UI_Window_Actions* OpenActions() {
    UI_Window_Actions::Open();
    // Opening takes some frames, so the instance is read after them; callers still check it for
    // null.
    t.Frames(4);
    return UI_Window_Actions::instance();
  }
  UI_Window_Emotes* OpenEmotes() {
    UI_Window_Emotes::Open();
    t.Frames(4);
    return UI_Window_Emotes::instance();
  }
  static UI_Btn_PlayerAction* ActionButton(UI_Window_Actions* w, const std::string& id) {
    // Entries can be empty and are skipped. The result is null when no button has the id, which
    // callers assert before pressing.
    for (const auto& b : w->Buttons)
      if (b && b->ActionID == id) return b.get();
    return nullptr;
  }
  static std::vector<UI_Btn_Emoticon*> EmoteButtons(UI_Window_Emotes* w) {
    std::vector<UI_Btn_Emoticon*> out;
    // Includes inactive buttons but drops those waiting to be destroyed, which would otherwise
    // still be counted. The order is that of the grid's children, and the tests rely on it.
    for (UI_Btn_Emoticon* b : w->gridEmote->gameObject()->GetComponentsInChildren<UI_Btn_Emoticon>(true))
      if (!b->gameObject()->IsDestroyPending()) out.push_back(b);
    return out;
  }
  Avatar_Local* MakeAvatar() {
    auto* avatar = Engine::GameObject::Create("Avatar_Local")->AddComponent<Avatar_Local>();
    // Registers the avatar as the local one. A test that destroys it must clear the instance
    // first, or the static would point at a dead object.
    Avatar_Local::SetInstance(avatar);
    return avatar;
  }
  static bool IsShown(const char* id) {
    // A window the manager does not know counts as not shown.
    const KVRTWindow* w = KVRTWindowManager::GetWindow(id);
    return w && w->IsOpenOrOpening();
  }

  uitest::RecordingNetwork net_;
  AvatarActionChartData* actions_ = nullptr;
  AvatarEmoteChartData* emotes_ = nullptr;
  ListChartData* lists_ = nullptr;
  PotionChartData* potions_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  bool potionUsed_ = false;
  std::vector<std::string> sounds_;
  UI_Window_Actions* actionsTemplate_ = nullptr;
};

// --- actions ---

TEST_F(ActionsAndEmotesWindowTest, FromTheHudTheActionButtonsStandInRowsOfEight) {
  UI_Window_Actions* w = OpenActions();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Buttons.size(), 3u);
  EXPECT_EQ(w->grid->maxPerLine, 8);
  EXPECT_EQ(w->grid->arrangement, Engine::UIGrid::Arrangement::Horizontal);
  // With no chat open, the grid has moved from the root, where the template put it, to this
  // parent.
  EXPECT_EQ(w->grid->transform()->parent(), w->parentChatNotOpen.get());
  EXPECT_TRUE(w->groupPVPInviteButton->activeSelf());
  // No local avatar exists in this test, so neither flying nor landing is offered.
  EXPECT_FALSE(w->canFly());
  EXPECT_FALSE(w->canLand());
}

TEST_F(ActionsAndEmotesWindowTest, APressActsOnTheLocalAvatarOrHandsTheButtonToThePicker) {
  // The event and the avatar are separate results: without an avatar the event still carries 601
  // but the window stays open, while 699 closes the window and raises the event with a null def,
  // noted as "". With a picker, the avatar, the event and the window are all left alone.
  struct Case {
    const char* name;
    const char* button;
    bool avatar;
    bool custom;
    std::vector<std::string> acted;      // the action ids the avatar queued
    bool closes;
    std::vector<std::string> performed;  // PlayerActionPerformed's defs ("" for none)
    std::string picked;                  // the button the picker got
  } cases[] = {
      {"an action", "601", true, false, {"601"}, true, {"601"}, ""},
      {"an id without a def closes and performs nothing", "699", true, false, {}, true, {""}, ""},
      {"without a local avatar", "601", false, false, {}, false, {"601"}, ""},
      {"a picker gets the button", "602", true, true, {}, false, {}, "Action_602"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Avatar_Local* avatar = c.avatar ? MakeAvatar() : nullptr;
    std::vector<std::string> performed;
    // Removes the previous row's handler, which holds a reference to a `performed` that no longer
    // exists.
    UI_Btn_PlayerAction::PlayerActionPerformed.Clear();
    UI_Btn_PlayerAction::PlayerActionPerformed.Add(
        [&performed](const std::shared_ptr<AvatarActionDef>& def) { performed.push_back(def ? def->defID : ""); });
    std::string picked;
    UI_Window_Actions* w = nullptr;
    if (c.custom) {
      UI_Window_Actions::OpenFromCustomSource(
          nullptr, [&picked](UI_Btn_PlayerAction* b) { picked = b->gameObject()->name(); }, nullptr);
      t.Frames(4);
      w = UI_Window_Actions::instance();
    } else {
      w = OpenActions();
    }
    ASSERT_NE(w, nullptr);
    ASSERT_NE(ActionButton(w, c.button), nullptr);
    ActionButton(w, c.button)->PlayerAction();
    // Time for the window to close, so that IsShown sees the final state.
    t.Frames(4);
    EXPECT_EQ(avatar ? avatar->actions : std::vector<std::string>{}, c.acted);
    EXPECT_EQ(IsShown(UI_Window_Actions::_windowId), !c.closes);
    EXPECT_EQ(performed, c.performed);
    EXPECT_EQ(picked, c.picked);
    // Some rows leave the window open; closing it here gives the next row a new opening.
    KVRTWindowManager::CloseWindow(UI_Window_Actions::_windowId, false, true);
    t.Frames(2);
    if (avatar) {
      // Clear the static first, then destroy, so that nothing can reach the avatar through it
      // afterwards.
      Avatar_Local::SetInstance(nullptr);
      Engine::Object::DestroyImmediate(avatar->gameObject());
    }
  }
}

TEST_F(ActionsAndEmotesWindowTest, InToggleModeTheSameButtonTwiceClearsTheChoiceAndTheGreen) {
  // Set on the template before opening, because the opened window takes the flag from there.
  actionsTemplate_->useToggleMode = true;
  std::vector<std::string> picked;
  UI_Window_Actions::OpenFromCustomSource(
      nullptr, [&picked](UI_Btn_PlayerAction* b) { picked.push_back(b->ActionID); }, nullptr);
  t.Frames(4);
  UI_Window_Actions* w = UI_Window_Actions::instance();
  ASSERT_NE(w, nullptr);
  UI_Btn_PlayerAction* wave = ActionButton(w, "601");
  UI_Btn_PlayerAction* dance = ActionButton(w, "602");
  // With a picker the window stays open after a press, which lets the test press several buttons
  // in a row.
  wave->PlayerAction();
  t.Frames(1);
  ASSERT_NE(w->CurrentActionDef, nullptr);
  EXPECT_EQ(w->CurrentActionDef->defID, "601");
  EXPECT_EQ(wave->widgetButtonBackground->color, (Engine::Color{0, 1, 0, 1}));
  dance->PlayerAction();
  t.Frames(1);
  // Choosing another button moves the selection in one press: 602 becomes current and 601 loses
  // its green.
  EXPECT_EQ(w->CurrentActionDef->defID, "602");
  EXPECT_EQ(wave->widgetButtonBackground->color, (Engine::Color{0.5f, 0.5f, 0.5f, 1})) << "its own colour back";
  // The second press on the current button clears the choice instead of selecting it again.
  dance->PlayerAction();
  t.Frames(1);
  EXPECT_EQ(w->CurrentActionDef, nullptr);
  for (const auto& b : w->Buttons) EXPECT_FALSE(b->selected()) << b->ActionID;
  // The picker is called for every one of the three presses, including the one that clears the
  // choice, so it cannot take a call to mean "selected".
  EXPECT_EQ(picked, (std::vector<std::string>{"601", "602", "602"}));
  ActionButton(w, "699")->PlayerAction();
  t.Frames(1);
  EXPECT_EQ(w->CurrentActionDef, nullptr) << "a button without a def selects nothing";
}

TEST_F(ActionsAndEmotesWindowTest, TheFlyLandButtonIsHiddenWhileTheFirstPlayWindowExists) {
  // The template must be registered before the window can be opened further down.
  AddTemplate("UI_Window_FirstPlayerExperience");
  MakeAvatar();
  UI_Window_Actions* w = OpenActions();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->buttonFlyLand->gameObject()->activeSelf());
  // The actions window is already open here, so hiding the button must come from a check that runs
  // while it is open, not just from the opening.
  WindowTest::Open<uitest::ProbeWindow>("UI_Window_FirstPlayerExperience");
  t.Frames(2);
  EXPECT_FALSE(w->buttonFlyLand->gameObject()->activeSelf());
}

// --- emotes ---

TEST_F(ActionsAndEmotesWindowTest, TheEmoteListsFollowThePotionAndMembership) {
  const Engine::Color orange{1, 124.0f / 255, 25.0f / 255, 1};
  const Engine::Color purple{96.0f / 255, 0, 135.0f / 255, 1};
  const Engine::Color plain = Engine::Color::white();
  // The lists are joined without removing duplicates, in the order special, member, default. The
  // tint belongs to the list and not to the emote: 401 is purple as a special emote and plain as a
  // default one.
  struct Case {
    const char* name;
    bool member;
    bool potion;
    std::vector<std::string> ids;
    std::vector<Engine::Color> tints;
  } cases[] = {
      {"a non-member without the potion", false, false, {"401", "402"}, {plain, plain}},
      {"a member", true, false, {"403", "401", "402"}, {orange, plain, plain}},
      {"a member who used the potion: special, member, default (401 twice)", true, true,
       {"404", "401", "403", "401", "402"}, {purple, purple, orange, plain, plain}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Account type and potion flag are set before opening, since the buttons are read from a
    // window newly opened for each row.
    me_->accountType = c.member ? AccountType::PremiumMember : AccountType::NonMember;
    potionUsed_ = c.potion;
    UI_Window_Emotes* w = OpenEmotes();
    ASSERT_NE(w, nullptr);
    std::vector<std::string> ids;
    std::vector<Engine::Color> tints;
    for (UI_Btn_Emoticon* b : EmoteButtons(w)) {
      ids.push_back(b->Def()->defID);
      tints.push_back(b->widgetEmoteBG->color);
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(tints, c.tints);
    EXPECT_EQ(w->gridEmote->maxPerLine, 6);
    EXPECT_EQ(w->gridEmote->pivot, Engine::UIWidget::Pivot::Bottom);
    // Closed between rows, so the next row's buttons are built for its own account type and potion
    // flag.
    KVRTWindowManager::CloseWindow(UI_Window_Emotes::_windowId, false, true);
    t.Frames(2);
  }
}

TEST_F(ActionsAndEmotesWindowTest, APressSendsTheEmotePlaysTheSoundAndCloses) {
  // Sending needs the avatar, but the sound and the closing do not: without an avatar the window
  // still plays and closes. A picker replaces all three.
  struct Case {
    const char* name;
    bool avatar;
    bool custom;
    std::vector<std::pair<std::string, int32_t>> sent;  // chat text "<def id>%<emote type 2>", room's default id
    std::vector<std::string> sounds;
    bool staysOpen;
  } cases[] = {
      {"with the local avatar", true, false, {{"402%2", -2}}, {"PlayUISound GrowSound"}, false},
      {"without a local avatar nothing is sent", false, false, {}, {"PlayUISound GrowSound"}, false},
      {"a picker gets the button, nothing else", true, true, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Avatar_Local* avatar = c.avatar ? MakeAvatar() : nullptr;
    net_.real->messages.clear();
    // Emptied before the window opens, so a sound played by the opening itself would also fail the
    // row.
    sounds_.clear();
    std::string picked;
    UI_Window_Emotes* w = nullptr;
    if (c.custom) {
      UI_Window_Emotes::OpenFromCustomSource(nullptr, [&picked](UI_Btn_Emoticon* b) { picked = b->Def()->defID; });
      t.Frames(4);
      w = UI_Window_Emotes::instance();
    } else {
      w = OpenEmotes();
    }
    ASSERT_NE(w, nullptr);
    const std::vector<UI_Btn_Emoticon*> buttons = EmoteButtons(w);
    // Two buttons mean that just the default list, 401 and 402, is shown, so index 1 below is 402.
    ASSERT_EQ(buttons.size(), 2u);
    buttons[1]->Emote();
    t.Frames(4);
    EXPECT_EQ(net_.real->messages, c.sent);
    EXPECT_EQ(sounds_, c.sounds);
    EXPECT_EQ(IsShown(UI_Window_Emotes::_windowId), c.staysOpen);
    // The picker gets the button itself and reads the emote's id from its def.
    EXPECT_EQ(picked, c.custom ? "402" : "");
    KVRTWindowManager::CloseWindow(UI_Window_Emotes::_windowId, false, true);
    t.Frames(2);
    if (avatar) {
      Avatar_Local::SetInstance(nullptr);
      Engine::Object::DestroyImmediate(avatar->gameObject());
    }
  }
}

TEST_F(ActionsAndEmotesWindowTest, AnEmoteWithoutAPictureShowsNoneAndHidesItsLoadingMarker) {
  UI_Window_Emotes* w = OpenEmotes();
  ASSERT_NE(w, nullptr);
  // Further frames after the opening, so that the buttons have finished trying to load their
  // pictures.
  t.Frames(3);
  for (UI_Btn_Emoticon* b : EmoteButtons(w)) {
    // The defs name bundles, yet no texture arrives here; the loading marker must go away all the
    // same, or it would stay on the button for good.
    EXPECT_EQ(b->textureEmote->texture.get(), nullptr);
    EXPECT_FALSE(b->groupLoading->activeSelf());
  }
}

}  // namespace
