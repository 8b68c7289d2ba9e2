#include "ui/social/PackUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "../widgets/WidgetTestHost.h"
#include "engine/CanvasGraphic.h"
#include "engine/Collider.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "model/PackCrestInfo.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "ui/social/UI_Btn_PackUXHelper.h"
#include "ui/social/UI_Window_PackAllegiance.h"
#include "ui/social/UI_Window_PackInfo.h"
#include "ui/social/UI_Window_PackInviteBuddies.h"

namespace {

using Me = UserInfo::Me;

// Highlight adds 80/255 to red, green and blue, shadow subtracts it, and highlight wins when both
// are set. Alpha goes to 2.0 with highlight and stays 1.0 with shadow alone. CAVREL red is 69, so
// it becomes 149/255 highlighted and -11/255 shadowed. The value 6 lies outside the table and gets
// the colour of ANY.
TEST(PackUtilsColorTest, TableColoursWithTheirUnclampedHighlightAndShadow) {
  constexpr float s = 80.0f / 255.0f;
  struct Case {
    PackAlpha alpha;
    bool highlight, shadow;
    Engine::Color expected;
  };
  const Case cases[] = {
      {PackAlpha::ULMORA, false, false, {0x58 / 255.0f, 0xa8 / 255.0f, 0x38 / 255.0f, 1.0f}},
      {PackAlpha::CAVREL, false, false, {0x45 / 255.0f, 0x61 / 255.0f, 0xa8 / 255.0f, 1.0f}},
      {PackAlpha::CAVREL, true, false, {0x45 / 255.0f + s, 0x61 / 255.0f + s, 0xa8 / 255.0f + s, 2.0f}},
      {PackAlpha::CAVREL, false, true, {0x45 / 255.0f - s, 0x61 / 255.0f - s, 0xa8 / 255.0f - s, 1.0f}},
      {PackAlpha::CAVREL, true, true, {0x45 / 255.0f + s, 0x61 / 255.0f + s, 0xa8 / 255.0f + s, 2.0f}},
      {PackAlpha::HALWICK, false, false, {0xc7 / 255.0f, 0x25 / 255.0f, 0x25 / 255.0f, 1.0f}},
      {PackAlpha::ANY, false, false, {0xb6 / 255.0f, 0x5e / 255.0f, 0xbf / 255.0f, 1.0f}},
      {static_cast<PackAlpha>(6), false, false, {0xb6 / 255.0f, 0x5e / 255.0f, 0xbf / 255.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    // Packs the case into one number for the failure output: the last digit is 2 for highlight
    // plus 1 for shadow, the digits before it are the allegiance value.
    SCOPED_TRACE(static_cast<int>(c.alpha) * 10 + c.highlight * 2 + c.shadow);
    const Engine::Color got = PackUtils::GetAllegianceColor(c.alpha, c.highlight, c.shadow);
    EXPECT_FLOAT_EQ(got.r, c.expected.r);
    EXPECT_FLOAT_EQ(got.g, c.expected.g);
    EXPECT_FLOAT_EQ(got.b, c.expected.b);
    EXPECT_FLOAT_EQ(got.a, c.expected.a);
  }
  EXPECT_LT(PackUtils::GetAllegianceColor(PackAlpha::CAVREL, false, true).r, 0.0f) << "not clamped";
}

class PackUtilsTest : public uitest::WindowTest {
 protected:
  // The opened and crestsDrawn lists are static and outlive a test, so entries of an earlier test
  // would break the exact comparisons below. The texts are keyed by the ids the helpers look up;
  // the popup and the plain window A serve as templates for the tests that open windows.
  void SetUp() override {
    Me::Clear();
    PackManager::Clear();
    PackManager::crestsDrawn.clear();
    UI_Window_PackInfo::opened.clear();
    UI_Window_PackInviteBuddies::opened.clear();
    UI_Window_PackAllegiance::opened.clear();
    widgettest::UseTexts({{"42015", "Halwick"}, {"42014", "The brave"}, {"45243", "{0} speaks another language"},
                          {"45192", "Other language"}, {"44794", "The pack's leader"}});
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    AddTemplate("A");
    StartCore();
  }
  void TearDown() override {
    PackManager::Clear();
    Me::Clear();
  }
  // Builds a pack that is not yet known to the PackManager; a test that looks it up by id has to
  // pass it to SetPackInfo first. The crest icon 6100 is what crestsDrawn reports.
  static std::shared_ptr<PackInfo> Pack(int32_t id, int32_t language) {
    auto pack = std::make_shared<PackInfo>();
    pack->packId = id;
    pack->language = language;
    pack->memberCount = 3;
    pack->crest.iconDefId = "6100";
    return pack;
  }
  void LogInAs(AccountType type) {
    auto me = std::make_shared<UserInfo>("ann");
    me->accountType = type;
    Me::SetUser(me);
  }
};

TEST_F(PackUtilsTest, AllegianceTextsComeFromTheTableAndAnyOtherValueEmptiesTheLabel) {
  auto* label = Engine::GameObject::Create("Label")->AddComponent<Engine::UILabel>();
  PackUtils::SetAllegianceName(PackAlpha::HALWICK, label);
  EXPECT_EQ(label->text, "Halwick");
  PackUtils::SetAllegianceDescription(PackAlpha::HALWICK, label);
  EXPECT_EQ(label->text, "The brave");
  for (PackAlpha other : {PackAlpha::ANY, static_cast<PackAlpha>(9)}) {
    // The label gets a text before each call, so an empty label afterwards proves that the call
    // wrote to it and did not just return.
    label->text = "old";
    PackUtils::SetAllegianceName(other, label);
    EXPECT_EQ(label->text, "");
    label->text = "old";
    PackUtils::SetAllegianceMessage(other, label);
    EXPECT_EQ(label->text, "");
  }
  EXPECT_EQ(PackUtils::AllegianceImageDefId(PackAlpha::ZENTARI, 1), "45137");
  EXPECT_EQ(PackUtils::AllegianceImageDefId(PackAlpha::ANY, 0), "");
}

TEST_F(PackUtilsTest, CrestsGoToThePackManagerAndMissingTargetsAreLogged) {
  auto* texture = Engine::GameObject::Create("Crest")->AddComponent<Engine::UITexture>();
  auto* raw = Engine::GameObject::Create("Raw")->AddComponent<Engine::RawImage>();
  const auto pack = Pack(5, 0);
  PackUtils::SetPackCrest(pack.get(), texture);
  PackUtils::SetPackCrest(pack->crest, raw);
  // A null target and a null pack each log their own message and draw nothing, so crestsDrawn
  // keeps just the two entries of the calls above, one per target kind.
  PackUtils::SetPackCrest(pack.get(), nullptr);
  PackUtils::SetPackCrest(nullptr, texture);
  EXPECT_EQ(PackManager::crestsDrawn, (std::vector<std::string>{"6100 texture", "6100 raw image"}));
  EXPECT_TRUE(t.log().Contains("inUITexture is NULL"));
  EXPECT_TRUE(t.log().Contains("PackInfo is NULL"));
}

TEST_F(PackUtilsTest, StartingAPackIsForMembersOnly) {
  LogInAs(AccountType::NonMember);
  Open("A");
  PackUtils::StartPack();
  t.Frames(30);
  // Fatal on null because the next line dereferences the window.
  ASSERT_NE(KVRTWindowManager::GetWindow("A"), nullptr);
  EXPECT_TRUE(KVRTWindowManager::GetWindow("A")->IsOpenOrOpening()) << "a non-member closes nothing";

  LogInAs(AccountType::PremiumMember);
  PackUtils::StartPack();
  t.Frames(30);
  KVRTWindow* a = KVRTWindowManager::GetWindow("A");
  // After the 30 frames the window may be gone or still exist in a closed state; both count as
  // closed.
  EXPECT_TRUE(!a || !a->IsOpenOrOpening()) << "a member's start closes the windows";
}

// Id 0 stands for no pack and opens nothing. Pack 7 has the account's language and opens its
// window. Pack 8 has that language plus 3, so the opened list stays at 7 and a popup titled with
// text 45192 appears instead.
TEST_F(PackUtilsTest, PackInformationOpensForTheSameLanguageAndExplainsAnOther) {
  PackManager::SetPackInfo(Pack(7, static_cast<int32_t>(Me::AccountLanguageId())));
  PackUtils::OpenPackInfoWindow(0);
  PackUtils::OpenPackInfoWindow(7);
  EXPECT_EQ(UI_Window_PackInfo::opened, (std::vector<int32_t>{7}));

  PackManager::SetPackInfo(Pack(8, static_cast<int32_t>(Me::AccountLanguageId()) + 3));
  PackUtils::OpenPackInfoWindow(8);
  t.Frames(30);
  EXPECT_EQ(UI_Window_PackInfo::opened, (std::vector<int32_t>{7}));
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Title(), "Other language");
}

// The pack is handed over directly, without the PackManager. The test adds no buddy, so there is
// nobody to invite and no window is expected.
TEST_F(PackUtilsTest, InvitingBuddiesWithoutBuddiesOpensNothing) {
  PackUtils::InviteBuddies(Pack(9, 0));
  EXPECT_TRUE(UI_Window_PackInviteBuddies::opened.empty());
}

// The icon creates its button and collider itself during the first frames, so the type has to be
// set before they run. A crest leads to the pack's information and needs a pack id; an allegiance
// icon leads to the allegiance window and ignores pack ids.
TEST_F(PackUtilsTest, PackIconsAddTheirButtonAndClickByKind) {
  auto make = [](UI_Btn_PackUXHelper::Type type) {
    Engine::GameObject* go = Engine::GameObject::Create("Icon");
    go->AddComponent<Engine::UITexture>();
    auto* icon = go->AddComponent<UI_Btn_PackUXHelper>();
    icon->type = type;
    return icon;
  };
  UI_Btn_PackUXHelper* crest = make(UI_Btn_PackUXHelper::Type::Crest);
  UI_Btn_PackUXHelper* alpha = make(UI_Btn_PackUXHelper::Type::Allegiance);
  alpha->SetPackAllegiance(PackAlpha::TUFFLE);
  t.Frames(2);
  ASSERT_NE(crest->_button.get(), nullptr);
  EXPECT_NE(crest->gameObject()->GetComponent<Engine::BoxCollider>(), nullptr);
  EXPECT_FALSE(crest->_button->isEnabled) << "no pack yet";
  // Calls the handler directly, past the disabled button, so the handler itself must refuse to
  // open a window without a pack id.
  crest->OnClick();
  EXPECT_TRUE(UI_Window_PackInfo::opened.empty());
  crest->SetPackID(12);
  EXPECT_TRUE(crest->_button->isEnabled);
  // This time the click goes through the button, which shows that the icon has hooked its handler
  // to it.
  crest->_button->Click();
  EXPECT_EQ(UI_Window_PackInfo::opened, (std::vector<int32_t>{12}));
  alpha->SetPackID(13);
  EXPECT_EQ(alpha->packID(), 0) << "only crests take a pack id";
  alpha->_button->Click();
  // The second value of the pair is the information-only flag: an icon shows the allegiance
  // without offering to choose it, unlike the start of a new pack.
  EXPECT_EQ(UI_Window_PackAllegiance::opened, (std::vector<std::pair<PackAlpha, bool>>{{PackAlpha::TUFFLE, true}}));

  // A crest set to the player's own pack looks for it in the PackManager. SetUp emptied that, so
  // the lookup ends in a log line and not in a crash.
  UI_Btn_PackUXHelper* mine = make(UI_Btn_PackUXHelper::Type::Crest);
  mine->useMyPack = true;
  t.Frames(2);
  EXPECT_TRUE(t.log().Contains("PackManager.myPackInfo is NULL"));
}

}  // namespace
