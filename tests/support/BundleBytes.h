#pragma once
// The bytes of a bundle file as the bundle tool writes them (docs/bundles.md), for tests that
// make files the tool would refuse to write or that serve bundles from memory.
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// One record: kind tag (1 template, 2 scene, 6 text, 8 clip, 9 mixer...), name, meta and blob.
struct BundleRecordBytes {
  uint8_t kind = 6;
  std::string name;
  std::string meta;
  std::string blob;
};

inline std::string EncodeBundle(const std::vector<BundleRecordBytes>& records, bool level = false) {
  auto put = [](std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  std::string table, data;
  for (const BundleRecordBytes& r : records) {
    put(table, r.kind, 1);
    put(table, 0, 1);
    put(table, r.name.size(), 2);
    put(table, r.meta.size(), 4);
    put(table, r.blob.size(), 8);
    table += r.name;
    data += r.meta + r.blob;
  }
  std::string body = "KVBUNDLE";
  put(body, 1, 4);
  put(body, level ? 1 : 0, 4);
  put(body, records.size(), 4);
  put(body, table.size(), 4);
  put(body, data.size(), 8);
  body += table + data;
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : body) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  put(body, ~crc, 4);
  return body;
}

}  // namespace TestSupport
