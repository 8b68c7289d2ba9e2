#pragma once
// Multicast delegate with the semantics of the original runtime's events: listeners are called
// in subscription order; an invocation works on the list as it stood when it began, so adding or
// removing listeners during an invocation is safe and applies to the next one. Listeners are
// added and removed by identity: a token, or an object plus member function.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/FunctionKey.h"

namespace Engine {

template <class Signature>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
 public:
  using Function = std::function<void(Args...)>;
  using Token = uint64_t;

  // Adds a listener; the token removes it again.
  Token Add(Function fn) { return Insert(std::move(fn), nullptr, {}); }

  // Adds obj->fn; Remove(obj, fn) removes the most recently added equal pair, as the
  // original's "-=" does.
  template <class T>
  Token Add(T* obj, void (T::*fn)(Args...)) {
    return Insert([obj, fn](Args... a) { (obj->*fn)(std::forward<Args>(a)...); }, obj, MethodKey(fn));
  }

  bool Remove(Token token) {
    return RemoveWhere([&](const Entry& e) { return e.token == token; });
  }
  template <class T>
  bool Remove(T* obj, void (T::*fn)(Args...)) {
    const auto key = MethodKey(fn);
    return RemoveWhere([&](const Entry& e) { return e.target == obj && e.method == key; });
  }

  void Clear() { entries_.reset(); }
  bool Empty() const { return !entries_ || entries_->empty(); }
  size_t Count() const { return entries_ ? entries_->size() : 0; }

  void Invoke(Args... args) const {
    const auto snapshot = entries_;  // copy-on-write: changes during the loop make a new list
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.fn(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct Entry {
    Token token;
    Function fn;
    const void* target;
    std::array<unsigned char, 2 * sizeof(void*)> method;
  };
  using Key = FunctionKey;

  template <class F>
  static Key MethodKey(F fn) {
    return MakeFunctionKey(fn);
  }

  Token Insert(Function fn, const void* target, Key method) {
    auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                         : std::make_shared<std::vector<Entry>>();
    const Token token = ++lastToken_;
    next->push_back(Entry{token, std::move(fn), target, method});
    entries_ = std::move(next);
    return token;
  }

  template <class Pred>
  bool RemoveWhere(Pred pred) {
    if (!entries_) return false;
    for (size_t i = entries_->size(); i-- > 0;) {
      if (pred((*entries_)[i])) {
        auto next = std::make_shared<std::vector<Entry>>(*entries_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        entries_ = std::move(next);
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<const std::vector<Entry>> entries_;
  Token lastToken_ = 0;
};

}  // namespace Engine
