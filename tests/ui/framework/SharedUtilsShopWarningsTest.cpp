// The player-shop and trade warnings on a live window manager: the pet wording, no answer calling
// nothing, yes taking the item off the shop with the server's flag, and the continue and cancel
// actions of the member-only and demotion questions.
#include "WindowTestHost.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "util/SharedUtils.h"

namespace {

using namespace uitest;
using Me = UserInfo::Me;

// One recorded request to take an item off the shop. The reply is kept and not called, so a test
// decides when the server answers and with what: true, false, or an empty value for no answer.
struct RemovalAsked {
  int32_t playerStoreInvId = 0;
  InventoryType type = InventoryType::Unknown;
  std::function<void(std::optional<bool>)> reply;
};

class SharedUtilsShopWarningsTest : public WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    AddPopupTemplate("UI_Popup_YesNo");
    SharedUtils::ItemRulesEnv() = {};
    // The hook captures the fixture itself, so TearDown has to reset the environment before the
    // fixture is destroyed.
    SharedUtils::ItemRulesEnv().removeDenStoreItem = [this](int32_t storeId, const std::shared_ptr<UserInfo>&,
                                                            const std::shared_ptr<InventoryItemInfo>&,
                                                            InventoryType type, auto reply) {
      asked.push_back({storeId, type, std::move(reply)});
    };
    Me::SetUser(std::make_shared<UserInfo>("me"));
  }
  void TearDown() override {
    SharedUtils::ItemRulesEnv() = {};
    Me::Clear();
  }
  size_t Asked(const std::string& locId) { return t.log().Count("Localization defID: " + locId); }
  // Presses the shown popup's button (0 yes, 1 no) and lets it close.
  void Press(size_t button) {
    // A failed ASSERT leaves only this helper and not the test that called it, so the checks after
    // a Press still run.
    ASSERT_NE(Shown(), nullptr);
    Shown()->_buttons[button]->Click();
    t.Frames(4);
  }
  // Makes a fresh record at each call. The store id 6001 is what the removal request must carry,
  // and it is checked there.
  static std::shared_ptr<DenAccessoryInfo> ListedLamp() {
    auto record = std::make_shared<DenAccessoryInfo>(std::make_shared<DenAccessoryDef>());
    record->playerStoreInvId = 6001;
    return record;
  }

  std::vector<RemovalAsked> asked;
};

TEST_F(SharedUtilsShopWarningsTest, NoCallsNothingAndYesReportsTheServersFlag) {
  std::vector<bool> confirmed;
  SharedUtils::MyShopShowActiveInventoryWarning("57562", ListedLamp(), [&](bool ok) { confirmed.push_back(ok); });
  t.Frames(2);
  EXPECT_EQ(Asked("57562"), 1u);
  EXPECT_EQ(Asked("2553"), 1u);
  EXPECT_EQ(Asked("2561"), 1u);
  // Answering no sends no request and makes no callback, not even one with false.
  Press(1);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(confirmed.empty());

  struct Case {
    const char* name;
    std::optional<bool> reply;
    bool failurePopup;
  };
  // A refusal and a missing answer look the same to the caller: the callback gets false and the
  // failure text "57555" is shown. Only true avoids that popup.
  const Case cases[] = {{"success", true, false}, {"refused", false, true}, {"no reply", std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    confirmed.clear();
    t.log().Clear();
    SharedUtils::MyShopShowActiveInventoryWarning("57562", ListedLamp(), [&](bool ok) { confirmed.push_back(ok); });
    t.Frames(2);
    Press(0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].playerStoreInvId, 6001);
    EXPECT_EQ(asked[0].type, InventoryType::DenAccessory);
    // Yes alone decides nothing. The callback is held back until the stored reply is invoked on
    // the next line.
    EXPECT_TRUE(confirmed.empty()) << "waits for the reply";
    asked[0].reply(c.reply);
    t.Frames(2);
    EXPECT_EQ(confirmed, std::vector<bool>{c.reply.value_or(false)});
    EXPECT_EQ(Asked("57555"), c.failurePopup ? 1u : 0u);
    // The failure popup has to be pressed away, otherwise the next case's warning would wait
    // behind it and Press would hit the wrong popup.
    if (c.failurePopup) Press(0);
  }
}

