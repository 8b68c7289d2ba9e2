#pragma once
// Posts of the bus under watched keys, in order: the key, "#" and the tag when the payload is
// tagged, and for "Network.cu" its balance and currency type ("Network.cu 140 0").
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"

class IMessage;

namespace TestSupport {

class NetBusLog {
 public:
  void Watch(std::initializer_list<const char*> keys);
  std::vector<std::string> posts;

 private:
  void Record(IMessage& m);
};

// A copy of every payload of type T posted under `key`; the slot holds the last one.
template <class T>
std::shared_ptr<std::shared_ptr<T>> CatchLast(const char* key) {
  auto slot = std::make_shared<std::shared_ptr<T>>();
  CoreMessageManager::AddListener<T>(key, MessageCallback<T>([slot](T& m) { *slot = std::make_shared<T>(m); }));
  return slot;
}

}  // namespace TestSupport
