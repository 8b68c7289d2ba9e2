#pragma once
// A list that may change while it is walked, the one way the engine does it: a walk is counted
// by an RAII guard; while any walk runs, inserts are parked and removals null their entry; both
// are settled when the outermost walk ends (parked inserts appended in order, nulls dropped).
// A walk visits the live entries that were in the list when it began, in order, each once, and
// nested walks (a callback walking the same list) see the same rule. T is a pointer or an owning
// pointer: null marks a removed entry. Threads: main thread only.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Check.h"

namespace Engine {

template <class T>
class WalkSafeList {
 public:
  // Counts a walk for as long as it lives.
  class Walk {
   public:
    explicit Walk(WalkSafeList& list) : list_(list) { ++list_.walks_; }
    ~Walk() {
      if (--list_.walks_ == 0) list_.Settle();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    WalkSafeList& list_;
  };

  bool Walking() const { return walks_ > 0; }

  // Appended now, or when the outermost walk ends.
  void Add(T item) { (Walking() ? parked_ : entries_).push_back(std::move(item)); }

  // Removes the first entry (or parked insert) for which `match` holds; false when none does.
  template <class Match>
  bool RemoveFirst(Match match) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i] || !match(entries_[i])) continue;
      RemoveAt(i);
      return true;
    }
    for (size_t i = 0; i < parked_.size(); ++i) {
      if (!parked_[i] || !match(parked_[i])) continue;
      parked_[i] = T();
      return true;
    }
    return false;
  }
  bool Remove(const T& item) {
    return RemoveFirst([&](const T& e) { return e == item; });
  }

  // Removes every entry and parked insert for which `match` holds; returns how many.
  template <class Match>
  size_t RemoveAll(Match match) {
    size_t n = 0;
    if (Walking()) {
      for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i] && match(entries_[i])) RemoveAt(i), ++n;
    } else {
      n = static_cast<size_t>(std::erase_if(entries_, [&](const T& e) { return e && match(e); }));
    }
    for (T& e : parked_)
      if (e && match(e)) e = T(), ++n;
    if (!Walking()) std::erase_if(parked_, [](const T& e) { return !e; });
    return n;
  }

  // Calls fn(entry) for each live entry that was in the list when the walk began.
  template <class Fn>
  void ForEach(Fn&& fn) {
    Walk walk(*this);
    for (size_t i = 0, n = entries_.size(); i < n; ++i)
      if (entries_[i]) fn(entries_[i]);
  }

  // The same walk, then the inserts parked so far (those parked during it included).
  template <class Fn>
  void ForEachIncludingParked(Fn&& fn) {
    Walk walk(*this);
    for (size_t i = 0, n = entries_.size(); i < n; ++i)
      if (entries_[i]) fn(entries_[i]);
    for (size_t i = 0; i < parked_.size(); ++i)
      if (parked_[i]) fn(parked_[i]);
  }

  // Live entries and parked inserts for which `match` holds.
  template <class Match>
  size_t CountIf(Match match) const {
    size_t n = 0;
    for (const T& e : entries_) n += e && match(e) ? 1u : 0u;
    for (const T& e : parked_) n += e && match(e) ? 1u : 0u;
    return n;
  }
  size_t Count() const {
    return CountIf([](const T&) { return true; });
  }
  // True when `item` is a live entry or a parked insert.
  bool Contains(const T& item) const {
    return CountIf([&](const T& e) { return e == item; }) > 0;
  }

  // Takes every entry and parked insert out, in order. Not during a walk.
  std::vector<T> TakeAll() {
    KVRT_CHECK(!Walking(), "a walk-safe list emptied during a walk");
    std::vector<T> out;
    for (T& e : entries_)
      if (e) out.push_back(std::move(e));
    for (T& e : parked_)
      if (e) out.push_back(std::move(e));
    entries_.clear();
    parked_.clear();
    return out;
  }

 private:
  void RemoveAt(size_t i) {
    if (Walking()) {
      entries_[i] = T();
      hasNulls_ = true;
    } else {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  void Settle() {
    if (hasNulls_) std::erase_if(entries_, [](const T& e) { return !e; });
    hasNulls_ = false;
    for (T& e : parked_)
      if (e) entries_.push_back(std::move(e));
    parked_.clear();
  }

  std::vector<T> entries_;
  std::vector<T> parked_;
  int walks_ = 0;
  bool hasNulls_ = false;
};

}  // namespace Engine
