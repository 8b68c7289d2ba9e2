/*
 * Drives the live trade view inside the trade window from both ends: button presses on one side,
 * server lines fed to the router on the other. Presses are judged by the requests a recording
 * network collects, server lines by the panels, the summary, the popups and the shared trade
 * record. Each trade test gives StartTrade() the two offers, which become
 * TradeManager::currentTrade, and the view and its panels work on that one record. The order of
 * messages matters: the summary opens only when both sides are ready, and a later change closes it
 * again. The emote bubble of the player viewer is tested apart from any trade.
 */
#include "ui/trading/UI_Window_Trade_Trade2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "../widgets/WidgetTestHost.h"
#include "core/LoadingManager.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/DenDefs.h"
#include "engine/Time.h"
#include "model/ClothingInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "social/TradeManager.h"
#include "ui/social/UI_ChatHistory.h"
#include "ui/trading/UI_Trade2_Chat.h"
#include "ui/trading/UI_Trade2_Player.h"
#include "ui/trading/UI_Trade2_PlayerViewer.h"
#include "ui/trading/UI_Trade2_Summary.h"
#include "ui/trading/UI_Trade_Item.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_Trade_Success.h"
#include "ui/trading/UI_Window_WaitingForPlayer.h"

namespace {

using Me = UserInfo::Me;
using Lines = std::vector<std::string>;

// The trade window with its nested live trade: two panels and the summary with its two lists.
class UI_Trade2Test : public uitest::WindowTest {
 protected:
  // The user, the trade and the two lists of opened windows are static and outlive a test, so they
  // are cleared before anything else. The local user is set after Me::Clear(), which would
  // otherwise wipe it. Templates and texts are in place before the core starts.
  void SetUp() override {
    Me::Clear();
    TradeManager::Reset();
    UI_Window_WaitingForPlayer::openings.clear();
    UI_Window_Trade_Success::opened.clear();
    Me::SetUser(UserInfo::Create("me", UserNameStatus::Moderated, 7));
    bo_ = UserInfo::Create("Bo", UserNameStatus::Moderated, 22);
    // These limits leave room for every item the tests trade. The readiness check compares the
    // gain with them, so a test that wants a refusal lowers one.
    Me::MaxClothingItems = 10;
    Me::MaxDenAudio = 10;
    widgettest::UseTexts({{"3121", "No room"}, {"60058", "You get"}, {"60057", "You give"},
                          {"60062", "{0} wants to make changes"}, {"60042", "Leave the trade with {0}?"},
                          {"2696", "Leave"}, {"60240", "The offers changed"},
                          {"59999", "Tap to chat with {0}"}});
    MakeTemplate();
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    AddPopupTemplate("UI_Popup_YesNo");
    StartCore();
    net_.Start();
    // The trade replies wait while no loading manager says the loading is over.
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    // The loading manager is initialised by hand here and has to be shut down the same way in
    // TearDown() before its object is destroyed.
    loading_->InitInternal();
  }
  void TearDown() override {
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    net_.Stop();
    TradeManager::Reset();
    UI_Window_WaitingForPlayer::openings.clear();
    Me::Clear();
  }
  // Builds the whole window as one template: the trade window, the nested live trade, the two
  // player panels, the summary with its gained and lost lists, and the chat. The fields are wired
  // by hand, so a field the view starts to use has to be added here.
  void MakeTemplate() {
    Engine::GameObject* slotTemplate = Engine::GameObject::CreateTemplate("Slot");
    slotTemplate->AddComponent<UI_Trade_Item>();
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_Window_Trade");
    go->AddComponent<Engine::UIPanel>();
    auto* window = go->AddComponent<UI_Window_Trade>();
    // The tests take a null instance() as proof that the window has closed, which holds only if
    // closing destroys the object.
    window->SetDestroyOnClose(true);
    window->tradeItemTemplate = slotTemplate;
    auto child = [](Engine::GameObject* parent, const std::string& name) {
      Engine::GameObject* c = Engine::GameObject::Create(name);
      c->transform()->SetParent(parent->transform(), false);
      return c;
    };
    Engine::GameObject* liveObject = child(go, "Trade2");
    liveObject->AddComponent<Engine::UIPanel>();
    auto* live = liveObject->AddComponent<UI_Window_Trade_Trade2>();
    live->player_local = child(liveObject, "Local")->AddComponent<UI_Trade2_Player>();
    live->player_remote = child(liveObject, "Remote")->AddComponent<UI_Trade2_Player>();
    Engine::GameObject* summaryObject = child(liveObject, "Summary");
    auto* summary = summaryObject->AddComponent<UI_Trade2_Summary>();
    // The loop walks over the addresses of the two fields, so the assignment through the pointer
    // fills the summary itself and not a copy.
    for (auto* list : {&summary->summaryItemsGained, &summary->summaryItemsLost}) {
      Engine::GameObject* listObject = child(summaryObject, "List");
      *list = listObject->AddComponent<UI_Trade2_SummaryItem>();
      (*list)->labelTitle = child(listObject, "Title")->AddComponent<Engine::UILabel>();
    }
    // The summary starts hidden; it is the view's task to show it once both players are ready.
    summaryObject->SetActive(false);
    Engine::GameObject* chatObject = child(liveObject, "Chat");
    chatObject->AddComponent<UI_Trade2_Chat>()->labelTapToChat = child(chatObject, "TapToChat")->AddComponent<Engine::UILabel>();
    child(chatObject, "History")->AddComponent<UI_ChatHistory>();
    live->summaryWindow = summary;
    window->windowTrade2 = live;
    // Registered under the path from which the window is loaded, so opening it by its id finds
    // this template.
    templates["UI/Windows/UI_Window_Trade"] = go;
  }
  // All hats share one definition, made on first use, and differ only in their inventory id. The
  // summary's grouping of equal items relies on that.
  std::shared_ptr<TradeItem> PartnerHat(int32_t invId) {
    if (!hatDef_) {
      hatDef_ = std::make_shared<AvatarAccessoryDef>();
      hatDef_->defID = "4400";
    }
    auto record = std::make_shared<ClothingInfo>();
    record->def = hatDef_;
    record->invId = invId;
    return std::make_shared<TradeItem>(TradeItemType::AvatarAccessory, record, "Bo");
  }
  // The song is also added to the local user's den audio, so the player really owns what is
  // offered. The partner's hat needs no such step because it belongs to "Bo".
  std::shared_ptr<TradeItem> MySong(int32_t invId) {
    auto def = std::make_shared<DenAudioDef>();
    def->defID = "3300";
    auto record = std::make_shared<DenAudioItemInfo>();
    record->def = def;
    record->invId = invId;
    Me::User()->AddDenAudio(record);
    return std::make_shared<TradeItem>(TradeItemType::DenAudio, record, "me");
  }
  // Opens the live trade as the trade window's set-up does, the partner offering `theirs`.
  UI_Window_Trade_Trade2* StartTrade(std::vector<std::shared_ptr<TradeItem>> theirs,
                                     std::vector<std::shared_ptr<TradeItem>> mine) {
    // The record must be current before the window opens, because the panels and the replies find
    // the trade through TradeManager. The mode is then set, and the view opened and filled, in
    // that order. The result is null if the window did not open, so each test asserts it before
    // use.
    auto trade = std::make_shared<TradeInfo>();
    trade->state = TradeState::Trading;
    trade->otherUser = bo_;
    trade->theirItems = std::move(theirs);
    trade->myItems = std::move(mine);
    TradeManager::currentTrade = trade;
    window_ = Open<UI_Window_Trade>(UI_Window_Trade::windowId);
    if (!window_) return nullptr;
    window_->SetMode(UI_Window_Trade::Mode::Trade2);
    UI_Window_Trade_Trade2* live = window_->windowTrade2.get();
    live->Open(true);
    live->Setup(trade);
    t.Frames(3);
    return live;
  }
  // Splits a raw line at its separators and routes it within the call, so a test can check direct
  // effects right after it. Popups and closing windows still need frames.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  // Returns the parameters of each request with this code since the start of the test, in sending
  // order. Nothing is cleared between calls, so the counts in a test add up.
  std::vector<Lines> Sent(const std::string& code) const {
    std::vector<Lines> out;
    for (const auto& r : net_.real->requests)
      if (r.command == code) out.push_back(r.parameters);
    return out;
  }
  // Runs three frames first, because a popup requested by the last action is not up yet. Without a
  // popup it returns an empty string, so a missing popup fails the text comparison and does not
  // crash.
  std::string ShownMessage() {
    t.Frames(3);
    return Shown() && Shown()->_message ? Shown()->_message->text : std::string();
  }

