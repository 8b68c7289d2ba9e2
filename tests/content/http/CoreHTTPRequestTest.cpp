/*
 * Drives CoreHTTPRequest downloads against a loopback HTTP server and checks the outcome, the
 * retry count, the error text, the log lines and the files left on disk. The fixture sets up
 * routes that fail, stall or stop halfway through a body; a test then starts a download routine
 * and steps simulated frames until it ends. Server handlers and the test meet in the failure
 * counter, the hit counter and the release gate. A route held at that gate goes on once Release is
 * called, by the test itself or by TearDown.
 */
#include "content/http/CoreHTTPRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/RoutineScheduler.h"
#include "engine/WebRequest.h"
#include "support/LoopbackHttpServer.h"
#include "support/RoutineHost.h"
#include "support/Gzip.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;
using Log = CoreHTTPRequest::ErrorMessageLogType;

namespace {

// Reads in binary mode so the bytes compare exactly. A file that cannot be opened gives an empty
// string, so a check that a file is absent needs fs::exists instead.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Holds the server, the simulated runtime and a temporary folder for one test. Routes are
// registered in SetUp before the server starts, and their handlers capture the fixture, so they
// read its members at request time.
class CoreHTTPRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // /fail/N answers 500 to its first N requests, then 200.
    server_.Get(R"(/fail/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      // The counter goes up on each request to this route, whatever N is. With /fail/3 the
      // requests see 0, 1 and 2 and fail, and the fourth sees 3 and gets the 200. A test that uses
      // the route twice must set the counter back to 0 in between.
      if (failures_++ < std::stoi(req.matches[1])) {
        res.status = 500;
        res.set_content("server trouble", "text/plain");
      } else {
        res.set_content("finally", "text/plain");
      }
    });
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello text", "text/plain"); });
    server_.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      // The tail sits behind 5000 filler bytes, so finding it in an error text would mean that the
      // page was copied nearly whole.
      res.set_content(std::string(5000, 'E') + "secret-tail", "text/html");
    });
    server_.Get("/notmodified", [](const httplib::Request&, httplib::Response& res) { res.status = 304; });
    server_.Get("/binary", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        acceptEncoding_ = req.get_header_value("Accept-Encoding");
      }
      // The answer is compressed only if the client asked for gzip, so one route serves both the
      // compressed and the plain download of the same payload.
      if (acceptEncoding_.find("gzip") != std::string::npos) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(Gzip(payload_), "application/octet-stream");
      } else {
        res.set_content(payload_, "application/octet-stream");
      }
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      server_.WaitForRelease();
      res.set_content("late", "text/plain");
    });
    // /slow sends the first half of its body, then the rest once released.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // The declared length is 131072 bytes, twice kSlowHalf. The provider is first called at
      // offset 0 and sends 65536 'a' bytes, then at offset 65536, where it waits before sending
      // the 'b' half. A client therefore rests at exactly 50 percent until the release.
      res.set_content_provider(2 * kSlowHalf, "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0) server_.WaitForRelease();
                                 const std::string half(kSlowHalf, offset > 0 ? 'b' : 'a');
                                 return sink.write(half.data(), half.size());
                               });
    });
    server_.Start();
    // 1572864 bytes, filled before a test can send its first request. 251 is prime and does not
    // divide 7919, so the pattern (0, 138, 25, ...) repeats only after 251 bytes, and lost or
    // swapped blocks of the usual power-of-two sizes show up in a comparison.
    payload_.resize(3 * 1024 * 1024 / 2);
    for (size_t i = 0; i < payload_.size(); ++i) payload_[i] = static_cast<char>((i * 7919) % 251);
  }
  void TearDown() override {
    // Lets handlers still waiting in /stall or /slow return, since a test may end without having
    // released them.
    server_.Release();
    // These settings are static and not part of the fixture. The time-out test lowers the second
    // value to 0.25, which must not carry over into later tests.
    Engine::WebRequest::SetDefaultTimeouts(20, 60);
    Engine::WebRequest::SetMaxConnectionsPerServer(0);
  }

  // Runs the routine to its end (bounded).
  bool Run(Engine::Routine routine, int maxFrames = 50000) {
    // A new host runs the routine, so Run can wait on one routine while another host drives a
    // second one.
    const Engine::Coroutine c = TestSupport::RoutineHost::Create()->StartCoroutine(std::move(routine));
    for (int i = 0; i < maxFrames && !c.IsFinished(); ++i) {
      rt_.Frames(1);
      // Frames advance simulated time much faster than the server answers in real time. The short
      // sleep after every 16th frame gives the server's side a chance to run before the frame
      // budget is used up.
      if (i % 16 == 15) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // False means that the budget ran out first. Callers assert on it, so a routine that hangs
    // fails its test instead of blocking the run.
    return c.IsFinished();
  }
  size_t Logged(const std::string& text) { return rt_.log().Count(text); }

  static constexpr size_t kSlowHalf = 64 * 1024;
  TestRuntime rt_;
  TestSupport::LoopbackHttpServer server_;
  // Atomic because handlers count it up while serving and tests set it back to 0.
  std::atomic<int> failures_{0};
  std::mutex mutex_;
  std::string acceptEncoding_;
  std::string payload_;
  TempDir dir_;
};

