#pragma once
// The game's dictionaries: a hash map that enumerates its entries in the order of their slots, as
// the runtime's dictionary does. New keys take the next slot, except that the slot of the most
// recently removed entry is taken first (removed slots are reused last-freed first); assigning to
// an existing key keeps its place; Clear forgets all slots. Seeded and saved content that walks a
// dictionary depends on this order, so it is checked against the runtime's
// (tests/vectors/DictionaryOrderVectors.cs).
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class InsertionOrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<const Key, Value>;

 private:
  using Entry = std::pair<const Key, Value>;
  using SlotList = std::vector<std::optional<Entry>>;

 public:
  template <bool Const>
  class Cursor {
   public:
    using Slots = std::conditional_t<Const, const SlotList, SlotList>;
    using iterator_category = std::forward_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = std::conditional_t<Const, const Entry, Entry>;
    using pointer = value_type*;
    using reference = value_type&;

    Cursor() = default;
    Cursor(Slots* slots, size_t at) : slots_(slots), at_(at) { Skip(); }
    operator Cursor<true>() const { return Cursor<true>(slots_, at_); }  // NOLINT: as std containers do
    reference operator*() const { return *(*slots_)[at_]; }
    pointer operator->() const { return &*(*slots_)[at_]; }
    Cursor& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    Cursor operator++(int) {
      Cursor before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Cursor& other) const { return at_ == other.at_; }
    size_t slot() const { return at_; }

   private:
    void Skip() {
      while (slots_ && at_ < slots_->size() && !(*slots_)[at_]) ++at_;
    }
    Slots* slots_ = nullptr;
    size_t at_ = 0;
  };
  using iterator = Cursor<false>;
  using const_iterator = Cursor<true>;

  InsertionOrderedMap() = default;
  InsertionOrderedMap(std::initializer_list<std::pair<Key, Value>> entries) {
    for (const auto& [key, value] : entries) insert_or_assign(key, value);
  }
  // Copies keep the slots (and the order of later additions) of the original.
  InsertionOrderedMap(const InsertionOrderedMap&) = default;
  InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
    if (this != &other) *this = InsertionOrderedMap(other);  // entries hold const keys: copy, then move
    return *this;
  }
  InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
  InsertionOrderedMap& operator=(InsertionOrderedMap&&) noexcept = default;

  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  iterator begin() { return iterator(&slots_, 0); }
  iterator end() { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

  iterator find(const Key& key) {
    const auto it = index_.find(key);
    return it == index_.end() ? end() : iterator(&slots_, it->second);
  }
  const_iterator find(const Key& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? end() : const_iterator(&slots_, it->second);
  }
  bool contains(const Key& key) const { return index_.count(key) != 0; }

  // The entry's place is kept when the key exists; true when the key was added.
  template <class V>
  std::pair<iterator, bool> insert_or_assign(const Key& key, V&& value) {
    if (const auto it = index_.find(key); it != index_.end()) {
      (*slots_[it->second]).second = std::forward<V>(value);
      return {iterator(&slots_, it->second), false};
    }
    size_t slot = slots_.size();
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot].emplace(key, std::forward<V>(value));
    } else {
      slots_.emplace_back(std::in_place, key, std::forward<V>(value));
    }
    index_.emplace(key, slot);
    return {iterator(&slots_, slot), true};
  }
  // The value under `key`, added as a default value when missing.
  Value& operator[](const Key& key) {
    iterator it = find(key);
    if (it == end()) it = insert_or_assign(key, Value{}).first;
    return it->second;
  }
  // Number of entries removed (0 or 1).
  size_t erase(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return 0;
    slots_[it->second].reset();
    free_.push_back(it->second);
    index_.erase(it);
    return 1;
  }
  void clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
  }

  // Same entries, whatever their order.
  friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
      const auto it = b.find(key);
      if (it == b.end() || !(it->second == value)) return false;
    }
    return true;
  }

 private:
  SlotList slots_;
  std::vector<size_t> free_;  // removed slots, the last removed at the back
  std::unordered_map<Key, size_t, Hash, Equal> index_;
};
