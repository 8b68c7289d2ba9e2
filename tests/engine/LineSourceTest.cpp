/*
 * Checks the path of text lines from bytes to a receiver. LineAssembler cuts bytes into capped,
 * valid UTF-8 lines; LineSource reads a file or pipe and hands the lines over on the main thread
 * while frames run; SystemLog puts a word filter in front and also accepts lines fired by name or
 * by an input script. Reading is not tied to the frames, so the tests step them until a condition
 * holds before they compare results.
 */
#include "engine/LineSource.h"
#include "engine/SystemLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/InputScript.h"
#include "support/FrameWaits.h"
#include "support/TestRuntime.h"

namespace {

using Engine::LineAssembler;
using Engine::LineSource;

// Keeps the lines and, at the same index, a 1 for a call made off the main thread or a 0 for one
// made on it. The callback captures this object by pointer, so it must outlive the source that
// uses it.
struct Received {
  std::vector<std::string> lines;
  std::vector<int> offMainThread;
  LineSource::Receiver Receiver() {
    // The thread that calls Receiver() is taken as the main one, so call it from the test's own
    // thread.
    const std::thread::id main = std::this_thread::get_id();
    return [this, main](const std::string& line) {
      lines.push_back(line);
      offMainThread.push_back(std::this_thread::get_id() != main);
    };
  }
};

TEST(LineAssemblerTest, CleansSplitsAndCutsLines) {
  struct Case {
    std::string input;
    size_t cap;
    std::vector<std::string> want;
  };
  // The cap counts bytes. Eight digits and a four-byte character make 12, above the cap of 10, so
  // the whole character goes. Text beyond the cap is dropped up to the newline, and "next" still
  // arrives as its own line.
  const std::vector<Case> cases = {
      {"a\nb\r\nc", 16, {"a", "b", "c"}},
      {"\n\n", 16, {"", ""}},
      {"bad \xFF byte\n", 16, {"bad \xEF\xBF\xBD byte"}},
      {"cut \xE2\x82\n", 16, {"cut \xEF\xBF\xBD"}},                  // a truncated sequence is one replacement
      {"\xED\xA0\x80\n", 16, {"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}},  // a surrogate: each byte
      {"\xC0\xAF\n", 16, {"\xEF\xBF\xBD\xEF\xBF\xBD"}},                // overlong form
      {"0123456789abcdefXYZ\nnext\n", 10, {"0123456789", "next"}},
      {"12345678\xF0\x9F\x90\xBE\n", 10, {"12345678"}},              // never half a character
      {"emoji \xF0\x9F\x90\xBE ok", 16, {"emoji \xF0\x9F\x90\xBE ok"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::vector<std::string> got;
    LineAssembler a(c.cap);
    // Fed one byte at a time: pieces must not change the lines.
    for (char ch : c.input) a.Feed(std::string_view(&ch, 1), [&](std::string l) { got.push_back(std::move(l)); });
    // Delivers a last line that has no newline, such as "c" in the first case. Input that ends in
    // a newline gains no extra empty line.
    a.Finish([&](std::string l) { got.push_back(std::move(l)); });
    EXPECT_EQ(got, c.want);
  }
}

TEST(LineSourceTest, LinesOfAFileReachTheReceiverOnTheMainThreadInOrder) {
  TestRuntime t;
  const auto path = t.dataRoot() / "log.txt";
  // One file covers a CRLF ending, an invalid byte, a line far above the cap and an unterminated
  // last line. Its four lines also exceed the queue capacity of 2.
  std::ofstream(path, std::ios::binary) << "I/first\r\nW/second \xFF\n" << std::string(10000, 'x') << "\nlast";
  Received got;
  LineSource source(path, got.Receiver(), LineSource::Options{.maxLineBytes = 100, .queueCapacity = 2});
  ASSERT_TRUE(RunFramesUntil(t, [&] { return source.Finished(); }));
  t.Frames(1);
  EXPECT_EQ(got.lines, (std::vector<std::string>{"I/first", "W/second \xEF\xBF\xBD", std::string(100, 'x'), "last"}));
  EXPECT_EQ(got.offMainThread, (std::vector<int>{0, 0, 0, 0}));
}

TEST(LineSourceTest, APipeFasterThanTheFramesLosesNothingThroughASmallQueue) {
  TestRuntime t;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  Received got;
  // The source takes a path, so the pipe's read end is named through /proc/self/fd, which exists
  // on Linux.
  auto source = std::make_unique<LineSource>("/proc/self/fd/" + std::to_string(fds[0]), got.Receiver(),
                                             LineSource::Options{.maxLineBytes = 64, .queueCapacity = 3});
  // Closing the write end at the end of the loop gives the reader its end of file; without it
  // Finished() would not turn true. The descriptor is captured by value.
  std::thread writer([w = fds[1]] {
    for (int i = 0; i < 500; ++i) {
      const std::string line = "line " + std::to_string(i) + "\n";
      if (::write(w, line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
    }
    ::close(w);
  });
  ASSERT_TRUE(RunFramesUntil(t, [&] { return source->Finished(); }));
  writer.join();
  t.Frames(1);
  ::close(fds[0]);
  // A fatal check, because the loop below indexes 500 entries.
  ASSERT_EQ(got.lines.size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(got.lines[static_cast<size_t>(i)], "line " + std::to_string(i));
}

TEST(LineSourceTest, AnUnreadableSourceLogsAndAWaitingReaderStopsWithItsSource) {
  TestRuntime t;
  Received got;
  {
    LineSource missing(t.dataRoot() / "no-such-log", got.Receiver());
    // No frame has run yet: a path that cannot be opened counts as finished right after
    // construction.
    EXPECT_TRUE(missing.Finished());
  }
  EXPECT_TRUE(t.log().Contains("LineSource: cannot read")) << t.log().Dump();

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    // Both pipe ends stay open and nothing is written, so the reader meets neither data nor end of
    // file.
    LineSource idle("/proc/self/fd/" + std::to_string(fds[0]), got.Receiver());
    t.Frames(2);
    EXPECT_FALSE(idle.Finished());
  }  // the reader waits on an open pipe with no data: destruction must still end it
  t.Frames(1);
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_TRUE(got.lines.empty());
}

// The system log read from a pipe named by the build setting, filtered by the argument words,
// and lines fired by the input script; nothing reaches the engine's log but the event name.
TEST(SystemLogTest, LinesOfTheSourceAndOfTheScriptReachTheReceiverThroughTheFilter) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  Engine::RuntimeOptions options;
  options.settings["systemLog.source"] = "/proc/self/fd/" + std::to_string(fds[0]);
  TestRuntime t(1.0 / 60.0, options);
  Engine::SystemLog log;
  std::vector<std::string> got;
  // The outer and doubled spaces must not yield an empty word, which could let the wifi line
  // through. A line needs to match only one of the two words.
  log.Start([&](const std::string& line) { got.push_back(line); }, " Game  chat ");
  const std::string text = "I/Game: started\nD/wifi: scan\nW/chat: secret words\n";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ASSERT_TRUE(RunFramesUntil(t, [&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{"I/Game: started", "W/chat: secret words"}));

  // Both script lines go through the same filter: the Game line is the third to arrive and E/other
  // is dropped.
  Engine::InputScript::Parse("0 layer SystemLog line E/Game: from the script\n0 layer SystemLog line E/other\n").Start();
  t.Frames(1);
  EXPECT_EQ(got.back(), "E/Game: from the script");
  EXPECT_EQ(got.size(), 3u);
  EXPECT_FALSE(t.log().Contains("secret")) << t.log().Dump();

  log.Stop();
  EXPECT_FALSE(log.running());
  const std::string late = "I/Game: after stop\n";
  ASSERT_EQ(::write(fds[1], late.data(), late.size()), static_cast<ssize_t>(late.size()));
  // Fire still answers true after Stop, but neither this line nor the one written to the pipe may
  // reach the receiver, so the count stays 3.
  EXPECT_TRUE(log.Fire("line", std::vector<std::string>{"I/Game:", "fired"}));
  t.Frames(2);
  EXPECT_EQ(got.size(), 3u);
  // The fired events are not recorded among the calls.
  EXPECT_EQ(log.calls(), (std::vector<std::string>{"Start", "Stop"}));
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(SystemLogTest, WithoutASourceOnlyFiredLinesArriveAndAllPassAnEmptyFilter) {
  TestRuntime t;
  Engine::SystemLog log;
  std::vector<std::string> got;
  EXPECT_TRUE(log.Fire("line", std::vector<std::string>{"before"}));  // not started: dropped
  log.Start([&](const std::string& line) { got.push_back(line); }, "");
  // The words of an event are joined with one space, and an event without words gives an empty
  // line.
  EXPECT_TRUE(log.Fire("line", std::vector<std::string>{"any", "text"}));
  EXPECT_TRUE(log.Fire("line"));
  t.Frames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"any text", ""}));
  EXPECT_FALSE(t.log().Contains("LineSource"));
}

}  // namespace
