#pragma once
// The showcase's transform tweens on the tweening library: scale, world and local moves, the
// endless turn of a slot about Y and the bobbing of a flat card. Each is bound to its transform
// (a destroyed one stops it) and carries `id` when one is given.
#include "engine/Math.h"
#include "engine/Tween.h"

namespace Engine {
class Transform;
}

namespace MiniGames::SuperBox {

struct SuperBoxTweens {
  static void Scale(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease,
                    const Engine::TweenId& id);
  static void Move(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease,
                   const Engine::TweenId& id);
  static void LocalMove(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease,
                        const Engine::TweenId& id);
  // Local Euler angles from the current to (0, −360, 0) over `seconds`, restarting for ever.
  static void Spin(Engine::Transform* target, float seconds);
  // Local position from (0, 10, 0) to (0, −10, 0) and back in 1 s each way, ease in-out, after
  // `delay` seconds.
  static void Bob(Engine::Transform* target, float delay);
};

}  // namespace MiniGames::SuperBox
