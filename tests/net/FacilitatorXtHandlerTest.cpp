// Requests of the safety channel as the connection manager receives them: the parameter order
// and signature of every sender, the report memory of a run (and that a refused report is not
// remembered), the field separator in player text, and refusal lines that keep player text out.
#include "net/requests/FacilitatorXtHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/AccountRecords.h"
#include "model/LanguageIDUtil.h"
#include "net/connection/HMACUtils.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;

// Report memory and signature are static state of the classes under test, so the fixture resets
// both around each test. Tests then read requests through Drain, which also empties the list for
// the next step.
class FacilitatorXtHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Signed requests carry the signature as their last parameter. Fixing it lets the expected
    // lists be written out as plain text.
    HMACUtils::SetSignatureForTesting("c2ln");
    // Without this, a report sent by an earlier test would make the same report here come back
    // refused.
    FacilitatorXtHandler::ClearReportMemory();
  }
  void TearDown() override {
    HMACUtils::ResetForTesting();
    FacilitatorXtHandler::ClearReportMemory();
  }
  // The commands sent since the last call, each with its parameters.
  std::vector<Strings> Drain() {
    // The command goes in front of its parameters, so one comparison covers both. The entries are
    // copied before the list is cleared, and the result stays valid afterwards.
    std::vector<Strings> out;
    for (const SentRequest& r : net_.Sent()) {
      Strings line{r.command};
      line.insert(line.end(), r.parameters.begin(), r.parameters.end());
      out.push_back(std::move(line));
    }
    net_.Sent().clear();
    return out;
  }

  TestSupport::NetHarness net_;
};

