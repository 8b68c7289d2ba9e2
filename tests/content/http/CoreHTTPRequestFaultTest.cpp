// File downloads against a misbehaving server and a failing file system: every fault ends in a
// failed download with a clear log line, no crash, and nothing under the final name (nor a
// temporary or ".part" file left behind).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/http/CoreHTTPRequest.h"
#include "engine/WebRequest.h"
#include "support/FaultFs.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/RoutineHost.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using Reply = FaultHttpServer::Reply;
using Fault = FaultHttpServer::Fault;
using Log = CoreHTTPRequest::ErrorMessageLogType;

std::string Payload(size_t size) {
  std::string p(size, '\0');
  for (size_t i = 0; i < size; ++i) p[i] = static_cast<char>((i * 131) % 251);
  return p;
}

std::string ReadPartFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool OnOneFileSystem(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

class CoreHTTPRequestFaultTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Engine::WebRequest::SetDefaultTimeouts(20, 60);
    Engine::WebRequest::SetMaxConnectionsPerServer(0);
  }

  // Downloads `url` to temp/final paths; false when it did not end within the bounds.
  bool Download(const std::string& url, const fs::path& temp, const fs::path& final) {
    request_ = std::make_shared<CoreHTTPRequest>();
    const Engine::Coroutine c = TestSupport::RoutineHost::Create()->StartCoroutine(
        request_->DownloadBinary(url, temp.string(), final.string(), nullptr, false, -1, true));
    return RunFramesUntil(t_, [&] { return c.IsFinished(); }, {.realLimit = std::chrono::seconds(20)});
  }

  void ExpectNoFiles(const fs::path& temp, const fs::path& final) {
    EXPECT_FALSE(fs::exists(final)) << final;
    EXPECT_FALSE(fs::exists(temp)) << temp;
    EXPECT_FALSE(fs::exists(final.string() + ".part"));
  }

  TestRuntime t_;
  TempDir dir_;
  std::shared_ptr<CoreHTTPRequest> request_;
};

