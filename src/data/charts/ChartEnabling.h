#pragma once
// The step the flag-driven enabling behaviours share: a missing def is logged against the
// behaviour's object, and the target (the reference, else the own object) is active exactly
// when the flag differs from `inverse`.
namespace Engine {
class GameObject;
}

namespace ChartEnabling {

void Apply(Engine::GameObject* owner, Engine::GameObject* reference, bool defFound, bool value, bool inverse);

}  // namespace ChartEnabling
