// The internet check against check servers that misbehave: a 200 that stalls, is cut short or
// is garbage is no connection; the check goes on to the next address and answers once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/WebRequest.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/RoutineHost.h"
#include "support/TestRuntime.h"
#include "util/core/CoreSharedUtils.h"

namespace {

using Reply = FaultHttpServer::Reply;
using Fault = FaultHttpServer::Fault;

class CoreSharedUtilsInternetFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Route("/stall", Reply{.body = "0123456789", .fault = Fault::Stall, .faultAfter = 2});
    server_.Route("/cut", Reply{.body = "0123456789", .fault = Fault::CloseEarly, .faultAfter = 2});
    server_.Route("/long", Reply{.body = "01", .fault = Fault::WrongLength, .declaredLength = 50});
    server_.Route("/garbage", Reply{.body = "garbage\r\n\r\n", .fault = Fault::Garbage});
    server_.Route("/ok", Reply::Ok("ok"));
    CoreSharedUtils::Env().globalSettings = [] { return CoreSharedUtils::NetworkSettings{}; };
    // A stall ends the request after one second of the simulated clock (60 frames).
    Engine::WebRequest::SetDefaultTimeouts(20, 1.0);
  }
  void TearDown() override {
    Engine::WebRequest::SetDefaultTimeouts(20, 60);
    CoreSharedUtils::Env() = {};
    CoreSharedUtils::SetInternetCheckAddresses({});
  }

  std::optional<bool> Check(const std::vector<std::string>& paths) {
    std::vector<std::string> urls;
    for (const auto& p : paths) urls.push_back(server_.Url(p));
    CoreSharedUtils::SetInternetCheckAddresses(urls);
    std::optional<bool> answer;
    int calls = 0;
    TestSupport::RoutineHost::Create()->StartCoroutine(CoreSharedUtils::InternetConnected([&](bool ok) {
      answer = ok;
      ++calls;
    }));
    EXPECT_TRUE(RunFramesUntil(rt_, [&] { return answer.has_value(); }, {.realLimit = std::chrono::seconds(20)}));
    EXPECT_EQ(calls, 1);
    return answer;
  }

  TestRuntime rt_;
  FaultHttpServer server_;
};

TEST_F(CoreSharedUtilsInternetFaultTest, BrokenAnswersAreNoConnection) {
  struct Case {
    std::vector<std::string> paths;
    bool connected;
    size_t requests;  // at least: a broken connection may be retried by the request itself
  } cases[] = {
      {{"/stall", "/cut", "/long", "/garbage", "/ok"}, true, 5},
      {{"/stall", "/cut", "/long", "/garbage"}, false, 4},
  };
  for (const auto& c : cases) {
    const size_t before = server_.RequestCount();
    EXPECT_EQ(Check(c.paths), c.connected) << rt_.log().Dump();
    EXPECT_GE(server_.RequestCount() - before, c.requests);
    std::vector<std::string> asked;
    for (const auto& r : server_.Requests()) asked.push_back(r.path);
    EXPECT_EQ(asked.back(), c.paths.back());
  }
}

}  // namespace
