// The fault server itself, seen through a raw socket client so that every byte it sends (or
// withholds) is visible.
#include "support/FaultHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using Reply = FaultHttpServer::Reply;
using Fault = FaultHttpServer::Fault;

// What one connection gave: the raw stream, how it ended and how long it took.
struct Received {
  std::string bytes;
  bool closed = false;  // the server closed the connection (else the read limit ran out)
  std::chrono::milliseconds elapsed{0};

  // Without a blank line find gives npos, and substr then returns the whole stream as the head.
  std::string Head() const { return bytes.substr(0, bytes.find("\r\n\r\n")); }
  std::string Body() const {
    const auto at = bytes.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : bytes.substr(at + 4);
  }
};

// Sends `request` and reads until the server closes or `limit` passes.
Received Exchange(uint16_t port, const std::string& request, std::chrono::milliseconds limit = 3s) {
  Received r;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The socket address takes the port in network byte order.
  addr.sin_port = htons(port);
  const auto start = SteadyClock::now();
  // If connecting or sending fails, the reading is skipped and the result has no bytes and is not
  // marked closed.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buf[4096];
    while (SteadyClock::now() - start < limit) {
      pollfd p{fd, POLLIN, 0};
      // Waits 10 ms at most, so a silent server cannot hold the loop much past the limit.
      if (::poll(&p, 1, 10) <= 0) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      // Zero is an orderly close and a negative result an error such as a reset; both count as
      // closed by the server.
      if (n <= 0) {
        r.closed = true;
        break;
      }
      r.bytes.append(buf, static_cast<size_t>(n));
    }
  }
  r.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start);
  ::close(fd);
  return r;
}

Received Get(const FaultHttpServer& s, const std::string& path = "/", std::chrono::milliseconds limit = 3s) {
  return Exchange(s.port(), "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", limit);
}

