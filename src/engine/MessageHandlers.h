#pragma once
// Named handlers of behaviour types, called by name: animation events, state steps of state
// machines and anything else that reaches "the method named X" of the behaviours on an object.
// A type registers its handlers once (usually from a static initialiser):
//
//   MessageHandlers::Register<Rocket>("OnLaunch", [](Rocket& r, const MessageArgument&) { r.Launch(); });
//   MessageHandlers::RegisterRoutine<Pet>("Sit_Enter", [](Pet& p, const MessageArgument&) { return p.SitEnter(); });
//
// A lookup walks the behaviour's type chain, so a base class's handler serves derived types
// unless they register their own. Nothing is resolved by symbol.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {

class Behaviour;
class GameObject;

// The one argument a handler gets (animation events carry all four).
struct MessageArgument {
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
  Ref<Object> objectReferenceParameter;
};

class MessageHandlers {
 public:
  // A handler; an empty routine means it finished at once.
  using Handler = std::function<Routine(Behaviour&, const MessageArgument&)>;

  template <class T, class Fn>
  static void Register(std::string_view name, Fn fn) {
    Add(T::StaticType(), name, [fn](Behaviour& b, const MessageArgument& a) -> Routine {
      fn(static_cast<T&>(b), a);
      return {};
    });
  }
  template <class T, class Fn>
  static void RegisterRoutine(std::string_view name, Fn fn) {
    Add(T::StaticType(), name,
        [fn](Behaviour& b, const MessageArgument& a) -> Routine { return fn(static_cast<T&>(b), a); });
  }
  static void Add(const TypeInfo& type, std::string_view name, Handler handler);
  // The handler of `name` for `type` or its nearest base; nullptr when none.
  static const Handler* Find(const TypeInfo& type, std::string_view name);
  // Every type that registered a handler, once each.
  static std::vector<const TypeInfo*> Types();

  // Calls `name` on every enabled behaviour of `target` that has it (in component order; an
  // exception is logged and the others still run). Returns how many had it.
  static int Send(GameObject& target, std::string_view name, const MessageArgument& argument = {});
};

}  // namespace Engine
