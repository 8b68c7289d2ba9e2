#pragma once
// A set of objects by identity (their addresses): one flat table with linear probing, so that a
// walk asks "seen already?" of thousands of objects without a node allocation or a pointer chase
// per object (the trade window's tabs, the reset's delete list). Erasing shifts the following
// entries back (no markers).
#include <cstddef>
#include <cstdint>
#include <vector>

class AddressSet {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  bool contains(const void* record) const {
    if (slots_.empty() || !record) return false;
    for (size_t i = Home(record);; i = Next(i)) {
      if (slots_[i] == record) return true;
      if (!slots_[i]) return false;
    }
  }
  // True when the record was not held yet.
  bool insert(const void* record) {
    if (!record) return false;
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow(slots_.empty() ? 16 : slots_.size() * 2);
    size_t i = Home(record);
    for (; slots_[i]; i = Next(i))
      if (slots_[i] == record) return false;
    slots_[i] = record;
    ++count_;
    return true;
  }
  // True when the record was held.
  bool erase(const void* record) {
    if (slots_.empty() || !record) return false;
    size_t i = Home(record);
    for (; slots_[i] != record; i = Next(i))
      if (!slots_[i]) return false;
    // Moves back every later entry of the run whose home does not lie between the hole and it.
    for (size_t j = Next(i); slots_[j]; j = Next(j)) {
      const size_t home = Home(slots_[j]);
      const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = nullptr;
    --count_;
    return true;
  }
  void reserve(size_t records) {
    size_t capacity = 16;
    while (capacity * 3 < records * 4) capacity *= 2;
    if (capacity > slots_.size()) Grow(capacity);
  }

 private:
  size_t Home(const void* record) const {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(record));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }
  size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
  void Grow(size_t capacity) {
    std::vector<const void*> old(capacity, nullptr);
    old.swap(slots_);
    count_ = 0;
    for (const void* record : old)
      if (record) insert(record);
  }

  std::vector<const void*> slots_;
  size_t count_ = 0;
};
