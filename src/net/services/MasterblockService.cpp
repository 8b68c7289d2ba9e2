/*
 * Fetches a block model by uuid and hands it out twice, to the caller's callback and then as a
 * tagged message. OnGetResponse drives the steps: ReadAnswer picks the fields from the JSON,
 * DataText undoes the optional "$" compression through Inflate, and BlockData::Parse builds the
 * model. A step that cannot read its input logs through Refuse and returns none, which stops the
 * chain. No state is kept between requests.
 */
#include "net/services/MasterblockService.h"

#include <zlib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "core/logging/Dbg.h"
#include "model/MasterBlockItemInfo.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BuildSettings.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/replies/den/DenCreationMessages.h"
#include "net/services/WebServicePaths.h"
#include "net/services/WebUtils.h"
#include "util/Base64.h"
#include "util/InvariantNumber.h"

namespace {

constexpr std::string_view kService = "MasterblockService";
// In zlib's window argument, adding 16 to the largest window (15, giving 31) accepts a gzip
// wrapper only; a bare deflate or zlib stream is then a data error.
constexpr int kGzipWindow = 16 + MAX_WBITS;

void Refuse(std::string_view why) { Dbg::LogError(std::string(kService) + ": " + std::string(why)); }

struct Answer {
  bool moderated = false;
  std::string data;
};

// A missing field takes its default, so {"moderated": true} reads as moderated with empty data. A
// field of the wrong type, such as {"moderated": "yes"}, makes value() throw and the whole answer
// is refused.
std::optional<Answer> ReadAnswer(const std::string& body) {
  const auto json = WebServicePaths::ParseObject(kService, body);
  if (!json) return std::nullopt;
  try {
    return Answer{json->value("moderated", false), json->value("data", std::string())};
  } catch (const nlohmann::json::exception&) {
    Refuse("a field of the answer has the wrong type; ignored");
    return std::nullopt;
  }
}

}  // namespace

std::string MasterblockService::GetEndpoint(std::string_view path) {
  const KVRTServerEnvironment* environment = WebServicePaths::Environment();
  return (environment ? environment->masterblockServiceURL : std::string()) + std::string(path);
}

void MasterblockService::Get(const std::string& uuid, Callback callback) {
  const std::string address = GetEndpoint("get/" + WebServicePaths::EscapePiece(uuid));
  WebUtils::Start(WebUtils::WebRequestGet(address, [uuid, callback = std::move(callback)](const WWWResponse& response) {
    OnGetResponse(uuid, response, callback);
  }));
}

void MasterblockService::OnGetResponse(const std::string& uuid, const WWWResponse& response,
                                       const Callback& callback) {
  if (response.status != 200) {
    if (callback) callback(nullptr);
    return;
  }
  const auto answer = ReadAnswer(response.text);
  if (!answer) return;
  const auto text = DataText(answer->data);
  if (!text) return;
  // Empty text skips the parser and stands for "no model". The callback and the message still go
  // out, both with a null pointer.
  std::shared_ptr<BlockData> blockData = text->empty() ? nullptr : BlockData::Parse(*text);
  // The callback must come before the move in the next statement, or it would receive null. Both
  // receivers share one BlockData object, so a change made by the callback shows in the message
  // too.
  if (callback) callback(blockData);
  MasterBlockGetMessage message(uuid, answer->moderated, std::move(blockData));
  CoreMessageManager::SendTaggedMessage(message);
}

std::optional<std::string> MasterblockService::DataText(std::string_view data) {
  // Data without the "$" mark is already the creation text and is passed on unchanged; the ASCII
  // replacement below applies to inflated text alone.
  if (data.empty() || data.front() != '$') return std::string(data);
  std::string gzip;
  try {
    gzip = Base64::Decode(data.substr(1));
  } catch (const std::invalid_argument&) {
    Refuse("compressed block data is no Base64; ignored");
    return std::nullopt;
  }
  auto text = Inflate(gzip, MaxInflatedBytes());
  if (!text) return std::nullopt;
  // Read as ASCII: a byte outside it reads as '?'.
  for (char& c : *text)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return text;
}

