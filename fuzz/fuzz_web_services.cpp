// Answers of the web services. Input: a mode byte, then the body.
//   0  a block-model answer: the callback comes at most once, and only with block data a "data"
//      field can give
//   1  a song answer, 2  a like count answer, 3  a like status answer: at most one callback
//   4  "$" block data: read within the inflate cap; text read from it is ASCII; an ASCII text
//      compressed and prefixed with "$" reads back as the text itself
//   5  a help-centre search answer read as a token stream: no more articles than "body" keys,
//      and the same articles for the answer cut anywhere up to where they were read
//   6  an event status ("evirs") JSON: its nodes or a refusal of the JSON library's kind, no
//      more nodes than objects in the text
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "FuzzRuntime.h"
#include "minigames/studios/Song.h"
#include "net/replies/event/EventMessages.h"
#include "net/services/LikesCounterService.h"
#include "net/services/MasterblockService.h"
#include "net/services/MusicSequencerService.h"
#include "net/services/ZenDeskHelper.h"
#include "util/Base64.h"

namespace {

constexpr int64_t kCap = 1 << 20;

std::string GzipOf(const std::string& text) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
  std::string out(deflateBound(&zs, static_cast<uLong>(text.size())) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  FUZZ_CHECK(deflate(&zs, Z_FINISH) == Z_STREAM_END);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

size_t CountOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void BlockData(const std::string& body) {
  int calls = 0;
  MasterblockService::OnGetResponse("u", WWWResponse{200, body},
                                    [&](std::shared_ptr<MasterblockService::BlockData>) { ++calls; });
  FUZZ_CHECK(calls <= 1);
}

void CompressedData(const std::string& text) {
  if (auto inflated = MasterblockService::Inflate(text, kCap)) FUZZ_CHECK(static_cast<int64_t>(inflated->size()) <= kCap);
  if (auto read = MasterblockService::DataText("$" + text)) {
    for (const char c : *read) FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
  }
  std::string ascii = text;
  for (char& c : ascii) c = static_cast<char>(static_cast<unsigned char>(c) & 0x7F);
  const auto plain = MasterblockService::DataText(ascii);
  if (!ascii.empty() && ascii.front() != '$') {
    FUZZ_CHECK(plain && *plain == ascii);
    const auto packed = MasterblockService::DataText("$" + Base64::Encode(GzipOf(ascii)));
    FUZZ_CHECK(packed && *packed == ascii);
  }
}

void SearchAnswer(const std::string& body) {
  const auto articles = ZenDeskHelper::ReadArticles(body);
  FUZZ_CHECK(articles.size() <= CountOf(body, "\"body\""));
  for (size_t cut = 0; cut < body.size(); cut += 1 + body.size() / 8) {
    const auto shorter = ZenDeskHelper::ReadArticles(std::string_view(body).substr(0, cut));
    FUZZ_CHECK(shorter.size() <= articles.size());
    for (size_t i = 0; i < shorter.size(); ++i) FUZZ_CHECK(shorter[i] == articles[i]);
  }
}

void EventStatus(const std::string& body) {
  try {
    const auto status = GetGloam2025StatusMessage::Parse(body);
    FUZZ_CHECK(status.nodes.size() <= CountOf(body, "{"));
  } catch (const nlohmann::json::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  SharedFuzzRuntime("kvrt-fuzz-web-services-XXXXXX");
  FuzzInput in(data, size);
  const uint8_t mode = in.Byte() % 7;
  const std::string body(in.Rest());
  int calls = 0;
  switch (mode) {
    case 0: BlockData(body); break;
    case 1:
      MusicSequencerService::OnGetResponse("u", WWWResponse{200, body},
                                           [&](std::shared_ptr<Song> song, const MusicSequencerResponse& r) {
                                             ++calls;
                                             FUZZ_CHECK(song && song->OriginalDataString == r.data && song->DefaultPatchDefId == "-1");
                                           });
      break;
    case 2: LikesCounterService::OnCountResponse("i", WWWResponse{200, body}, [&](const LikeCountResponse&) { ++calls; }); break;
    case 3:
      LikesCounterService::OnStatusResponse("i", WWWResponse{200, body}, [&](const LikeStatusResponse&) { ++calls; });
      break;
    case 4: CompressedData(body); break;
    case 5: SearchAnswer(body); break;
    default: EventStatus(body); break;
  }
  FUZZ_CHECK(calls <= 1);
  return 0;
}
