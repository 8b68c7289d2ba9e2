/*
 * Keeps idle messages in one vector per TypeInfo address and hands out the newest first. Add and
 * Pop both reach a stack through Find, which remembers its last hit, so repeated use of one class
 * skips the map lookup. Ownership moves in with Add and out with Pop.
 */
#include "core/messaging/MessagePool.h"

#include "core/logging/Dbg.h"

MessagePool::Stack& MessagePool::CreatePool(const Engine::TypeInfo& type, int32_t capacity) {
  const auto [it, added] = messagePool_.try_emplace(&type);
  if (!added) {
    Dbg::LogError("Trying to create Message Pool that is already present! An item with the same key has "
                  "already been added. Key: " +
                  std::string(type.fullName));
    return it->second;
  }
  it->second.items.reserve(capacity > 0 ? static_cast<size_t>(capacity) : 0);
  it->second.capacity = capacity;
  return it->second;
}

MessagePool::Stack* MessagePool::Find(const Engine::TypeInfo& type) {
  // Only hits are remembered, so a class looked up before it has a stack is still found once
  // CreatePool has made one. Code that erases map entries would also have to clear lastType_ and
  // lastStack_.
  if (lastType_ == &type) return lastStack_;
  auto it = messagePool_.find(&type);
  if (it == messagePool_.end()) return nullptr;
  lastType_ = &type;
  lastStack_ = &it->second;
  return lastStack_;
}

void MessagePool::Add(const Engine::TypeInfo& type, std::unique_ptr<IMessage> message) {
  if (!message) return;
  Stack* found = Find(type);
  Stack& stack = found ? *found : CreatePool(type, defaultPoolSize_);
  // A negative capacity counts as zero, since the cast alone would turn -1 into a huge limit. With
  // capacity 2, a third message is not stored and is freed with the parameter.
  if (stack.items.size() < static_cast<size_t>(std::max(stack.capacity, 0)))
    stack.items.push_back(std::move(message));
}

std::unique_ptr<IMessage> MessagePool::Pop(const Engine::TypeInfo& type) {
  Stack* stack = Find(type);
  if (!stack || stack->items.empty()) return nullptr;
  // Ownership is moved out first because pop_back destroys the element.
  std::unique_ptr<IMessage> top = std::move(stack->items.back());
  stack->items.pop_back();
  return top;
}

void MessagePool::SetPoolSize(const Engine::TypeInfo& type, int32_t capacity) {
  Stack& stack = CreatePool(type, capacity);
  if (capacity < stack.capacity) {
    Dbg::LogError("Cannot reduce size of existing pool! " + std::string(type.fullName));
  } else if (capacity > stack.capacity) {
    stack.capacity = capacity;
    stack.items.reserve(static_cast<size_t>(capacity));
  }
}

void MessagePool::LogMismatch(const IMessage& found, const Engine::TypeInfo& wanted) {
  Dbg::LogError("Type mismatch between RemoveMessageFromPool call and message stored in pool! " +
                std::string(InvalidCastError(found.GetType().fullName, wanted.fullName).what()));
}

size_t MessagePool::IdleCount(const Engine::TypeInfo& type) const {
  // Looks in the map directly, since Find updates the remembered entry and so cannot be const.
  auto it = messagePool_.find(&type);
  return it == messagePool_.end() ? 0 : it->second.items.size();
}

int32_t MessagePool::Capacity(const Engine::TypeInfo& type) const {
  auto it = messagePool_.find(&type);
  return it == messagePool_.end() ? 0 : it->second.capacity;
}
