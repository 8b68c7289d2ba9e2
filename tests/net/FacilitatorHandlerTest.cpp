// Replies of the safety channel routed as lines through the router: what the account holds
// afterwards, what reaches the bus and in which order, and that a reply cut short or with text
// in a number field changes nothing.
#include "net/handlers/moderation/FacilitatorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "net/replies/CaptchaMessage.h"
#include "net/replies/moderation/GlobalVarMessages.h"
#include "net/replies/XtRouter.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "net/requests/FacilitatorXtHandler.h"
#include "support/client/NetHarness.h"
#include "util/InvariantNumber.h"

namespace {

using Lines = std::vector<std::string>;
using Me = UserInfo::Me;

// Drives the handlers with raw lines and collects what they post as short texts, so a test can
// compare content and order in one step. The account fields are static and outlive a test, which
// is why SetUp gives each one a known start value.
class FacilitatorHandlerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The component is set up by hand with InitInternal, so TearDown has to call DeinitInternal
    // before it destroys the game object.
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    Xt::RouteSeams::currentLevelType = [] { return 0; };  // in the world: nothing is held
    LogInAs("me");
    // The start values make the arithmetic visible: a balance of 25 is a change of 15 from 10, and
    // two more den rooms give 6.
    Me::Sapphires = 10;
    Me::Gems = 0;
    Me::MaxDenRooms = 4;
    Me::MaxAvatars = Me::MaxClothingItems = Me::MaxDenItems = 0;
    Me::ChatSettingBase = AccountChatType::Restricted;
    Me::ChatSettingCurrent = AccountChatType::Restricted;
    Me::IsTradeAndGiftingSuspended = false;
    Me::CanTrade = true;
    Me::parentEmailState = ParentEmailState::Pending;
    // Only posts under these keys reach Record. An empty posts_ therefore says nothing about
    // messages sent under other keys.
    for (const char* key : {"Network.cu", "OnCurrencyGifted", "Network.fd", "Network.fl", "Network.v", "Network.ucf",
                            "Network.cap", "EmailVerifiedMessage"})
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) { Record(m); }));
  }
  void TearDown() override {
    // The seam is static, so it is put back to null here; otherwise the level type of this fixture
    // would carry over into later tests.
    Xt::RouteSeams::currentLevelType = nullptr;
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // The line starts with the event id, and each cast that matches adds its own fields. A message
  // of none of these types is recorded by its id alone, as the discipline and captcha posts are.
  void Record(IMessage& m) {
    std::string line = m.EventId();
    if (auto* plain = dynamic_cast<Message*>(&m))
      line += " " + Invariant::ToString(plain->GetParam<int32_t>("currencyBalance"));
    if (auto* gift = dynamic_cast<FacilitatorCurrencyUpdateMessage*>(&m))
      line += " change " + Invariant::ToString(gift->CurrencyChange);
    if (auto* warning = dynamic_cast<FacilitatorWarningMessage*>(&m))
      line += " " + Invariant::ToString(warning->UserId) + "/" +
              Invariant::ToString(static_cast<int32_t>(warning->ChatSeverity)) + "/" +
              Invariant::ToString(warning->Risk) + "/" + Invariant::ToString(warning->ChatTag);
    // Draining is written out either way, so a reply that leaves the flag unset still shows up as
    // its own text.
    if (auto* version = dynamic_cast<FacilitatorVersionMessage*>(&m)) line += version->IsDraining ? " draining" : " not";
    if (auto* language = dynamic_cast<FacilitatorChangeLanguageMessage*>(&m))
      line += " " + Invariant::ToString(static_cast<int32_t>(language->LanguageId));
    posts_.push_back(std::move(line));
  }
  // Splits at '%', so "cu%-1%1%25%4" arrives as five elements: the command, -1, the currency, the
  // new balance and the gift type.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  Lines posts_;
};