// A player report is built as name, type 4, rule number, a JSON object with the notes, and the
// signature. Text may not carry '%' into a field, so notes and debug logs drop it: "50% mean%" is
// sent as "50 mean".
TEST_F(FacilitatorXtHandlerTest, EverySenderWritesItsParametersInOrder) {
  using F = FacilitatorXtHandler;
  struct Case {
    const char* name;
    std::function<void()> send;
    Strings sent;
  };
  // The cases share one report memory, so each player report names a different player. Reusing a
  // name with the same rule would be refused and fail the size check. The captcha cases expect the
  // shortest decimal that reads back as the same double, so 42.0 is written without a fraction.
  const std::vector<Case> cases{
      {"a player report: type 4, the rule, the notes object, signed",
       [] { F::ReportPlayer("Bo", ReportPlayerRule::Language, "", "rude"); },
       {"fr", "Bo", "4", "2", R"({"masterpieceUuid":"","playerNotes":"rude"})", "c2ln"}},
      {"a report of an artwork with quotes in the notes",
       [] { F::ReportPlayer("Pip", ReportPlayerRule::Masterpiece, "u-1", "say \"hi\""); },
       {"fr", "Pip", "4", "18", R"({"masterpieceUuid":"u-1","playerNotes":"say \"hi\""})", "c2ln"}},
      {"empty notes still send both members", [] { F::ReportPlayer("Ann", ReportPlayerRule::Bully, "", ""); },
       {"fr", "Ann", "4", "1", R"({"masterpieceUuid":"","playerNotes":""})", "c2ln"}},
      {"the notes lose every percent sign", [] { F::ReportPlayer("Cy", ReportPlayerRule::Bully, "", "50% mean%"); },
       {"fr", "Cy", "4", "1", R"({"masterpieceUuid":"","playerNotes":"50 mean"})", "c2ln"}},
      {"a pack report, signed", [] { F::ReportPack(57, ReportPlayerRule::PackName); }, {"frp", "57", "17", "c2ln"}},
      {"a severe word", [] { F::SaidSuperNaughtyWord("badword"); }, {"fsnw", "badword", "0"}},
      {"idle kick", [] { F::SendKickForBeingIdle(); }, {"ft"}},
      {"world time", [] { F::RequestVelmoraTime(); }, {"fjt"}},
      {"language", [] { F::RequestChangeLanguage(LanguageId::French); }, {"fl", "3"}},
      {"connection check", [] { F::RequestSocketConnectionCheck(); }, {"fcc"}},
      {"busy", [] { F::SetBusyStatus(BusyStatus::WatchingVideo); }, {"fsb", "3"}},
      {"busy None", [] { F::SetBusyStatus(BusyStatus::None); }, {"fsb", "0"}},
      {"busy cleared", [] { F::ClearBusyStatus(); }, {"fsb", "0"}},
      {"a debug log loses its percent signs", [] { F::RequestDebugLog("at 100% load"); }, {"fdl", "at 100 load"}},
      {"global variable", [] { F::RequestGlobalVar("64216"); }, {"fvg", "64216"}},
      {"global variable set", [] { F::SetGlobalVar("64216", -3, 7); }, {"fvs", "64216", "-3", "7"}},
      {"captcha: a whole number", [] { F::RequestCaptcha(42.0); }, {"cap", "42"}},
      {"captcha: shortest text that reads back", [] { F::RequestCaptcha(0.1); }, {"cap", "0.1"}},
      {"captcha: negative, as many digits as reading back needs", [] { F::RequestCaptcha(-1.0 / 3.0); },
       {"cap", "-0.3333333333333333"}},
      {"captcha: a decimal that a float would round", [] { F::RequestCaptcha(12.345678912); }, {"cap", "12.345678912"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    // Has to stop the test on failure because the next lines index the first request. The flags
    // are also read before Drain, which would leave nothing to look at.
    ASSERT_EQ(net_.Sent().size(), 1u);
    EXPECT_TRUE(net_.Sent()[0].toWorldExtension);
    EXPECT_FALSE(net_.Sent()[0].toSubRoom);
    EXPECT_TRUE(net_.Sent()[0].restartKeepAlive);
    EXPECT_EQ(Drain(), std::vector<Strings>{c.sent});
  }
}

// Only the rule of a player's last report blocks a repeat, not every rule used before. Bo can be
// reported for Bully again once a Language report has come between.
TEST_F(FacilitatorXtHandlerTest, APlayerIsNotReportedAgainForTheRuleOfItsLastReport) {
  using R = ReportPlayerRule;
  struct Step {
    const char* user;
    R rule;
    const char* uuid;
    bool sent;
  };
  // The artwork id is a second, separate check. The u-7 report on Cy is refused although Cy was
  // never reported, and u-8 is refused under a new rule because it has already gone out.
  const std::vector<Step> steps{
      {"Bo", R::Bully, "", true},     {"Bo", R::Bully, "", false},   {"Bo", R::Language, "", true},
      {"Bo", R::Bully, "", true},     {"Pip", R::Bully, "", true},   {"Ann", R::Masterpiece, "u-7", true},
      {"Cy", R::Masterpiece, "u-7", false},  // the artwork goes once per run, whoever is reported
      {"Cy", R::Bully, "u-8", true},  {"Cy", R::Language, "u-8", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.user) + " " + std::to_string(static_cast<int>(s.rule)) + " " + s.uuid);
    // The return value must agree with what was really sent, so a caller can rely on it to know
    // whether the report left.
    EXPECT_EQ(FacilitatorXtHandler::ReportPlayer(s.user, s.rule, s.uuid, "notes"), s.sent);
    EXPECT_EQ(Drain().size(), s.sent ? 1u : 0u);
  }
  EXPECT_TRUE(FacilitatorXtHandler::ReportPack(9, R::PackName));
  // Packs are remembered by id alone, so another rule does not open the way for a second report as
  // it does for players.
  EXPECT_FALSE(FacilitatorXtHandler::ReportPack(9, R::Bully));
  EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(FacilitatorXtHandlerTest, AReportTheEntryRefusesIsNotRememberedAndItsTextStaysOutOfTheLog) {
  // Online but not logged in, the state in which the send entry refuses a request and writes a log
  // line instead.
  net_.SetOnline(true, false);
  EXPECT_FALSE(FacilitatorXtHandler::ReportPlayer("Bo", ReportPlayerRule::Bully, "u-1", "you smell"));
  EXPECT_FALSE(FacilitatorXtHandler::ReportPack(4, ReportPlayerRule::PackName));
  FacilitatorXtHandler::SaidSuperNaughtyWord("badword");
  FacilitatorXtHandler::RequestDebugLog("private words");
  EXPECT_TRUE(net_.Sent().empty());
  const auto& log = net_.t().log();
  // All four logged fields of the player report are masked, the type and rule numbers included.
  // The signature that a sent report carries as fifth parameter does not appear in the line.
  EXPECT_EQ(log.Count("not logged in to the server! Cmd: fr Params: ***, ***, ***, ***"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("Cmd: fsnw Params: ***, ***"), 1u);
  EXPECT_EQ(log.Count("Cmd: fdl Params: ***"), 1u);
  // A pack report holds only numbers, so they are logged in the clear, again without the
  // signature.
  EXPECT_EQ(log.Count("Cmd: frp Params: 4, 17"), 1u);
  // Searches the whole log for each text, so a leak through any other line would be caught as
  // well, not just through the refusal lines counted above.
  for (const char* secret : {"you smell", "badword", "private words", "u-1", "Bo"})
    EXPECT_FALSE(log.Contains(secret)) << secret;

  net_.SetOnline(true, true);
  // The same reports as before, now logged in. Had the refused attempts been stored in the report
  // memory, both calls would return false here.
  EXPECT_TRUE(FacilitatorXtHandler::ReportPlayer("Bo", ReportPlayerRule::Bully, "u-1", "you smell"));
  EXPECT_TRUE(FacilitatorXtHandler::ReportPack(4, ReportPlayerRule::PackName));
  EXPECT_EQ(Drain().size(), 2u);
}

TEST_F(FacilitatorXtHandlerTest, ASevereWordHoldingTheSeparatorAndACaptchaAnswerThatIsNoNumberAreRefused) {
  // Neither NaN nor infinity has a decimal form that could be sent, so each is refused with its
  // own log line, giving the count of 2.
  FacilitatorXtHandler::RequestCaptcha(std::numeric_limits<double>::quiet_NaN());
  FacilitatorXtHandler::RequestCaptcha(std::numeric_limits<double>::infinity());
  EXPECT_EQ(net_.t().log().Count("RequestCaptcha: refused an answer that is not a finite number"), 2u);
  // A severe word is refused outright when it holds '%', unlike report notes, which are sent with
  // the sign removed.
  FacilitatorXtHandler::SaidSuperNaughtyWord("bad%word");
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(net_.t().log().Count("SaidSuperNaughtyWord: refused a word holding the field separator '%'"), 1u);
  // The refusal line quotes the separator itself but must not repeat the word.
  EXPECT_FALSE(net_.t().log().Contains("bad%word"));
}

TEST_F(FacilitatorXtHandlerTest, TheConnectionCheckClearsItsPassedFlagBeforeSending) {
  // Starts as true so that the clearing can be seen. The "fcc" reply sets the flag, and none
  // arrives in this test, so it must still be false after the send. A value left over from an
  // earlier check would otherwise look like an answer to this one.
  FacilitatorXtHandler::SocketConnectionCheckPassed = true;
  FacilitatorXtHandler::RequestSocketConnectionCheck();
  EXPECT_FALSE(FacilitatorXtHandler::SocketConnectionCheckPassed);
  EXPECT_EQ(Drain(), (std::vector<Strings>{{"fcc"}}));
}

}  // namespace
