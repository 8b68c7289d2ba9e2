// The result and alert popups of a mini-game scene with their button routing, the multiplayer
// rows, the gem-bonus badge, and the fun-fact widget they show.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/charts/AnalyticsChartData.h"
#include "data/charts/FactsChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/AnalyticsDef.h"
#include "data/defs/LocalizationDef.h"
#include "data/defs/PurchasableEnums.h"
#include "data/features/BookDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/MiniGameFactUI.h"
#include "minigames/framework/MiniGamePopupUIManager.h"
#include "minigames/framework/MiniGameUIActions.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/AnalyticsManager.h"
#include "support/client/NetHarness.h"
#include "ui/widgets/UI_Tick.h"

namespace MiniGames {
namespace {
using Lines = std::vector<std::string>;

// Takes the button presses that no callback of a popup has claimed and notes each as colour and
// type number, such as "red 11". One journal thus shows which button was routed here and from
// which popup.
class PopupProbeActions : public MiniGameUIActions {
  KVRT_TYPE(PopupProbeActions, MiniGameUIActions, "minigametest.PopupProbeActions")

 public:
  PopupProbeActions() = default;
  PopupProbeActions(const PopupProbeActions& other) : MiniGameUIActions(other) {}
  // Not owned, and written to without a null check, so it must be set before the first press; a
  // copy starts without one.
  Lines* journal = nullptr;
  void ButtonGreen(MiniGamePopupType type) override { Note("green", type); }
  void ButtonRed(MiniGamePopupType type) override { Note("red", type); }
  void ButtonBlue(MiniGamePopupType type) override { Note("blue", type); }
  void ButtonX(MiniGamePopupType type) override { Note("x", type); }