// The cases run on one account without a reset, so each balance is compared with the one the case
// before left behind.
TEST_F(FacilitatorHandlerTest, ABalanceUpdateStoresThenPostsAndAGiftThatRaisedItIsAnnounced) {
  struct Case {
    const char* line;
    int32_t sapphires, gems;
    Lines posts;
  };
  // Currency 1 is sapphires and 0 is gems, and the number after it is the new balance, not an
  // amount to add. Going from 10 to 25 with gift type 4 announces 15. Going from 30 to 31 with
  // gift type 0 announces nothing, because 0 counts as no gift.
  const std::vector<Case> cases{
      {"cu%-1%1%25%4", 25, 0, {"Network.cu 25", "OnCurrencyGifted change 15"}},
      {"cu%-1%1%20%4", 20, 0, {"Network.cu 20"}},  // a gift that lowered the balance is not announced
      {"cu%-1%1%30", 30, 0, {"Network.cu 30"}},     // four elements: no gift type
      {"cu%-1%1%31%0", 31, 0, {"Network.cu 31"}},
      {"cu%-1%0%7%16", 31, 7, {"Network.cu 7", "OnCurrencyGifted change 7"}},
      {"cu%-1%6%99%3", 31, 7, {"Network.cu 99"}},  // the exchange currency is not stored: no change
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    posts_.clear();
    Arrive(c.line);
    EXPECT_EQ(Me::Sapphires, c.sapphires);
    EXPECT_EQ(Me::Gems, c.gems);
    EXPECT_EQ(posts_, c.posts);
  }
}

// The number is added to the limit, so den rooms go from 4 to 6 while the others start at 0. "den"
// and "den_item" must be told apart by the whole word, and "pets" touches none of the four limits.
TEST_F(FacilitatorHandlerTest, AnInventoryIncreaseRaisesOnlyTheNamedLimit) {
  Arrive("isi%-1%den%2");
  Arrive("isi%-1%den_item%5");
  Arrive("isi%-1%pets%2");
  Arrive("isi%-1%avatar%1");
  Arrive("isi%-1%clothing%3");
  EXPECT_EQ(Me::MaxDenRooms, 6);
  EXPECT_EQ(Me::MaxDenItems, 5);
  EXPECT_EQ(Me::MaxAvatars, 1);
  EXPECT_EQ(Me::MaxClothingItems, 3);
}

TEST_F(FacilitatorHandlerTest, DisciplineChangesChatAndTradingByItsKind) {
  // Interaction flags 10: trading (2) and chat (8) allowed.
  Arrive("fd%-1%fc%1%0%3%10");
  // With the chat flag allowed, the field after the kind decides: 1 gives bubble chat, and the 0
  // in the next reply brings back restricted chat.
  EXPECT_EQ(Me::ChatSettingCurrent, AccountChatType::Bubble);
  Arrive("fd%-1%fc%0%0%3%10");
  EXPECT_EQ(Me::ChatSettingCurrent, AccountChatType::Restricted);
  // The last field is 8, which holds the chat bit but not the trading bit, so trading is off as
  // well as suspended.
  Arrive("fd%-1%fg%1%600%9%8");
  EXPECT_TRUE(Me::IsTradeAndGiftingSuspended);
  EXPECT_FALSE(Me::CanTrade);
  Arrive("fd%-1%fg%0%0%9%10");
  EXPECT_FALSE(Me::IsTradeAndGiftingSuspended);
  Arrive("fd%-1%zz%1%60%3%2");  // an unknown kind: only the flags, which take chat away
  EXPECT_EQ(Me::ChatSettingCurrent, AccountChatType::NoChat);
  EXPECT_FALSE(Me::IsTradeAndGiftingSuspended);
  // Every reply posts once, including the one of unknown kind. The constructor call builds five
  // equal entries.
  EXPECT_EQ(posts_, Lines(5, "Network.fd"));
}

// A handler has to read all its fields before it stores or posts anything. The "fg" line without
// its flags shows why: its kind and state are readable, yet the suspension must not be applied.
TEST_F(FacilitatorHandlerTest, AReplyCutShortOrWithTextInANumberChangesNothing) {
  // "6s" must fail as a whole; a parser that stops at the first letter would accept it as 6.
  const Lines lines{"cu%-1%1",          "cu%-1%1%x%4",       "cu%-1%1%25%y",    "isi%-1%den",
                    "isi%-1%den%two",   "fd%-1%fg%1%600%9",  "fd%-1%fg%1%6s%9%10", "fd%-1%fc%1%0%x%10",
                    "fw%-1%5%2%4",      "fw%-1%5%2%4%tag",   "fjt%-1",          "fjt%-1%soon",
                    "fs%-1",            "fs%-1%forever",     "fl%-1",           "udv%-1"};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_ANY_THROW(Arrive(line));
  }
  // Checked once after all lines, since a change made by any of them would still be visible here.
  EXPECT_EQ(Me::Sapphires, 10);
  EXPECT_EQ(Me::MaxDenRooms, 4);
  EXPECT_FALSE(Me::IsTradeAndGiftingSuspended);
  EXPECT_EQ(Me::ChatSettingCurrent, AccountChatType::Restricted);
  EXPECT_TRUE(Me::CanTrade);
  EXPECT_TRUE(posts_.empty());
}

