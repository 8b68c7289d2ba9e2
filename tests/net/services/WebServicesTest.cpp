// The block-model, song and likes services against a loopback HTTP server: the addresses they
// ask, what their callbacks and the bus get for good, failed and malformed answers, the "$"
// block data with its inflate cap, and the content hash against md5sum.
#include "net/services/MasterblockService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "engine/WebRequest.h"
#include "minigames/studios/Song.h"
#include "model/MasterBlockItemInfo.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/replies/den/DenCreationMessages.h"
#include "net/services/GetItemLikeMessages.h"
#include "net/services/LikesCounterService.h"
#include "net/services/MusicSequencerService.h"
#include "support/CommandOutput.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/Gzip.h"
#include "support/client/NetHarness.h"
#include "util/Base64.h"

namespace {

using Reply = FaultHttpServer::Reply;

// Version-1 block text: name, rotation, then "id,x,y,z,colour" blocks.
constexpr const char* kBlockText = "Hut%1%2%3,0,0,0,FF0000;4,1,2,-1,00FF0080";

// `data` is pasted in without JSON escaping, so it must hold no quote or backslash. The block text
// and "$" plus Base64 both meet that.
std::string BlockBody(const std::string& data, bool moderated = true) {
  return std::string("{\"creatorUserId\":5,\"moderated\":") + (moderated ? "true" : "false") + ",\"data\":\"" + data +
         "\",\"uuid\":\"u-1\",\"creatorUUID\":\"c-9\"}";
}

// Records the two ways an answer can travel: `posts_` holds each bus message as a line of text,
// and `calls_` counts direct callbacks. Tests compare both, since a failure may reach one and not
// the other, or neither.
class WebServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three prefixes on one server, so a recorded path also shows which service sent the request.
    // The addresses have to be filled in before SetConfig hands the environment over.
    environment_.masterblockServiceURL = server_.Url("/mb/");
    environment_.musicSequencerServiceURL = server_.Url("/ms/");
    environment_.likesCounterServiceURL = server_.Url("/lk/");
    net_.network().SetConfig(environment_);
    // The listeners turn each message into "Type#tag" plus its main value, so a test can check
    // type, tag, content and order with one vector comparison.
    CoreMessageManager::AddListener<MasterBlockGetMessage>(
        MessageCallback<MasterBlockGetMessage>([this](MasterBlockGetMessage& m) {
          posts_.push_back("MasterBlockGetMessage#" + m.GetTag() + (m.Moderated ? " moderated" : ""));
        }));
    CoreMessageManager::AddListener<MusicSequencerGetMessage>(
        MessageCallback<MusicSequencerGetMessage>([this](MusicSequencerGetMessage& m) {
          posts_.push_back("MusicSequencerGetMessage#" + m.GetTag() + " " + m.song->CombinedNameDefIds);
        }));
    CoreMessageManager::AddListener<GetItemLikeCountMessage>(
        MessageCallback<GetItemLikeCountMessage>([this](GetItemLikeCountMessage& m) {
          posts_.push_back("GetItemLikeCountMessage#" + m.GetTag() + " " + std::to_string(m.totalLikes));
        }));
    CoreMessageManager::AddListener<GetItemLikeStatusMessage>(
        MessageCallback<GetItemLikeStatusMessage>([this](GetItemLikeStatusMessage& m) {
          posts_.push_back("GetItemLikeStatusMessage#" + m.GetTag() + (m.isLiked ? " liked" : " not liked"));
        }));
  }
  // Frames until `n` requests arrived, then until the answer was handed on or no request is left
  // in flight (an answer that gets no callback), and a few more frames for the service's routine.
  void Settle(size_t n) {
    // `n` is the total since the fixture began, not the number of new requests, which is why the
    // tests pass 1, 2, 3 and so on.
    ASSERT_TRUE(RunFramesUntil(net_.t(), [&] { return server_.RequestCount() >= n; }));
    // Taken after the first wait, so a callback that already ran is not seen as new. In that case
    // the wait below ends through ActiveCount() reaching 0, as it does for answers that get no
    // callback.
    const size_t before = calls_;
    EXPECT_TRUE(RunFramesUntil(net_.t(), [&] { return calls_ > before || Engine::WebRequest::ActiveCount() == 0; },
                               FrameWait{.realLimit = std::chrono::seconds(20)}));
    net_.t().Frames(2);
  }
  // The returned callback keeps a reference to `out`, so that variable must live until the answer
  // is in. It also raises `calls_`, which Settle relies on to notice the call.
  MasterblockService::Callback BlockInto(std::optional<std::shared_ptr<MasterBlockItemInfo::BlockData>>& out) {
    return [this, &out](std::shared_ptr<MasterBlockItemInfo::BlockData> d) {
      ++calls_;
      out = std::move(d);
    };
  }
  // An empty result means the callback never ran, while a held null pointer means it ran without a
  // model. The failure tests depend on that difference.
  std::optional<std::shared_ptr<MasterBlockItemInfo::BlockData>> GetBlock(const Reply& reply,
                                                                          const std::string& uuid = "u-1") {
    server_.Script(reply);
    std::optional<std::shared_ptr<MasterBlockItemInfo::BlockData>> got;
    const size_t before = server_.RequestCount();
    MasterblockService::Get(uuid, BlockInto(got));
    Settle(before + 1);
    return got;
  }
  Engine::RecordingLogSink& log() { return net_.t().log(); }

  TestSupport::NetHarness net_;
  FaultHttpServer server_;
  KVRTServerEnvironment environment_;
  std::vector<std::string> posts_;
  size_t calls_ = 0;
};

