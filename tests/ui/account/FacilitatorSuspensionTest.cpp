// The safety channel's replies on a live window manager: discipline popups by kind and time, a
// suspension that kicks at once or, for language, after its popup closes or its delay runs out
// (once, whichever comes first), and the captcha window a refused answer opens.
#include "ui/framework/WindowTestHost.h"

#include <memory>
#include <string>
#include <vector>

#include "data/charts/GlobalChartData.h"
#include "data/defs/GlobalDef.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/CaptchaMessage.h"
#include "net/handlers/moderation/FacilitatorHandler.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "ui/account/UI_Window_Captcha.h"
#include "ui/framework/UI_Reset.h"

namespace {

using namespace uitest;
using Me = UserInfo::Me;

class FacilitatorSuspensionTest : public WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    AddTemplate<UI_Window_Captcha>("UI_Window_Captcha");
    // SetInstance makes this chart the one that code under test looks values up in, so the delay
    // cached below reaches it.
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    delay_ = std::make_shared<GlobalDef>();
    delay_->defID = "34572";
    // Short enough to outwait in a few frames: the language test is still inside the delay after 8
    // frames and past it after 24.
    delay_->intValue = 1;
    globals_->CacheDef(delay_);
    Me::ChatSettingBase = Me::ChatSettingCurrent = AccountChatType::Restricted;
  }
  void TearDown() override { DropResetDialog(); }

  // Popup texts are told apart by the lookups written to the log. The count runs since the last
  // Clear, so each case clears the log first.
  size_t Asked(const std::string& locId) { return t.log().Count("Localization defID: " + locId); }
  // The splash errors the game was reset with, in order.
  std::vector<std::string> Resets() {
    std::vector<std::string> out;
    // "Reset: " is seven characters long, so "Reset: SUSPENDED" yields "SUSPENDED".
    for (const auto& line : t.log().Lines())
      if (line.message.starts_with("Reset: ")) out.push_back(line.message.substr(7));
    return out;
  }
  // Each expected kick gets a fresh dialog, so that one which has already taken a reset can't
  // influence the next case.
  void NewResetDialog() {
    DropResetDialog();
    Engine::GameObject::Create("UI_Reset")->AddComponent<UI_Reset>();
    t.Frames(1);
  }
  void DropResetDialog() {
    if (UI_Reset* dialog = UI_Reset::instance()) Engine::Object::DestroyImmediate(dialog->gameObject());
  }
  // Building the message is enough to set off a suspension: the tests below drop the returned
  // object and still see the reset. The chat and trade popups are instead raised by passing it to
  // HandleDisciplined.
  template <class M>
  static std::shared_ptr<M> Read(const std::string& line) {
    return std::make_shared<M>(XtReader::Split(line));
  }

  GlobalChartData* globals_ = nullptr;
  std::shared_ptr<GlobalDef> delay_;
};

TEST_F(FacilitatorSuspensionTest, AChatOrTradeLimitIsToldWithOrWithoutItsTime) {
  struct Case {
    const char* line;
    const char* shown;     // the text id asked for
    const char* notShown;  // the other one of the pair
  };
  // The field after the 1 is the time. 600 and 3600 ask for the text with a time; 0 and -5 both
  // count as no time and ask for the other text of the pair.
  const Case cases[] = {
      {"fd%-1%fc%1%0%3%10", "21255", "20011"},
      {"fd%-1%fc%1%600%3%10", "20011", "21255"},
      {"fd%-1%fg%1%-5%9%10", "20349", "20012"},
      {"fd%-1%fg%1%3600%9%10", "20012", "20349"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    t.log().Clear();
    Xt::FacilitatorHandler::HandleDisciplined(Read<FacilitatorDisciplineMessage>(c.line));
    t.Frames(2);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->_title->text, "");
    EXPECT_EQ(Asked(c.shown), 1u) << t.log().Dump();
    EXPECT_EQ(Asked(c.notShown), 0u);
    // The popup has to be gone before the next round, or Shown() could still return this one.
    Shown()->_buttons[0]->Click();
    t.Frames(4);
  }
  t.log().Clear();
  Read<FacilitatorDisciplineMessage>("fd%-1%fc%0%600%3%10");  // chat given back: nothing shown
  Read<FacilitatorDisciplineMessage>("fd%-1%fg%0%600%3%10");
  t.Frames(2);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(Me::ChatSettingCurrent, AccountChatType::Restricted);
  EXPECT_TRUE(Resets().empty());
}

