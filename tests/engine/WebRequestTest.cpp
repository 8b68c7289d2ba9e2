/*
 * Drives WebRequest against HTTP and raw TCP servers running inside the test process, and checks
 * the state, body, error text and callback counts a request ends with. A test registers its
 * routes, starts the server, creates and sends a request, then runs frames until the request
 * reports done; without frames a sent request stays queued. Server handlers work alongside the
 * test body, so what both sides touch is held in atomics or under a mutex. The connection limit
 * and the extra trusted CA are static settings of WebRequest, so they outlast the test that sets
 * them and are put back after it.
 */
#include "engine/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "support/LoopbackHttpServer.h"
#include "support/ScriptedGameServer.h"
#include "support/Gzip.h"
#include "support/TestRuntime.h"

namespace {

using Engine::WebRequest;
using State = WebRequest::State;

class WebRequestTest : public ::testing::Test {
 protected:
  // Both settings are static. Left in place, a limit of 2 or a test CA would change the outcome of
  // whichever test runs next in the process.
  void TearDown() override {
    WebRequest::SetMaxConnectionsPerServer(0);
    WebRequest::SetExtraTrustedCa({});
  }
  // Runs frames until the request is done (bounded).
  bool Finish(const std::shared_ptr<WebRequest>& r, int maxFrames = 20000) {
    // Frames advance a simulated clock while the sockets need real time, so every eighth frame
    // sleeps 200 microseconds. With the default bound that is 20000 / 8 = 2500 sleeps, about half
    // a second at the least before giving up. A request that is already done costs no frame.
    for (int i = 0; i < maxFrames && !r->isDone(); ++i) {
      rt_.Frames(1);
      if (i % 8 == 7) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Asks the request again instead of testing the loop counter, so one that finishes in the very
    // last frame still counts as done.
    return r->isDone();
  }
  TestRuntime rt_;
};

TEST_F(WebRequestTest, DownloadsTextWithHeadersStatusAndProgress) {
  TestSupport::LoopbackHttpServer server;
  const std::string big(200000, 'x');
  server.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Test", "yes");
    res.set_content(big, "text/plain");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such page", "text/plain");
  });
  server.Start();

  auto ok = WebRequest::Get(server.Url("/hello"));
  int finishedCalls = 0;
  // The checks below ask that the reported byte counts never fall and that the last equals the
  // full 200000, not how many reports arrive, since that depends on how the body is split up on
  // its way.
  std::vector<int64_t> progress;
  ok->OnProgress([&](WebRequest&, int64_t now, int64_t) { progress.push_back(now); });
  ok->OnFinished([&](WebRequest&) { ++finishedCalls; });
  ok->Send();
  // Send only queues: no frame has run yet, so no other state is possible here.
  EXPECT_EQ(ok->state(), State::Queued);
  ASSERT_TRUE(Finish(ok));
  EXPECT_EQ(ok->state(), State::Finished);
  EXPECT_EQ(ok->statusCode(), 200);
  EXPECT_EQ(ok->statusMessage(), "OK");
  EXPECT_EQ(ok->body(), big);
  // The server set "X-Test"; the lower-case lookup shows that header names match without regard to
  // case.
  EXPECT_EQ(ok->GetResponseHeader("x-test"), "yes");
  EXPECT_EQ(finishedCalls, 1);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), static_cast<int64_t>(big.size()));
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  auto missing = WebRequest::Get(server.Url("/missing"));
  missing->Send();
  ASSERT_TRUE(Finish(missing));
  // A 404 is a completed exchange, so the state is Finished and the body is kept. Callers need
  // isSuccessStatus() to tell it from a 200; the state alone does not.
  EXPECT_EQ(missing->state(), State::Finished);
  EXPECT_EQ(missing->statusCode(), 404);
  EXPECT_EQ(missing->statusMessage(), "Not Found");
  EXPECT_FALSE(missing->isSuccessStatus());
  EXPECT_EQ(missing->body(), "no such page");
  // Both requests are still held by shared pointers here, so the count covers requests in
  // progress, not living objects.
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, SendsAcceptEncodingAndDecodesGzip) {
  TestSupport::LoopbackHttpServer server;
  std::string seen;
  std::mutex m;
  const std::string text(50000, 'z');
  server.Get("/data", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(m);
    seen = req.get_header_value("Accept-Encoding");
    // The route compresses only when the request offers gzip, so the first pass tests decoding and
    // the second the plain path. Both must give the same text.
    if (seen.find("gzip") != std::string::npos) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(Gzip(text), "application/octet-stream");
    } else {
      res.set_content(text, "application/octet-stream");
    }
  });
  server.Start();
  for (const std::string encoding : {"gzip, identity", "identity"}) {
    auto r = WebRequest::Get(server.Url("/data"));
    r->SetRequestHeader("Accept-Encoding", encoding);
    r->Send();
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->statusCode(), 200);
    EXPECT_EQ(r->body(), text);
    // Guards the read of what the handler wrote. The lock ends with the loop body, before the next
    // request is sent; held any longer, it would block the handler.
    std::lock_guard lock(m);
    EXPECT_EQ(seen, encoding);
  }
}