TEST_F(SharedUtilsShopWarningsTest, PetsGetThePetWordingAndOtherTextsStayAsGiven) {
  auto petDef = std::make_shared<AvatarDef>();
  petDef->petTraitRef = "5";
  auto pet = std::make_shared<PetInfo>(petDef);
  // Four item texts have a pet version. The last pair shows that an id outside the table comes
  // back unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"57562", "57563"}, {"57564", "57565"}, {"57566", "57567"}, {"57538", "57569"}, {"11111", "11111"}};
  for (const auto& [item, petText] : cases) {
    SCOPED_TRACE(item);
    EXPECT_EQ(SharedUtils::MyShopSwapItemForPetLocString(item), petText);
  }
  t.log().Clear();
  // The item text goes in and the pet text is looked up, so the swap happens inside the call and
  // callers need not do it themselves.
  SharedUtils::MyShopShowActiveInventoryWarning("57566", pet, nullptr);
  t.Frames(2);
  EXPECT_EQ(Asked("57567"), 1u);
  EXPECT_EQ(Asked("57566"), 0u);
  Press(0);
  ASSERT_EQ(asked.size(), 1u);
  asked[0].reply(true);  // no callback given: nothing to call

  // The trade-list warning: its own yes text, true on yes only.
  std::vector<bool> confirmed;
  t.log().Clear();
  SharedUtils::MyShopShowActiveTradeItemWarning(pet.get(), [&](bool ok) { confirmed.push_back(ok); });
  t.Frames(2);
  EXPECT_EQ(Asked("57569"), 1u);
  EXPECT_EQ(Asked("2550"), 1u);
  Press(1);
  EXPECT_TRUE(confirmed.empty());
  // The same warning through the overload for a trade item. The lamp is no pet, so it keeps the
  // item text "57538" where the pet above got "57569".
  SharedUtils::MyShopShowActiveTradeItemWarning(TradeItem(TradeItemType::DenAccessory, ListedLamp()),
                                                [&](bool ok) { confirmed.push_back(ok); });
  t.Frames(2);
  EXPECT_EQ(Asked("57538"), 1u);
  Press(0);
  EXPECT_EQ(confirmed, std::vector<bool>{true});
}

TEST_F(SharedUtilsShopWarningsTest, MemberOnlyAndDemotionQuestionsRunContinueOrCancel) {
  struct Case {
    const char* name;
    // A plain function pointer lets both questions run through the same steps, since they take the
    // same two callbacks.
    void (*show)(std::function<void()>, std::function<void()>);
    const char* text;
  };
  const Case cases[] = {{"member only", &SharedUtils::ShowMemberOnlyTradeWarning, "57381"},
                        {"demotion", &SharedUtils::ShowDemotionWarning_Accessories, "57354"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ran;
    t.log().Clear();
    // The question is asked three times per case: no runs cancel, yes runs continue, and no with a
    // null cancel runs nothing. That is why two entries are expected from three answers.
    c.show([&] { ran.push_back("continue"); }, [&] { ran.push_back("cancel"); });
    t.Frames(2);
    // Counted after the first showing only, because each further showing looks the text up again.
    EXPECT_EQ(Asked(c.text), 1u);
    Press(1);
    c.show([&] { ran.push_back("continue"); }, [&] { ran.push_back("cancel"); });
    t.Frames(2);
    Press(0);
    c.show([&] { ran.push_back("continue"); }, nullptr);
    t.Frames(2);
    Press(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "continue"}));
  }
  t.log().Clear();
  SharedUtils::ShowGenericItemInMyShopWarning();
  t.Frames(2);
  EXPECT_EQ(Asked("93479"), 1u);
}

}  // namespace
