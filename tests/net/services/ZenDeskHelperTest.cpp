// The help desk against a loopback server: the ticket as posted (member order, custom fields,
// headers, typed line breaks), what is kept out of the log, and the article search with its
// window, its no-result popup and answers cut short.
#include "net/services/ZenDeskHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CoreGlobalSettingsManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/URLChartData.h"
#include "data/defs/GlobalDef.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/client/NetHarness.h"
#include "ui/account/UI_Window_Help.h"
#include "ui/account/UI_Window_ZendeskHelp.h"

namespace {

using Reply = FaultHttpServer::Reply;
using Articles = std::vector<ZendeskArticle>;

// Supplies only the chart entries these tests need. The player, the account status and the article
// window are static state, so they have to be reset around each test.
class ZenDeskHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* urls = Engine::GameObject::Create("urls")->AddComponent<URLChartData>();
    urls->SetInstance();
    // The helper finds its addresses by these chart ids; the first receives tickets and the second
    // searches.
    AddUrl(*urls, "37363", server_.Url("/tickets"));
    AddUrl(*urls, "34995", server_.Url("/search"));
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    auto credential = std::make_shared<GlobalDef>();
    credential->defID = "37364";
    // This text has to arrive unchanged as the Authorization header, and the log test later looks
    // for a part of it.
    credential->stringValue = "Basic test-credential";
    globals_->CacheDef(credential);
    UserInfo::Clear();
    UI_Window_ZendeskHelp::Close();
  }
  // Runs even when a test stops at a failed ASSERT, so a player or window left by one test cannot
  // leak into the next.
  void TearDown() override {
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Me::accountStatus = AccountStatus::Unknown;
    UserInfo::Clear();
    UI_Window_ZendeskHelp::Close();
  }
  static void AddUrl(URLChartData& chart, const char* id, std::string address) {
    auto def = std::make_shared<URLDef>();
    def->defID = id;
    def->dev = std::move(address);
    chart.CacheDef(def);
  }
  // SetUp leaves this switch out, so custom fields are off until a test calls this.
  void CustomFieldsOn() {
    auto on = std::make_shared<GlobalDef>();
    on->defID = "46953";
    on->boolValue = true;
    globals_->CacheDef(on);
  }
  // Returns once the request has arrived, not once its answer has been handled. Callers set the
  // server's default reply first.
  FaultHttpServer::Request PostTicket(const std::string& name, const std::string& message) {
    const size_t before = server_.RequestCount();
    ZenDeskHelper::SendZendeskTicket("Lost pet", name, "kid@example.org", message);
    EXPECT_TRUE(RunFramesUntil(net_.t(), [&] { return server_.RequestCount() > before; }));
    return server_.Requests().back();
  }
  // Sends the query and runs frames until `answered` holds: the answer comes back over real I/O,
  // so a fixed number of frames is not enough on a loaded machine.
  void Search(const std::string& subject, Reply reply, const std::function<bool()>& answered) {
    // Scripted before sending, so the reply is waiting when the query arrives.
    server_.Script(std::move(reply));
    const size_t before = server_.RequestCount();
    ZenDeskHelper::SendZendeskHelpQuery(subject, "Zoe");
    ASSERT_TRUE(RunFramesUntil(net_.t(), [&] { return server_.RequestCount() > before; }));
    // `answered` has to test something the answer itself changes, since the request's arrival
    // alone says nothing about its handling. On a timeout the log is printed.
    ASSERT_TRUE(RunFramesUntil(net_.t(), answered)) << net_.t().log().Dump();
  }

  TestSupport::NetHarness net_;
  FaultHttpServer server_{std::chrono::seconds(20)};
  GlobalChartData* globals_ = nullptr;
};

TEST_F(ZenDeskHelperTest, TicketIsOneObjectWithItsMembersInOrderAndTheHeaders) {
  server_.SetDefault(Reply::Status(201, "{}"));
  const auto request = PostTicket("", "Help me");
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/tickets");
  EXPECT_EQ(request.Header("Authorization"), "Basic test-credential");
  EXPECT_EQ(request.Header("Content-Type"), "application/json; charset=utf-8");
  // Compared as text and not as parsed JSON, because the order of the members is part of what is
  // checked.
  EXPECT_EQ(request.body,
            R"({"ticket":{"custom_fields":[],"requester":{"name":"kid@example.org","email":"kid@example.org"},)"
            R"("comment":{"body":"Help me"},"subject":"Lost pet"}})")
      << "without a name the e-mail names the requester; no custom fields without the switch";
}

