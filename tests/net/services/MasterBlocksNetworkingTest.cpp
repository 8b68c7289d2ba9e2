// The block-piece client against a loopback HTTP server: the fetch address with its escaped query
// fields, a 200 body read as a saved model, failed and malformed answers logged with nothing
// passed on, the JSON post with its 5 s limit, the "MBb" purchase and the purchase-reply listener.
#include "net/services/MasterBlocks_Networking.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/DenAccessoryInfo.h"
#include "net/connection/SentRequest.h"
#include "net/replies/NetworkEventID.h"
#include "net/services/WebUtils.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/client/NetHarness.h"

namespace {

using Reply = FaultHttpServer::Reply;
using Json = nlohmann::json;

// The JSON twin of Hut(). The tests compare it as parsed JSON, so member order and spacing are
// free, but a value changed here must be changed in Hut() too, or the fetch, store and round-trip
// tests fail. It holds negative coordinates and the channel values 0 and 255, so signs and both
// ends of the byte range are covered.
constexpr const char* kHutJson =
    R"({"name":"Hut","rotation":{"x":20,"y":-30},"positions":[{"x":0,"y":1,"z":-2},{"x":3,"y":4,"z":5}],)"
    R"("colors":[{"r":197,"g":0,"b":11,"a":255},{"r":1,"g":2,"b":3,"a":0}],"flags":1})";

BlockSaveData Hut() {
  BlockSaveData data;
  data.name = "Hut";
  data.rotation = {20, -30};
  data.positions = {{0, 1, -2}, {3, 4, 5}};
  data.colors = {{197, 0, 11, 255}, {1, 2, 3, 0}};
  data.flags = 1;
  return data;
}

// One index walks both lists, so `want` needs as many colours as positions. The sizes are asserted
// before the loop to keep it in bounds. A failed ASSERT returns only from this helper, so the
// calling test carries on after a mismatch.
void ExpectSameModel(const BlockSaveData& got, const BlockSaveData& want) {
  EXPECT_EQ(got.name, want.name);
  EXPECT_EQ(got.rotation.x, want.rotation.x);
  EXPECT_EQ(got.rotation.y, want.rotation.y);
  EXPECT_EQ(got.flags, want.flags);
  ASSERT_EQ(got.positions.size(), want.positions.size());
  ASSERT_EQ(got.colors.size(), want.colors.size());
  for (size_t i = 0; i < want.positions.size(); ++i) {
    EXPECT_EQ(got.positions[i].x, want.positions[i].x);
    EXPECT_EQ(got.positions[i].y, want.positions[i].y);
    EXPECT_EQ(got.positions[i].z, want.positions[i].z);
    EXPECT_EQ(got.colors[i].r, want.colors[i].r);
    EXPECT_EQ(got.colors[i].g, want.colors[i].g);
    EXPECT_EQ(got.colors[i].b, want.colors[i].b);
    EXPECT_EQ(got.colors[i].a, want.colors[i].a);
  }
}

class MasterBlocksNetworkingTest : public ::testing::Test {
 protected:
  // `_url` is static and shared by all client calls. The server is a member, so it is already
  // built when its address is read here.
  void SetUp() override { MasterBlocks_Networking::_url = server_.Url("/blockpiece"); }
  // The static outlives the fixture. Left set, it would point the next user at a server that is
  // gone.
  void TearDown() override { MasterBlocks_Networking::_url.clear(); }

  // Runs until the callback ran; `advance` simulated seconds per frame.
  template <class T>
  bool Run(Engine::Routine routine, const std::optional<T>& out, double advance = 0) {
    // The routine's callback must fill `out`, which is what ends the wait. The 8 s limit is real
    // time while `advance` moves simulated time, so a test can cross a simulated timeout without
    // sitting through it.
    WebUtils::Start(std::move(routine));
    return RunFramesUntil(net_.t(), [&] { return out.has_value(); },
                          FrameWait{.realLimit = std::chrono::milliseconds(8000), .advancePerFrame = advance});
  }
  // The two optionals keep three results apart: outer empty means the callback never ran, inner
  // empty means it ran with no model, and both filled means a model was read.
  std::optional<std::optional<BlockSaveData>> Get(const Reply& reply, const std::string& user = "u-1",
                                                  int32_t invId = 7) {
    // The reply is scripted before the routine starts, so it is ready when the request arrives.
    server_.Script(reply);
    std::optional<std::optional<BlockSaveData>> got;
    EXPECT_TRUE(Run(MasterBlocks_Networking::GetBlockData(user, invId, [&](std::optional<BlockSaveData> d) { got = d; }),
                    got));
    return got;
  }
  Engine::RecordingLogSink& log() { return net_.t().log(); }