  // Runs no frames of its own, so call it after ShownMessage().
  std::string ShownTitle() const { return Shown() && Shown()->_title ? Shown()->_title->text : std::string(); }

  std::shared_ptr<UserInfo> bo_;
  std::shared_ptr<AvatarAccessoryDef> hatDef_;
  UI_Window_Trade* window_ = nullptr;
  LoadingManager* loading_ = nullptr;
  uitest::RecordingNetwork net_;
};

TEST_F(UI_Trade2Test, ReadySendsBothOffersAndHoldsRemovalsUntilItsReply) {
  UI_Window_Trade_Trade2* live = StartTrade({PartnerHat(77)}, {MySong(41)});
  ASSERT_NE(live, nullptr);
  UI_Trade2_Player* local = live->player_local.get();
  ASSERT_TRUE(local->isLocalPlayer());
  EXPECT_FALSE(live->player_remote->isLocalPlayer());
  ASSERT_EQ(local->tradeItems().size(), 1u);
  ASSERT_EQ(live->player_remote->tradeItems().size(), 1u);

  local->BtnClicked_Ready();
  ASSERT_EQ(Sent("tr").size(), 1u);
  // The request repeats both offers with the inventory ids, the local song 41 before the partner's
  // hat 77. This lets the server compare its own lists with what the player saw.
  EXPECT_EQ(Sent("tr")[0], (Lines{"1", "1", "41", "2", "1", "77", "0"}));
  // A removal now would change the offer that the pending request has just described, so the click
  // must neither empty the slot nor send an update.
  local->OnTradeItemClicked(local->tradeItems()[0]);
  EXPECT_EQ(local->tradeItems().size(), 1u) << "nothing leaves while the ready reply is pending";
  EXPECT_TRUE(Sent("tu").empty());

  // The name at the end tells whose readiness changed. Only the local player's own reply ends the
  // waiting and unlocks the slots.
  Arrive("tr%-1%1%1%me");
  EXPECT_FALSE(local->requestingReadyUpdate());
  EXPECT_TRUE(local->ready());
  // The same click now works. The slot, the shared trade record and the server are all brought up
  // to date by it, without waiting for another reply.
  local->OnTradeItemClicked(local->tradeItems()[0]);
  EXPECT_TRUE(local->tradeItems().empty());
  ASSERT_EQ(Sent("tu").size(), 1u);
  EXPECT_EQ(Sent("tu")[0], (Lines{"41", "2", "0"}));
  EXPECT_TRUE(TradeManager::currentTrade->myItems.empty());
}

TEST_F(UI_Trade2Test, ReadyWithoutRoomForTheGainSendsNothing) {
  // The partner's hat is a clothing item, so with no clothing space the gain of one cannot fit.
  // The song that would be given away is of another kind and frees no clothing space.
  Me::MaxClothingItems = 0;
  UI_Window_Trade_Trade2* live = StartTrade({PartnerHat(77)}, {MySong(41)});
  ASSERT_NE(live, nullptr);
  live->player_local->BtnClicked_Ready();
  EXPECT_EQ(ShownMessage(), "No room");
  EXPECT_TRUE(Sent("tr").empty());
  // The refusal must leave no pending state behind, or the slots would stay locked waiting for a
  // reply that cannot come.
  EXPECT_FALSE(live->player_local->requestingReadyUpdate());
}

TEST_F(UI_Trade2Test, BothReadyShowTheSummaryAndConfirmTogglesTheConfirmation) {
  UI_Window_Trade_Trade2* live = StartTrade({PartnerHat(77), PartnerHat(78)}, {MySong(41)});
  ASSERT_NE(live, nullptr);
  // One ready player is not enough, whichever side it is; the second reply brings up the summary.
  Arrive("tr%-1%1%1%Bo");
  EXPECT_FALSE(live->SummaryShown());
  Arrive("tr%-1%1%1%me");
  ASSERT_TRUE(live->SummaryShown());
  UI_Trade2_Summary* summary = live->summaryWindow.get();
  EXPECT_EQ(summary->summaryItemsGained->labelTitle->text, "You get");
  EXPECT_EQ(summary->summaryItemsLost->labelTitle->text, "You give");
  ASSERT_EQ(summary->summaryItemsGained->rows().size(), 1u) << "equal defs are shown once";
  // Hats 77 and 78 have the same definition and so become one row with a count of 2, while the
  // single song makes a row with a count of 1.
  EXPECT_EQ(summary->summaryItemsGained->rows()[0].count, 2);
  ASSERT_EQ(summary->summaryItemsLost->rows().size(), 1u);
  EXPECT_EQ(summary->summaryItemsLost->rows()[0].count, 1);

  struct Press {
    size_t confirms, waits;
  };
  // The counts are totals. The first press sends a confirmation and opens the waiting window. The
  // second takes the confirmation back, so both totals stay at 1. The third confirms again and
  // brings both to 2.
  for (const Press p : {Press{1, 1}, Press{1, 1}, Press{2, 2}}) {
    summary->BtnClicked_Ready();
    EXPECT_EQ(Sent("tra").size(), p.confirms);
    EXPECT_EQ(UI_Window_WaitingForPlayer::openings.size(), p.waits);
  }
  EXPECT_EQ(UI_Window_WaitingForPlayer::openings.back().user, bo_);
}

TEST_F(UI_Trade2Test, AChangeWhileTheSummaryShowsWithdrawsReadinessAndTellsThePlayer) {
  UI_Window_Trade_Trade2* live = StartTrade({PartnerHat(77)}, {MySong(41)});
  ASSERT_NE(live, nullptr);
  Arrive("tr%-1%1%1%Bo");
  Arrive("tr%-1%1%1%me");
  ASSERT_TRUE(live->SummaryShown());
  EXPECT_TRUE(Sent("tr").empty()) << "the reply that showed the summary does not reach it";
  // The frames separate the reply that opened the summary from the change it has to react to.
  t.Frames(2);
  Arrive("tr%-1%1%0%Bo");
  ASSERT_EQ(Sent("tr").size(), 1u);
  // A withdrawal starts with 0 where the ready request has 1, and it lists no items, unlike the
  // full offers sent when getting ready.
  EXPECT_EQ(Sent("tr")[0], (Lines{"0", "0", "0"}));
  // Reading the message runs three frames, which also gives the summary time to go before the next
  // check.
  EXPECT_EQ(ShownMessage(), "Bo wants to make changes");
  EXPECT_FALSE(live->SummaryShown());
  EXPECT_EQ(live->player_remote->tradeItems().size(), 1u) << "the panels are rebuilt";
}

// An addition takes effect locally before the server answers: the item stands in the trade record
// as soon as the request is sent. If the reply reports a failure, the slot and the record both
// have to be undone.
TEST_F(UI_Trade2Test, AFailedAdditionRollsBackTheLocalSlot) {
  UI_Window_Trade_Trade2* live = StartTrade({}, {});
  ASSERT_NE(live, nullptr);
  auto song = MySong(41);
  live->player_local->AddTradeItem(song->info, true);
  ASSERT_EQ(Sent("tu").size(), 1u);
  ASSERT_EQ(TradeManager::currentTrade->myItems.size(), 1u);
  // The failed reply carries the inventory id 41, by which the entry to take back is found.
  Arrive("tu%-1%0%2%41");
  EXPECT_TRUE(live->player_local->tradeItems().empty());
  EXPECT_TRUE(TradeManager::currentTrade->myItems.empty());
  // An ordinary removal sends an update of its own, as a click on a slot does. The rollback must
  // not, because the server never accepted the item.
  EXPECT_EQ(Sent("tu").size(), 1u) << "a rollback sends nothing";
}

TEST_F(UI_Trade2Test, ClosingTheViewLeavesTheTradeOnce) {
  UI_Window_Trade_Trade2* live = StartTrade({PartnerHat(77)}, {});
  ASSERT_NE(live, nullptr);
  // Closes the outer window, not the nested view. The view goes with it, and exactly one leave
  // request may result.
  window_->Close(true, false);
  t.Frames(4);
  EXPECT_EQ(Sent("tx").size(), 1u);
  EXPECT_FALSE(TradeManager::isTrading());
  EXPECT_EQ(UI_Window_Trade_Trade2::instance(), nullptr);
}

TEST_F(UI_Trade2Test, AnOfferChangeWhileTheSummaryShowsAbortsAsAReadyChangeDoes) {
  UI_Window_Trade_Trade2* live = StartTrade({PartnerHat(77)}, {MySong(41)});
  ASSERT_NE(live, nullptr);
  Arrive("tr%-1%1%1%Bo");
  Arrive("tr%-1%1%1%me");
  ASSERT_TRUE(live->SummaryShown());
  t.Frames(2);
  // The server confirms a change of the local offer: the summary hears every update.
  Arrive("tu%-1%1%me%1");
  // The partner has not touched his readiness, and the change concerns the local offer, yet the
  // outcome is the same: readiness is withdrawn once with an empty request and the player gets the
  // same message.
  ASSERT_EQ(Sent("tr").size(), 1u);
  EXPECT_EQ(Sent("tr")[0], (Lines{"0", "0", "0"}));
  EXPECT_EQ(ShownMessage(), "Bo wants to make changes");
  // This popup has a message but no title. The title is read after ShownMessage(), which has
  // already let the popup open.
  EXPECT_EQ(ShownTitle(), "");
  EXPECT_FALSE(live->SummaryShown());
}

// The question is built from the partner's name. Until it is answered the trade must go on
// untouched, so no leave request may go out at this point.
TEST_F(UI_Trade2Test, TheCloseButtonAsksAndItsYesLeavesTheTrade) {
  UI_Window_Trade_Trade2* live = StartTrade({PartnerHat(77)}, {});
  ASSERT_NE(live, nullptr);
  live->BtnClicked_Close();
  EXPECT_EQ(ShownMessage(), "Leave the trade with Bo?");
  EXPECT_EQ(ShownTitle(), "Leave");
  EXPECT_TRUE(Sent("tx").empty()) << "nothing is sent before the answer";
  Press("btn_yes");
  t.Frames(4);
  // The yes both leaves the trade and closes the window, and closing a window on a running trade
  // leaves it as well. The count of one shows that the two do not add up.
  EXPECT_EQ(Sent("tx").size(), 1u);
  EXPECT_EQ(UI_Window_Trade::instance(), nullptr);
  EXPECT_FALSE(TradeManager::isTrading());
}

TEST_F(UI_Trade2Test, ASyncErrorTakesTheServersListsAndItsOkRebuildsTheView) {
  UI_Window_Trade_Trade2* live = StartTrade({PartnerHat(77)}, {MySong(41)});
  ASSERT_NE(live, nullptr);
  // The ready request goes out first, so the server line below answers it with a refusal.
  live->player_local->BtnClicked_Ready();
  // The server holds neither offer.
  Arrive("tr%-1%0%0%me%0%0");
  EXPECT_TRUE(TradeManager::currentTrade->myItems.empty());
  EXPECT_TRUE(TradeManager::currentTrade->theirItems.empty());
  EXPECT_EQ(ShownMessage(), "The offers changed");
  // The trade record already has the server's empty lists while the panel still shows the old
  // song. The two differ on purpose until the player presses OK.
  EXPECT_EQ(live->player_local->tradeItems().size(), 1u) << "the view waits for the OK";
  Press("btn_ok");
  t.Frames(6);
  // The view is fetched again through instance(), since the rebuild may have replaced the one that
  // `live` points to. The old pointer must not be used after the OK.
  UI_Window_Trade_Trade2* rebuilt = UI_Window_Trade_Trade2::instance();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt->player_local->tradeItems().empty());
  EXPECT_TRUE(rebuilt->player_remote->tradeItems().empty());
  EXPECT_TRUE(Sent("tx").empty()) << "a rebuild stays in the trade";
}

