/*
 * Checks the popup queue of KVRTWindowManager step by step: a test registers window templates,
 * queues popups or windows, presses buttons on the shown one and advances the clock with t.Frames.
 * With nothing on screen a queued popup opens inside the queuing call itself, so the templates
 * have to be registered first. After a close there is a short pause before the next one opens,
 * which is why most checks are tied to exact frame counts. Results are read back through Shown(),
 * CurrentPopup(), the list of waiting popups, the button callbacks and the log.
 */
#include "WindowTestHost.h"

#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "core/routines/GCR.h"
#include "ui/framework/UIWindowId.h"
#include "ui/hud/UI_HUD.h"
#include "ui/framework/UI_Btn_Master.h"

namespace {

using namespace uitest;

class KVRTWindowManagerPopupTest : public WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    AddPopupTemplate(std::string(UIWindowId::OK), {"btn_ok"});
    AddPopupTemplate(std::string(UIWindowId::YesNo));
    AddPopupTemplate(std::string(UIWindowId::YesNoLarge));
  }
  // False both when no popup is current and when the current one is not in its open state, such as
  // one still running its open tween.
  static bool ShowsOpen() { return Shown() && Shown()->IsOpen(); }
  static std::vector<std::string> ButtonLabels(UIPopup* p) {
    std::vector<std::string> out;
    // The label is dereferenced unchecked, so each button of the popup passed in needs a UILabel
    // among its children.
    for (const auto& b : p->_buttons) out.push_back(b->GetComponentInChildren<Engine::UILabel>(true)->text);
    return out;
  }
};

TEST_F(KVRTWindowManagerPopupTest, QueuedPopupsShowOneAtATimeAPauseAfterEachClose) {
  std::vector<std::string> pressed;
  // Only the first popup opens here and the other four wait. The number is captured by value
  // because the callbacks run long after this loop has moved on.
  for (int i = 1; i <= 5; ++i)
    KVRTWindowManager::QueuePopupOK("message " + std::to_string(i), "", [&, i](const std::string& b) {
      pressed.push_back(std::to_string(i) + " " + b);
    });
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(ShowsOpen());
    EXPECT_EQ(Shown()->Message(), "message " + std::to_string(i));
    // The shown popup is not counted as waiting: with 5 queued, the first pass sees 5 - 1 = 4 and
    // the last sees 0.
    EXPECT_EQ(KVRTWindowManager::instance()->QueuedPopups().size(), static_cast<size_t>(5 - i));
    Shown()->_buttons[0]->Click();
    t.Frames(1);  // 0.0625 s: still in the pause
    EXPECT_FALSE(ShowsOpen());
    // The second frame brings the time since the click to 0.125 s. The pause must be over by then,
    // as the next pass asserts an open popup before it steps any frame.
    t.Frames(1);
  }
  EXPECT_EQ(pressed, (std::vector<std::string>{"1 btn_ok", "2 btn_ok", "3 btn_ok", "4 btn_ok", "5 btn_ok"}));
  EXPECT_EQ(KVRTWindowManager::CurrentPopup(), nullptr);
}