TEST_F(ZenDeskHelperTest, CustomFieldsNeedTheLocalPlayerAndTheSwitch) {
  // The switch goes on first without a player, to show that it is not enough by itself; the list
  // stays empty.
  CustomFieldsOn();
  server_.SetDefault(Reply::Status(201, "{}"));
  EXPECT_EQ(nlohmann::json::parse(PostTicket("Zoe", "x").body)["ticket"]["custom_fields"].size(), 0u)
      << "no local player";

  auto me = UserInfo::Create("Zoe", UserNameStatus::Moderated, 1);
  UserInfo::Me::SetUser(me);
  UserInfo::Me::accountStatus = AccountStatus::Enabled;
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::English);
  const auto english = nlohmann::json::parse(PostTicket("Zoe", "x").body);
  // English adds no language entry, so there are four fields. Both ids and values are strings, and
  // their order in the list counts.
  EXPECT_EQ(english["ticket"]["custom_fields"].dump(),
            R"([{"id":"81188108","value":"standard_account_status"},{"id":"76573108","value":"Zoe"},)"
            R"({"id":"22784084","value":"kid@example.org"},{"id":"34903608","value":"yes_player_account_activated"}])");

  // Three changes at once: German puts a language entry in front, the membership changes the
  // status value, and a guest account turns "yes" into "no".
  me->accountType = AccountType::PremiumMember;
  UserInfo::Me::accountStatus = AccountStatus::Guest;
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::German);
  const auto german = nlohmann::json::parse(PostTicket("Zoe", "x").body);
  EXPECT_EQ(german["ticket"]["custom_fields"].dump(),
            R"([{"id":"21682942","value":"lang_gr"},{"id":"81188108","value":"premium_account_status"},)"
            R"({"id":"76573108","value":"Zoe"},{"id":"22784084","value":"kid@example.org"},)"
            R"({"id":"34903608","value":"no_player_account_activated"}])");
  // TearDown does not reset the language, so it is put back here for the tests that follow; the
  // search test expects "locale=en".
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::English);
}

TEST_F(ZenDeskHelperTest, TypedLineBreaksBecomeLineBreaksAndTheBodyStaysJson) {
  struct Case {
    const char* typed;
    const char* comment;
  };
  // A typed backslash and n becomes a line break. With two backslashes, only the second joins the
  // n and the first stays. In the fourth case a backslash stands before a real break, and the
  // comment reads back as a backslash and the letter n. The last ends in a backslash, which must
  // not swallow the closing quote of the JSON string.
  const Case cases[] = {
      {R"(one\ntwo)", "one\ntwo"},
      {"real\nbreak", "real\nbreak"},
      {R"(a\\nb)", "a\\\nb"},
      {"quote \" and \\\nnewline", "quote \" and \\nnewline"},
      {R"(end\)", R"(end\)"},
  };
  server_.SetDefault(Reply::Status(201, "{}"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto body = PostTicket("Zoe", c.typed).body;
    // Parsing without exceptions gives a discarded value for bad JSON, so the failure can show the
    // body.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << body;
    EXPECT_EQ(json["ticket"]["comment"]["body"], c.comment);
  }
}

TEST_F(ZenDeskHelperTest, NoTicketTextAddressOrCredentialIsLogged) {
  server_.SetDefault(Reply{.fault = FaultHttpServer::Fault::Drop});
  PostTicket("Zoe", "my secret words");
  // A dropped answer opens no window or popup to wait for, so the condition is true at once, and
  // the frames below give the failure time to be logged.
  Search("  where is my den  ", Reply{.fault = FaultHttpServer::Fault::Drop}, [] { return true; });
  net_.t().Frames(10);
  const std::string logged = net_.t().log().Dump();
  // The match is on any part of the log, so "den" also trips on a longer word such as
  // "credential". Keep that in mind when adding log lines to this path.
  for (const char* secret : {"my secret words", "kid@example.org", "test-credential", "where", "den"})
    EXPECT_EQ(logged.find(secret), std::string::npos) << secret << " in:\n" << logged;
}

TEST_F(ZenDeskHelperTest, TwoArticlesOpenTheArticleWindowWithPlainBodies) {
  // The subject has spaces in front and a tab behind, which must be gone from both the query and
  // the window. In the bodies, tags of either letter case are dropped, the text inside them stays
  // (the "x"), and one line break becomes two.
  Search("  lost pet\t",
         Reply::Ok(R"({"results":[{"id":1,"title":"Pets","body":"<p>Feed <B>them</b></p>\n<script>x</script>"},)"
                   R"({"title":"Dens","html_url":"u","body":"Line one\nLine two"}],"count":2})"),
         [] { return UI_Window_ZendeskHelp::instance() && !UI_Window_ZendeskHelp::instance()->articles.empty(); });
  EXPECT_EQ(server_.Requests().back().path, "/search?query=lost%20pet&locale=en");
  UI_Window_ZendeskHelp* window = UI_Window_ZendeskHelp::instance();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->articles, (Articles{{"Pets", "Feed them\n\nx"}, {"Dens", "Line one\n\nLine two"}}));
  EXPECT_EQ(window->name, "Zoe");
  EXPECT_EQ(window->subject, "lost pet");
}