TEST_F(CoreHTTPRequestFaultTest, BrokenResponsesFailWithALoggedReasonAndNoFile) {
  const std::string body = Payload(256 * 1024);
  struct Case {
    const char* name;
    Reply reply;
    const char* error;  // in the failure text: the client's own reason, not only the label
  };
  const Case cases[] = {
      {"stalled mid-body", Reply{.body = body, .fault = Fault::Stall, .faultAfter = 10000}, "TimedOut: True"},
      {"closed mid-body", Reply{.body = body, .fault = Fault::CloseEarly, .faultAfter = 10000}, "Error: Transferred a partial file"},
      {"longer length declared", Reply{.body = body, .fault = Fault::WrongLength, .declaredLength = 300000}, "Error: Transferred a partial file"},
      {"garbage", Reply{.body = "\x16\x03\x01 not a response\r\n\r\n", .fault = Fault::Garbage}, "Error: Unsupported protocol"},
      {"no reply", Reply{.fault = Fault::Drop}, "Error: Server returned nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stall time-out runs on the simulated clock, a frame a millisecond: short only where the
    // stall is the fault, so that a loaded machine cannot turn the others into time-outs.
    Engine::WebRequest::SetDefaultTimeouts(20, c.reply.fault == Fault::Stall ? 0.25 : 30);
    t_.log().Clear();
    FaultHttpServer server;
    server.SetDefault(c.reply);
    const fs::path temp = dir_.path() / "bundle.tmp", final = dir_.path() / "bundle.bin";
    ASSERT_TRUE(Download(server.Url("/bundle"), temp, final));
    EXPECT_FALSE(request_->Succeeded());
    const std::string text = request_->ErrorMessage(Log::None).value_or("");
    EXPECT_NE(text.find(c.error), std::string::npos) << text;
    EXPECT_EQ(text.find("Error: No Exception"), std::string::npos) << text;
    EXPECT_GE(t_.log().Count("#CoreHTTP# Downloading " + server.Url("/bundle") + " Failed"), 1u) << t_.log().Dump();
    EXPECT_EQ(request_->Retries(), 4);
    ExpectNoFiles(temp, final);
  }
}

TEST_F(CoreHTTPRequestFaultTest, FullDiskFailsWithoutAPartialFile) {
  FullDisk disk(64 * 1024);
  KVRT_SKIP_UNLESS_AVAILABLE(disk);
  FaultHttpServer server;
  server.SetDefault(Reply::Ok(Payload(256 * 1024)));
  struct Case {
    const char* name;
    fs::path temp, final;
    const char* error;
  };
  const Case cases[] = {
      // Written on the full disk: the write or the close fails.
      {"temporary on the full disk", disk.path() / "a.tmp", disk.path() / "a.bin", "Cannot write"},
      // Written elsewhere, then copied across file systems onto the full disk.
      {"final on the full disk", dir_.path() / "b.tmp", disk.path() / "b.bin", "Exception during copyasync"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_.log().Clear();
    ASSERT_TRUE(Download(server.Url("/big"), c.temp, c.final));
    EXPECT_FALSE(request_->Succeeded());
    EXPECT_TRUE(t_.log().Contains(c.error)) << t_.log().Dump();
    ExpectNoFiles(c.temp, c.final);
  }
}

TEST_F(CoreHTTPRequestFaultTest, UnwritableFolderFailsWithoutAPartialFile) {
  FaultHttpServer server;
  server.SetDefault(Reply::Ok(Payload(32 * 1024)));
  for (const auto kind : {UnwritableDir::Kind::ReadOnly, UnwritableDir::Kind::UnderFile}) {
    UnwritableDir dir(kind);
    if (!dir.available()) {
      GTEST_SKIP() << dir.reason();
    }
    struct Case {
      const char* name;
      fs::path temp, final;
      const char* error;
    };
    const Case cases[] = {
        {"both in the folder", dir.path() / "a.tmp", dir.path() / "a.bin", "Cannot create"},
        // A read-only mount is another file system (the move copies); a folder without write
        // permission (no right to mount) or below a file is refused by the rename itself.
        {"final in the folder", dir_.path() / "b.tmp", dir.path() / "b.bin",
         kind == UnwritableDir::Kind::UnderFile || OnOneFileSystem(dir_.path(), dir.path())
             ? "Cannot move"
             : "Exception during copyasync"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (kind == UnwritableDir::Kind::ReadOnly ? " (read-only)" : " (under a file)"));
      t_.log().Clear();
      ASSERT_TRUE(Download(server.Url("/file"), c.temp, c.final));
      EXPECT_FALSE(request_->Succeeded());
      EXPECT_TRUE(t_.log().Contains(c.error)) << t_.log().Dump();
      ExpectNoFiles(c.temp, c.final);
    }
  }
}

// One object, two downloads: the second one's failure is not hidden by the first one's success.
TEST_F(CoreHTTPRequestFaultTest, FailedSecondDownloadOnTheSameObjectFails) {
  FaultHttpServer server;
  server.Route("/good", Reply::Ok("good"));
  server.Route("/bad", Reply::Status(500, "error page"));
  auto request = std::make_shared<CoreHTTPRequest>();
  auto host = TestSupport::RoutineHost::Create();
  auto run = [&](Engine::Routine routine) {
    const Engine::Coroutine c = host->StartCoroutine(std::move(routine));
    return RunFramesUntil(t_, [&] { return c.IsFinished(); }, {.realLimit = std::chrono::seconds(20)});
  };
  ASSERT_TRUE(run(request->DownloadText(server.Url("/good"))));
  ASSERT_TRUE(request->Succeeded());
  ASSERT_TRUE(run(request->DownloadText(server.Url("/bad"))));
  EXPECT_FALSE(request->Succeeded());
  EXPECT_EQ(request->DataAsText(), std::nullopt);
  EXPECT_NE(request->ErrorMessage(Log::None).value_or("").find("\nData: error page"), std::string::npos);

  const fs::path temp = dir_.path() / "f.tmp", final = dir_.path() / "f.bin";
  ASSERT_TRUE(run(request->DownloadBinary(server.Url("/good"), temp.string(), final.string())));
  ASSERT_TRUE(request->Succeeded());
  ASSERT_TRUE(run(request->DownloadBinary(server.Url("/bad"), temp.string(), final.string())));
  EXPECT_FALSE(request->Succeeded());
  ExpectNoFiles(temp, final);
}

// A 304 brings no body: the cached final file was deleted with the attempt's start, and no
// empty file may take its place as a success.
TEST_F(CoreHTTPRequestFaultTest, NotModifiedBinaryDownloadLeavesNoFileAndFails) {
  FaultHttpServer server;
  server.SetDefault(Reply::Status(304));
  const fs::path temp = dir_.path() / "c.tmp", final = dir_.path() / "c.bin";
  { std::ofstream(final) << "cached"; }
  ASSERT_TRUE(Download(server.Url("/cached"), temp, final));
  EXPECT_EQ(request_->StatusCode(), 304);
  EXPECT_FALSE(request_->Succeeded());
  EXPECT_TRUE(t_.log().Contains("#CoreHTTP# Download finished but temp file doesn't exist " + final.string()))
      << t_.log().Dump();
  ExpectNoFiles(temp, final);
}

// Every reset stops the global routines: a download stopped while the body streams in leaves
// no temporary file.
TEST_F(CoreHTTPRequestFaultTest, DownloadStoppedMidBodyLeavesNoTemporaryFile) {
  FaultHttpServer server;
  server.SetDefault(Reply{.body = Payload(64 * 1024), .chunkSize = 4096, .chunkDelay = std::chrono::milliseconds(30)});
  const fs::path temp = dir_.path() / "m.tmp", final = dir_.path() / "m.bin";
  request_ = std::make_shared<CoreHTTPRequest>();
  auto* host = TestSupport::RoutineHost::Create();
  const Engine::Coroutine c =
      host->StartCoroutine(request_->DownloadBinary(server.Url("/slow"), temp.string(), final.string()));
  ASSERT_TRUE(RunFramesUntil(t_, [&] { return fs::exists(temp); }, {.realLimit = std::chrono::seconds(10)}));
  host->StopCoroutine(c);
  t_.Frames(1);
  ExpectNoFiles(temp, final);
}

// The same while the body is copied onto another file system: the ".part" copy goes too, also
// when the copy ends after the routine was stopped.
TEST_F(CoreHTTPRequestFaultTest, DownloadStoppedMidCopyLeavesNoPartFile) {
  FullDisk disk(96 * 1024 * 1024);
  KVRT_SKIP_UNLESS_AVAILABLE(disk);
  FaultHttpServer server;
  server.SetDefault(Reply::Ok(Payload(48 * 1024 * 1024)));
  const fs::path temp = dir_.path() / "x.tmp", final = disk.path() / "x.bin";
  const fs::path part = final.string() + ".part";
  request_ = std::make_shared<CoreHTTPRequest>();
  auto* host = TestSupport::RoutineHost::Create();
  const Engine::Coroutine c =
      host->StartCoroutine(request_->DownloadBinary(server.Url("/big"), temp.string(), final.string()));
  ASSERT_TRUE(RunFramesUntil(t_, [&] { return fs::exists(part); }, {.realLimit = std::chrono::seconds(20)}));
  host->StopCoroutine(c);
  t_.Frames(1);
  // The copy thread may still be writing: wait for it to give the file up.
  EXPECT_TRUE(RunFramesUntil(t_, [&] { return !fs::exists(part); }, {.realLimit = std::chrono::seconds(10)}));
  ExpectNoFiles(temp, final);
}

TEST_F(CoreHTTPRequestFaultTest, SlowButWholeDownloadStillSucceeds) {
  FaultHttpServer server;
  const std::string body = Payload(48 * 1024);
  server.SetDefault(Reply{.body = body, .delay = std::chrono::milliseconds(100), .chunkSize = 8192,
                          .chunkDelay = std::chrono::milliseconds(20)});
  const fs::path temp = dir_.path() / "s.tmp", final = dir_.path() / "s.bin";
  ASSERT_TRUE(Download(server.Url("/slow"), temp, final));
  EXPECT_TRUE(request_->Succeeded()) << request_->ErrorMessage(Log::None).value_or("");
  EXPECT_EQ(ReadPartFile(final), body);
  EXPECT_FALSE(fs::exists(temp));
}

}  // namespace
