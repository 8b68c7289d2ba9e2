/*
 * Schedules the destruction once, with the lifetime held at start.
 */
#include "world/fx/DestroyOverTime.h"

#include "engine/GameObject.h"

void DestroyOverTime::Start() { Engine::Object::Destroy(gameObject(), lifetime); }