 private:
  void Note(const std::string& colour, MiniGamePopupType type) {
    journal->push_back(colour + " " + std::to_string(static_cast<int>(type)));
  }
};

// Adds a label on a child object of its own. Parenting without keeping the world position leaves
// the local pose as it was created; the label belongs to that object and goes with it.
Engine::UILabel* PopupLabel(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go->AddComponent<Engine::UILabel>();
}

// Builds a row in both looks, plain and highlighted, each with its own name, gems and rank labels,
// since SetRowValues shows one look and hides the other.
MiniGamePopupUI_MPResultRow* MakeRow(Engine::GameObject* parent, int index) {
  Engine::GameObject* go = Engine::GameObject::Create("row" + std::to_string(index));
  go->transform()->SetParent(parent->transform(), false);
  auto* row = go->AddComponent<MiniGamePopupUI_MPResultRow>();
  row->playerRow = Engine::GameObject::Create("plain");
  row->playerRow->transform()->SetParent(go->transform(), false);
  row->highlightedPlayerRow = Engine::GameObject::Create("highlighted");
  row->highlightedPlayerRow->transform()->SetParent(go->transform(), false);
  row->playerName = PopupLabel(row->playerRow.get(), "name");
  row->playerGems = PopupLabel(row->playerRow.get(), "gems");
  row->playerRank = PopupLabel(row->playerRow.get(), "rank");
  row->highlightedPlayerName = PopupLabel(row->highlightedPlayerRow.get(), "name");
  row->highlightedPlayerGems = PopupLabel(row->highlightedPlayerRow.get(), "gems");
  row->highlightedPlayerRank = PopupLabel(row->highlightedPlayerRow.get(), "rank");
  // A marker: a row that was never filled still reads "old".
  row->playerName->text = "old";
  return row;
}

// Builds a popup scene by hand with a manager, an action object and one popup for each type except
// 12, which stays empty to show what a scene without that layout does.
class MiniGamePopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::GameObject* root = Engine::GameObject::Create("popups");
    // The action object stands apart from the popup root, so it is still there to be told when a
    // test destroys the manager.
    actions_ = Engine::GameObject::Create("actions")->AddComponent<PopupProbeActions>();
    actions_->journal = &journal_;
    manager_ = root->AddComponent<MiniGamePopupUIManager>();
    manager_->actionObject = actions_;
    manager_->countdown321 = Engine::GameObject::Create("countdown");
    manager_->countdown321->SetActive(false);
    for (int type = 0; type <= 19; ++type) {
      if (type == 12) continue;  // this scene has no AlertSimpleX layout
      MiniGamePopup* popup = MakePopup(root, type);
      SetSlot(type, popup);
    }
  }
  void TearDown() override {
    ::MiniGameBase::baseInstance = nullptr;
    // The user and the item hooks are static and would otherwise reach the next test.
    UserInfo::Me::SetUser(nullptr);
    ItemDefs::ResetHooks();
  }
  MiniGamePopup* MakePopup(Engine::GameObject* root, int type) {
    Engine::GameObject* go = Engine::GameObject::Create("popup" + std::to_string(type));
    go->transform()->SetParent(root->transform(), false);
    // Inactive before the component is added, so the popup starts hidden and becomes visible only
    // when an operation shows it.
    go->SetActive(false);
    auto* popup = go->AddComponent<MiniGamePopup>();
    // The labels start empty and no ticker is attached, so numbers are written straight into the
    // text unless a test adds one.
    popup->gems = PopupLabel(go, "gems");
    popup->score = PopupLabel(go, "score");
    popup->title = PopupLabel(go, "title");
    popup->message = PopupLabel(go, "message");
    popup->greenButtonText = PopupLabel(go, "green");
    popup->redButtonText = PopupLabel(go, "red");
    popup->blueButtonText = PopupLabel(go, "blue");
    popup->highScoreGroup = Engine::GameObject::Create("high");
    popup->highScoreGroup->transform()->SetParent(go->transform(), false);
    return popup;
  }
  void SetSlot(int type, MiniGamePopup* popup) {
    // The position in this table is the number of the popup type, so the order must follow the
    // enum: entry 0 is the simple duel, entry 13 the choice alert. The type is not range-checked
    // and has to lie between 0 and 19.
    Engine::Ref<MiniGamePopup>* slots[] = {
        &manager_->popupSimplePVP,          &manager_->popupMultiRoundResult,
        &manager_->popupSingleRoundResult,  &manager_->popupMultiLevelResult,
        &manager_->popupMultiLevelNoQuitResult, &manager_->popupSingleRoundResultMP,
        &manager_->popupSingleRoundResultMP8up, &manager_->popupMultiLevelFunFactHoriz,
        &manager_->popupMultiLevelFunFactVert, &manager_->popupSingleRoundFunFact,
        &manager_->popupSimpleMultiLevel,   &manager_->popupAlertSimple,
        &manager_->popupAlertSimpleX,       &manager_->popupAlertChoice,
        &manager_->popupAlertChoiceX,       &manager_->popupAlertChoiceRetryMenu,
        &manager_->popupAlertChoiceRetryMenuX, &manager_->popupAlertThreeChoiceX,
        &manager_->popupAlertChoiceRematch, &manager_->popupAlertWaitingForRematch};
    *slots[type] = popup;
  }
  // The popups on show, by object name.
  Lines Shown() const {
    // Each entry pairs the object's name, which tells the slot, with the type the popup was given
    // when shown. "popup5 as 5" means both agree; a layout shown under the wrong type would stand
    // out.
    Lines shown;
    for (int type = 0; type <= 19; ++type)
      if (MiniGamePopup* p = manager_->Slot(static_cast<MiniGamePopupType>(type)); p && p->gameObject()->activeSelf())
        shown.push_back(p->gameObject()->name() + " as " + std::to_string(static_cast<int>(p->popupType)));
    return shown;
  }
  // Closes by way of ClosePopup, without any button press, so neither a callback nor the action
  // object hears of it. Empty slots are skipped.
  void HideAll() {
    for (int type = 0; type <= 19; ++type)
      if (MiniGamePopup* p = manager_->Slot(static_cast<MiniGamePopupType>(type))) p->ClosePopup();
  }
  MiniGamePopup* Popup(MiniGamePopupType type) const { return manager_->Slot(type); }

