#pragma once
// Transform tweens of the level scripts: each is tied to its transform and stops being applied
// once the transform is gone.
#include "engine/Math.h"
#include "engine/Tween.h"

namespace Engine {
class Transform;
}

namespace LevelTweens {
Engine::TweenPtr LocalMoveY(Engine::Transform* target, float y, float seconds, Engine::Ease ease = Engine::Ease::Unset);
Engine::TweenPtr LocalMove(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease = Engine::Ease::Unset);
Engine::TweenPtr LocalScale(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease = Engine::Ease::Unset);
Engine::TweenPtr LocalEuler(Engine::Transform* target, Engine::Vector3 to, float seconds, Engine::Ease ease = Engine::Ease::Unset);
}  // namespace LevelTweens
