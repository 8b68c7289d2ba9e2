#pragma once
// A list of owned records with a look-up by inventory id: the first record of an id, as a walk of
// the list would find it. The index is checked on every hit and rebuilt after a removal or when
// a record's id changed since it was indexed; an id the index lacks is looked for by a walk. The
// index holds the records themselves (a hit reads no list slot); a removed record leaves it at
// once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

template <class T>
class InvIdList {
 public:
  const std::vector<std::shared_ptr<T>>& items() const { return items_; }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }

  void push_back(std::shared_ptr<T> item) {
    if (item && !dirty_) index_.emplace(item->invId, item);
    items_.push_back(std::move(item));
  }
  void clear() {
    items_.clear();
    index_.clear();
    dirty_ = false;
  }
  // Removes the first record of the id; false when none.
  bool RemoveFirst(int32_t invId) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (*it && (*it)->invId == invId) {
        index_.clear();
        items_.erase(it);
        dirty_ = true;
        return true;
      }
    return false;
  }

  // Removes that very record; false when it is not in the list.
  template <class U>
  bool RemoveRecord(const U* record) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (static_cast<const U*>(it->get()) == record) {
        index_.clear();
        items_.erase(it);
        dirty_ = true;
        return true;
      }
    return false;
  }

  std::shared_ptr<T> Find(int32_t invId) const {
    if (dirty_) Rebuild();
    if (const auto it = index_.find(invId); it != index_.end() && it->second->invId == invId) return it->second;
    for (const auto& item : items_)
      if (item && item->invId == invId) {
        dirty_ = true;
        return item;
      }
    return nullptr;
  }

 private:
  void Rebuild() const {
    index_.clear();
    for (const auto& item : items_)
      if (item) index_.emplace(item->invId, item);
    dirty_ = false;
  }

  std::vector<std::shared_ptr<T>> items_;
  mutable std::unordered_map<int32_t, std::shared_ptr<T>> index_;
  mutable bool dirty_ = false;
};