  TestSupport::NetHarness net_;
  MiniGamePopupUIManager* manager_ = nullptr;
  PopupProbeActions* actions_ = nullptr;
  Lines journal_;
};

TEST_F(MiniGamePopupsTest, EachOperationShowsTheLayoutOfItsType) {
  using M = MiniGamePopupUIManager;
  // The number of names picks the multiplayer layout: 6 players still fit the smaller one, 7 need
  // the larger. The gems and ranks may be empty, as they do not affect the choice.
  const std::vector<std::string> six(6, "p"), seven(7, "p");
  struct Case {
    const char* name;
    std::function<void()> show;
    Lines shown;
  };
  const Case cases[] = {
      {"simple duel", [] { M::PopupResultSimplePVP(3, "won", "ok"); }, {"popup0 as 0"}},
      {"multi round", [] { M::PopupResultMultiRound(3, 40, true); }, {"popup1 as 1"}},
      {"single round", [] { M::PopupResultSingleRound(3, 40, false); }, {"popup2 as 2"}},
      {"multi level with quit", [] { M::PopupResultMultiLevel(3, 40, false, "t", true); }, {"popup3 as 3"}},
      {"multi level", [] { M::PopupResultMultiLevel(3, 40, false, "t", false); }, {"popup4 as 4"}},
      {"six players", [&] { M::PopupResultSingleRoundMultiplayer({}, six, {}, 0); }, {"popup5 as 5"}},
      {"seven players", [&] { M::PopupResultSingleRoundMultiplayer({}, seven, {}, 0); }, {"popup6 as 6"}},
      {"fact across", [] { M::PopupResultMultiLevelFunFact(1, 2, false, false); }, {"popup7 as 7"}},
      {"fact upright", [] { M::PopupResultMultiLevelFunFact(1, 2, true, false); }, {"popup8 as 8"}},
      {"single fact", [] { M::PopupResultSingleLevelFunFact(); }, {"popup9 as 9"}},
      {"simple multi level", [] { M::PopupResultSimpleMultiLevel(3, "m", "g", "r"); }, {"popup10 as 10"}},
      {"alert", [] { M::PopupAlertSimple("m", "ok"); }, {"popup11 as 11"}},
      {"alert with X, no layout", [] { M::PopupAlertSimpleX("m", "ok"); }, {}},
      {"choice", [] { M::PopupAlertChoice("m", "g", "r"); }, {"popup13 as 13"}},
      {"choice with X", [] { M::PopupAlertChoiceX("m", "g", "r"); }, {"popup14 as 14"}},
      {"retry", [] { M::PopupAlertChoiceRetryMenu("m", "g", "b"); }, {"popup15 as 15"}},
      {"retry with X", [] { M::PopupAlertChoiceRetryMenuX("m", "g", "b"); }, {"popup16 as 16"}},
      {"three", [] { M::PopupAlertChoiceThreeX("m", "g", "r", "b"); }, {"popup17 as 17"}},
      {"rematch", [] { M::PopupAlertRematch([] {}, [] {}); }, {"popup18 as 18"}},
      {"waiting", [] { M::PopupAlertWaitingForRematch([] {}); }, {"popup19 as 19"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the popup of the previous case would still be active and appear in the list
    // beside the new one.
    HideAll();
    c.show();
    EXPECT_EQ(Shown(), c.shown);
  }
  // The operation returns the popup it showed, which lets a caller go on to set its callbacks.
  EXPECT_EQ(M::PopupResultMultiLevel(1, 1, false, "t", false), Popup(MiniGamePopupType::ResultMultiLevelNoQuit));
  // With its own layout gone, the variant with a quit button returns null; it does not fall back
  // to the layout without one.
  manager_->popupMultiLevelResult = nullptr;
  EXPECT_EQ(M::PopupResultMultiLevel(1, 1, false, "t", true), nullptr);

  // The static operations find the manager through Instance, which turns null when the manager is
  // destroyed.
  Engine::Object::DestroyImmediate(manager_->gameObject());
  EXPECT_EQ(M::Instance(), nullptr);
  M::PopupAlertSimple("m", "ok");  // nothing live: nothing happens
  M::ButtonGreen(MiniGamePopupType::AlertSimple);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(MiniGamePopupsTest, TextsAbsentLeaveTheLabelAndNumbersTickOrShowAtOnce) {
  MiniGamePopup* choice = Popup(MiniGamePopupType::AlertChoice);
  MiniGamePopupUIManager::PopupAlertChoice("first", "yes", "no");
  // Absent and empty differ: nullopt leaves "first" from the call before, while the empty string
  // clears "yes".
  MiniGamePopupUIManager::PopupAlertChoice(std::nullopt, "", "nope");
  EXPECT_EQ(choice->message->text, "first");
  EXPECT_EQ(choice->greenButtonText->text, "");
  EXPECT_EQ(choice->redButtonText->text, "nope");
  EXPECT_EQ(choice->title->text, "");  // alerts pass no title

  MiniGamePopup* round = Popup(MiniGamePopupType::ResultSingleRound);
  auto* ticker = round->gems->gameObject()->AddComponent<UI_Tick>();
  // A leftover value in the middle of a count, so that the 0 below can come only from a restart.
  ticker->m_current = 50;
  round->gemsTick = ticker;
  // Gems have a ticker and score has none. The 12 therefore becomes the end of a count from 0,
  // while 340 is written into its label at once.
  MiniGamePopupUIManager::PopupResultSingleRound(12, 340, true);
  EXPECT_EQ(ticker->m_min, 0.0f);
  EXPECT_EQ(ticker->m_max, 12.0f);
  EXPECT_EQ(ticker->m_current, 0.0f);  // restarted from 0
  EXPECT_EQ(round->score->text, "340");
  EXPECT_TRUE(round->highScoreGroup->activeSelf());
  // The same popup is shown again, so the high-score group has to be switched off, not just left
  // alone.
  MiniGamePopupUIManager::PopupResultSingleRound(1, 2, false);
  EXPECT_FALSE(round->highScoreGroup->activeSelf());
}

TEST_F(MiniGamePopupsTest, APressHidesThenRunsItsCallbackOrTellsTheActionObjectTheType) {
  int ok = 0, yes = 0;
  // The popup is already inactive when the callback runs, so a callback that shows the popup again
  // is not undone by the hiding.
  MiniGamePopupUIManager::PopupAlertSimple("m", "ok", [&] {
    EXPECT_FALSE(Popup(MiniGamePopupType::AlertSimple)->gameObject()->activeSelf());
    ++ok;
  });
  MiniGamePopupUIManager::PopupAlertSimple("again", "ok");  // the override stays set
  // Runs the callback of the first call, because the second passed none and the old one was kept.
  // The red button has no callback, so its press goes to the action object as "red 11".
  Popup(MiniGamePopupType::AlertSimple)->ButtonGreen();
  EXPECT_EQ(ok, 1);
  Popup(MiniGamePopupType::AlertSimple)->ButtonRed();

  MiniGamePopupUIManager::PopupAlertChoiceX("m", "g", "r");
  // The third callback is null, so blue goes to the action object. X goes there as well, and only
  // the green press raises yes. The presses also show that a popup already hidden by X still
  // routes its buttons.
  Popup(MiniGamePopupType::AlertChoiceX)->SetButtonClickedOverrides([&] { ++yes; }, [&] { ++yes; }, nullptr);
  Popup(MiniGamePopupType::AlertChoiceX)->ButtonX();
  Popup(MiniGamePopupType::AlertChoiceX)->ButtonBlue();
  Popup(MiniGamePopupType::AlertChoiceX)->ButtonGreen();
  MiniGamePopupUIManager::PopupResultMultiRound(1, 1, false);
  Popup(MiniGamePopupType::ResultMultiRound)->ButtonGreen();
  EXPECT_EQ(yes, 1);
  // The two presses with a callback are missing here: each press goes to the callback or to the
  // action object, not to both.
  EXPECT_EQ(journal_, (Lines{"red 11", "x 14", "blue 14", "green 1"}));
  EXPECT_TRUE(Shown().empty());

  manager_->actionObject = nullptr;  // no action object: a press only hides
  MiniGamePopupUIManager::PopupResultMultiRound(1, 1, false);
  Popup(MiniGamePopupType::ResultMultiRound)->ButtonRed();
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(journal_.size(), 4u);
}

TEST_F(MiniGamePopupsTest, MultiplayerRowsFillUpToTheShortestListWithOrdinalRanks) {
  MiniGamePopup* table = Popup(MiniGamePopupType::ResultSingleRoundMultiplayer);
  for (int i = 0; i < 4; ++i) table->resultRows.emplace_back(MakeRow(table->gameObject(), i));
  // The gap must not shift the others: the third player still belongs in the third row.
  table->resultRows[1] = nullptr;  // a missing row is skipped
  // Five gems, five names and three ranks meet four rows, so filling stops after index 2 and row 3
  // keeps its "old". The last argument is the index of the highlighted player, here "cy".
  MiniGamePopupUIManager::PopupResultSingleRoundMultiplayer({5, 6, 7, 8, 9}, {"ann", "bob", "cy", "dee", "eve"},
                                                            {2, 12, 22}, 2);
  struct Want {
    size_t row;
    const char* name;
    const char* gems;
    const char* rank;
    bool highlighted;
  };
  // Of the ranks 2, 12 and 22 the middle one falls on the missing row, which leaves "2nd" and
  // "22nd" to check here.
  for (const Want& w : {Want{0, "ann", "5", "2nd", false}, Want{2, "cy", "7", "22nd", true}}) {
    SCOPED_TRACE(w.name);
    MiniGamePopupUI_MPResultRow* row = table->resultRows[w.row].get();
    EXPECT_EQ(row->playerRow->activeSelf(), !w.highlighted);
    EXPECT_EQ(row->highlightedPlayerRow->activeSelf(), w.highlighted);
    // The labels are taken from the look that is on show; those of the hidden one are not checked.
    const auto& name = w.highlighted ? row->highlightedPlayerName : row->playerName;
    const auto& gems = w.highlighted ? row->highlightedPlayerGems : row->playerGems;
    const auto& rank = w.highlighted ? row->highlightedPlayerRank : row->playerRank;
    EXPECT_EQ(name->text, w.name);
    EXPECT_EQ(gems->text, w.gems);
    EXPECT_EQ(rank->text, w.rank);
  }
  EXPECT_EQ(table->resultRows[3]->playerName->text, "old");  // past the shortest list
  // Fills a row directly to check the rank that had no row above: 12 ends in 2 like the others but
  // takes "th", not "nd".
  table->resultRows[0]->SetRowValues("ann", 1, 12, false);
  EXPECT_EQ(table->resultRows[0]->playerRank->text, "12th");
}

TEST_F(MiniGamePopupsTest, TheBadgeShowsAMultiplierAboveOneInTheAwardedCurrency) {
  auto* balance = Engine::GameObject::Create("balance")->AddComponent<MiniGameBalanceChartData>();
  balance->SetInstance();
  auto multiplier = std::make_shared<MiniGameBalanceDef>();
  // The badge reads its multiplier from this balance def. The value 3 gives the text "x3" for a
  // member, while a non-member gets no badge from the same def.
  multiplier->defID = "38984";
  multiplier->Int = 3;
  balance->CacheDef(multiplier);
  auto me = UserInfo::Create("ann", UserNameStatus::Moderated);
  UserInfo::Me::SetUser(me);

  // The badge looks its parts up by object name, so the names given here must equal the three
  // names set on the bonus graphic below.
  Engine::GameObject* badgeTemplate = Engine::GameObject::CreateTemplate("badge");
  for (const char* name : {"Multiplier"}) PopupLabel(badgeTemplate, name);
  for (const char* name : {"Gem"}) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(badgeTemplate->transform(), false);
    go->AddComponent<Engine::UISprite>();
  }
  Engine::GameObject* ticket = Engine::GameObject::Create("Ticket");
  ticket->transform()->SetParent(badgeTemplate->transform(), false);
  ticket->AddComponent<Engine::UITexture>();
  // The ticket starts hidden, so the case with tickets passes only if the badge switches it on and
  // the gem off.
  ticket->SetActive(false);

  struct Case {
    bool member;
    CurrencyType awarded;
    const char* text;  // nullptr: no badge
    bool gemShown;
  };
  const Case cases[] = {{true, CurrencyType::Gems, "x3", true},
                        {true, CurrencyType::Tickets, "x3", false},
                        {false, CurrencyType::Gems, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "none");
    me->accountType = c.member ? AccountType::PremiumMember : AccountType::NonMember;
    Engine::GameObject* gameObject = Engine::GameObject::Create("game");
    // The game stays inactive and is made the live instance by hand, so the badge can read the
    // awarded currency without a full game start.
    gameObject->SetActive(false);
    auto* game = gameObject->AddComponent<::MiniGameBase>();
    game->miniGameDef = std::make_shared<MiniGameDef>();
    game->miniGameDef->currencyAwarded = c.awarded;
    ::MiniGameBase::baseInstance = game;

    Engine::GameObject* holder = Engine::GameObject::Create("bonus");
    // Activation is what builds the badge, so template, names and objects to hide have to be in
    // place before the holder is switched on.
    holder->SetActive(false);
    auto* bonus = holder->AddComponent<UI::GemBonusGraphic>();
    bonus->gemBonusTemplate = badgeTemplate;
    bonus->textMultiplierObjectName = "Multiplier";
    bonus->spriteGemObjectName = "Gem";
    bonus->spriteTicketObjectName = "Ticket";
    bonus->tempGraphicForDesign = Engine::GameObject::Create("placeholder");
    bonus->uiToHide = {Engine::GameObject::Create("plain gems")};
    holder->SetActive(true);

    // The design placeholder goes in all three cases, with or without a badge.
    EXPECT_FALSE(bonus->tempGraphicForDesign->activeSelf());
    EXPECT_EQ(bonus->gemBonusGraphic != nullptr, c.text != nullptr);
    // The plain display gives way only when a badge takes its place; otherwise the player would
    // see no gems at all.
    EXPECT_EQ(bonus->uiToHide[0]->activeSelf(), c.text == nullptr);
    if (c.text) {
      EXPECT_EQ(bonus->bonusMultiplierText->text, c.text);
      EXPECT_EQ(bonus->gemSprite->gameObject()->activeSelf(), c.gemShown);
      EXPECT_EQ(bonus->ticketSprite->gameObject()->activeSelf(), !c.gemShown);
      Engine::GameObject* made = bonus->gemBonusGraphic.get();
      // Switching off and on runs the activation again. The pointer must stay the same, or each
      // opening would stack another badge on the holder.
      holder->SetActive(false);
      holder->SetActive(true);
      EXPECT_EQ(bonus->gemBonusGraphic.get(), made);  // made once, reused
    }
    ::MiniGameBase::baseInstance = nullptr;
  }
}

TEST_F(MiniGamePopupsTest, FactsCycleInListOrderMarkSeenOnceAndLogEveryShowing) {
  // Marking a fact as seen needs the def of its user variable, and "7100" is the one that all
  // three facts share, each with its own bit.
  ItemDefs::Hooks().getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
    if (kind != InventoryType::UserVar || id != "7100") return nullptr;
    auto def = std::make_shared<BaseDef>();
    def->defID = "7100";
    return def;
  };
  auto me = UserInfo::Create("ann", UserNameStatus::Moderated);
  UserInfo::Me::SetUser(me);
  // Facts 600, 601 and 602 use bits 3, 4 and 5, so the value 16 marks just the middle one as seen.
  me->SetUserVarLocal("7100", 1 << 4);  // fact 601 already seen
  auto* games = Engine::GameObject::Create("games")->AddComponent<MiniGameChartData>();
  games->SetInstance();
  auto def = std::make_shared<MiniGameDef>();
  def->defID = "300";
  def->factsIDs = {"600", "601", "602"};
  games->CacheDef(def);
  auto* facts = Engine::GameObject::Create("facts")->AddComponent<FactsChartData>();
  facts->SetInstance();
  auto* texts = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
  texts->SetInstance();
  for (int i = 0; i < 3; ++i) {
    auto fact = std::make_shared<FactsDef>();
    fact->defID = std::to_string(600 + i);
    fact->defName = "fact" + std::to_string(i);
    // The fact holds the ID of a text, not the text itself: fact 600 leads to text 650, which
    // reads "text 0". Both charts must know their part for the label to fill.
    fact->fact = std::to_string(650 + i);
    fact->userVarRef = "7100";
    fact->userVarBit = 3 + i;
    facts->CacheDef(fact);
    auto text = std::make_shared<LocalizationDef>();
    text->defID = fact->fact;
    text->localizedString = "text " + std::to_string(i);
    texts->CacheDef(text);
  }
  auto* analyticsCharts = Engine::GameObject::Create("analytics charts")->AddComponent<AnalyticsChartData>();
  analyticsCharts->SetInstance();
  auto seen = std::make_shared<AnalyticsDef>();
  // The event sent for a shown fact; its def has to be in the chart before the analytics manager
  // is asked to log it.
  seen->defID = "17464";
  analyticsCharts->CacheDef(seen);
  auto* analytics = Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
  analytics->InitInternal();
  Lines logged;
  // Records the event's ID with the fact's defName, so the list tells which fact was logged and in
  // what order.
  analytics->onEventForTesting = [&](const AnalyticsManager::EventCall& call) {
    logged.push_back(call.defID + " " + call.argParam);
  };

  Engine::GameObject* gameObject = Engine::GameObject::Create("game");
  // Kept inactive for the same purpose as in the badge test: the widget needs only the ID "300" of
  // the live instance to find the list of facts in the chart.
  gameObject->SetActive(false);
  auto* game = gameObject->AddComponent<::MiniGameBase>();
  game->miniGameID = "300";
  ::MiniGameBase::baseInstance = game;

  Engine::GameObject* widget = Engine::GameObject::Create("fact widget");
  auto* ui = widget->AddComponent<MiniGameFactUI>();
  // Random order is switched off so that the facts come as the def lists them.
  ui->randomizeFacts = false;
  ui->factDescription = PopupLabel(widget, "text");
  Lines shown;
  // Four showings of three facts, so the last has to wrap around to the first.
  for (int i = 0; i < 4; ++i) {
    ui->ShowNextFact();
    shown.push_back(ui->factDescription->text);
  }
  EXPECT_EQ(shown, (Lines{"text 0", "text 1", "text 2", "text 0"}));
  Lines writes;
  // The parameters are the variable, the bit and the new value, so "7100 3 1" sets bit 3. Bit 4
  // does not appear because fact 601 was seen from the start.
  for (const SentRequest& r : net_.Sent())
    if (r.command == "zs") writes.push_back(r.parameters[0] + " " + r.parameters[1] + " " + r.parameters[2]);
  // The replies never came, so the first fact is asked for again on its second showing.
  EXPECT_EQ(writes, (Lines{"7100 3 1", "7100 5 1", "7100 3 1"}));
  // Unlike the writes, the log has a line for each showing, including the fact seen before and the
  // repeated one.
  EXPECT_EQ(logged, (Lines{"17464 fact0", "17464 fact1", "17464 fact2", "17464 fact0"}));

  ::MiniGameBase::baseInstance = nullptr;
  analytics->DeinitInternal();
}

}  // namespace
}  // namespace MiniGames