TEST_F(CoreHTTPRequestTest, TextDownloadSucceeds) {
  // A 304 has no body and is not a 200, yet it must count as a success without a retry or an error
  // text.
  for (const char* path : {"/text", "/notmodified"}) {
    auto r = std::make_shared<CoreHTTPRequest>();
    ASSERT_TRUE(Run(r->DownloadText(server_.Url(path))));
    EXPECT_TRUE(r->Succeeded()) << path;
    EXPECT_EQ(r->Retries(), 0);
    EXPECT_EQ(r->ErrorMessage(Log::Error), std::nullopt);
  }
  auto r = std::make_shared<CoreHTTPRequest>();
  ASSERT_TRUE(Run(r->DownloadText(server_.Url("/text"))));
  EXPECT_EQ(r->StatusCode(), 200);
  EXPECT_EQ(r->DataAsText(), "hello text");
}

// The address never leads to a response, so the status stays at -1, but the failure uses up the
// same four attempts as a server error does.
TEST_F(CoreHTTPRequestTest, MalformedAddressFailsAfterItsRetries) {
  auto r = std::make_shared<CoreHTTPRequest>();
  ASSERT_TRUE(Run(r->DownloadText("not a url at all")));
  EXPECT_FALSE(r->Succeeded());
  EXPECT_EQ(r->StatusCode(), -1);
  EXPECT_EQ(r->Retries(), 4);
  EXPECT_EQ(r->DataAsText(), std::nullopt);
  EXPECT_NE(r->ErrorMessage(Log::None)->find("\nError: URL using bad/illegal format"), std::string::npos);
}

TEST_F(CoreHTTPRequestTest, WaitUntilFinishedEndsWithTheAttempt) {
  auto r = std::make_shared<CoreHTTPRequest>();
  auto* host = TestSupport::RoutineHost::Create();
  host->StartCoroutine(r->DownloadText(server_.Url("/text")));
  // The download runs on its own host, and this second routine only waits for it. Reaching the end
  // within the budget shows that the wait notices an attempt it did not start.
  ASSERT_TRUE(Run(r->WaitUntilFinished()));
  EXPECT_TRUE(r->Finished());
}

