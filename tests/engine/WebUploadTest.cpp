// Requests with bodies: multipart forms, raw POST and PUT, upload progress, the whole-request
// time-out, and the rule that a body which has begun to leave is never sent twice.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/WebForm.h"
#include "engine/WebRequest.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/TestRuntime.h"

namespace {

using Engine::WebForm;
using Engine::WebRequest;
using Reply = FaultHttpServer::Reply;
using State = WebRequest::State;

// Bytes of a small JPEG-like picture, with CR LF, a dash pair and NUL inside.
const std::string kPicture = std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\r\n--\r\nx\x00\x7F\x80", 21) + "\xFF\xD9";

// The parts of a multipart body as Python's `email` parser reads them, one line per part:
// name|file name|content type|payload in hex.
std::string PartsAsPythonReadsThem(const std::string& contentType, const std::string& body, const TempDir& dir) {
  const std::filesystem::path message = dir.path() / "message.bin";
  const std::filesystem::path script = dir.path() / "parts.py";
  // The parser needs the boundary, which is in the Content-Type header, so that header and a blank
  // line are written ahead of the body. Binary mode keeps the CR LF pairs as they are.
  std::ofstream(message, std::ios::binary) << "Content-Type: " << contentType << "\r\n\r\n" << body;
  // Payloads are printed in hex so that NUL and line-break bytes inside a part cannot disturb the
  // one-line-per-part output.
  std::ofstream(script) << "import email, sys\n"
                           "from email import policy\n"
                           "msg = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=policy.HTTP)\n"
                           "for p in msg.iter_parts():\n"
                           "    print('%s|%s|%s|%s' % (p.get_param('name', header='content-disposition'),\n"
                           "        p.get_filename(), p.get_content_type(), p.get_payload(decode=True).hex()))\n";
  const std::string command = "python3 " + script.string() + " " + message.string();
  std::string out;
  // If the pipe cannot be opened the result is empty, and the comparison in the calling test
  // fails.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}

class WebRequestUploadTest : public ::testing::Test {
 protected:
  // Passing a FrameWait lets a test choose how far the simulated clock moves per frame.
  bool Finish(const std::shared_ptr<WebRequest>& r, FrameWait wait = {}) {
    return RunFramesUntil(rt_, [&] { return r->isDone(); }, wait);
  }
  TestRuntime rt_;
  FaultHttpServer server_;
};

TEST_F(WebRequestUploadTest, AFormReachesTheServerAsMultipartWithItsFieldsFileNameAndType) {
  Reply refused = Reply::Status(401, "{}");
  // A response header that looks like a status line must be readable like any other and leave
  // statusCode() at the real 401.
  refused.headers = {{"STATUS", "HTTP/1.1 401 Unauthorized"}};
  server_.Route("/upload", refused);

  WebForm form;
  form.AddField("authToken", "t1");
  // The picture holds CR LF and a dash pair, the bytes that also frame a multipart boundary, so a
  // part cut short or altered shows up in the hex below.
  form.AddBinaryData("image", kPicture, "ArtStudioImage", "image/jpeg");
  auto r = WebRequest::Post(server_.Url("/upload"), std::move(form));
  // Starting from -1 tells a callback that never ran from one that reported zero.
  int64_t lastSent = -1, lastTotal = -1;
  r->OnUploadProgress([&](WebRequest&, int64_t sent, int64_t total) {
    lastSent = sent;
    lastTotal = total;
  });
  r->Send();
  ASSERT_TRUE(Finish(r));

  ASSERT_EQ(server_.RequestCount(), 1u);
  const FaultHttpServer::Request got = server_.Requests()[0];
  EXPECT_EQ(got.method, "POST");
  // rfind with position 0 matches only at the start, which makes this a prefix test; the boundary
  // after it is free to vary.
  ASSERT_EQ(got.Header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u) << got.Header("Content-Type");
  TempDir dir;
  // 7431 is "t1" in hex. The plain field has no file name, which Python prints as None.
  EXPECT_EQ(PartsAsPythonReadsThem(got.Header("Content-Type"), got.body, dir),
            "authToken|None|text/plain|7431\n"
            "image|ArtStudioImage|image/jpeg|ffd8ffe000104a464946000d0a2d2d0d0a78007f80ffd9\n");

  // Progress counts the whole encoded body, boundaries and part headers included, not just the
  // picture.
  const auto size = static_cast<int64_t>(got.body.size());
  EXPECT_EQ(lastSent, size);
  EXPECT_EQ(lastTotal, size);
  EXPECT_EQ(r->uploadedBytes(), size);
  EXPECT_EQ(r->statusCode(), 401);
  EXPECT_EQ(r->GetResponseHeader("STATUS"), "HTTP/1.1 401 Unauthorized");
  // The token's value must not appear in any log line.
  for (const auto& line : rt_.log().Lines()) EXPECT_EQ(line.message.find("t1"), std::string::npos) << line.message;
}

TEST_F(WebRequestUploadTest, RawBodiesGoAsPostAndPutWithTheirContentType) {
  server_.SetDefault(Reply::Ok("{\"ok\":true}"));
  auto post = WebRequest::Post(server_.Url("/cmd/GTS"), "{\"_token\":\"x\"}", "application/json");
  post->SetRequestHeader("Expect", "");
  // The length is given because the NUL would otherwise end the string after one byte.
  auto put = WebRequest::Put(server_.Url("/put"), std::string("a\0b", 3), "");
  post->Send();
  put->Send();
  ASSERT_TRUE(Finish(post));
  ASSERT_TRUE(Finish(put));
  EXPECT_EQ(post->body(), "{\"ok\":true}");
  ASSERT_EQ(server_.RequestCount(), 2u);
  // Both requests are in flight together, so their order of arrival is open; the path decides
  // which expectations apply.
  for (const auto& got : server_.Requests()) {
    SCOPED_TRACE(got.path);
    if (got.path == "/cmd/GTS") {
      EXPECT_EQ(got.method, "POST");
      EXPECT_EQ(got.body, "{\"_token\":\"x\"}");
      EXPECT_EQ(got.Header("Content-Type"), "application/json");
      EXPECT_EQ(got.Header("Expect"), "");
    } else {
      EXPECT_EQ(got.method, "PUT");
      EXPECT_EQ(got.body, std::string("a\0b", 3));
    }
  }
  EXPECT_EQ(put->uploadedBytes(), 3);
  EXPECT_EQ(put->uploadTotalBytes(), 3);
}

TEST_F(WebRequestUploadTest, ABodyThatLeftIsNotSentAgainAfterABrokenConnectionButAGetIsRetried) {
  // The scripted reply serves one request, and later ones fall back to the default. That is why
  // the GET further down can succeed on its second attempt.
  server_.Script(Reply{.fault = FaultHttpServer::Fault::Drop});
  server_.SetDefault(Reply::Ok("fine"));
  auto post = WebRequest::Post(server_.Url("/buy"), "item=53447", "application/x-www-form-urlencoded");
  post->Send();
  ASSERT_TRUE(Finish(post));
  EXPECT_EQ(post->state(), State::Error);
  // The server may have acted on the body before the connection broke, so sending it again could
  // buy the item twice.
  EXPECT_EQ(post->retriesMade(), 0);
  EXPECT_EQ(server_.RequestCount(), 1u);

  WebForm form;
  form.AddField("authToken", "t1");
  server_.Script(Reply{.fault = FaultHttpServer::Fault::Drop});
  auto upload = WebRequest::Post(server_.Url("/upload"), std::move(form));
  upload->Send();
  ASSERT_TRUE(Finish(upload));
  EXPECT_EQ(upload->state(), State::Error);
  EXPECT_EQ(server_.RequestCount(), 2u);

  server_.Script(Reply{.fault = FaultHttpServer::Fault::Drop});
  auto get = WebRequest::Get(server_.Url("/page"));
  get->Send();
  ASSERT_TRUE(Finish(get));
  EXPECT_EQ(get->state(), State::Finished);
  EXPECT_EQ(get->body(), "fine");
  EXPECT_EQ(get->retriesMade(), 1);
  // One POST, one upload and two tries of the GET make four.
  EXPECT_EQ(server_.RequestCount(), 4u);
}

TEST_F(WebRequestUploadTest, TheWholeRequestTimeOutEndsATransferThatKeepsTrickling) {
  // 400 pieces of 10 bytes, 5 ms apart, stretch the reply over about two real seconds. Data keeps
  // arriving, so a limit on silence would not end it; the limit on the whole request has to.
  Reply slow = Reply::Ok(std::string(4000, 'x'));
  slow.chunkSize = 10;
  slow.chunkDelay = std::chrono::milliseconds(5);
  server_.SetDefault(slow);
  auto r = WebRequest::Post(server_.Url("/slow"), "a", "text/plain");
  r->SetTimeout(2.0);
  r->Send();
  const double start = rt_.clock().Now();
  // At 0.05 simulated seconds per frame, the limit of 2.0 is reached after about 40 frames. The
  // bound of 2.5 below leaves ten frames of slack.
  ASSERT_TRUE(Finish(r, FrameWait{.advancePerFrame = 0.05}));
  EXPECT_EQ(r->state(), State::TimedOut);
  EXPECT_EQ(r->error(), "request timed out");
  EXPECT_GE(rt_.clock().Now() - start, 2.0);
  EXPECT_LT(rt_.clock().Now() - start, 2.5);
}

}  // namespace