TEST_F(KVRTWindowManagerPopupTest, YesNoPicksItsTemplateByLengthAndPassesBothLabels) {
  // The first two rows sit on either side of the length limit: 70 characters still get the small
  // window and 71 the large one. The labels are judged as a pair: when both are empty the
  // template's own texts stay, but when only one is empty it is applied as an empty label.
  struct Case {
    size_t length;
    const char* yes;
    const char* no;
    const char* window;
    std::vector<std::string> labels;
  } cases[] = {
      {70, "Yes", "No", "UI_Popup_YesNo", {"Yes", "No"}},
      {71, "", "Nope", "UI_Popup_YesNo_Large", {"", "Nope"}},
      {0, "", "", "UI_Popup_YesNo", {"label of btn_yes", "label of btn_no"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string heard;
    KVRTWindowManager::QueuePopupYesNo(std::string(c.length, 'x'), "", [&](const std::string& b) { heard = b; }, c.yes, c.no);
    ASSERT_TRUE(ShowsOpen());
    EXPECT_EQ(Shown()->name(), c.window);
    EXPECT_EQ(ButtonLabels(Shown()), c.labels);
    Shown()->_buttons[0]->Click();
    EXPECT_EQ(heard, "btn_yes");
    // Lets the pause after the close run out, so that the next case's popup opens within its own
    // queuing call.
    t.Frames(2);
  }
}

TEST_F(KVRTWindowManagerPopupTest, MissingTemplateIsLoggedAndTheNextPopupShowsAtOnce) {
  // The caller still gets an entry for a window that can't be loaded. Its window stays null and it
  // never takes the current slot, so the next popup has no close or pause to wait for.
  auto entry = KVRTWindowManager::QueuePopup("UI_Popup_Nope", "t", "m", nullptr, {});
  EXPECT_TRUE(t.log().Contains("Window download failed - Does not exist! UI_Popup_Nope"));
  EXPECT_EQ(entry->window.get(), nullptr);
  EXPECT_EQ(KVRTWindowManager::CurrentPopup(), nullptr);
  KVRTWindowManager::QueuePopupOK("after");
  ASSERT_TRUE(ShowsOpen());
  EXPECT_EQ(Shown()->Message(), "after");
}

TEST_F(KVRTWindowManagerPopupTest, ResetMessageEmptiesTheQueueAndShowsItsOwnOkPopup) {
  bool dropped = false;
  KVRTWindowManager::QueuePopupOK("first");
  // This callback would set the flag if a discarded popup reported anything to its owner, so
  // emptying the queue has to be silent.
  KVRTWindowManager::QueuePopupOK("waiting", "", [&](const std::string&) { dropped = true; });
  std::string heard;
  CoreMessageManager::SendMessage(CoreEventID::PopupAndCallback,
                                  PopupAndCallbackMessage("Lost connection", "Oops", [&](const std::string& b) { heard = b; }));
  // Checked before any frame is stepped: the waiting popup is gone, and the new one is not lined
  // up behind "first" either.
  EXPECT_TRUE(KVRTWindowManager::instance()->QueuedPopups().empty());
  t.Frames(1);
  ASSERT_TRUE(ShowsOpen());
  EXPECT_EQ(Shown()->Message(), "Lost connection");
  EXPECT_EQ(Shown()->Title(), "Oops");
  Shown()->_buttons[0]->Click();
  EXPECT_EQ(heard, "btn_ok");
  EXPECT_FALSE(dropped);
}

TEST_F(KVRTWindowManagerPopupTest, KillAllGameInvitesClosesTheOneOpeningAndDropsWaitingOnes) {
  // Built by hand because the open tween has to be tied to the template before it is registered.
  // The tween holds the first invite in its opening state, which is the state this test needs when
  // the kill starts.
  UIPopup* invite = MakePopupTemplate(std::string(UIWindowId::GameInvite), {"btn_yes"});
  invite->OpenTweenID = "invite";
  AddOpenTween(invite->gameObject(), "invite", 1);
  templates["UI/Windows/UI_Popup_GameInvite"] = invite->gameObject();
  KVRTWindowManager::QueuePopup(std::string(UIWindowId::GameInvite), "", "", nullptr, {});
  KVRTWindowManager::QueuePopup(std::string(UIWindowId::GameInvite), "", "", nullptr, {});
  KVRTWindowManager::QueuePopupOK("stays");
  ASSERT_TRUE(Shown() && Shown()->IsOpening());
  EXPECT_TRUE(KVRTWindowManager::IsInPopupQueue(UIWindowId::GameInvite));
  GCR::instance()->StartCoroutine(KVRTWindowManager::KillAllGameInvites());
  // The waiting invite is dropped in the coroutine's first step, before any frame. The one on
  // screen needs a few frames to go, and only then can "stays" open.
  EXPECT_FALSE(KVRTWindowManager::IsInPopupQueue(UIWindowId::GameInvite));
  t.Frames(4);
  ASSERT_TRUE(ShowsOpen());
  EXPECT_EQ(Shown()->Message(), "stays");
}

TEST_F(KVRTWindowManagerPopupTest, SlowInternetTitleTurnsTheButtonsGreen) {
  // Only this id yields the text used as the popup's title below, so the green look depends on the
  // title matching the localised text and not on the window's name.
  WindowSeams::Get().localized = [](const std::string& id) { return id == "21161" ? "Slow internet" : "?"; };
  UIPopup* tpl = MakePopupTemplate("UI_Popup_Slow", {"btn_a", "btn_b"});
  for (const auto& b : tpl->_buttons) {
    auto* master = b->gameObject()->AddComponent<UI_Btn_Master>();
    Engine::GameObject* iconObject = Engine::GameObject::Create("Icon");
    iconObject->transform()->SetParent(b->transform(), false);
    master->spriteIcon = iconObject->AddComponent<Engine::UISprite>();
  }
  templates["UI/Windows/UI_Popup_Slow"] = tpl->gameObject();
  KVRTWindowManager::QueuePopup("UI_Popup_Slow", "Slow internet", "m", nullptr, {});
  // Waits behind the first popup. Nothing closes that one, so Shown() below is still the slow
  // internet popup.
  KVRTWindowManager::QueuePopupOK("other", "Some title");
  t.Frames(2);
  ASSERT_TRUE(Shown());
  for (const auto& b : Shown()->_buttons) {
    auto* master = b->GetComponent<UI_Btn_Master>();
    EXPECT_EQ(master->type, UI_Btn_Master::EType::GREEN);
    EXPECT_EQ(master->icon, UI_Btn_Master::EIcon::CHECK);
    EXPECT_EQ(master->spriteIcon->spriteName, "icn_check");
  }
  EXPECT_TRUE(Shown()->_groupTitle->activeSelf());
}

TEST_F(KVRTWindowManagerPopupTest, PopupThatStaysOpenReportsEveryPressAndEnterClosesTheCurrentOne) {
  UIPopup* tpl = MakePopupTemplate("UI_Popup_Stays", {"btn_a", "btn_b"});
  // Both flags are set on the template before it is registered, and the popup made from it has to
  // carry them.
  tpl->CloseOnAnyButton = false;
  tpl->closeOnEnter = true;
  templates["UI/Windows/UI_Popup_Stays"] = tpl->gameObject();
  std::vector<std::string> heard;
  KVRTWindowManager::QueuePopup("UI_Popup_Stays", "", "", [&](const std::string& b) { heard.push_back(b); }, {});
  ASSERT_TRUE(ShowsOpen());
  Shown()->_buttons[0]->Click();
  Shown()->_buttons[1]->Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"btn_a", "btn_b"}));
  EXPECT_TRUE(ShowsOpen());
  // The key is held for one frame and released for the next, which also gives the close time to
  // finish.
  Engine::Input::SetKey("enter", true);
  t.Frames(1);
  Engine::Input::SetKey("enter", false);
  t.Frames(1);
  EXPECT_FALSE(ShowsOpen());
  EXPECT_EQ(heard.size(), 2u);  // closed other than by a button: no report
}

