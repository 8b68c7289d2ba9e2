/*
 * Reads and writes integers whose width is known only at run time, widening them to 64 bits, and
 * tests whether a 64-bit value fits a narrower width. The writers narrow without checking, so a
 * caller that must not lose bits asks the matching Fits function first.
 */
#include "engine/ValueType.h"

#include <cstring>
#include <limits>

namespace Engine {

// Widening keeps the sign: a byte of 0xFF gives -1 here and 255 in ReadUnsigned. Sizes other than
// 1, 2 and 4 are taken as 8 bytes.
int64_t ReadSigned(const void* address, size_t size) {
  switch (size) {
    case 1: return *static_cast<const int8_t*>(address);
    case 2: return *static_cast<const int16_t*>(address);
    case 4: return *static_cast<const int32_t*>(address);
    default: return *static_cast<const int64_t*>(address);
  }
}

uint64_t ReadUnsigned(const void* address, size_t size) {
  switch (size) {
    case 1: return *static_cast<const uint8_t*>(address);
    case 2: return *static_cast<const uint16_t*>(address);
    case 4: return *static_cast<const uint32_t*>(address);
    default: return *static_cast<const uint64_t*>(address);
  }
}

void WriteSigned(void* address, size_t size, int64_t value) {
  switch (size) {
    case 1: *static_cast<int8_t*>(address) = static_cast<int8_t>(value); break;
    case 2: *static_cast<int16_t*>(address) = static_cast<int16_t>(value); break;
    case 4: *static_cast<int32_t*>(address) = static_cast<int32_t>(value); break;
    default: *static_cast<int64_t*>(address) = value; break;
  }
}

// Only the low bytes are kept: 300 written to one byte is stored as 44.
void WriteUnsigned(void* address, size_t size, uint64_t value) {
  switch (size) {
    case 1: *static_cast<uint8_t*>(address) = static_cast<uint8_t>(value); break;
    case 2: *static_cast<uint16_t*>(address) = static_cast<uint16_t>(value); break;
    case 4: *static_cast<uint32_t*>(address) = static_cast<uint32_t>(value); break;
    default: *static_cast<uint64_t*>(address) = value; break;
  }
}

bool FitsSigned(int64_t value, size_t size) {
  // Every 64-bit value fits, and the shift below would overflow at this size.
  if (size >= 8) return true;
  // For one byte this is (1 << 7) - 1 = 127, so the accepted range is -128 to 127.
  const int64_t max = (int64_t{1} << (size * 8 - 1)) - 1;
  return value >= -max - 1 && value <= max;
}

bool FitsUnsigned(uint64_t value, size_t size) {
  // Shifting a 64-bit value by 64 bits is undefined, so full width is answered first.
  if (size >= 8) return true;
  return value <= (uint64_t{1} << (size * 8)) - 1;
}

}  // namespace Engine
