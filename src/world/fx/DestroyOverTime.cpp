#include "world/fx/DestroyOverTime.h"

#include "engine/GameObject.h"

void DestroyOverTime::MStart() {
  ManagedBehaviour::MStart();
  Engine::Object::Destroy(gameObject(), lifetime);
}