std::optional<std::string> MasterblockService::Inflate(std::string_view gzip, int64_t maxBytes) {
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindow) != Z_OK) {
    Refuse("inflate could not start");
    return std::nullopt;
  }
  // The output never grows past the cap and one byte: one byte more tells a longer stream.
  const size_t limit = static_cast<size_t>(std::max<int64_t>(maxBytes, 0)) + 1;
  std::string out;
  // The gzip trailer's size (modulo 2^32) is only a hint from outside: reserved up to the limit.
  size_t capacity = kChunkBytes;
  // A gzip stream has a 10-byte header and an 8-byte trailer, so a shorter input has no size field
  // to read, and the test keeps the pointer to the last four bytes inside the input.
  if (gzip.size() >= 18) {
    const auto* tail = reinterpret_cast<const unsigned char*>(gzip.data() + gzip.size() - 4);
    // The size is little-endian: bytes 10 27 00 00 (hex) give 10000. The last byte is widened to
    // unsigned first, because shifting it by 24 as an int could overflow.
    const uint32_t hint = tail[0] | (tail[1] << 8) | (tail[2] << 16) | (static_cast<uint32_t>(tail[3]) << 24);
    // The spare byte keeps a correctly sized stream from filling the buffer before its end mark is
    // read. A hint of 10000 gives 10001 bytes, while a hint of 100 stays at the 4096 minimum.
    capacity = std::max<size_t>(capacity, static_cast<size_t>(hint) + 1);
  }
  out.resize(std::min(capacity, limit));
  size_t consumed = 0;
  int rc = Z_OK;
  while (rc == Z_OK) {
    // The stream is read kChunkBytes at a time.
    if (zs.avail_in == 0) {
      const size_t step = std::min(kChunkBytes, gzip.size() - consumed);
      if (step == 0) break;  // the stream ends before its end mark
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data() + consumed));
      zs.avail_in = static_cast<uInt>(step);
      consumed += step;
    }
    // A full buffer doubles up to the limit. Once full at the limit, the output already holds
    // maxBytes + 1 bytes, so the loop stops and the size test below refuses it.
    if (zs.total_out == out.size()) {
      if (out.size() >= limit) break;
      out.resize(std::min(out.size() * 2, limit));
    }
    // Set again on each pass, because a resize may have moved the buffer.
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + zs.total_out);
    zs.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - zs.total_out, UINT32_MAX));
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_BUF_ERROR) rc = Z_OK;  // no progress possible with this input; more is read
  }
  out.resize(zs.total_out);
  // zlib sets no message when the input merely ran out, hence the fallback text.
  const std::string reason = zs.msg ? zs.msg : "truncated stream";
  inflateEnd(&zs);
  // Tested before the end mark, so an oversized stream is reported as too large and not as
  // incomplete. With maxBytes 10, an output of 10 bytes passes and 11 is refused.
  if (static_cast<int64_t>(out.size()) > maxBytes) {
    Refuse("compressed block data inflates past " + Invariant::ToString(maxBytes) + " bytes; refused");
    return std::nullopt;
  }
  if (rc != Z_STREAM_END) {
    Refuse("compressed block data is no complete gzip stream (" + reason + "); ignored");
    return std::nullopt;
  }
  return out;
}

// A setting that is absent, not a number or negative falls back to the default. Zero is accepted
// and then lets only an empty text through.
int64_t MasterblockService::MaxInflatedBytes() {
  int64_t value = 0;
  const auto setting = Engine::BuildSettings::Get("blockModelMaxBytes");
  if (setting && Invariant::TryParseInt64(*setting, value) && value >= 0) return value;
  return kDefaultMaxInflatedBytes;
}
