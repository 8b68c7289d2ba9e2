/*
 * Checks that a socket can be closed or released while its host name is still being looked up. A
 * resolver that sleeps stands in for a slow name server, and both ways of ending are timed.
 */
#include "engine/TcpSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/TestRuntime.h"

namespace {

using Clock = std::chrono::steady_clock;

// A look-up that takes 2 s: closing or dropping the socket meanwhile returns at once, and no
// handler runs for the forgotten answer.
TEST(TcpSocketTest, ClosingDuringASlowLookUpDoesNotWaitForIt) {
  TestRuntime rt;
  // Captures nothing, so a look-up still asleep when the test ends touches none of its locals.
  Engine::TcpSocket::SetResolver([](const std::string&, std::string&) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return std::vector<std::string>{"127.0.0.1"};
  });
  int handlerCalls = 0;
  for (const bool drop : {false, true}) {
    SCOPED_TRACE(drop ? "dropped" : "closed");
    std::shared_ptr<Engine::TcpSocket> socket = Engine::TcpSocket::Create();
    socket->OnConnected([&](bool, const std::string&) { ++handlerCalls; });
    socket->Connect("slow.test", 9);
    rt.Frames(1);
    ASSERT_EQ(socket->state(), Engine::TcpSocket::State::Resolving);
    const Clock::time_point start = Clock::now();
    if (drop) {
      socket.reset();
    } else {
      socket->Close();
      EXPECT_EQ(socket->state(), Engine::TcpSocket::State::Closed);
    }
    // Far below the resolver's 2 s, so an ending that waited for the look-up would fail.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
  }
  rt.Frames(3);
  EXPECT_EQ(handlerCalls, 0);
  // The resolver is set for the class and not for one socket, so this one is taken out again.
  Engine::TcpSocket::SetResolver(nullptr);
}

}  // namespace
