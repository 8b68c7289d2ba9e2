#pragma once
// Idle messages kept for reuse, one stack per message class, each with a capacity. The pool
// never makes messages; it owns those returned to it and frees those it has no room for.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/messaging/IMessage.h"

class MessagePool {
 public:
  struct Stack {
    std::vector<std::unique_ptr<IMessage>> items;  // top = back
    int32_t capacity = 0;
  };

  explicit MessagePool(int32_t defaultPoolSize) : defaultPoolSize_(defaultPoolSize) {}
  MessagePool(const MessagePool&) = delete;
  MessagePool& operator=(const MessagePool&) = delete;

  // Makes the class's stack with that capacity. For a class that has one already, logs an error
  // and returns the existing stack unchanged.
  Stack& CreatePool(const Engine::TypeInfo& type, int32_t capacity);

  // Keeps the message when T's stack has room (made with the default capacity when missing);
  // otherwise the message is freed.
  template <class T>
  void AddMessageToPool(std::unique_ptr<T> message) {
    Add(T::StaticType(), std::unique_ptr<IMessage>(std::move(message)));
  }

  // The last returned message of T, or none when T's stack is missing or empty. A message of
  // another class found on T's stack is logged and freed, and none is returned.
  template <class T>
  std::unique_ptr<T> RemoveMessageFromPool() {
    const Engine::TypeInfo& type = T::StaticType();
    std::unique_ptr<IMessage> top = Pop(type);
    if (!top) return nullptr;
    if (&top->GetType() == &type) return std::unique_ptr<T>(static_cast<T*>(top.release()));
    if (T* typed = dynamic_cast<T*>(top.get())) {
      top.release();
      return std::unique_ptr<T>(typed);
    }
    LogMismatch(*top, T::StaticType());
    return nullptr;
  }

  template <class T>
  void SetPoolSize(int32_t capacity) {
    SetPoolSize(T::StaticType(), capacity);
  }

  // Idle messages of a class (0 without a stack), and its capacity (0 without a stack).
  size_t IdleCount(const Engine::TypeInfo& type) const;
  int32_t Capacity(const Engine::TypeInfo& type) const;

 private:
  void Add(const Engine::TypeInfo& type, std::unique_ptr<IMessage> message);
  std::unique_ptr<IMessage> Pop(const Engine::TypeInfo& type);
  void SetPoolSize(const Engine::TypeInfo& type, int32_t capacity);
  // The class's stack, or none; the last one found is kept (map nodes keep their place).
  Stack* Find(const Engine::TypeInfo& type);
  static void LogMismatch(const IMessage& found, const Engine::TypeInfo& wanted);

  std::unordered_map<const Engine::TypeInfo*, Stack> messagePool_;
  const Engine::TypeInfo* lastType_ = nullptr;
  Stack* lastStack_ = nullptr;
  int32_t defaultPoolSize_;
};

// The caller's hold on a message taken from a pool. It returns an unsent message to its pool
// when it goes; a send takes the message out of it (the bus returns it to the pool after the
// delivery), so the same hold cannot send twice. Sends by reference (`*held`) only lend it.
// T offers `SetHeld(bool)`: a held message does not go to its pool when a delivery ends.
template <class T>
class PooledMessagePtr {
 public:
  PooledMessagePtr() = default;
  explicit PooledMessagePtr(std::unique_ptr<T> message) : message_(std::move(message)) {
    if (message_) message_->SetHeld(true);
  }
  PooledMessagePtr(PooledMessagePtr&& other) noexcept = default;
  PooledMessagePtr& operator=(PooledMessagePtr&& other) noexcept {
    if (this != &other) {
      Reset();
      message_ = std::move(other.message_);
    }
    return *this;
  }
  ~PooledMessagePtr() { Reset(); }

  T* get() const { return message_.get(); }
  T* operator->() const { return message_.get(); }
  T& operator*() const { return *message_; }
  explicit operator bool() const { return message_ != nullptr; }

  // Gives the message up: from now on its next ReturnToPool puts it in the pool.
  T* Release() {
    T* message = message_.release();
    if (message) message->SetHeld(false);
    return message;
  }
  // Returns a held message to its pool.
  void Reset() {
    if (T* message = Release()) message->ReturnToPool();
  }

 private:
  std::unique_ptr<T> message_;
};
