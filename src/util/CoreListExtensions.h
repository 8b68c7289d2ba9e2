#pragma once
// List helpers. The random operations draw a fixed number of numbers in a fixed order, so that
// seeded content comes out the same on every client: `GetRandom` draws once (none for one
// element), `RemoveRandom` once, `Shuffle` n times with the bounds n, n − 1, …, 1.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/Random.h"
#include "engine/SeededRandom.h"

class CoreListExtensions {
 public:
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return !list || list->empty();
  }
  template <class T>
  static bool IndexInRange(const std::vector<T>& list, int64_t index) {
    return index >= 0 && static_cast<uint64_t>(index) < list.size();
  }
  // The same test on any indexed list.
  template <class List>
  static bool InRange(const List& list, int64_t index) {
    return index >= 0 && static_cast<uint64_t>(index) < static_cast<uint64_t>(list.size());
  }
  // Appends unless present; true when appended.
  template <class T>
  static bool AddIfAbsent(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) != list.end()) return false;
    list.push_back(value);
    return true;
  }
  template <class T>
  static void AddRange(std::vector<T>& list, std::span<const T> values) {
    list.insert(list.end(), values.begin(), values.end());
  }
  // The value when the list holds it, else the default.
  template <class T>
  static T GetExistingEntryOrNull(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end() ? value : T{};
  }
  template <class T>
  static T GetLastItem(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
  }
  // Empty: logs "No elements in list on GetRandom call" and answers the default.
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    if (list.empty()) {
      LogError("No elements in list on GetRandom call");
      return T{};
    }
    if (list.size() == 1) return list.front();
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  // Empty: raises std::out_of_range "No elements in list on RemoveRandom call", or with
  // errorTolerant logs that text and answers the default.
  template <class T>
  static T RemoveRandom(std::vector<T>& list, bool errorTolerant = false) {
    if (list.empty()) {
      if (!errorTolerant) throw std::out_of_range(kRemoveRandomEmpty);
      LogError(kRemoveRandomEmpty);
      return T{};
    }
    const auto index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())));
    T item = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
  }
  template <class T>
  static T RemoveRandomOrDefault(std::vector<T>& list) {
    return RemoveRandom(list, true);
  }
  template <class T, class Predicate>
  static std::vector<T> GetWhenTrue(const std::vector<T>& list, const Predicate& predicate) {
    std::vector<T> out;
    for (const T& item : list)
      if (predicate(item)) out.push_back(item);
    return out;
  }
  // The first present element satisfying the predicate; none when there is none or anything throws.
  template <class T, class Predicate>
  static T SafeFind(const std::vector<T>* list, const Predicate& predicate) {
    if (!list) return T{};
    try {
      for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i] && predicate((*list)[i])) return (*list)[i];
    } catch (...) {
    }
    return T{};
  }
  // With the engine's shared generator.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    ShuffleWith(list, [](int bound) { return Engine::Random::Range(0, bound); });
  }
  // With the caller's seeded generator.
  template <class T>
  static void Shuffle(std::vector<T>& list, Engine::SeededRandom& random) {
    ShuffleWith(list, [&random](int bound) { return random.Next(0, bound); });
  }
  // With the engine's generator run from `state`; `state` advances, the engine's own state does not.
  template <class T>
  static void Shuffle(std::vector<T>& list, Engine::RandomState& state) {
    const Engine::RandomState kept = Engine::Random::state();
    Engine::Random::SetState(state);
    Shuffle(list);
    state = Engine::Random::state();
    Engine::Random::SetState(kept);
  }
  // The elements from last to first, read lazily: each pass reads the count when it starts and
  // each element when it is reached, so changes made meanwhile are seen; an element that is gone
  // by then raises std::out_of_range. Every pass has its own cursor.
  template <class List>
  class ReverseSequence {
   public:
    class iterator {
     public:
      using difference_type = std::ptrdiff_t;
      using value_type = typename List::value_type;
      iterator() = default;
      iterator(List* list, size_t remaining) : list_(list), remaining_(remaining) {}
      decltype(auto) operator*() const {
        if (remaining_ == 0 || remaining_ > list_->size()) throw std::out_of_range("FastReverse: the list has shrunk");
        return (*list_)[remaining_ - 1];
      }
      iterator& operator++() {
        --remaining_;
        return *this;
      }
      void operator++(int) { --remaining_; }
      bool operator==(const iterator& other) const { return remaining_ == other.remaining_; }

     private:
      List* list_ = nullptr;
      size_t remaining_ = 0;
    };
    explicit ReverseSequence(List& list) : list_(&list) {}
    iterator begin() const { return iterator(list_, list_->size()); }
    iterator end() const { return iterator(list_, 0); }

   private:
    List* list_;
  };
  template <class List>
  static ReverseSequence<List> FastReverse(List& list) {
    return ReverseSequence<List>(list);
  }

  // Moves the element at `from` to `to`; a `to` beyond the end moves it last, a negative one
  // (below `from`) changes nothing. A `from` outside the list raises std::out_of_range.
  template <class T>
  static void MoveElement(std::vector<T>& list, int32_t from, int32_t to) {
    if (!IndexInRange(list, from)) throw std::out_of_range("MoveElement: index out of range");
    if (from == to) return;
    const auto f = static_cast<size_t>(from);
    if (to > from) {
      T item = std::move(list[f]);
      list.erase(list.begin() + from);
      if (IndexInRange(list, to))
        list.insert(list.begin() + to, std::move(item));
      else
        list.push_back(std::move(item));
    } else if (to >= 0) {
      T item = std::move(list[f]);
      list.erase(list.begin() + from);
      list.insert(list.begin() + to, std::move(item));
    }
  }

 private:
  static constexpr const char* kRemoveRandomEmpty = "No elements in list on RemoveRandom call";
  static void LogError(const char* text);
  template <class T, class Draw>
  static void ShuffleWith(std::vector<T>& list, const Draw& draw) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      const auto a = static_cast<size_t>(draw(static_cast<int>(n - i)));
      std::swap(list[i], list[i + a]);
    }
  }
};
