// The HTTP routine against a misbehaving loopback server: statuses and bodies, the 10 s abort on
// the runtime's clock, failures as (-1, ""), no retries, fire and forget, and the request forms.
#include "net/services/WebUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/WebForm.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/client/NetHarness.h"

namespace {

using Reply = FaultHttpServer::Reply;
using Fault = FaultHttpServer::Fault;

// Fixture that joins a scripted loopback server to the frame loop. Run starts a routine and steps
// frames until the callback made by Into has filled the optional that the test reads.
class WebUtilsTest : public ::testing::Test {
 protected:
  // Runs the routine until its callback ran; `advance` simulated seconds per frame.
  std::optional<WWWResponse> Run(Engine::Routine routine, std::optional<WWWResponse>& out, double advance = 0) {
    WebUtils::Start(std::move(routine));
    // Gives up after eight real seconds, in which case the optional is still empty and the
    // caller's has_value check fails. A non-zero advance also moves the simulated clock with each
    // frame.
    RunFramesUntil(net_.t(), [&] { return out.has_value(); },
                   FrameWait{.realLimit = std::chrono::milliseconds(8000), .advancePerFrame = advance});
    return out;
  }
  // The callback holds a reference to out, so the optional must outlive the routine that was given
  // it.
  WebUtils::Callback Into(std::optional<WWWResponse>& out) {
    return [&out](const WWWResponse& r) { out = r; };
  }

  TestSupport::NetHarness net_;
  FaultHttpServer server_;
};

TEST_F(WebUtilsTest, AnsweredAndUnansweredRequests) {
  struct Case {
    const char* name;
    Reply reply;
    int32_t status;
    std::string text;
  };
  // HTTP error statuses keep their code and body. Failures of the transport itself, including a
  // body cut after 3 of its 10 bytes, give -1 and an empty text, with no partial data.
  const Case cases[] = {
      {"ok", Reply::Ok("hello"), 200, "hello"},
      {"not found with a body", Reply::Status(404, "{\"error\":1}"), 404, "{\"error\":1}"},
      {"server error", Reply::Status(503, "{}"), 503, "{}"},
      {"garbage", Reply{.body = "NOT HTTP AT ALL\r\n\r\n", .fault = Fault::Garbage}, -1, ""},
      {"cut mid-body", Reply{.body = "0123456789", .fault = Fault::CloseEarly, .faultAfter = 3}, -1, ""},
      {"dropped", Reply{.fault = Fault::Drop}, -1, ""},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Script(c.reply);
    // Declared anew for each case; a value left from the last one would end Run at once.
    std::optional<WWWResponse> got;
    ASSERT_TRUE(Run(WebUtils::WebRequestGet(server_.Url("/x"), Into(got)), got).has_value());
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(got->text, c.text);
    // The count is a running total over all cases, so a single retry anywhere would put it ahead
    // of sent.
    EXPECT_EQ(server_.RequestCount(), ++sent) << "never retried";
  }
}

TEST_F(WebUtilsTest, ASlowAnswerIsAbortedTenSecondsAfterTheSend) {
  // The answer is due one second after the limit, so getting it would show that the abort did not
  // happen.
  server_.Script(Reply{.body = "late", .delay = std::chrono::seconds(11)});
  std::optional<WWWResponse> got;
  const double start = net_.t().clock().Now();
  // At 0.25 simulated seconds a frame, about 40 frames reach the ten second limit, so the test
  // need not wait that long in real time.
  ASSERT_TRUE(Run(WebUtils::WebRequestGet(server_.Url("/slow"), Into(got)), got, 0.25).has_value());
  EXPECT_EQ(got->status, -1);
  EXPECT_EQ(got->text, "");
  const double waited = net_.t().clock().Now() - start;
  EXPECT_GE(waited, 10.0);
  EXPECT_LT(waited, 11.0);
  EXPECT_EQ(server_.RequestCount(), 1u);
}

// A null callback leaves nothing to wait on, so the server's request count is what shows that the
// request went out.
TEST_F(WebUtilsTest, WithoutACallbackTheRequestIsOnlySent) {
  server_.SetDefault(Reply::Ok("ignored"));
  WebUtils::Start(WebUtils::WebRequestGet(server_.Url("/fire"), nullptr));
  EXPECT_TRUE(RunFramesUntil(net_.t(), [&] { return server_.RequestCount() == 1; }));
  EXPECT_EQ(server_.Requests()[0].path, "/fire");
}

TEST_F(WebUtilsTest, RequestForms) {
  server_.SetDefault(Reply::Ok("ok"));
  Engine::WebForm form;
  form.AddField("user name", "a&b=c");
  form.AddField("n", "1");
  const WebUtils::Headers headers = {{"Content-Type", "application/json"}, {"X-One", "1"}, {"OV_TS", ""}};
  std::optional<WWWResponse> a, b, c, d;
  // Each Run waits for its answer before the next request starts, so the indices 0 to 3 below
  // follow the order of these calls.
  Run(WebUtils::WebRequestPost(server_.Url("/form"), form, Into(a)), a);
  Run(WebUtils::WebRequestPost(server_.Url("/raw"), "{\"k\":1}", headers, Into(b)), b);
  Run(WebUtils::WebRequestGet(server_.Url("/getbody"), "{\"q\":2}", headers, Into(c)), c);
  Run(WebUtils::WebRequestPut(server_.Url("/put"), "text", Into(d)), d);
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  // Spaces become %20 and not a plus sign, and "&" and "=" inside a value are escaped, which
  // leaves the bare ones to separate the fields.
  EXPECT_EQ(requests[0].body, "user%20name=a%26b%3Dc&n=1");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].body, "{\"k\":1}");
  EXPECT_EQ(requests[1].Header("Content-Type"), "application/json");
  // Picks out the three headers given by the test, since the client may add others, and keeps the
  // order in which they arrived.
  std::vector<std::string> names;
  for (const auto& [name, value] : requests[1].headers)
    if (name == "X-One" || name == "OV_TS" || name == "Content-Type") names.push_back(name + "=" + value);
  EXPECT_EQ(names, (std::vector<std::string>{"Content-Type=application/json", "X-One=1", "OV_TS="}))
      << "in order, the empty one sent empty";
  EXPECT_EQ(requests[2].method, "GET");
  EXPECT_EQ(requests[2].body, "{\"q\":2}");
  EXPECT_EQ(requests[3].method, "PUT");
  EXPECT_EQ(requests[3].body, "text");
}

}  // namespace
