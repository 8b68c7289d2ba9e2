/*
 * Hands lifeTime to a delayed destroy in Start, so changing it later has no effect.
 */
#include "util/scene/KillOverTime.h"

#include "engine/GameObject.h"

void KillOverTime::Start() { Engine::Object::Destroy(gameObject(), lifeTime); }