TEST_F(FacilitatorHandlerTest, NoticesArePostedUnderTheirKeysAndTheConnectionCheckPasses) {
  // The flag is static, so it is cleared first; otherwise a value left by another test could pass
  // the check below.
  FacilitatorXtHandler::SocketConnectionCheckPassed = false;
  Arrive("fcc%-1");
  EXPECT_TRUE(FacilitatorXtHandler::SocketConnectionCheckPassed);
  // This reply is recorded under "Network.ucf", not under its command, with user 5, severity 2,
  // risk 4 and tag 77 in the order they arrive.
  Arrive("fw%-1%5%2%4%77");
  Arrive("udv%-1%1");
  Arrive("udv%-1%true");  // draining only for "1"
  Arrive("fl%-1%3");
  Arrive("fev%-1");
  Arrive("fk%-1");
  Arrive("cap%-1%1");
  // Eight replies give six entries: "fcc" only sets its flag, and "fk" posts nothing under a
  // recorded key.
  EXPECT_EQ(posts_, (Lines{"Network.ucf 5/2/4/77", "Network.v draining", "Network.v not", "Network.fl 3",
                           "EmailVerifiedMessage", "Network.cap"}));
  EXPECT_EQ(Me::parentEmailState, ParentEmailState::Activated);
}

TEST_F(FacilitatorHandlerTest, TheCaptchaReadsItsImagesOnlyAfterARefusedAnswer) {
  std::vector<std::string> seen;
  // A typed listener beside the fixture's recorder, needed because Record keeps only the id of a
  // captcha message and not its images.
  CoreMessageManager::AddListener<CaptchaMessage>("Network.cap", MessageCallback<CaptchaMessage>([&](CaptchaMessage& m) {
    seen.push_back(std::string(m.PrevReqValid ? "valid" : "refused") + " [" + m.TopImage + "|" + m.BottomImage + "]");
  }));
  // The extra field is not taken as an image, so both image texts stay empty.
  Arrive("cap%-1%1%extra");
  Arrive("cap%-1%yes");
  // A refused answer needs two images. With only one the reply throws before posting, so seen
  // keeps just the two earlier entries.
  EXPECT_ANY_THROW(Arrive("cap%-1%0%top"));
  EXPECT_EQ(seen, (Lines{"valid [|]", "valid [|]"}));
}

TEST_F(FacilitatorHandlerTest, TheWorldTimeSetsTheNetworkManagersOffset) {
  const int64_t serverSeconds = 1'900'000'000;
  Arrive("fjt%-1%" + Invariant::ToString(serverSeconds));
  const DateTime expected = net_.network().GetVelmoraTime(serverSeconds);
  // The clock keeps running between the reply and this reading, so an exact match would fail at
  // random. The tick difference is turned into seconds and may be up to five either way.
  const double drift = TimeSpan(net_.network().GetCurrentVelmoraTime().Ticks() - expected.Ticks()).TotalSeconds();
  EXPECT_LT(std::abs(drift), 5.0);
}

// A waiting callback is matched by both the kind of reply and the variable id, and it is dropped
// after its first match.
TEST_F(FacilitatorHandlerTest, AGlobalVariableCallbackHearsOnlyTheReplyForItsVariableOnce) {
  std::vector<std::string> heard;
  FacilitatorXtHandler::RequestGlobalVar("64216", [&](GlobalVarGetMessage& m) {
    heard.push_back("get " + m.DefID + "=" + std::to_string(m.Value));
  });
  FacilitatorXtHandler::SetGlobalVar("73871", 9, 0, [&](GlobalVarSetMessage& m) {
    heard.push_back("set " + m.DefID + "=" + std::to_string(m.Value));
  });
  EXPECT_EQ(net_.SentLines(), (Lines{"fvg 64216", "fvs 73871 9 0"}));
  // The first two replies have the right ids but the wrong kind, so nobody hears them. The third
  // completes the get with 2, the fourth finds no callback left, and the fifth completes the set
  // with 9.
  for (const char* line : {"fvg%-1%73871%5", "fvs%-1%64216%1", "fvg%-1%64216%2", "fvg%-1%64216%3", "fvs%-1%73871%9"})
    Arrive(line);
  EXPECT_EQ(heard, (Lines{"get 64216=2", "set 73871=9"}));
  // A malformed reply throws even though no callback is waiting any more, so the fields are read
  // regardless of listeners.
  EXPECT_ANY_THROW(Arrive("fvg%-1%64216"));
  EXPECT_ANY_THROW(Arrive("fvg%-1%64216%x"));
}

}  // namespace
