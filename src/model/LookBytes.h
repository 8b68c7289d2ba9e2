#pragma once
// The little-endian byte record of a compact look. The writer grows its buffer from 256 bytes
// by doubling and hands back the whole buffer (fields, then zero bytes); a def id that is no
// 32-bit decimal integer spoils the write. The reader checks every read against the end and
// raises LookReadError instead of reading past it.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class LookReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LookWriter {
 public:
  LookWriter() { buffer_.resize(256); }
  void Int(int32_t value);
  void Bool(bool value) { Byte(value ? 1 : 0); }
  void Byte(uint8_t value);
  // The UTF-8 byte count as a 7-bit length prefix, then the bytes.
  void Text(std::string_view text);
  // The id as an int; a text that is no integer marks the write as failed.
  void DefId(std::string_view id);
  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }
  size_t size() const { return size_; }
  // The whole buffer, zero-padded to its allocated size.
  const std::string& Buffer() const { return buffer_; }

 private:
  char* Grow(size_t bytes);
  std::string buffer_;
  size_t size_ = 0;
  bool ok_ = true;
};

class LookReader {
 public:
  explicit LookReader(std::string_view bytes) : bytes_(bytes) {}
  int32_t Int();
  bool Bool() { return Byte() != 0; }
  uint8_t Byte();
  std::string Text();
  std::string DefId();
  // A count that must be 0 or more.
  int32_t Count();
  void Back() { --pos_; }
  size_t position() const { return pos_; }

 private:
  void Need(size_t bytes) const;
  std::string_view bytes_;
  size_t pos_ = 0;
};
