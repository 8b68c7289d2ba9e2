/*
 * Writes and reads the primitive fields of a look as bytes. Both sides work strictly in sequence
 * and store no field tags, so a reader must ask for the same types in the same order as the writer
 * put them.
 */
#include "model/LookBytes.h"

#include <cstring>

#include "util/InvariantNumber.h"

// The returned pointer holds only until the next Grow, because a resize may move the buffer.
// Doubling ends because the constructor starts at 256.
char* LookWriter::Grow(size_t bytes) {
  size_t capacity = buffer_.size();
  while (size_ + bytes > capacity) capacity *= 2;
  if (capacity != buffer_.size()) buffer_.resize(capacity);
  char* at = buffer_.data() + size_;
  size_ += bytes;
  return at;
}

void LookWriter::Int(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  char* at = Grow(4);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
}

void LookWriter::Byte(uint8_t value) { *Grow(1) = static_cast<char>(value); }

// Low seven bits go first, and the top bit means that more follow: length 300 becomes 0xAC 0x02.
void LookWriter::Text(std::string_view text) {
  uint64_t length = text.size();
  while (length >= 0x80) {
    Byte(static_cast<uint8_t>((length & 0x7Fu) | 0x80u));
    length >>= 7;
  }
  Byte(static_cast<uint8_t>(length));
  if (!text.empty()) std::memcpy(Grow(text.size()), text.data(), text.size());
}

void LookWriter::DefId(std::string_view id) {
  int32_t value = 0;
  // The int is written even after a failure, so callers must check ok() before using the buffer.
  if (!Invariant::TryParseInt32(id, value)) ok_ = false;
  Int(value);
}

void LookReader::Need(size_t bytes) const {
  // Comparing with the remaining bytes avoids the overflow that pos_ + bytes could have.
  if (bytes > bytes_.size() - pos_) throw LookReadError("look ends early at byte " + std::to_string(pos_));
}

int32_t LookReader::Int() {
  Need(4);
  uint32_t bits = 0;
  // The cast to uint8_t stops a byte of 0x80 or more from sign-extending over the higher bits.
  for (size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
  pos_ += 4;
  return static_cast<int32_t>(bits);
}

uint8_t LookReader::Byte() {
  Need(1);
  return static_cast<uint8_t>(bytes_[pos_++]);
}

std::string LookReader::Text() {
  uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    // Shifts 0 to 28 allow five prefix bytes; a sixth is refused.
    if (shift > 28) throw LookReadError("bad text length at byte " + std::to_string(pos_));
    const uint8_t part = Byte();
    length |= static_cast<uint64_t>(part & 0x7Fu) << shift;
    if ((part & 0x80u) == 0) break;
  }
  if (length > bytes_.size() - pos_) throw LookReadError("text overruns the look at byte " + std::to_string(pos_));
  std::string text(bytes_.substr(pos_, static_cast<size_t>(length)));
  pos_ += static_cast<size_t>(length);
  return text;
}

std::string LookReader::DefId() { return Invariant::ToString(Int()); }

// With 8 bytes left the largest accepted count is 2, so a caller can size a list by it.
int32_t LookReader::Count() {
  const int32_t count = Int();
  if (count < 0) throw LookReadError("negative count at byte " + std::to_string(pos_ - 4));
  // Every counted entry takes at least four bytes.
  if (static_cast<size_t>(count) > (bytes_.size() - pos_) / 4)
    throw LookReadError("count overruns the look at byte " + std::to_string(pos_ - 4));
  return count;
}