TEST_F(WebServicesTest, BlockModelPlainAndCompressedDataGiveTheSameModel) {
  // The leading "$" marks the data as gzip in Base64; text without it is read as it stands.
  const std::string compressed = "$" + Base64::Encode(Gzip(kBlockText));
  const auto plain = GetBlock(Reply::Ok(BlockBody(kBlockText)));
  // Sent as not moderated, so the second bus line lacks the suffix and proves that the flag comes
  // from the answer.
  const auto packed = GetBlock(Reply::Ok(BlockBody(compressed, false)));
  // Each pair checks first that the callback ran and then that its pointer is not null; the
  // dereferences below need both.
  ASSERT_TRUE(plain && *plain && packed && *packed);
  EXPECT_EQ((*plain)->name, "Hut");
  EXPECT_EQ((*plain)->rotation.x, 1);
  EXPECT_EQ((*plain)->rotation.y, 2);
  ASSERT_TRUE((*plain)->blocks.has_value());
  ASSERT_EQ((*plain)->blocks->size(), 2u);
  EXPECT_EQ((*plain)->blocks->at(1).id, 4);
  // Block two is "4,1,2,-1,00FF0080": the id is 4, and the last two of the eight colour digits
  // give the alpha 0x80. The first block's FF0000 shows that six digits are accepted as well.
  EXPECT_EQ((*plain)->blocks->at(1).color.a, 0x80);
  EXPECT_EQ((*packed)->name, "Hut");
  EXPECT_EQ(*(*packed)->blocks, *(*plain)->blocks);
  const auto requests = server_.Requests();
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/mb/get/u-1");
  EXPECT_EQ(posts_, (std::vector<std::string>{"MasterBlockGetMessage#u-1 moderated", "MasterBlockGetMessage#u-1"}));
}

TEST_F(WebServicesTest, BlockModelEmptyDataGivesNoModelButIsPosted) {
  // Empty data is a valid answer without a model: the callback gets null and the message is still
  // posted, unlike the failures in the next test.
  const auto got = GetBlock(Reply::Ok(BlockBody("")));
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, nullptr);
  EXPECT_EQ(posts_, (std::vector<std::string>{"MasterBlockGetMessage#u-1 moderated"}));
}

