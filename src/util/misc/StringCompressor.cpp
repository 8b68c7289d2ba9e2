/*
 * Packs text as Base64 over a four-byte length and a gzip stream, and unpacks it again. Unpacking
 * checks the Base64, the prefix and the size limit before it allocates the output, then inflates
 * in one call. Malformed input raises Error.
 */
#include "util/misc/StringCompressor.h"

#include <zlib.h>

#include <stdexcept>

#include "engine/BuildSettings.h"
#include "util/Base64.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace {

constexpr int kGzipWindow = 15 + 16;  // zlib's window bits with a gzip wrapper

// Going through unsigned char stops bytes from 0x80 up from sign-extending over the higher ones.
// The bytes 0 0 1 0 read as 256 big-endian and as 65536 little-endian.
int32_t ReadLength(const std::string& block, bool bigEndian) {
  const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(block[i])); };
  const uint32_t value = bigEndian ? (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3)
                                   : (b(3) << 24) | (b(2) << 16) | (b(1) << 8) | b(0);
  return static_cast<int32_t>(value);
}

}  // namespace

int64_t StringCompressor::MaxBytes() {
  int64_t value = 0;
  const auto setting = Engine::BuildSettings::Get("compactStringMaxBytes");
  // A missing, unparsable or negative setting falls back to the default; 0 is accepted and lets
  // through only empty texts.
  if (setting && Invariant::TryParseInt64(*setting, value) && value >= 0) return value;
  return kDefaultMaxBytes;
}

std::string StringCompressor::DecompressString(std::string_view compressed, bool compressedOnServer) {
  std::string block;
  try {
    block = Base64::Decode(compressed);
  } catch (const std::invalid_argument& e) {
    throw Error(std::string("Compact string is not Base64: ") + e.what());
  }
  if (block.size() < 4) throw Error("Compact string shorter than its length prefix");
  const int32_t length = ReadLength(block, compressedOnServer);
  if (length < 0) throw Error("Compact string with a negative length: " + Invariant::ToString(length));
  // Checked before the buffer is allocated, so that a wrong prefix cannot demand up to 2 GB.
  if (length > MaxBytes()) throw Error("Compact string longer than allowed: " + Invariant::ToString(length));

  std::string out(static_cast<size_t>(length), '\0');
  // A length of 0 still has its stream checked: one byte of scratch output lets inflate read the
  // header and the first block, or the whole member of an empty text.
  char scratch = 0;
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindow) != Z_OK) throw Error("Compact string: inflate could not start");
  zs.next_in = reinterpret_cast<Bytef*>(block.data() + 4);
  zs.avail_in = static_cast<uInt>(block.size() - 4);
  zs.next_out = reinterpret_cast<Bytef*>(out.empty() ? &scratch : out.data());
  zs.avail_out = out.empty() ? 1u : static_cast<uInt>(out.size());
  // One call with the whole output: zlib then writes straight into it, keeping no window copy.
  const int rc = inflate(&zs, Z_FINISH);
  const bool filled = zs.avail_out == 0;
  const std::string reason = zs.msg ? zs.msg : "truncated stream";
  inflateEnd(&zs);
  // Output that fills up before the stream ends is accepted: with a prefix of 5 and a stream of 8
  // bytes, the first 5 are returned. Stopping short with room left is an error.
  if (rc != Z_STREAM_END && !(filled && (rc == Z_OK || rc == Z_BUF_ERROR)))
    throw Error("Compact string with damaged gzip data: " + reason);
  return TextUtf16::ValidUtf8(std::move(out));
}

std::string StringCompressor::CompressString(std::string_view text) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw Error("Compact string: deflate could not start");
  // Sized for the worst case, since the single deflate call below gets no second chance to drain
  // its output.
  std::string block(4 + deflateBound(&zs, static_cast<uLong>(text.size())) + 18, '\0');
  const auto n = static_cast<uint32_t>(text.size());
  // Least significant byte first, as DecompressString reads it with compressedOnServer false: 300
  // becomes 2C 01 00 00.
  for (size_t i = 0; i < 4; ++i) block[i] = static_cast<char>((n >> (8 * i)) & 0xFFu);
  // zlib declares the input pointer non-const but does not write through it.
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(block.data() + 4);
  zs.avail_out = static_cast<uInt>(block.size() - 4);
  const int rc = deflate(&zs, Z_FINISH);
  // Cuts off the unused worst-case room, which would otherwise be encoded as trailing zero bytes.
  block.resize(4 + zs.total_out);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw Error("Compact string: deflate failed");
  return Base64::Encode(block);
}
