// Texture downloads: the body decoded into a texture asset, or the request failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/WebRequest.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Texture2D;
using Engine::TextureFormat;
using Engine::WebRequest;
using Reply = FaultHttpServer::Reply;
using State = WebRequest::State;

// Red and blue sit in opposite corners of a picture that is not square, so a flipped or transposed
// decode would put them in the wrong place.
std::string ThreeByTwoPng() {
  Texture2D tex(3, 2, TextureFormat::RGBA32, false);
  tex.SetPixel(0, 0, Engine::Color(1, 0, 0, 1));
  tex.SetPixel(2, 1, Engine::Color(0, 0, 1, 1));
  const std::vector<uint8_t> png = tex.EncodeToPNG();
  return std::string(png.begin(), png.end());
}

class WebRequestTextureTest : public ::testing::Test {
 protected:
  // The size limit is static. limit_ reads it when the fixture is built, before a test can change
  // it.
  void TearDown() override { Texture2D::SetImageSizeLimit(limit_); }
  std::shared_ptr<WebRequest> Fetch(const std::string& path) {
    auto r = WebRequest::GetTexture(server_.Url(path));
    r->Send();
    // An EXPECT, because gtest's ASSERT macros need a function returning void. The request is
    // returned even if it did not finish.
    EXPECT_TRUE(RunFramesUntil(rt_, [&] { return r->isDone(); }));
    return r;
  }
  TestRuntime rt_;
  FaultHttpServer server_;
  int limit_ = Texture2D::ImageSizeLimit();
};

TEST_F(WebRequestTextureTest, APngBodyBecomesATextureAsset) {
  server_.Route("/pic.png", Reply::Ok(ThreeByTwoPng()));
  const auto r = Fetch("/pic.png");
  EXPECT_EQ(r->state(), State::Finished);
  Texture2D* tex = r->texture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(tex->GetPixel(0, 0), Engine::Color(1, 0, 0, 1));
  EXPECT_EQ(tex->GetPixel(2, 1), Engine::Color(0, 0, 1, 1));
  // A pixel that was never set must come back fully transparent, so alpha survives the round trip.
  EXPECT_EQ(tex->GetPixel(1, 0), Engine::Color(0, 0, 0, 0));
}

TEST_F(WebRequestTextureTest, ABodyThatIsNoImageOrTooLargeFailsTheRequest) {
  server_.Route("/page", Reply::Ok("<html>not a picture</html>"));
  server_.Route("/pic.png", Reply::Ok(ThreeByTwoPng()));
  server_.Route("/missing.png", Reply::Status(404, "no"));
  const size_t assetsBefore = Engine::Asset::OwnedCount();
  struct Case {
    const char* path;
    int limit;
    State state;
  };
  // The page fails on its content, the 3-wide picture on a limit of 2. The 404 stays Finished,
  // with no texture.
  for (const Case& c : {Case{"/page", 8192, State::Error}, Case{"/pic.png", 2, State::Error},
                        Case{"/missing.png", 8192, State::Finished}}) {
    SCOPED_TRACE(c.path);
    Texture2D::SetImageSizeLimit(c.limit);
    const auto r = Fetch(c.path);
    EXPECT_EQ(r->state(), c.state);
    EXPECT_EQ(r->texture(), nullptr);
    if (c.state == State::Error) {
      EXPECT_EQ(r->error(), "the body is not a PNG or JPEG image within the size limit");
    }
  }
  // A failed decode must leave no asset behind.
  EXPECT_EQ(Engine::Asset::OwnedCount(), assetsBefore);
}

}  // namespace