TEST_F(UI_Trade2Test, ACompletedTradeOpensTheSuccessPopupAndClosesTheWindowThreeFramesLater) {
  UI_Window_Trade_Trade2* live = StartTrade({PartnerHat(77)}, {MySong(41)});
  ASSERT_NE(live, nullptr);
  // The trade record is dropped within this call, before the windows close. The later closing
  // therefore finds no trade to leave and sends no leave request.
  Arrive("tc%-1%0%0");
  EXPECT_EQ(UI_Window_Trade_Success::opened.size(), 1u);
  EXPECT_FALSE(TradeManager::isTrading());
  t.Frames(2);
  EXPECT_NE(UI_Window_Trade::instance(), nullptr) << "the windows wait three frames";
  // Makes five frames in all, past the wait of three, so the windows have had time to close and be
  // destroyed.
  t.Frames(3);
  EXPECT_EQ(UI_Window_Trade::instance(), nullptr);
  EXPECT_TRUE(Sent("tx").empty()) << "a completed trade is not left again";
}

TEST_F(UI_Trade2Test, TheChatEntryNamesThePartnerAndShowsTheTradesPrivateChat) {
  UI_Window_Trade_Trade2* live = StartTrade({PartnerHat(77)}, {});
  ASSERT_NE(live, nullptr);
  // The argument true includes inactive children, so the chat is found whether or not it is
  // showing.
  auto* chat = live->gameObject()->GetComponentInChildren<UI_Trade2_Chat>(true);
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->labelTapToChat->text, "Tap to chat with Bo");
  EXPECT_EQ(chat->gameObject()->GetComponentInChildren<UI_ChatHistory>(true)->mode, UI_ChatHistory::Mode::Trade_Private);
  // The log line appears when the chat cannot find its history, so its absence shows that the
  // nested object was found.
  EXPECT_FALSE(t.log().Contains("cant find chat history script in Trade2"));
}

