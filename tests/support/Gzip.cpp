/*
 * Compresses a string in memory in one deflate pass, into a buffer sized beforehand from zlib's
 * bound.
 */
#include "support/Gzip.h"

#include <zlib.h>

std::string Gzip(const std::string& text) {
  z_stream z{};
  // Adding 16 to the 15 window bits selects the gzip wrapper instead of zlib's own.
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(compressBound(static_cast<uLong>(text.size())) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}
