/*
 * Takes one incubator item through its cycle: the popup question, the "diu" request that puts the
 * DNA in, the wait, the collect requests and the server's replies. Requests go out through
 * incubator_->Use and are read back from real_, while replies are fed in through the router, so
 * both directions meet in the incubator's state. Time is the fixture's now_, which the test moves
 * by assignment. TearDown takes back the clock and the item hooks, because they are shared beyond
 * one test.
 */
#include <gtest/gtest.h>

#include "WindowTestHost.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/DenDefs.h"
#include "model/ItemDefs.h"
#include "model/TimedDenItems.h"
#include "net/connection/NetworkManager.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"
#include "ui/framework/UIWindowId.h"
#include "util/core/CoreDateUtils.h"

namespace {

// Using an incubator: the yes/no question and the collect reply.
class IncubatorDenItemInfoUseTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    AddPopupTemplate(std::string(UIWindowId::YesNo));
    net_.Start();
    real_ = net_.real;
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    LoadingManager::SetQueueMessages(false);
    // The clock reads now_ at each call, so assigning now_ is enough to move time. It captures the
    // fixture, hence the empty clock set in TearDown.
    CoreDateUtils::SetWorldClock([this] { return now_; });
    ItemDefs::Hooks().globalFloat = [](std::string_view id, float fallback) { return id == "58884" ? 60.0f : fallback; };
    // Any other id or number of arguments gives "-1" alone, so the text "Incubate -1?" shows that
    // both were right and only the name was without text.
    ItemDefs::Hooks().localizedFormat = [](std::string_view id, const std::vector<std::string>& args) {
      return id == "97975" && args.size() == 1 ? "Incubate " + args[0] + "?" : std::string("-1");
    };
    auto dnaDef = std::make_shared<DenAccessoryDef>();
    dnaDef->defID = "650";
    dna_ = std::make_shared<DenAccessoryInfo>();
    dna_->def = dnaDef;
    dna_->invId = 55;
    incubator_ = std::make_shared<IncubatorDenItemInfo>();
    incubator_->invId = 9;
  }
  void TearDown() override {
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    net_.Stop();
    CoreDateUtils::SetWorldClock({});
    ItemDefs::ResetHooks();
  }
  DateTime now_{2027, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc};
  uitest::RecordingNetwork net_;
  TestSupport::RecordingRealServer* real_ = nullptr;
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<DenAccessoryInfo> dna_;
  std::shared_ptr<IncubatorDenItemInfo> incubator_;
};

TEST_F(IncubatorDenItemInfoUseTest, OnlyYesPutsTheDnaIn) {
  incubator_->Use(dna_);
  t.Frames(3);
  ASSERT_NE(Shown(), nullptr);
  // "97975" filled with the DNA def's name (its name id has no text without the charts: "-1").
  EXPECT_EQ(Shown()->_message->text, "Incubate -1?");
  EXPECT_EQ(Shown()->_title->text, "");
  Press("btn_no");
  EXPECT_TRUE(real_->requests.empty());
  EXPECT_FALSE(incubator_->IsIncubating());

  incubator_->Use(dna_);
  t.Frames(3);
  Press("btn_yes");
  ASSERT_EQ(real_->requests.size(), 1u);
  EXPECT_EQ(real_->requests[0].command, "diu");
  EXPECT_EQ(real_->requests[0].parameters, (std::vector<std::string>{"9", "55"}));
  EXPECT_EQ(incubator_->IncubatingDnaDefId, "650");
  // The 60 from setting "58884" counts as minutes, and the end time is set before the test routes
  // any reply.
  EXPECT_EQ(incubator_->EndTime(), now_.AddMinutes(60));

  // While incubating nothing happens; once complete each use asks to collect, and the server's
  // "diu" reply (through the router) empties it only for its own inventory id with result "1".
  incubator_->Use(dna_);
  EXPECT_EQ(real_->requests.size(), 1u);
  now_ = now_.AddMinutes(61);
  struct Reply {
    const char* line;
    bool emptied;
  };
  // The rows fail in turn by a foreign inventory id (10, not 9), a result of "0" and no result at
  // all. The emptying row must stay last, since each round needs a full incubator to ask for a
  // collect.
  const Reply replies[] = {{"diu%-1%10%1", false}, {"diu%-1%9%0", false}, {"diu%-1%9", false}, {"diu%-1%9%1", true}};
  for (const Reply& r : replies) {
    SCOPED_TRACE(r.line);
    incubator_->Use(dna_);
    EXPECT_EQ(real_->requests.back().parameters, (std::vector<std::string>{"9", ""}));
    Xt::XtRouter::OnStringMessage(XtReader::Split(r.line));  // delivered at once: nothing loads
    EXPECT_EQ(incubator_->IsIncubating(), !r.emptied);
  }
  // One request put the DNA in and four asked to collect it.
  EXPECT_EQ(real_->requests.size(), 5u);
  EXPECT_EQ(incubator_->EndTime(), DateTime());
}

}  // namespace