TEST_F(UI_Trade2Test, TheViewerShowsAnEmoteForFiveSecondsInTheBubbleItMirrorsOnTheRight) {
  // The viewer looks up an emote by its id in this chart, so the definition is cached before
  // ShowEmote("900") is called.
  auto* emotes = Engine::GameObject::Create("emotes")->AddComponent<AvatarEmoteChartData>();
  emotes->SetInstance();
  auto wave = std::make_shared<AvatarEmoteDef>();
  wave->defID = "900";
  wave->bundleID = "Emote_Wave";
  emotes->CacheDef(wave);
  struct Case {
    const char* name;
    // The object's name picks the side. A name ending in "_R" puts the bubble at -168 instead of
    // 168 and flips it with a horizontal scale of -1; the height stays the same on both sides.
    float x, scaleX;
  };
  // The frame 400 x 300, the icon 64 x 64: the bubble's corner is (200 - 32, 150 - 32).
  for (const Case& c : {Case{"Viewer", 168, 1}, Case{"Viewer_R", -168, -1}}) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* go = Engine::GameObject::Create(c.name);
    auto* frame = go->AddComponent<Engine::UISprite>();
    frame->width = 400;
    frame->height = 300;
    auto* viewer = go->AddComponent<UI_Trade2_PlayerViewer>();
    Engine::GameObject* bubble = Engine::GameObject::Create("Bubble");
    bubble->transform()->SetParent(go->transform(), false);
    // The bubble gets a depth of its own, so the check below can tell that the icon took it over
    // during Setup().
    bubble->AddComponent<Engine::UISprite>()->depth = 34;
    bubble->SetActive(false);
    Engine::GameObject* iconObject = Engine::GameObject::Create("Icon");
    iconObject->transform()->SetParent(bubble->transform(), false);
    auto* icon = iconObject->AddComponent<Engine::UITexture>();
    icon->width = 64;
    icon->height = 64;
    viewer->emoteBubble = bubble;
    viewer->emoteIcon = icon;
    // The frame, the bubble and the icon must have their sizes before this call, because the
    // position is worked out from them here: 400 / 2 - 64 / 2 = 168 across and 300 / 2 - 64 / 2 =
    // 118 up.
    viewer->Setup(nullptr, "Bo");  // no actor template here: no model, the bubble is still placed
    EXPECT_EQ(bubble->transform()->localPosition().x, c.x);
    EXPECT_EQ(bubble->transform()->localPosition().y, 118.0f);
    EXPECT_EQ(bubble->transform()->localScale().x, c.scaleX);
    EXPECT_EQ(icon->depth, 34) << "the icon is drawn at the bubble's depth";
    viewer->ShowEmote("900");
    EXPECT_FALSE(bubble->activeSelf()) << "the bubble waits one step";
    t.Frames(2);
    ASSERT_TRUE(bubble->activeSelf());
    // The time is taken once the bubble is seen. The loop gives up after 6 s, so a bubble that
    // never hides fails the check below and does not hang the test. The tolerance allows for the
    // time being measured in whole frames.
    const double shown = Engine::Time::timeAsDouble();
    while (bubble->activeSelf() && Engine::Time::timeAsDouble() - shown < 6) t.Frames(1);
    EXPECT_NEAR(Engine::Time::timeAsDouble() - shown, 5.0, 0.2) << "shown for 5 s";
    // When the bubble goes, the viewer also forgets the emote, so nothing is left over as current.
    EXPECT_EQ(viewer->currentEmote(), nullptr);
    // Takes the bubble and the icon with it, as they are children of this object, so the second
    // case starts from nothing.
    Engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