TEST_F(WebServicesTest, BlockModelFailuresCallBackWithNothingOrNotAtAll) {
  struct Case {
    const char* name;
    Reply reply;
    bool calledBack;
    const char* logged;
  };
  // HTTP failures call back with null, while a 200 answer that cannot be read is logged and gets
  // no callback. The 404 carries a perfectly good body, so the status has to win over the content.
  // A null `logged` means the case checks no log text.
  const Case cases[] = {
      {"not found", Reply::Status(404, BlockBody(kBlockText)), true, nullptr},
      {"server error", Reply::Status(500, "{}"), true, nullptr},
      {"no answer", Reply{.fault = FaultHttpServer::Fault::Drop}, true, nullptr},
      {"bad Base64", Reply::Ok(BlockBody("$not*base64")), false, "compressed block data is no Base64"},
      {"not gzip", Reply::Ok(BlockBody("$" + Base64::Encode("plain text, no gzip"))), false,
       "compressed block data is no complete gzip stream"},
      {"gzip cut short", Reply::Ok(BlockBody("$" + Base64::Encode(Gzip(kBlockText).substr(0, 20)))), false,
       "compressed block data is no complete gzip stream"},
      {"not JSON", Reply::Ok("<html>oops</html>"), false, "MasterblockService: the answer is no JSON object"},
      {"JSON array", Reply::Ok("[1,2]"), false, "MasterblockService: the answer is no JSON object"},
      {"data of the wrong type", Reply::Ok("{\"data\":7}"), false, "a field of the answer has the wrong type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    posts_.clear();
    // Several cases share a log text, so the count before each case is kept and one more is
    // expected.
    const size_t logged = c.logged ? log().Count(c.logged) : 0;
    const auto got = GetBlock(c.reply);
    EXPECT_EQ(got.has_value(), c.calledBack);
    if (got) {
      EXPECT_EQ(*got, nullptr);
    }
    EXPECT_TRUE(posts_.empty());
    if (c.logged) {
      EXPECT_EQ(log().Count(c.logged), logged + 1) << log().Dump();
    }
  }
}

TEST_F(WebServicesTest, CompressedBlockDataPastTheCapIsRefused) {
  // 5000 equal bytes pack into far fewer, so a check on the compressed size would let them
  // through. The limit has to apply to the output, and it is inclusive: 5000 passes and 4999
  // refuses.
  const std::string big(5000, 'x');
  const std::string gz = Gzip(big);
  EXPECT_EQ(MasterblockService::Inflate(gz, 5000), big) << "exactly at the cap";
  EXPECT_EQ(MasterblockService::Inflate(gz, 4999), std::nullopt);
  EXPECT_TRUE(log().Contains("compressed block data inflates past 4999 bytes; refused")) << log().Dump();
  // The built-in cap is 16 MiB, or 16,777,216 bytes.
  EXPECT_EQ(MasterblockService::MaxInflatedBytes(), 16 * 1024 * 1024);
}

TEST_F(WebServicesTest, IdsTravelAsOneEscapedPathPiece) {
  // Three requests are under way at once and may arrive in any order, so they share one default
  // reply, and the paths are sorted before the comparison.
  server_.SetDefault(Reply::Status(404));
  // The slashes and dots belong to the id. Sent raw, "a/../b" could be resolved as path steps and
  // ask for another item, so they become %2F and %2E. The null callbacks must also withstand the
  // 404 answers.
  MasterblockService::Get("a/../b", nullptr);
  MusicSequencerService::Get("x y?z", nullptr);
  LikesCounterService::GetLikeStatus("..", "u/1#", nullptr);
  ASSERT_TRUE(RunFramesUntil(net_.t(), [&] { return server_.RequestCount() == 3; }));
  std::vector<std::string> paths;
  for (const auto& r : server_.Requests()) paths.push_back(r.path);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"/lk/like/status/%2E%2E/u%2F1%23", "/mb/get/a%2F%2E%2E%2Fb",
                                             "/ms/get/x%20y%3Fz"}));
}

TEST_F(WebServicesTest, SongsArriveAsSongsAndFailuresAreLogged) {
  std::vector<std::string> heard;
  // Reads the song without a null check, so this callback relies on being called only with a song
  // that was read.
  const auto into = [&](std::shared_ptr<Song> song, const MusicSequencerResponse& r) {
    ++calls_;
    heard.push_back(song->CombinedNameDefIds + " " + song->DefaultPatchDefId + " " + r.uuid + " " + r.creatorUuid + " " +
                    std::to_string(r.creatorUserId));
  };
  // The song 1,111/222/333,120,1,4,0,P.
  server_.Script(Reply::Ok(R"({"creatorUserId":12,"data":"GQAAAB+LCAAAAAAAAAMz1DE0NNQ3MjLSNzY21jE0MtAx1DHRMdAJAADFdig3GQAAAA==","uuid":"s-1","creatorUUID":"c-1"})"));
  MusicSequencerService::Get("s-1", into);
  Settle(1);
  // The names come from the song's second comma field, while the ids after them are taken from the
  // answer around the data.
  EXPECT_EQ(heard, (std::vector<std::string>{"111/222/333 -1 s-1 c-1 12"}));
  EXPECT_EQ(posts_, (std::vector<std::string>{"MusicSequencerGetMessage#s-1 111/222/333"}));
  // Data that is no song text: logged, nothing called or posted.
  server_.Script(Reply::Ok(R"({"creatorUserId":12,"data":"seq-text","uuid":"s-9","creatorUUID":"c-1"})"));
  MusicSequencerService::Get("s-9", into);
  Settle(2);
  EXPECT_TRUE(log().Contains("MusicSequencerService: the song data of s-9 cannot be read")) << log().Dump();

  server_.Script(Reply::Status(404, "{}"));
  MusicSequencerService::Get("s-2", into);
  Settle(3);
  // JSON that ends in the middle of a member, so the parse itself fails rather than a field check.
  server_.Script(Reply::Ok("{\"data\":"));
  MusicSequencerService::Get("s-3", into);
  Settle(4);
  // Still one entry after four requests: unreadable song data, a 404 and broken JSON neither
  // called back nor posted.
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(posts_.size(), 1u);
  EXPECT_TRUE(log().Contains("Unexpected error getting master track. Status: 404 at URL " + server_.Url("/ms/get/s-2")))
      << log().Dump();
  EXPECT_TRUE(log().Contains("MusicSequencerService: the answer is no JSON object"));
}