TEST_F(CoreHTTPRequestTest, NotFoundEndsAtOnceWithoutRetry) {
  auto r = std::make_shared<CoreHTTPRequest>();
  ASSERT_TRUE(Run(r->DownloadText(server_.Url("/missing"))));
  EXPECT_FALSE(r->Succeeded());
  EXPECT_EQ(r->StatusCode(), 404);
  EXPECT_EQ(r->Retries(), 0);
  // A single hit confirms on the server's side what Retries reports: a 404 is final, while a 500
  // is tried again.
  EXPECT_EQ(server_.hits.load(), 1);
  EXPECT_EQ(r->DataAsText(), std::nullopt);
  EXPECT_EQ(Logged("Retrying"), 0u);
  const auto text = r->ErrorMessage(Log::None);
  ASSERT_TRUE(text.has_value());
  // rfind with position 0 matches only at the start, so this is a prefix test. The Error field is
  // empty because the exchange itself worked; the failure shows in the status and its message.
  EXPECT_EQ(text->rfind("Downloading " + server_.Url("/missing") + " Failed\nStatusCode: 404\nRetries: 0\nError: \nMessage: Not Found\nData: EEEE", 0), 0u) << *text;
  EXPECT_NE(text->find("\nTimedOut: False"), std::string::npos);
  // Only a short prefix of the page reaches the text.
  EXPECT_EQ(text->find("secret-tail"), std::string::npos);
  // The page has 5011 bytes, so a text below 600 can hold only a small part of it.
  EXPECT_LT(text->size(), 600u);
}

TEST_F(CoreHTTPRequestTest, RetriesThreeTimesThenGivesUp) {
  auto ok = std::make_shared<CoreHTTPRequest>();
  // Three failures are the most that a download survives: the fourth attempt is the last, and here
  // it gets the 200.
  ASSERT_TRUE(Run(ok->DownloadText(server_.Url("/fail/3"))));
  EXPECT_TRUE(ok->Succeeded());
  EXPECT_EQ(ok->Retries(), 3);
  EXPECT_EQ(ok->DataAsText(), "finally");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Logged("#CoreHTTP# Retrying " + server_.Url("/fail/3") + ", on retry " + std::to_string(i)), 1u);

  // The four requests above left the counter at 4. Without the reset, /fail/4 would test 4 < 4 and
  // answer 200 at once.
  failures_ = 0;
  server_.hits = 0;
  auto failed = std::make_shared<CoreHTTPRequest>();
  ASSERT_TRUE(Run(failed->DownloadText(server_.Url("/fail/4"))));
  EXPECT_FALSE(failed->Succeeded());
  // Retries counts failed attempts, not repeated requests. The fourth failure raises it to 4, but
  // no fifth request follows, so the server also sees 4 hits.
  EXPECT_EQ(failed->Retries(), 4);
  EXPECT_EQ(failed->StatusCode(), 500);
  EXPECT_EQ(server_.hits.load(), 4);
  EXPECT_EQ(Logged("#CoreHTTP# Retried " + server_.Url("/fail/4") + " too many times! Giving up"), 1u);
  // Each failed attempt is reported (log line and analytics event).
  EXPECT_GE(rt_.analytics().events.size(), 4u);
}

TEST_F(CoreHTTPRequestTest, BinaryRetriesStartFromAnEmptyFileAndANotFoundIsNotRetried) {
  struct Case {
    const char* path;
    bool succeeded;
    int retries, hits;
    const char* content;  // of the final file; nullptr: no final file
  } cases[] = {{"/fail/3", true, 3, 4, "finally"}, {"/missing", false, 0, 1, nullptr}};
  for (const auto& c : cases) {
    failures_ = 0;
    server_.hits = 0;
    // Both cases share these paths, so the second one starts with the r.bin that the first left
    // behind. Its check for a missing final file thus also requires a failed download to remove an
    // older result.
    const fs::path temp = dir_.path() / "r.tmp", final = dir_.path() / "r.bin";
    auto r = std::make_shared<CoreHTTPRequest>();
    // After the paths come the progress callback, the gzip switch, the forced size in MiB (-1 for
    // none) and whether errors may be logged.
    ASSERT_TRUE(Run(r->DownloadBinary(server_.Url(c.path), temp.string(), final.string(), nullptr, false, -1, true)));
    EXPECT_EQ(r->Succeeded(), c.succeeded) << c.path;
    EXPECT_EQ(r->Retries(), c.retries) << c.path;
    EXPECT_EQ(server_.hits.load(), c.hits) << c.path;
    EXPECT_FALSE(fs::exists(temp)) << c.path;
    // If a retry appended to the temporary file, three "server trouble" bodies would stand before
    // "finally".
    if (c.content) EXPECT_EQ(ReadFile(final), c.content) << c.path;  // no error page in it
    else EXPECT_FALSE(fs::exists(final)) << c.path;
  }
}

