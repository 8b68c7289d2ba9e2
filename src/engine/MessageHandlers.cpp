#include "engine/MessageHandlers.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {

namespace {
using Key = std::pair<const TypeInfo*, std::string>;
std::map<Key, MessageHandlers::Handler, std::less<>>& Table() {
  static std::map<Key, MessageHandlers::Handler, std::less<>> table;
  return table;
}
}  // namespace

void MessageHandlers::Add(const TypeInfo& type, std::string_view name, Handler handler) {
  Table()[Key(&type, std::string(name))] = std::move(handler);
}

const MessageHandlers::Handler* MessageHandlers::Find(const TypeInfo& type, std::string_view name) {
  auto& table = Table();
  for (const TypeInfo* t = &type; t; t = t->base) {
    auto it = table.find(Key(t, std::string(name)));
    if (it != table.end()) return &it->second;
  }
  return nullptr;
}

int MessageHandlers::Send(GameObject& target, std::string_view name, const MessageArgument& argument) {
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& c : target.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && Find(b->GetType(), name)) receivers.emplace_back(b);
  int handled = 0;
  for (const Ref<Behaviour>& r : receivers) {
    Behaviour* b = r.get();
    if (!b || !b->enabled()) continue;
    ++handled;
    try {
      Routine routine = (*Find(b->GetType(), name))(*b, argument);
      if (routine.Valid()) b->StartCoroutine(std::move(routine));
    } catch (...) {
      Debug::LogException(std::current_exception(), b);
    }
  }
  return handled;
}

}  // namespace Engine