TEST_F(WebRequestTest, StreamsFragmentsAndFailsWhenTheHandlerRefuses) {
  TestSupport::LoopbackHttpServer server;
  const std::string body(300000, 'b');
  server.Get("/file", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/octet-stream"); });
  server.Start();

  auto r = WebRequest::Get(server.Url("/file"));
  // In Stream mode the bytes go to OnData and body() stays empty, so the handler has to gather
  // them itself.
  r->SetBodyMode(WebRequest::BodyMode::Stream);
  std::string got;
  r->OnData([&](WebRequest&, const char* d, size_t n, std::string&) {
    got.append(d, n);
    return true;
  });
  r->Send();
  ASSERT_TRUE(Finish(r));
  EXPECT_EQ(got, body);
  EXPECT_TRUE(r->body().empty());

  auto refused = WebRequest::Get(server.Url("/file"));
  refused->SetBodyMode(WebRequest::BodyMode::Stream);
  // Returning false fails the request, and the text put into the error argument becomes the
  // request's error().
  refused->OnData([](WebRequest&, const char*, size_t, std::string& error) {
    error = "disk full";
    return false;
  });
  refused->Send();
  ASSERT_TRUE(Finish(refused));
  EXPECT_EQ(refused->state(), State::Error);
  EXPECT_EQ(refused->error(), "disk full");
}

TEST_F(WebRequestTest, HandlersCalledInsideTheTransferMayThrowOrAbortIt) {
  TestSupport::LoopbackHttpServer server;
  const std::string body(300000, 'b');
  server.Get("/file", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/octet-stream"); });
  server.Start();
  struct Case {
    const char* name;
    bool stream;
    bool aborts;  // else throws
    State end;
  };
  // Two kinds of handler, progress and data, each tried with two ways of breaking off. A throw
  // must end in Error, an Abort from inside the callback in Aborted.
  const Case cases[] = {
      {"progress throws", false, false, State::Error},
      {"data throws", true, false, State::Error},
      {"progress aborts", false, true, State::Aborted},
      {"data aborts", true, true, State::Aborted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is shared by the four cases; clearing it makes the count at the end belong to this
    // case alone.
    rt_.log().Clear();
    auto r = WebRequest::Get(server.Url("/file"));
    int calls = 0;
    bool finished = false;
    const std::string captured(100, 'c');  // the handler's own state, used after it aborts
    // The string is captured by value, and the handlers below copy this lambda, so it lives inside
    // the callback registered on the request. If Abort destroyed the callback while it was
    // running, the size check after it would read freed memory.
    auto act = [&, captured](WebRequest& req) {
      ++calls;
      if (c.aborts) {
        req.Abort();
        EXPECT_EQ(captured.size(), 100u);
      } else {
        throw std::runtime_error("handler failed");
      }
    };
    if (c.stream) {
      r->SetBodyMode(WebRequest::BodyMode::Stream);
      r->OnData([act](WebRequest& req, const char*, size_t, std::string&) {
        act(req);
        return true;
      });
    } else {
      r->OnProgress([act](WebRequest& req, int64_t now, int64_t) {
        // A report with zero bytes is passed over, so the handler acts once body data has really
        // arrived.
        if (now > 0) act(req);
      });
    }
    r->OnFinished([&](WebRequest&) { finished = true; });
    r->Send();
    // Finish is not used here because each frame has to be checked: an exception thrown by a
    // handler must be caught by the request and not escape through the frame loop.
    for (int i = 0; i < 2000 && !r->isDone(); ++i) {
      ASSERT_NO_THROW(rt_.Frames(1));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Two more frames after the end give a repeated handler call or a late OnFinished the chance
    // to show up in the counts below.
    rt_.Frames(2);
    EXPECT_EQ(r->state(), c.end);
    EXPECT_EQ(calls, 1);
    // OnFinished still runs after a handler has thrown, but not after an abort.
    EXPECT_EQ(finished, !c.aborts);
    EXPECT_EQ(rt_.log().Count("handler failed", Engine::LogLevel::Exception), c.aborts ? 0u : 1u);
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
  }
}

TEST_F(WebRequestTest, FailuresEndInTheirStates) {
  TestSupport::LoopbackHttpServer server;
  server.Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
    server.WaitForRelease();
    res.set_content("late", "text/plain");
  });
  server.Start();

  auto stalled = WebRequest::Get(server.Url("/stall"));
  stalled->SetStallTimeout(0.5);  // on the simulated clock: 30 frames
  stalled->Send();
  ASSERT_TRUE(Finish(stalled));
  EXPECT_EQ(stalled->state(), State::TimedOut);
  EXPECT_NE(stalled->timing().find("Connect:"), std::string::npos);
  server.Release();

  // A closed port: the connection is refused.
  int closedPort;
  {
    // The probe takes a port and gives it up at the end of this scope, leaving a port number on
    // which nothing listens.
    TestSupport::ClosingTcpServer probe;
    closedPort = probe.port();
  }
  auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  refused->Send();
  ASSERT_TRUE(Finish(refused));
  EXPECT_EQ(refused->state(), State::Error);
  EXPECT_FALSE(refused->error().empty());

  // A local file, a text that is no URL and an unsupported scheme all pass through Send and end in
  // Error without a response; the caller gets no exception.
  for (const char* bad : {"file:///etc/passwd", "not a url", "gopher://127.0.0.1/"}) {
    auto r = WebRequest::Get(bad);
    r->Send();
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->state(), State::Error) << bad;
    EXPECT_FALSE(r->hasResponse());
  }
}

TEST_F(WebRequestTest, RetriesABrokenConnectionItself) {
  TestSupport::ClosingTcpServer server;
  auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(server.port()) + "/");
  r->Send();
  ASSERT_TRUE(Finish(r));
  EXPECT_EQ(r->state(), State::Error);
  // Three retries on top of the first attempt make the four connections the server counts.
  EXPECT_EQ(r->retriesMade(), 3);
  EXPECT_EQ(server.accepted(), 4);
}

