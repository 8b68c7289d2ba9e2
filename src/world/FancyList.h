#pragma once
// The editor-friendly list and its item base, least form: items by index, their unique ids, the
// look-up by id and the removal hook; no editor rows are drawn.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FancyListItem {
 public:
  FancyListItem() = default;
  FancyListItem(const FancyListItem&) = default;
  FancyListItem& operator=(const FancyListItem&) = default;
  virtual ~FancyListItem() = default;

  std::string name;
  std::string itemGUID;
};

template <class T>
class FancyList {
 public:
  virtual ~FancyList() = default;

  size_t Count() const { return items_.size(); }
  T* operator[](size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
  int32_t IndexOf(const T* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == item) return static_cast<int32_t>(i);
    return -1;
  }
  void Add(std::shared_ptr<T> item) { items_.push_back(std::move(item)); }
  void RemoveAt(size_t index) {
    if (index >= items_.size()) return;
    std::shared_ptr<T> removed = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    OnRemove(removed.get());
  }
  void Clear() { items_.clear(); }
  // The first item whose id equals `guid`; none otherwise.
  T* GetItemWithGUID(const std::string& guid) const {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i && i->itemGUID == guid; });
    return it == items_.end() ? nullptr : it->get();
  }

 protected:
  // After an item is removed.
  virtual void OnRemove(T* /*removed*/) {}

 private:
  std::vector<std::shared_ptr<T>> items_;
};