TEST_F(WebServicesTest, CompositionsListTheIdsAndPostNothing) {
  std::vector<std::string> ids;
  // `ids` keeps its last value when a request fails, so it cannot show whether a callback ran.
  // This counter can.
  int answers = 0;
  const auto into = [&](const MusicSequencerGetCompositionsResponse& r) {
    ++calls_;
    ++answers;
    ids = r.response;
  };
  server_.Script(Reply::Ok(R"({"response":["a","b"]})"));
  MusicSequencerService::GetCompositions("user-7", into);
  Settle(1);
  server_.Script(Reply::Status(503));
  MusicSequencerService::GetCompositions("user-8", into);
  Settle(2);
  // A number where an id string belongs spoils the whole list, so the callback does not run.
  server_.Script(Reply::Ok(R"({"response":[1]})"));
  MusicSequencerService::GetCompositions("user-9", into);
  Settle(3);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(server_.Requests()[0].path, "/ms/compositions/user-7");
  EXPECT_TRUE(posts_.empty());
  EXPECT_TRUE(log().Contains("Unexpected error getting all compositions. Status: 503 at URL " +
                             server_.Url("/ms/compositions/user-8")));
}

TEST_F(WebServicesTest, LikeCountsAndStatuses) {
  std::vector<std::string> heard;
  const auto count = [&](const LikeCountResponse& r) {
    ++calls_;
    heard.push_back("count " + std::to_string(r.likes));
  };
  const auto status = [&](const LikeStatusResponse& r) {
    ++calls_;
    heard.push_back(r.liked ? "liked" : "not liked");
  };
  server_.Script(Reply::Ok(R"({"likes":41})"));
  LikesCounterService::GetLikeCount("item-1", count);
  Settle(1);
  // The body claims 99 likes, but the callback gets 0, so the body of a failed request is not
  // used.
  server_.Script(Reply::Status(500, R"({"likes":99})"));
  LikesCounterService::GetLikeCount("item-2", count);
  Settle(2);
  server_.Script(Reply::Ok(R"({"liked":true})"));
  LikesCounterService::GetLikeStatus("item-1", "user-3", status);
  Settle(3);
  // A dropped connection is handled like an error status: the callback hears "not liked".
  server_.Script(Reply{.fault = FaultHttpServer::Fault::Drop});
  LikesCounterService::GetLikeStatus("item-2", "user-3", status);
  Settle(4);
  // A 200 answer that is no JSON gets no callback at all, and neither does the "yes" below, which
  // is text where a boolean is needed.
  server_.Script(Reply::Ok("likes: 3"));
  LikesCounterService::GetLikeCount("item-3", count);
  Settle(5);
  server_.Script(Reply::Ok(R"({"liked":"yes"})"));
  LikesCounterService::GetLikeStatus("item-3", "user-3", status);
  Settle(6);
  // Six requests give four callbacks but only two posts. Failed requests call back with 0 or "not
  // liked" and stay off the bus.
  EXPECT_EQ(heard, (std::vector<std::string>{"count 41", "count 0", "liked", "not liked"}));
  EXPECT_EQ(posts_, (std::vector<std::string>{"GetItemLikeCountMessage#item-1 41", "GetItemLikeStatusMessage#item-1 liked"}));
  const auto requests = server_.Requests();
  EXPECT_EQ(requests[0].path, "/lk/like/count/item-1");
  EXPECT_EQ(requests[2].path, "/lk/like/status/item-1/user-3");
  EXPECT_TRUE(log().Contains("LikesCounterService: the answer's \"liked\" has the wrong type")) << log().Dump();
}

TEST_F(WebServicesTest, HashesAreLowerCaseMd5) {
  const std::string abc = "abc";
  EXPECT_EQ(LikesCounterService::GetHash(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(abc.data()), 3)),
            "900150983cd24fb0d6963f7d28e17f72");
  const std::vector<uint8_t> none;
  // An empty buffer is valid input with a digest of its own. Only a null pointer gives no hash and
  // a log line.
  EXPECT_EQ(LikesCounterService::GetHash(&none), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(LikesCounterService::GetHash(nullptr), std::nullopt);
  EXPECT_TRUE(log().Contains("Buffer was null when trying to create a master item hash!"));

  const auto file = net_.t().dataRoot() / "picture.bin";
  std::vector<uint8_t> bytes;
  // 70000 is no multiple of MD5's 64-byte block: 1093 blocks leave 48 bytes, so a partly filled
  // last block is tested too. The largest product, 69999 * 7919 = 554,322,081, still fits an int.
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<uint8_t>((i * 7919) >> 3));
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // md5sum opens the file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  // md5sum prints the digest and then the file name; the first 32 characters are the hex digest.
  const std::string reference = CommandOutput("md5sum '" + file.string() + "'").substr(0, 32);
  EXPECT_EQ(LikesCounterService::GetHash(&bytes), reference);
}

}  // namespace