TEST_F(WebRequestTest, NeverAcceptsAnUnverifiedCertificate) {
  TestSupport::LoopbackHttpServer server(/*tls=*/true);
  server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  server.Start();
  // No extra CA is set in this test, so the server's certificate cannot be verified. The failure
  // comes in the TLS handshake, before any HTTP request is sent, hence no hits on the server.
  auto r = WebRequest::Get(server.Url("/"));
  r->Send();
  ASSERT_TRUE(Finish(r));
  EXPECT_EQ(r->state(), State::Error);
  EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
  EXPECT_TRUE(r->body().empty());
  EXPECT_EQ(server.hits.load(), 0);
}

// A 307 or 308 re-sends the body: from https it may only go to https. A log-in body sent to the
// secure server never reaches the plain one.
TEST_F(WebRequestTest, NeverFollowsARedirectThatLeavesHttps) {
  TestCertificates certs("localhost");
  ASSERT_TRUE(certs.ok());
  TestSupport::LoopbackHttpServer plain;
  std::atomic<int> plainHits{0};
  plain.Post("/login", [&](const httplib::Request&, httplib::Response& res) {
    ++plainHits;
    res.set_content("got it", "text/plain");
  });
  plain.Start();
  TestSupport::LoopbackHttpServer secure(certs.server().certificate, certs.server().key);
  // The port is known only after Start, so the /moved handler captures this string by reference
  // and reads it when a request arrives, by which time it is filled in.
  std::string secureBase;
  secure.Post("/down", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 307;
    res.set_header("Location", plain.Url("/login"));
  });
  secure.Post("/moved", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 308;
    res.set_header("Location", secureBase + "/here");
  });
  secure.Post("/here", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "text/plain"); });
  secure.Start();
  // Uses the host name the certificates were made for; another name for the same machine would
  // fail the host check.
  secureBase = "https://localhost:" + std::to_string(secure.port());
  WebRequest::SetExtraTrustedCa(certs.caFile());
  // For /down the request ends in Error but keeps the 307 it received. For /moved the body comes
  // back from the echo route, which shows that the 308 re-sent it.
  struct Case {
    const char* path;
    State state;
    int status;
    const char* body;
  } cases[] = {{"/down", State::Error, 307, ""}, {"/moved", State::Finished, 200, "password=s3cret"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = WebRequest::Post(secureBase + c.path, "password=s3cret", "application/x-www-form-urlencoded");
    r->Send();
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->state(), c.state) << r->error();
    EXPECT_EQ(r->statusCode(), c.status);
    EXPECT_EQ(r->body(), c.body);
    if (c.state == State::Error) {
      EXPECT_NE(r->error().find("refused a redirect that leaves https"), std::string::npos) << r->error();
    }
  }
  EXPECT_EQ(plainHits.load(), 0);
}