TEST_F(KVRTWindowManagerPopupTest, QueuedWindowWaitsForTheOpenPopup) {
  AddTemplate("UI_Window_Later");
  KVRTWindowManager::QueuePopupOK("first");
  KVRTWindow* opened = nullptr;
  KVRTWindowManager::QueueWindow("UI_Window_Later", [&](KVRTWindow* w) { opened = w; });
  t.Frames(2);
  EXPECT_EQ(opened, nullptr);
  Shown()->_buttons[0]->Click();
  // Windows obey the same pause as popups: one frame after the click nothing has opened yet, and
  // four more are enough. The opened window then counts as the current popup, although it is a
  // plain window.
  t.Frames(1);
  EXPECT_EQ(opened, nullptr);
  t.Frames(4);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->name(), "UI_Window_Later");
  EXPECT_EQ(KVRTWindowManager::CurrentPopup(), opened);
}

TEST_F(KVRTWindowManagerPopupTest, SendAnimPopupShowsTheHudSpinnerForFiveSeconds) {
  AddPopupTemplate(std::string(UIWindowId::SendAnim));
  auto* hud = Engine::GameObject::Create("UI_HUD")->AddComponent<UI_HUD>();
  KVRTWindowManager::QueuePopupSendAnim("Send the dance?", "Dance", nullptr, "", "");
  EXPECT_TRUE(hud->IsLoading());
  EXPECT_EQ(KVRTWindowManager::CurrentPopup()->name(), "UI_Popup_SendAnim");
  // 78 frames are 4.875 s, just short of the five seconds. The 4 frames after the next check make
  // it 82, or 5.125 s, just past them.
  t.Frames(78);  // frames of 1/16 s
  EXPECT_TRUE(hud->IsLoading());
  t.Frames(4);
  EXPECT_FALSE(hud->IsLoading());
}

}  // namespace