TEST_F(FacilitatorSuspensionTest, ASuspensionNotForLanguageKicksAtOnce) {
  struct Case {
    const char* line;
    bool suspension;  // else the "fs" push
    std::vector<std::string> resets;
  };
  // In the "fb" lines the field after the time is the reason, and 4 is the one for language. A
  // time of -1 makes the suspension permanent in both message kinds, so "fs%-1%-1" and "fb" with
  // -1 end in the same reset.
  const Case cases[] = {
      {"fd%-1%fb%1%3600%3%10", true, {"SUSPENDED"}},
      {"fd%-1%fb%1%-1%0%10", true, {"SUSPENDED_PERMANENT"}},
      {"fd%-1%fb%0%3600%4%10", true, {}},  // lifted: nothing
      {"fs%-1%-1", false, {"SUSPENDED_PERMANENT"}},
      {"fs%-1%600", false, {"SUSPENDED"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    NewResetDialog();
    t.log().Clear();
    if (c.suspension) Read<FacilitatorDisciplineMessage>(c.line);
    else Read<FacilitatorSuspendMessage>(c.line);
    t.Frames(2);
    EXPECT_EQ(Resets(), c.resets);
    // 17426 is a text the language popup asks for, so a count of zero shows that the kick came
    // without that popup.
    EXPECT_EQ(Asked("17426"), 0u);
  }
}

TEST_F(FacilitatorSuspensionTest, ALanguageSuspensionKicksOnceWhenItsPopupClosesOrItsDelayEnds) {
  NewResetDialog();
  Read<FacilitatorDisciplineMessage>("fd%-1%fb%1%3600%4%10");
  t.Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Asked("17426"), 1u);
  EXPECT_EQ(Asked("17424"), 1u);
  EXPECT_TRUE(Resets().empty()) << "shown before the kick";
  Shown()->_buttons[0]->Click();
  t.Frames(2);
  EXPECT_EQ(Resets(), std::vector<std::string>{"SUSPENDED"});
  // The next part needs only 24 frames to get past the same delay, so a timer left running after
  // the click would have fired within these 40.
  t.Frames(40);  // past the delay: still one kick
  EXPECT_EQ(Resets(), std::vector<std::string>{"SUSPENDED"});

  NewResetDialog();
  t.log().Clear();
  Read<FacilitatorSuspendMessage>("fs%-1%30");  // the second suspension replaces nothing: it kicks
  // Takes away the dialog and the log lines of the "fs" kick, so the counts below belong to the
  // delayed suspension alone.
  NewResetDialog();
  t.log().Clear();
  Read<FacilitatorDisciplineMessage>("fd%-1%fb%1%60%4%10");
  t.Frames(8);
  EXPECT_TRUE(Resets().empty()) << "half the delay";
  // With the 8 frames before, this makes 24. Nobody clicks the popup here, so the kick can only
  // come from the delay.
  t.Frames(16);
  EXPECT_EQ(Resets(), std::vector<std::string>{"SUSPENDED"});
  EXPECT_EQ(Shown(), nullptr) << "the kick closed the popup";
  t.Frames(8);
  EXPECT_EQ(Resets(), std::vector<std::string>{"SUSPENDED"});
}

TEST_F(FacilitatorSuspensionTest, ARefusedCaptchaAnswerOpensTheCaptchaWithTheTwoImages) {
  // A 1 after the room field means the answer was accepted and opens nothing. A 0 is a refusal,
  // followed by the names of the top and bottom images.
  Xt::FacilitatorHandler::HandleCaptcha(Read<CaptchaMessage>("cap%-1%1"));
  t.Frames(2);
  EXPECT_EQ(KVRTWindowManager::GetWindow<UI_Window_Captcha>("UI_Window_Captcha"), nullptr);
  Xt::FacilitatorHandler::HandleCaptcha(Read<CaptchaMessage>("cap%-1%0%cap_top_7%cap_bottom_3"));
  t.Frames(2);
  auto* window = KVRTWindowManager::GetWindow<UI_Window_Captcha>("UI_Window_Captcha");
  ASSERT_NE(window, nullptr) << t.log().Dump();
  EXPECT_EQ(window->topImage(), "cap_top_7");
  EXPECT_EQ(window->bottomImage(), "cap_bottom_3");
}

}  // namespace