TEST_F(WebRequestTest, KeepsToTheConnectionLimitPerServer) {
  TestSupport::LoopbackHttpServer server;
  std::atomic<int> inFlight{0}, peak{0};
  server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    const int now = ++inFlight;
    int p = peak.load();
    // Raises the peak without a lock. If another handler changed it first, the exchange fails and
    // loads the new value into p, and the loop compares again: with now = 2 and a peak just raised
    // to 2, it stops.
    while (now > p && !peak.compare_exchange_weak(p, now)) {}
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    --inFlight;
    res.set_content("ok", "text/plain");
  });
  server.Start();
  WebRequest::SetMaxConnectionsPerServer(2);
  std::vector<std::shared_ptr<WebRequest>> all;
  for (int i = 0; i < 6; ++i) {
    all.push_back(WebRequest::Get(server.Url("/slow")));
    all.back()->Send();
  }
  // Frames advance all the requests together, so waiting for the first also moves the others
  // along.
  for (auto& r : all) ASSERT_TRUE(Finish(r));
  for (auto& r : all) EXPECT_EQ(r->statusCode(), 200);
  // An upper bound only: how many handlers really overlap depends on thread timing.
  EXPECT_LE(peak.load(), 2);
}

TEST_F(WebRequestTest, AbortAndRuntimeEndReleaseRequests) {
  TestSupport::LoopbackHttpServer server;
  server.Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
    server.WaitForRelease();
    res.set_content("late", "text/plain");
  });
  server.Start();
  bool called = false;
  auto aborted = WebRequest::Get(server.Url("/stall?token=s3cr3t"));
  aborted->OnFinished([&](WebRequest&) { called = true; });
  aborted->Send();
  // A few frames let the request get under way, so the abort meets a transfer in progress and not
  // one still queued.
  rt_.Frames(3);
  aborted->Abort();
  rt_.Frames(3);
  EXPECT_EQ(aborted->state(), State::Aborted);
  EXPECT_FALSE(called);
  aborted->Send();  // refused, logged without the query string
  EXPECT_EQ(rt_.log().Count("WebRequest: " + server.Url("/stall") + " was sent already"), 1u);
  EXPECT_FALSE(rt_.log().Contains("s3cr3t"));

  auto orphan = WebRequest::Get(server.Url("/stall"));
  orphan->OnFinished([&](WebRequest&) { called = true; });
  orphan->Send();
  rt_.Frames(3);
  rt_.Restart();  // the runtime goes away with the request in flight
  // The test's own pointer keeps the object alive across the restart, so its final state can still
  // be read.
  EXPECT_EQ(orphan->state(), State::Aborted);
  EXPECT_FALSE(called);
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);
  server.Release();
}

}  // namespace