  TestSupport::NetHarness net_;
  FaultHttpServer server_;
};

TEST_F(MasterBlocksNetworkingTest, FetchAsksForTheUserAndItemAndReadsTheModel) {
  // Unescaped, the "&invId=9" inside this user id would become a second invId field. Escaped, "&",
  // "=" and the space turn into %26, %3D and %20, and the real invId follows with its minus sign.
  const auto got = Get(Reply::Ok(kHutJson), "ann&invId=9 x", -12);
  ASSERT_TRUE(got.has_value());
  ASSERT_TRUE(got->has_value());
  ExpectSameModel(**got, Hut());
  // Exactly one request also shows that the fetch is not repeated.
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(server_.Requests()[0].method, "GET");
  EXPECT_EQ(server_.Requests()[0].path, "/blockpiece?userUuid=ann%26invId%3D9%20x&invId=-12")
      << "the user id stays one query value";
}

TEST_F(MasterBlocksNetworkingTest, FailedOrMalformedAnswersAreLoggedAndPassNothing) {
  // Shared by the cases below that get a 200 answer whose body does not form a model.
  constexpr const char* kNotAModel = "MasterBlocks_Networking.GetBlockData - the answer is no block model; ignored";
  struct Case {
    const char* name;
    Reply reply;
    std::string logged;
  };
  // The first three cases fail before the body matters: the log gives status and body, and a
  // dropped connection counts as status -1 with an empty body. The others answer 200 and each
  // break one rule, such as a missing name, one position against no colours, a channel of 256 or
  // flags of 300 where 255 is the highest byte, or a number sent as text.
  const Case cases[] = {
      {"not found", Reply::Status(404, "no such piece"),
       "MasterBlocks_Networking.GetBlockData - server returned 404\n Returned string: no such piece"},
      {"server error", Reply::Status(500, "{}"),
       "MasterBlocks_Networking.GetBlockData - server returned 500\n Returned string: {}"},
      {"no answer", Reply{.fault = FaultHttpServer::Fault::Drop},
       "MasterBlocks_Networking.GetBlockData - server returned -1\n Returned string: "},
      {"not JSON", Reply::Ok("<html>oops</html>"), kNotAModel},
      {"JSON array", Reply::Ok("[1,2]"), kNotAModel},
      {"no name", Reply::Ok(R"({"rotation":{"x":0,"y":0},"positions":[],"colors":[],"flags":0})"), kNotAModel},
      {"rotation without y", Reply::Ok(R"({"name":"a","rotation":{"x":0},"positions":[],"colors":[],"flags":0})"),
       kNotAModel},
      {"more positions than colours",
       Reply::Ok(R"({"name":"a","rotation":{"x":0,"y":0},"positions":[{"x":0,"y":0,"z":0}],"colors":[],"flags":0})"),
       kNotAModel},
      {"colour channel past a byte",
       Reply::Ok(R"({"name":"a","rotation":{"x":0,"y":0},"positions":[{"x":0,"y":0,"z":0}],)"
                 R"("colors":[{"r":256,"g":0,"b":0,"a":0}],"flags":0})"),
       kNotAModel},
      {"position as text",
       Reply::Ok(R"({"name":"a","rotation":{"x":0,"y":0},"positions":[{"x":"0","y":0,"z":0}],)"
                 R"("colors":[{"r":1,"g":0,"b":0,"a":0}],"flags":0})"),
       kNotAModel},
      {"flags past a byte", Reply::Ok(R"({"name":"a","rotation":{"x":0,"y":0},"positions":[],"colors":[],"flags":300})"),
       kNotAModel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is kept across the loop and several cases share one text, so the check is for one
    // more line than before, not for a total.
    const size_t before = log().Count(c.logged);
    const auto got = Get(c.reply);
    ASSERT_TRUE(got.has_value()) << "the callback runs once";
    EXPECT_FALSE(got->has_value());
    EXPECT_EQ(log().Count(c.logged), before + 1) << log().Dump();
  }
}

TEST_F(MasterBlocksNetworkingTest, AnEmptyModelIsAModel) {
  // Empty text and lists of length 0 and 0 meet the same rules as a full model, so this must not
  // be mistaken for a malformed answer.
  const auto got = Get(Reply::Ok(R"({"name":"","rotation":{"x":0,"y":0},"positions":[],"colors":[],"flags":0})"));
  ASSERT_TRUE(got.has_value());
  ASSERT_TRUE(got->has_value());
  EXPECT_TRUE((*got)->positions.empty());
}

TEST_F(MasterBlocksNetworkingTest, StoreSendsTheJsonFormAndAnswersWhetherItWasKept) {
  struct Case {
    const char* name;
    Reply reply;
    bool stored;
  };
  // The kept case has an empty body, so a store is judged by its status and not by what the server
  // writes back.
  const Case cases[] = {
      {"kept", Reply::Ok(""), true},
      {"refused", Reply::Status(400, "bad"), false},
      {"no answer", Reply{.fault = FaultHttpServer::Fault::Drop}, false},
  };
  // The server's request list grows over the whole loop. This running count proves that each store
  // sends one request, including the refused and the dropped one.
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Script(c.reply);
    std::optional<bool> got;
    ASSERT_TRUE(Run(MasterBlocks_Networking::PostBlockData({"u-9", 41, Hut()}, [&](bool ok) { got = ok; }), got));
    EXPECT_EQ(*got, c.stored);
    ASSERT_EQ(server_.Requests().size(), ++sent);
    const FaultHttpServer::Request request = server_.Requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/blockpiece");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // The expected text places kHutJson unquoted under blockData, so the model must travel as a
    // nested object and not as a string holding JSON.
    EXPECT_EQ(Json::parse(request.body), Json::parse(std::string(R"({"userUuid":"u-9","invId":41,"blockData":)") +
                                                     kHutJson + "}"));
  }
  // Counted after the loop, so the refusal is logged once over all three cases.
  EXPECT_EQ(log().Count("MasterBlocks_Networking.PostBlockData - server returned 400\n Returned string: bad"), 1u);
}

TEST_F(MasterBlocksNetworkingTest, AStoreNotAnsweredWithinFiveSecondsFails) {
  // The answer is held back for 6 s, past the 5 s limit, so the store has to give up by itself.
  server_.Script(Reply{.body = "late", .delay = std::chrono::seconds(6)});
  std::optional<bool> got;
  const double start = net_.t().clock().Now();
  // At 0.25 simulated seconds a frame, the limit is reached after about 20 frames.
  ASSERT_TRUE(Run(MasterBlocks_Networking::PostBlockData({"u-9", 41, Hut()}, [&](bool ok) { got = ok; }), got, 0.25));
  EXPECT_FALSE(*got);
  const double waited = net_.t().clock().Now() - start;
  // The lower bound rejects giving up early. The upper bound leaves a few frames of 0.25 s for the
  // callback to be delivered.
  EXPECT_GE(waited, 5.0);
  EXPECT_LT(waited, 6.0);
}

TEST_F(MasterBlocksNetworkingTest, JsonFormsReadBackAndTheDefaultAddressIsTheBlockPiecePath) {
  const auto back = MasterBlocks_Networking::FromJson(MasterBlocks_Networking::ToJson(Hut()));
  ASSERT_TRUE(back.has_value());
  ExpectSameModel(*back, Hut());
  // The round trip above would still pass if both directions shared the same mistake, such as a
  // swapped member name. Comparing with the literal catches that.
  EXPECT_EQ(MasterBlocks_Networking::ToJson(Hut()), Json::parse(kHutJson));
  // Removes the address set by SetUp, so Url() has to fall back to its default.
  MasterBlocks_Networking::_url.clear();
  EXPECT_EQ(MasterBlocks_Networking::Url(), "/blockpiece") << "no base set in the build settings";
}

TEST_F(MasterBlocksNetworkingTest, BuyingSendsTheBlockDenItemPurchaseOfOne) {
  // The checks below use fixed indexes, so commands recorded earlier have to go first.
  net_.Sent().clear();
  DenAccessoryInfo token;
  token.invId = 19;
  MasterBlocks_Networking::BuyMasterBlockItem(BlockSaveData("Hut%0%0%1%1%"), &token);
  // A null token does not stop the purchase: it is sent with "0" where the first one carries its
  // invId of 19.
  MasterBlocks_Networking::BuyMasterBlockItem(BlockSaveData("a"), nullptr);
  ASSERT_EQ(net_.Sent().size(), 2u);
  EXPECT_EQ(net_.Sent()[0].command, "MBb");
  // The block text given to the BlockSaveData constructor comes out unchanged as the last
  // parameter, with its "%" separators intact.
  EXPECT_EQ(net_.Sent()[0].parameters, (std::vector<std::string>{"$", "60347", "19", "1", "Hut%0%0%1%1%"}));
  EXPECT_EQ(net_.Sent()[1].parameters, (std::vector<std::string>{"$", "60347", "0", "1", "a"}));
}

TEST_F(MasterBlocksNetworkingTest, ListensForPurchaseRepliesFromStartUntilDestroyed) {
  // Other code may listen to the same event, so the test compares against this starting count
  // instead of expecting 0 and 1.
  const size_t before = CoreMessageManager::ListenerCount(NetworkEventID::OnDenAccessoryBuy);
  auto* client = Engine::GameObject::Create("blocks")->AddComponent<MasterBlocks_Networking>();
  // Adding the component is not enough for the check; frames have to run so that it can start and
  // register.
  net_.t().Frames(2);
  EXPECT_EQ(CoreMessageManager::ListenerCount(NetworkEventID::OnDenAccessoryBuy), before + 1);
  // Destroying the owning object has to take the listener with it. The count is read after further
  // frames, and `client` is not used again from here on.
  Engine::Object::Destroy(client->gameObject());
  net_.t().Frames(2);
  EXPECT_EQ(CoreMessageManager::ListenerCount(NetworkEventID::OnDenAccessoryBuy), before);
}

}  // namespace
