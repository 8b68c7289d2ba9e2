/*
 * Maps a type and a name to a handler in one process-wide table, which Add fills and Find searches
 * from the given type up through its bases. Send first collects the behaviours that have a
 * handler, then calls them, so handlers may change the object's components while it runs.
 */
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
using KeyView = std::pair<const TypeInfo*, std::string_view>;
// Looks keys up by view: no string is made per call.
struct KeyLess {
  using is_transparent = void;
  // Orders by type first, so one type's entries sit next to each other; Types relies on this to
  // list each type once.
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return a.first != b.first ? std::less<>()(a.first, b.first) : std::string_view(a.second) < std::string_view(b.second);
  }
};
// Built on first use, so static initialisers in other files can register in whatever order they
// run.
std::map<Key, MessageHandlers::Handler, KeyLess>& Table() {
  static std::map<Key, MessageHandlers::Handler, KeyLess> table;
  return table;
}
}  // namespace

void MessageHandlers::Add(const TypeInfo& type, std::string_view name, Handler handler) {
  // A second registration for the same type and name replaces the first.
  Table()[Key(&type, std::string(name))] = std::move(handler);
}

std::vector<const TypeInfo*> MessageHandlers::Types() {
  std::vector<const TypeInfo*> types;
  for (const auto& entry : Table())
    if (types.empty() || types.back() != entry.first.first) types.push_back(entry.first.first);
  return types;
}

const MessageHandlers::Handler* MessageHandlers::Find(const TypeInfo& type, std::string_view name) {
  auto& table = Table();
  for (const TypeInfo* t = &type; t; t = t->base) {
    auto it = table.find(KeyView(t, name));
    if (it != table.end()) return &it->second;
  }
  return nullptr;
}

int MessageHandlers::Send(GameObject& target, std::string_view name, const MessageArgument& argument) {
  // The receivers as they stand before the first call; a few inline, more on the heap.
  constexpr size_t kInline = 8;
  Ref<Behaviour> inlineReceivers[kInline];
  std::vector<Ref<Behaviour>> more;
  size_t count = 0;
  for (const auto& c : target.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && Find(b->GetType(), name)) {
      if (count < kInline)
        inlineReceivers[count] = b;
      else
        more.emplace_back(b);
      ++count;
    }
  int handled = 0;
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = i < kInline ? inlineReceivers[i].get() : more[i - kInline].get();
    // Tested just before the call, so a behaviour that an earlier handler disabled is neither
    // called nor counted.
    if (!b || !b->enabled()) continue;
    ++handled;
    try {
      // Find cannot fail here: it succeeded during collection, and entries are never removed from
      // the table.
      Routine routine = (*Find(b->GetType(), name))(*b, argument);
      if (routine.Valid()) b->StartCoroutine(std::move(routine));
    } catch (...) {
      Debug::LogException(std::current_exception(), b);
    }
  }
  return handled;
}

}  // namespace Engine