TEST(FaultHttpServerTest, EachFaultSendsWhatItSays) {
  struct Case {
    const char* name;
    Reply reply;
    std::string head;  // expected in the head (empty: no head expected)
    std::string body;  // exact body bytes (or the whole stream when there is no head)
  };
  // The faults cut or falsify different parts. Wrong length declares 100 bytes but sends 10; close
  // early declares the true 10 but sends only the first 4, "0123"; garbage sends its body with no
  // head, and drop sends nothing at all.
  const Case cases[] = {
      {"ok", Reply::Ok("hello"), "HTTP/1.1 200 OK\r\nContent-Length: 5", "hello"},
      {"status", Reply::Status(503, "busy"), "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4", "busy"},
      {"wrong length", Reply{.body = "0123456789", .fault = Fault::WrongLength, .declaredLength = 100},
       "Content-Length: 100", "0123456789"},
      {"close early", Reply{.body = "0123456789", .fault = Fault::CloseEarly, .faultAfter = 4}, "Content-Length: 10", "0123"},
      {"garbage", Reply{.body = "\x01\x02 not http \xff", .fault = Fault::Garbage}, "", "\x01\x02 not http \xff"},
      {"drop", Reply{.body = "unsent", .fault = Fault::Drop}, "", ""},
      {"header", Reply{.body = "x", .headers = {{"ETag", "\"v1\""}}}, "ETag: \"v1\"", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FaultHttpServer s;
    s.SetDefault(c.reply);
    const Received r = Get(s);
    EXPECT_TRUE(r.closed);
    // Garbage and drop have no head to split off, so the raw stream is compared.
    if (c.head.empty()) {
      EXPECT_EQ(r.bytes, c.body);
    } else {
      EXPECT_NE(r.Head().find(c.head), std::string::npos) << r.Head();
      EXPECT_EQ(r.Body(), c.body);
    }
  }
}

TEST(FaultHttpServerTest, StallKeepsTheConnectionOpenUntilTheClientGivesUp) {
  FaultHttpServer s;
  s.SetDefault(Reply{.body = "0123456789", .fault = Fault::Stall, .faultAfter = 3});
  // The client's 300 ms limit is what ends this exchange: the loop leaves only once the time is up
  // or the server closes, so an open connection and at least 300 ms prove the stall.
  const Received r = Get(s, "/", 300ms);
  EXPECT_FALSE(r.closed);
  EXPECT_GE(r.elapsed, 300ms);
  // The head and the first three body bytes arrive before the stall begins.
  EXPECT_EQ(r.Body(), "012");
  // The server still answers others meanwhile and after.
  s.SetDefault(Reply::Ok("next"));
  EXPECT_EQ(Get(s).Body(), "next");
}

TEST(FaultHttpServerTest, SlowRepliesTakeTheirTime) {
  FaultHttpServer s;
  // Scripted replies are used up in order, one a request: the first Get meets the delay, the
  // second the chunks.
  s.Script(Reply{.body = "abc", .delay = 150ms});
  s.Script(Reply{.body = "abcdef", .chunkSize = 2, .chunkDelay = 60ms});
  const Received delayed = Get(s);
  EXPECT_GE(delayed.elapsed, 150ms);
  EXPECT_EQ(delayed.Body(), "abc");
  const Received chunked = Get(s);
  EXPECT_GE(chunked.elapsed, 120ms);  // two pauses between three chunks
  EXPECT_EQ(chunked.Body(), "abcdef");
}

TEST(FaultHttpServerTest, ScriptThenRoutesThenDefaultAndRequestsAreRecorded) {
  FaultHttpServer s;
  s.Script(Reply::Ok("first"));
  s.Script(Reply::Status(500));
  s.Route("/a", Reply::Ok("route a"));
  // A scripted reply goes first even though "/a" has a route; the route answers only when both
  // scripted replies are used up.
  EXPECT_EQ(Get(s, "/a").Body(), "first");
  EXPECT_NE(Get(s, "/a").Head().find(" 500 "), std::string::npos);
  // The query plays no part in matching the route, yet it is kept in the recorded path checked
  // below.
  EXPECT_EQ(Get(s, "/a?x=1").Body(), "route a");
  // No route and no default set: the server answers 404.
  EXPECT_NE(Get(s, "/b").Head().find(" 404 "), std::string::npos);

  const Received posted = Exchange(
      s.port(), "POST /p?q=2 HTTP/1.1\r\nHost: h\r\nRange: bytes=5-\r\nContent-Length: 4\r\n\r\nbody");
  EXPECT_TRUE(posted.closed);
  // Four Gets and this POST make five; waiting first makes sure that the server has recorded them
  // all.
  ASSERT_TRUE(s.WaitForRequests(5));
  const auto requests = s.Requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[2].path, "/a?x=1");
  EXPECT_EQ(requests[4].method, "POST");
  EXPECT_EQ(requests[4].path, "/p?q=2");
  // Sent as "Range" and looked up as "range": header names match in any case.
  EXPECT_EQ(requests[4].Header("range"), "bytes=5-");
  EXPECT_EQ(requests[4].body, "body");
}

TEST(FaultHttpServerTest, LifetimeEndsStallsAndStopsTheServer) {
  // The argument is the server's lifetime, after which it stops by itself.
  FaultHttpServer s(250ms);
  s.SetDefault(Reply{.body = "0123456789", .fault = Fault::Stall, .faultAfter = 1});
  const Received r = Get(s, "/", 3s);
  EXPECT_TRUE(r.closed);
  // The client would wait 3 s, so an end before 2 s must come from the server's lifetime.
  EXPECT_LT(r.elapsed, 2s);
  EXPECT_EQ(r.Body(), "0");
  // The server may report its stop slightly after the connection closes, so this polls for about a
  // second at least.
  for (int i = 0; i < 100 && !s.Stopped(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(s.Stopped());
  const Received late = Get(s, "/", 200ms);
  EXPECT_TRUE(late.bytes.empty());
}

TEST(FaultHttpServerTest, StopEndsAStalledReplyAtOnce) {
  FaultHttpServer s;
  s.SetDefault(Reply{.body = "0123456789", .fault = Fault::Stall, .faultAfter = 2});
  // Get blocks while the reply stalls, so it runs on its own thread and leaves this one free to
  // call Stop.
  std::thread client([&] {
    const Received r = Get(s, "/", 5s);
    EXPECT_TRUE(r.closed);
    EXPECT_LT(r.elapsed, 3s);
  });
  // Stop must come after the request has arrived, or there would be no stalled reply to end.
  ASSERT_TRUE(s.WaitForRequests(1));
  const auto start = SteadyClock::now();
  s.Stop();
  EXPECT_LT(SteadyClock::now() - start, 1s);
  // The thread uses the server by reference, so it has to finish before the server goes out of
  // scope.
  client.join();
}

}  // namespace