TEST_F(ZenDeskHelperTest, FewerThanTwoArticlesQueueTheNoResultPopup) {
  // Has to exist before the popup closes, as the close handler reports to it and its counter is
  // checked below.
  UI_Window_Help help;
  UI_Window_ZendeskHelp::OpenWindow(nullptr);
  // One article is too few for the window. The missing localization entry is logged when the popup
  // text is looked up, which makes that line a usable sign that the answer was handled.
  Search("dens", Reply::Ok(R"({"results":[{"title":"Only","body":"one"}]})"),
         [this] { return net_.t().log().Count("Unable to find Localization defID: 59611") > 0; });
  net_.t().Frames(10);
  EXPECT_TRUE(UI_Window_ZendeskHelp::instance()->articles.empty());
  // Checked before the direct call below, so only the search can have caused the line. The extra
  // frames above would reveal a second popup.
  EXPECT_EQ(net_.t().log().Count("Unable to find Localization defID: 59611"), 1u) << net_.t().log().Dump();

  // Called directly to get hold of the popup, so that its text and close handler can be examined.
  const auto popup = ZenDeskHelper::ShowArticles({{"Only", "one"}}, "Zoe", "dens");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->message, "-1") << "the localized text; the test has no localization chart";
  EXPECT_EQ(popup->title, "");
  ASSERT_TRUE(popup->onClosed);
  // Closing by hand runs the handler, which has to tell the help window there was no result and
  // end the article window's loading state.
  popup->onClosed("ok");
  EXPECT_EQ(help.noResults, 1);
  EXPECT_FALSE(UI_Window_ZendeskHelp::instance()->loading);
}

TEST_F(ZenDeskHelperTest, AnAnswerCutShortKeepsTheArticlesReadBeforeTheCut) {
  struct Case {
    const char* name;
    const char* body;
    Articles articles;
  };
  // An article is made when a string body is read, and takes the last string title seen. The cut
  // third entry has a title but no finished body, so it is dropped. In the non-string case the
  // object body is skipped and "T" waits for the "b" of the next object. A body with no title
  // before it gets an empty one.
  const Case cases[] = {
      {"cut in the third", R"([{"title":"A","body":"a"},{"title":"B","body":"b"},{"title":"C","bo)",
       {{"A", "a"}, {"B", "b"}}},
      {"garbage after two", R"({"x":[{"title":"A","body":"a"},{"title":"B","body":"b"}]} trailing)",
       {{"A", "a"}, {"B", "b"}}},
      {"not JSON", "<html>502</html>", {}},
      {"empty", "", {}},
      {"non-string values are skipped", R"([{"title":5,"body":null},{"title":"T","body":{"x":1}},{"body":"b"}])",
       {{"T", "b"}}},
      {"a body before any title", R"({"body":"<i>lone</i>"})", {{"", "lone"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reader has to return what it has collected even when the text turns out to be broken, so
    // the result is compared as a whole, including the empty lists.
    EXPECT_EQ(ZenDeskHelper::ReadArticles(c.body), c.articles);
  }
}

}  // namespace
