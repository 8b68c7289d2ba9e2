#pragma once
// Helpers shared by the fuzz targets: a reader that splits the input into values, and a check
// that aborts (a crash for libFuzzer and the replay main alike) when a property fails.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#define FUZZ_CHECK(cond)                                                                 \
  do {                                                                                   \
    if (!(cond)) {                                                                       \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return pos_ >= size_; }
  size_t Remaining() const { return size_ - pos_; }

  // Missing bytes read as zero.
  template <class T>
  T Take() {
    T value{};
    const size_t n = sizeof(T) < Remaining() ? sizeof(T) : Remaining();
    if (n) std::memcpy(&value, data_ + pos_, n);
    pos_ += n;
    return value;
  }
  uint8_t Byte() { return Take<uint8_t>(); }

  // Bytes up to (not including) `delimiter`, which is consumed; the rest when it is absent.
  std::string_view Until(char delimiter) {
    const std::string_view rest = Rest();
    const size_t at = rest.find(delimiter);
    if (at == std::string_view::npos) {
      pos_ = size_;
      return rest;
    }
    pos_ += at + 1;
    return rest.substr(0, at);
  }
  std::string_view Rest() const {
    return std::string_view(reinterpret_cast<const char*>(data_) + pos_, Remaining());
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};