TEST_F(CoreHTTPRequestTest, ProgressAdvancesWhileTheFrameLoopRuns) {
  const fs::path temp = dir_.path() / "s.tmp", final = dir_.path() / "s.bin";
  std::vector<float> seen;
  auto r = std::make_shared<CoreHTTPRequest>();
  const Engine::Coroutine c = TestSupport::RoutineHost::Create()->StartCoroutine(
      r->DownloadBinary(server_.Url("/slow"), temp.string(), final.string(), [&](float p) { seen.push_back(p); }));
  // Stops as soon as half is reported. The sleeps give the server at least two seconds of real
  // time before the loop gives up.
  for (int i = 0; i < 20000 && (seen.empty() || seen.back() < 50.0f); ++i) {
    rt_.Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back(), 50.0f);  // the first half, reported before the download ends
  EXPECT_FALSE(r->Finished());
  // Must come after the checks above, because from here on the second half can arrive and move the
  // progress past 50.
  server_.Release();
  for (int i = 0; i < 20000 && !c.IsFinished(); ++i) {
    rt_.Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ASSERT_TRUE(c.IsFinished());
  EXPECT_TRUE(r->Succeeded());
  EXPECT_EQ(ReadFile(final), std::string(kSlowHalf, 'a') + std::string(kSlowHalf, 'b'));
  // Progress may repeat a value but must not fall back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(CoreHTTPRequestTest, DisposeEndsARunningAttemptAsAborted) {
  const fs::path temp = dir_.path() / "d.tmp", final = dir_.path() / "d.bin";
  auto r = std::make_shared<CoreHTTPRequest>();
  auto* host = TestSupport::RoutineHost::Create();
  const Engine::Coroutine c =
      host->StartCoroutine(r->DownloadBinary(server_.Url("/slow"), temp.string(), final.string()));
  // No callback is passed here, so the loop polls Progress, which is kept up to date without one.
  for (int i = 0; i < 20000 && r->Progress() < 50.0f; ++i) {
    rt_.Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ASSERT_TRUE(fs::exists(temp));  // the first half is on disk
  r->Dispose();
  // No frame runs between Dispose and these checks, so the attempt must be closed and its
  // temporary file deleted within the call itself.
  EXPECT_TRUE(r->Finished());
  EXPECT_FALSE(r->Succeeded());
  EXPECT_EQ(r->StatusCode(), -1);
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_FALSE(fs::exists(final));
  EXPECT_EQ(Logged("#CoreHTTP# " + server_.Url("/slow") + " Aborted! This probably should never happen."), 1u);
  // The routine does not hang on the ended attempt: it counts it and tries again.
  rt_.Frames(1);
  EXPECT_EQ(r->Retries(), 1);
  // Stops the routine before it works through its remaining attempts against /slow, which nobody
  // has released.
  host->StopCoroutine(c);
}

TEST_F(CoreHTTPRequestTest, BinaryDownloadStreamsToTheFinalFile) {
  struct Case {
    bool gzip;
    const char* header;
  } cases[] = {{true, "gzip, identity"}, {false, "identity"}};
  for (const auto& c : cases) {
    const fs::path temp = dir_.path() / "db.tmp", final = dir_.path() / "db.sqlite";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the download that has to replace it.
    std::ofstream(final) << "old";
    std::vector<float> progress;
    auto r = std::make_shared<CoreHTTPRequest>();
    ASSERT_TRUE(Run(r->DownloadBinary(server_.Url("/binary"), temp.string(), final.string(),
                                      [&](float p) { progress.push_back(p); }, c.gzip, -1, true)));
    EXPECT_TRUE(r->Succeeded()) << r->ErrorMessage(Log::None).value_or("");
    {
      std::lock_guard lock(mutex_);
      EXPECT_EQ(acceptEncoding_, c.header);
    }
    // In the gzip case the server sent compressed bytes, so equality here shows that they were
    // unpacked on the way to the file.
    EXPECT_EQ(ReadFile(final), payload_);
    EXPECT_FALSE(fs::exists(temp));
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  }
}

TEST_F(CoreHTTPRequestTest, ProgressAdvancesAgainstTheForcedSize) {
  // 2621440 bytes. The forced size of 5 makes the total 5242880, so a complete and successful
  // download ends at 50 percent instead of 100.
  payload_.assign(5 * 1024 * 1024 / 2, 'p');  // half of 5 MiB
  const fs::path temp = dir_.path() / "a.tmp", final = dir_.path() / "a.bin";
  std::vector<float> seen;
  auto r = std::make_shared<CoreHTTPRequest>();
  ASSERT_TRUE(Run(r->DownloadBinary(server_.Url("/binary"), temp.string(), final.string(),
                                    [&](float p) { seen.push_back(p); }, false, 5, true)));
  ASSERT_TRUE(r->Succeeded());
  EXPECT_FLOAT_EQ(r->Progress(), 50.0f);
  ASSERT_FALSE(seen.empty());
  // An upper bound only, as the last callback may come before the final bytes are counted.
  EXPECT_LE(seen.back(), 50.0f);
}

TEST_F(CoreHTTPRequestTest, ErrorStatusLeavesNoFiles) {
  const fs::path temp = dir_.path() / "m.tmp", final = dir_.path() / "m.bin";
  auto r = std::make_shared<CoreHTTPRequest>();
  ASSERT_TRUE(Run(r->DownloadBinary(server_.Url("/missing"), temp.string(), final.string(), nullptr, false, -1, false)));
  EXPECT_FALSE(r->Succeeded());
  EXPECT_EQ(r->StatusCode(), 404);
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_FALSE(fs::exists(final));
  EXPECT_EQ(Logged("#CoreHTTP#"), 0u);  // error logs not allowed
}

TEST_F(CoreHTTPRequestTest, FullDiskOrUnwritableFolderFailsWithoutPartialFile) {
  {
    const fs::path temp = dir_.path() / "big.tmp", final = dir_.path() / "big.bin";
    // The payload of about 1.5 MiB passes the 64 KiB limit partway, so the file can be created but
    // a later write fails. The block keeps the limit away from the downloads below.
    TestSupport::FileSizeLimit limit(64 * 1024);
    auto r = std::make_shared<CoreHTTPRequest>();
    ASSERT_TRUE(Run(r->DownloadBinary(server_.Url("/binary"), temp.string(), final.string(), nullptr, false, -1, true)));
    EXPECT_FALSE(r->Succeeded());
    EXPECT_NE(r->ErrorMessage(Log::None)->find("Cannot write"), std::string::npos);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_FALSE(fs::exists(final));
  }
  // This folder is never created, so opening the temporary file already fails, which gives a
  // different error from a failed write.
  const fs::path missingFolder = dir_.path() / "no" / "such";
  auto r = std::make_shared<CoreHTTPRequest>();
  ASSERT_TRUE(Run(r->DownloadBinary(server_.Url("/binary"), (missingFolder / "x.tmp").string(),
                                    (missingFolder / "x.bin").string(), nullptr, false, -1, true)));
  EXPECT_FALSE(r->Succeeded());
  EXPECT_NE(r->ErrorMessage(Log::None)->find("Cannot create"), std::string::npos);
  EXPECT_FALSE(fs::exists(missingFolder / "x.bin"));

  // The body arrives but cannot be moved to its final name.
  auto moved = std::make_shared<CoreHTTPRequest>();
  // Here the temporary file lies in the existing folder and only the final path is bad, so the
  // failure comes at the last step.
  ASSERT_TRUE(Run(moved->DownloadBinary(server_.Url("/text"), (dir_.path() / "y.tmp").string(),
                                        (missingFolder / "y.bin").string(), nullptr, false, -1, true)));
  EXPECT_FALSE(moved->Succeeded());
  EXPECT_NE(moved->ErrorMessage(Log::None)->find("Cannot move"), std::string::npos);
  EXPECT_FALSE(fs::exists(missingFolder / "y.bin"));
}

TEST_F(CoreHTTPRequestTest, QueryStringsStayOutOfLogsAndReports) {
  auto r = std::make_shared<CoreHTTPRequest>();
  // Nine failures are more than the four attempts, so the retry, the giving-up and the error texts
  // are all produced with the token in the address.
  ASSERT_TRUE(Run(r->DownloadText(server_.Url("/fail/9?token=s3cr3t"))));
  EXPECT_FALSE(r->Succeeded());
  EXPECT_EQ(r->ErrorMessage(Log::Error)->find("s3cr3t"), std::string::npos);
  for (const auto& line : rt_.log().Lines()) EXPECT_EQ(line.message.find("s3cr3t"), std::string::npos) << line.message;
  // User info, query and fragment are dropped while scheme, host, port and path stay. The next
  // lines cover an address without a scheme and an '@' after the first path slash, which belongs
  // to the path and is kept.
  EXPECT_EQ(CoreHTTPRequest::UrlForLogs("https://user:pw@host:8/a/b?x=1#f"), "https://host:8/a/b");
  EXPECT_EQ(CoreHTTPRequest::UrlForLogs("//user:pw@host/x"), "//host/x");
  EXPECT_EQ(CoreHTTPRequest::UrlForLogs("//host/user:pw@x"), "//host/user:pw@x");
}

TEST_F(CoreHTTPRequestTest, StalledResponsesTimeOut) {
  Engine::WebRequest::SetDefaultTimeouts(20, 0.25);  // seconds of the simulated clock
  auto r = std::make_shared<CoreHTTPRequest>();
  ASSERT_TRUE(Run(r->DownloadText(server_.Url("/stall"))));
  EXPECT_FALSE(r->Succeeded());
  // A time-out is retried like a server error, so the limit of 0.25 runs out four times.
  EXPECT_EQ(r->Retries(), 4);
  const auto text = r->ErrorMessage(Log::None);
  EXPECT_NE(text->find("StatusCode: -1"), std::string::npos);
  EXPECT_NE(text->find("TimedOut: True\nTiming: DNS: "), std::string::npos) << *text;
}

TEST_F(CoreHTTPRequestTest, DisposeAndRuntimeEndStopCleanly) {
  auto r = std::make_shared<CoreHTTPRequest>();
  auto* host = TestSupport::RoutineHost::Create();
  const Engine::Coroutine c = host->StartCoroutine(r->DownloadText(server_.Url("/stall")));
  rt_.Frames(5);
  EXPECT_FALSE(r->Finished());
  r->Dispose();
  // Dispose must take the request off the active list at once, without waiting for a frame or for
  // the stalled server.
  EXPECT_EQ(Engine::WebRequest::ActiveCount(), 0u);
  host->StopCoroutine(c);
  auto orphan = std::make_shared<CoreHTTPRequest>();
  host->StartCoroutine(orphan->DownloadText(server_.Url("/stall")));
  orphan.reset();  // the routine keeps it alive
  rt_.Frames(5);
  // The restart has to end a request whose routine was never stopped and whose last outside owner
  // is gone.
  rt_.Restart();
  EXPECT_EQ(Engine::WebRequest::ActiveCount(), 0u);
}

}  // namespace
